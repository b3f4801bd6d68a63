#include "gui/naming/positioningwindows.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/hanzi.h"
#include "core/data/strokes.h"
#include "gui/kit/childwindow.h"
#include "gui/kit/controls.h"
#include "gui/kit/messages.h"

namespace veyra {

PositionWindow::PositionWindow(const QString& objectName, const QString& caption,
                               const QString& frameCaption, const QString& boxName,
                               const QString& example, bool oneCharacter,
                               const QString& explanation, QWidget* owner)
    : QWidget(owner, Qt::Dialog),
      box_(NamedLineEdit(boxName, frameCaption)),
      oneCharacter_(oneCharacter) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    CloseOnEscape(this);
    if (!example.isEmpty()) {
        box_->setPlaceholderText(QStringLiteral("例如：") + example);
    }
    box_->installEventFilter(this);
    createButtons();
    layOut(frameCaption, explanation);
    connectSignals();
}

void PositionWindow::createButtons() {
    okButton_ = NamedButton(QStringLiteral("cmdOk"), QStringLiteral("确定"));
    cancelButton_ = NamedButton(QStringLiteral("CMDHelp"), QStringLiteral("取消"));
    okButton_->setDefault(true);
}

// The box in its frame, the explanation, and the buttons at the right.
void PositionWindow::layOut(const QString& frameCaption, const QString& explanation) {
    auto* frame = new QGroupBox(frameCaption);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(box_);
    auto* label = new QLabel(explanation);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(label);
    layout->addLayout(buttons);
    setFixedWidth(340);
}

void PositionWindow::connectSignals() {
    connect(okButton_, &QPushButton::clicked, this, [this] { emit confirmed(box_->text()); });
    connect(box_, &QLineEdit::returnPressed, this, [this] { emit confirmed(box_->text()); });
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(box_, &QLineEdit::textChanged, this, &PositionWindow::checkTypedText);
}

// Chinese only: anything else empties the box. A one-character box keeps the character just
// typed in place of the one it held.
void PositionWindow::checkTypedText(const QString& text) {
    if (!text.isEmpty() && !IsHanText(text)) {
        box_->clear();
        ShowMessage(kNotChineseMessage, {}, this);
        selectText();
        return;
    }
    const QStringList characters = SplitCharacters(text);
    if (oneCharacter_ && characters.size() > 1) {
        const int typedAt = box_->cursorPosition();
        // The character that ends where the cursor stands is the one just typed.
        QString kept = characters.last();
        int end = 0;
        for (const QString& c : characters) {
            end += static_cast<int>(c.size());
            if (end == typedAt) {
                kept = c;
                break;
            }
        }
        box_->setText(kept);
    }
}

void PositionWindow::selectText() {
    box_->setFocus();
    box_->selectAll();
}

bool PositionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::MouseButtonRelease && oneCharacter_) {
        box_->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}

PositionWindow* MakePinyinWindow(QWidget* owner) {
    return new PositionWindow(
        QStringLiteral("FrmPYDW"), QStringLiteral("拼音定位"),
        QStringLiteral("输入您的名（注意不要输入姓）"), QStringLiteral("TxtMing"), QString(), false,
        QStringLiteral(
            "如果您只想改一下名字的用字，还用原来的发音，在上面输入后，再在最佳组合中去选择"),
        owner);
}

PositionWindow* MakeFirstCharacterWindow(QWidget* owner) {
    return new PositionWindow(
        QStringLiteral("frmZone"), QStringLiteral("定位名的第一字"), QStringLiteral("输入第一字"),
        QStringLiteral("TxtZiOne"), QStringLiteral("学"), true,
        QStringLiteral("如果您名的第一个字必须用某个字，在上面输入后，再在最佳组合中去选择另一字"),
        owner);
}

PositionWindow* MakeSecondCharacterWindow(QWidget* owner) {
    return new PositionWindow(
        QStringLiteral("frmZtwo"), QStringLiteral("定位名的第二字"), QStringLiteral("输入第二字"),
        QStringLiteral("TxtZiTwo"), QStringLiteral("涛"), true,
        QStringLiteral("如果您名的第二个字必须用某个字，在上面输入后，再在最佳组合中去选择另一字"),
        owner);
}

}  // namespace veyra
