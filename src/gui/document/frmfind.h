#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

namespace veyra {

// The find window "查找" over an output document: find next, replace, exact comparison.
// Stays above other windows. It remembers the last found position (1-based, 0 = none)
// until it closes; when a search fails, or the document's text changes other than by this
// window's replacement, the position falls back to 0 and the next search starts again at
// the beginning. Esc closes it.
class frmfind final : public QWidget {
    Q_OBJECT
public:
    explicit frmfind(QTextEdit* target, QWidget* parent = nullptr);

    int lastFoundPosition() const { return lastFound_; }

    // "查找下一个"
    void findNext();
    // "替换": replaces the target's selection (or inserts at its caret), then finds next.
    void replace();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QGridLayout* buildFields();
    QVBoxLayout* buildButtons();
    void connectSignals();

    QPointer<QTextEdit> target_;
    QLineEdit* findEdit_;                    // Text1
    QLineEdit* replaceEdit_;                 // Text2
    QCheckBox* exactCheck_;                  // Check1
    QPushButton* findNextButton_ = nullptr;  // Command1
    QPushButton* replaceButton_ = nullptr;   // Command3
    QPushButton* cancelButton_ = nullptr;    // Command2
    int lastFound_ = 0;
    bool exact_ = false;
    bool replacing_ = false;
};

}  // namespace veyra
