#include "gui/kit/messages.h"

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

void SetMessageSink(MessageSink sink) { currentSink() = std::move(sink); }

MessageRecorder::MessageRecorder() {
    SetMessageSink([this](const QString& text, const QString& title) {
        texts_.append(text);
        titles_.append(title);
    });
}

MessageRecorder::~MessageRecorder() { SetMessageSink(nullptr); }

void MessageRecorder::clear() {
    texts_.clear();
    titles_.clear();
}

}  // namespace veyra
