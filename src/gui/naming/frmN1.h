#pragma once

#include <QPointer>

#include "gui/kit/childwindow.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace veyra {

class RecordList;
class frmQm;

// "起名": starts a naming run. The user types a surname (a compound surname is two
// characters), chooses a one- or two-character given name and presses OK; the surname is
// recorded and the naming window opens. "忠告" shows advice for the surname below.
class frmN1 final : public MainLockedWindow {
    Q_OBJECT
public:
    explicit frmN1(MainWindowPort& main);

    // "确定": looks the surname up, records it and shows the naming window.
    void start();
    // "忠告": grows the window to show the advice for the surname.
    void showAdvice();
    // The naming window this window opened, while it is open.
    frmQm* namingWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpSurnameEntry();
    void setUpAdvice();
    void createButtons();
    QGroupBox* buildSurnameFrame();
    void layOut();
    void connectSignals();

    QLineEdit* surnameEdit_;               // txtXing
    QRadioButton* oneCharacter_;           // opNamedfd
    QRadioButton* twoCharacters_;          // opNameDff
    QPlainTextEdit* adviceText_;           // txtZg
    RecordList* surnames_;                 // lvqmjl
    QPushButton* okButton_ = nullptr;      // Command1
    QPushButton* cancelButton_ = nullptr;  // Command2
    QPushButton* adviceButton_ = nullptr;  // Command3
    QPointer<frmQm> namingWindow_;
};

}  // namespace veyra
