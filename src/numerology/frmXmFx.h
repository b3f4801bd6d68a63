#pragma once

#include "numerology/childwindow.h"

class QCheckBox;
class QLineEdit;

namespace veyra {

class RecordList;

// "姓名分析": analyses a typed full name into the main window and records it.
class frmXmFx final : public MainLockedWindow {
    Q_OBJECT
public:
    explicit frmXmFx(frmMain& main);

    // The OK button: check, split, look up, fill the grid panel, write the diagram and
    // report, record the name, close.
    void analyse();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void editRecord(qint64 recordId);

    QLineEdit* TxtXingM;
    QCheckBox* Checkdf;
    QLineEdit* txtX;
    QLineEdit* txtM;
    RecordList* lvqmjl;
};

}  // namespace veyra
