#pragma once

#include <QScrollArea>

#include "core/naming/suggest.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace veyra {

class BirthInputBox;

// The conditions of "智能起名": the surname, the name's length, gender, style, the fixed
// generation character, the elements, what to avoid, the character set, the lowest score,
// the "起名" button and the birth. They scroll on a short screen, only in height.
class SuggestOptionsPanel final : public QScrollArea {
    Q_OBJECT
public:
    explicit SuggestOptionsPanel(QWidget* parent = nullptr);

    // The conditions as set; `top` is how many names the run keeps.
    SuggestOptions options(int top) const;
    // The surname as typed.
    QString surname() const;
    BirthInputBox* birthBox() const { return birthBox_; }
    // Puts the cursor into the surname box.
    void focusSurname();
    // "按八字补五行": ticks the elements the birth chart wants (one change for all five).
    void takeElementsFromBirth();

signals:
    // A condition changed (any box, tick or choice).
    void changed();
    // "起名", or Enter in the surname box.
    void suggestRequested();

private:
    QWidget* buildConditions();
    QLayout* buildElementRow();
    void connectChanges();

    QLineEdit* surnameEdit_;       // txtZnXing
    QRadioButton* oneCharacter_;   // optZnDan
    QRadioButton* twoCharacters_;  // optZnShuang
    QComboBox* genderBox_;         // cboZnXb
    QComboBox* styleBox_;          // cboZnFg: 不限, 古雅, 现代
    QLineEdit* fixedEdit_;         // txtZnZb
    QComboBox* fixedPlaceBox_;     // cboZnZbWz
    QCheckBox* elementChecks_[5];  // chkZnWx0..4: 金 木 水 火 土
    QLineEdit* avoidEdit_;         // txtZnBi
    QCheckBox* commonCheck_;       // chkZnCy
    QCheckBox* classicsCheck_;     // chkZnGj
    QSpinBox* minimumBox_;         // spnZnFen
    BirthInputBox* birthBox_;
    QPushButton* fromBirthButton_;  // cmdZnBz
    QPushButton* suggestButton_;    // cmdZnQm
};

}  // namespace veyra
