#include "numerology/frmXmFx.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls.h"
#include "app/frmMain.h"
#include "app/gridpanelview.h"
#include "app/guard.h"
#include "app/hourglass.h"
#include "app/messages.h"
#include "app/sound.h"
#include "data/programfolder.h"
#include "data/strokes.h"
#include "numerology/diagram.h"
#include "numerology/gridpanel.h"
#include "numerology/nameinput.h"
#include "numerology/report.h"
#include "records/recordeditor.h"
#include "records/recordlist.h"

namespace veyra {

frmXmFx::frmXmFx(frmMain& main)
    : MainLockedWindow(main),
      TxtXingM(NamedLineEdit(QStringLiteral("TxtXingM"), QStringLiteral("姓名："))),
      Checkdf(new QCheckBox(QStringLiteral("复姓(如：诸葛)"))),
      txtX(NamedLineEdit(QStringLiteral("txtX"), QStringLiteral("姓："))),
      txtM(NamedLineEdit(QStringLiteral("txtM"), QStringLiteral("名："))),
      lvqmjl(new RecordList(RecordTable::AnalysedNames, QStringLiteral("姓名"),
                            QStringLiteral("mnupopup"), QStringLiteral("mnuDeleteFile"),
                            QStringLiteral("mnubij"))) {
    setObjectName(QStringLiteral("frmXmFx"));
    setWindowTitle(QStringLiteral("姓名分析"));
    Checkdf->setObjectName(QStringLiteral("Checkdf"));
    lvqmjl->setObjectName(QStringLiteral("lvqmjl"));
    lvqmjl->setAccessibleName(QStringLiteral("分析过的姓名"));

    auto* frame = new QGroupBox(QStringLiteral("输入姓名"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(BuddyLabel(QStringLiteral("Label3"), QStringLiteral("姓名："), TxtXingM), 0, 0);
    grid->addWidget(TxtXingM, 0, 1, 1, 3);
    grid->addWidget(Checkdf, 1, 1, 1, 3);
    grid->addWidget(BuddyLabel(QStringLiteral("Label1"), QStringLiteral("姓："), txtX), 2, 0);
    grid->addWidget(txtX, 2, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("Label2"), QStringLiteral("名："), txtM), 2, 2);
    grid->addWidget(txtM, 2, 3);

    auto* ok = NamedButton(QStringLiteral("Command2"), QStringLiteral("确定"));
    auto* cancel = NamedButton(QStringLiteral("Command1"), QStringLiteral("取消"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvqmjl, 1);
    resize(620, 440);

    connect(ok, &QPushButton::clicked, this, &frmXmFx::analyse);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(TxtXingM, &QLineEdit::returnPressed, this, &frmXmFx::analyse);
    RefuseNonChineseInput(txtX);
    RefuseNonChineseInput(txtM);
    connect(lvqmjl, &QTableWidget::cellClicked, this, [this] {
        const QString name = lvqmjl->selectedText(RecordList::kNameColumn);
        if (!lvqmjl->selectedItems().isEmpty()) {
            TxtXingM->setText(name);
        }
    });
    connect(lvqmjl, &QTableWidget::cellDoubleClicked, this, &frmXmFx::analyse);
    connect(lvqmjl, &RecordList::editRequested, this, &frmXmFx::editRecord);
    lvqmjl->populate();
}

void frmXmFx::analyse() {
    const QString fullName = TxtXingM->text();
    const NameCheck check = CheckFullName(fullName, Checkdf->isChecked());
    if (!check.split) {
        ShowMessage(check.message, {}, this);
        return;
    }
    txtX->setText(check.split->surname);
    txtM->setText(check.split->given);
    if (!Checkdf->isChecked()) {
        PlayClick();
    }
    RunGuarded(
        [&] {
            chourglass busy;
            Database textlib = OpenTextlib();
            const NameLookup lookup = LookUpName(textlib, *check.split);
            if (lookup.missing) {
                ShowMessage(MissingCharacterMessage(*lookup.missing, false), {}, this);
                close();
                return;
            }
            GridState& state = CurrentGridState();
            state = lookup.state;
            frmMain* main = mainWindow();
            if (main) {
                main->setGridState();
                main->gridPanel()->setContent(GridPanelContentFor(state));
            }
            const QString report = ComposeAnalysisReport(textlib, state.grids());
            replaceOutput(ComposeDiagram(state) + report + kCrLf);
            SaveAnalysedName(fullName);
            close();
        },
        this);
}

void frmXmFx::editRecord(qint64 recordId) {
    ShowCentredOver(new frmfxbj(recordId), this);
}

void frmXmFx::closeEvent(QCloseEvent* event) {
    CurrentGridState().clearName();
    MainLockedWindow::closeEvent(event);
}

}  // namespace veyra
