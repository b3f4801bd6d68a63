#pragma once

#include <optional>

#include "core/numerology/analysis.h"
#include "gui/kit/childwindow.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace veyra {

class BirthInputBox;
class RecordList;

// "姓名分析": analyses a typed full name into the main window and records it.
class frmXmFx final : public MainLockedWindow {
    Q_OBJECT
public:
    explicit frmXmFx(MainWindowPort& main);

    // The OK button: check, split, look up, fill the grid panel, write the diagram and
    // report (with the birth chart's section when a birth is given), record the name, close.
    void analyse();

    // "名片": the typed name's card in the card window; this window stays open.
    void showCard();

private:
    void createButtons();
    QGroupBox* buildNameFrame();
    void layOut();
    void connectButtons();
    void showSplitReadOnly();
    void connectRecords();
    // The checks and the analysis of the typed name, with the birth when one is given; a
    // refused name or birth, or a character missing from the table, shows its message and
    // gives nothing, and the window keeps the typed name. With `click`, a single surname's
    // analysis plays the click.
    std::optional<Analysis> checkedAnalysis(bool click);
    // A click on a saved name: its name and whether its surname is compound.
    void takeSelectedRecord();

    QLineEdit* nameEdit_;                  // TxtXingM
    QCheckBox* compoundCheck_;             // Checkdf
    QLineEdit* surnameEdit_;               // txtX
    QLineEdit* givenNameEdit_;             // txtM
    BirthInputBox* birthBox_;              // an optional birth date and time
    RecordList* analysedNames_;            // lvqmjl
    QPushButton* okButton_ = nullptr;      // Command2
    QPushButton* cancelButton_ = nullptr;  // Command1
    QPushButton* cardButton_ = nullptr;    // cmdMp
};

}  // namespace veyra
