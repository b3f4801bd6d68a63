#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace veyra {

// Shows a message box with an OK button only and no icon. The title is the application's
// title "Veyra" unless another is given. Blocks until the user closes it, except while a
// message sink is set (tests).
void ShowMessage(const QString& text, const QString& title = {}, QWidget* parent = nullptr);

// Asks a yes/no question before something that cannot be undone; "否" is the default
// button. Returns true for "是". While a message sink is set (tests) the question is
// recorded like a message and answered with the answer set by SetQuestionAnswer.
bool AskYesNo(const QString& text, QWidget* parent = nullptr);
void SetQuestionAnswer(bool yes);

// Routes every later ShowMessage to `sink` instead of a box; a null sink restores the box.
using MessageSink = std::function<void(const QString& text, const QString& title)>;
void SetMessageSink(MessageSink sink);

// Records the messages shown while it lives (for tests); restores the real box afterwards.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const QStringList& texts() const { return texts_; }
    const QStringList& titles() const { return titles_; }
    QString last() const { return texts_.isEmpty() ? QString() : texts_.last(); }
    void clear();

private:
    QStringList texts_;
    QStringList titles_;
};

}  // namespace veyra
