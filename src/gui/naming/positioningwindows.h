#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace veyra {

// One of the three small positioning windows of the naming window: a framed text box,
// an explanation, "确定" and "取消". The naming window decides what "确定" does. The box
// starts empty and shows its example only as a hint; a box for one character keeps the
// character typed last, so typing always replaces what it held.
class PositionWindow : public QWidget {
    Q_OBJECT
public:
    PositionWindow(const QString& objectName, const QString& caption, const QString& frameCaption,
                   const QString& boxName, const QString& example, bool oneCharacter,
                   const QString& explanation, QWidget* owner);

    QLineEdit* box() const { return box_; }
    // Puts the focus into the box with its whole text selected (after a refusal).
    void selectText();

signals:
    void confirmed(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createButtons();
    void layOut(const QString& frameCaption, const QString& explanation);
    void connectSignals();
    // Each change of the box's text.
    void checkTypedText(const QString& text);

    QLineEdit* box_;
    bool oneCharacter_;
    QPushButton* okButton_ = nullptr;      // cmdOk
    QPushButton* cancelButton_ = nullptr;  // CMDHelp
};

// "拼音定位": keep the reading of an existing given name.
PositionWindow* MakePinyinWindow(QWidget* owner);
// "定位名的第一字" and "定位名的第二字": fix one character of a two-character name.
PositionWindow* MakeFirstCharacterWindow(QWidget* owner);
PositionWindow* MakeSecondCharacterWindow(QWidget* owner);

}  // namespace veyra
