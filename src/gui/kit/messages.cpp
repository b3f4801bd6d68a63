#include "gui/kit/messages.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace veyra {

namespace {
MessageSink& currentSink() {
    static MessageSink sink;
    return sink;
}
}  // namespace

void ShowMessage(const QString& text, const QString& title, QWidget* parent) {
    const QString shownTitle = title.isEmpty() ? QStringLiteral("Veyra") : title;
    if (currentSink()) {
        currentSink()(text, shownTitle);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, shownTitle, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setAccessibleName(shownTitle);
    box.exec();
}

void SetMessageSink(MessageSink sink) {
    currentSink() = std::move(sink);
}

namespace {
bool& questionAnswer() {
    static bool yes = false;
    return yes;
}
}  // namespace

bool AskYesNo(const QString& text, QWidget* parent) {
    const QString title = QStringLiteral("Veyra");
    if (currentSink()) {
        currentSink()(text, title);
        return questionAnswer();
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("questionBox"));
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    return box.exec() == QMessageBox::Yes;
}

void SetQuestionAnswer(bool yes) {
    questionAnswer() = yes;
}

MessageRecorder::MessageRecorder() {
    SetMessageSink([this](const QString& text, const QString& title) {
        texts_.append(text);
        titles_.append(title);
    });
}

MessageRecorder::~MessageRecorder() {
    SetMessageSink(nullptr);
    SetQuestionAnswer(false);
}

void MessageRecorder::clear() {
    texts_.clear();
    titles_.clear();
}

}  // namespace veyra
