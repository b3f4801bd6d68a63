/*
 * Name-analysis window: the user types a full name, ticks whether the surname is compound and may
 * give a birth time. OK analyses the name, shows the grids and report in the main window, saves
 * the name to fenxik and closes. The card button runs the same checks and draws a name card,
 * leaving the window open. The saved-names list fills the name box on a click, restoring the
 * compound flag, and analyses on a double-click. Both buttons reach the tables through
 * checkedAnalysis.
 */
#include "gui/analysis/frmXmFx.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/card/namecard.h"
#include "core/data/appcontext.h"
#include "core/numerology/analysis.h"
#include "core/records/records.h"
#include "gui/card/frmCard.h"
#include "gui/kit/birthinput.h"
#include "gui/kit/controls.h"
#include "gui/kit/guard.h"
#include "gui/kit/hourglass.h"
#include "gui/kit/mainwindowport.h"
#include "gui/kit/messages.h"
#include "gui/kit/recordlist.h"
#include "gui/kit/sound.h"

namespace veyra {

frmXmFx::frmXmFx(MainWindowPort& main)
    : MainLockedWindow(main),
      nameEdit_(NamedLineEdit(QStringLiteral("TxtXingM"), QStringLiteral("姓名："))),
      compoundCheck_(new QCheckBox(QStringLiteral("复姓(如：诸葛)"))),
      surnameEdit_(NamedLineEdit(QStringLiteral("txtX"), QStringLiteral("姓："))),
      givenNameEdit_(NamedLineEdit(QStringLiteral("txtM"), QStringLiteral("名："))),
      birthBox_(new BirthInputBox),
      analysedNames_(new RecordList(context(), RecordTable::AnalysedNames, QStringLiteral("姓名"),
                                    QStringLiteral("mnupopup"), QStringLiteral("mnuDeleteFile"),
                                    QStringLiteral("mnubij"))) {
    setObjectName(QStringLiteral("frmXmFx"));
    setWindowTitle(QStringLiteral("姓名分析"));
    compoundCheck_->setObjectName(QStringLiteral("Checkdf"));
    analysedNames_->setObjectName(QStringLiteral("lvqmjl"));
    analysedNames_->setAccessibleName(QStringLiteral("分析过的姓名"));
    // The buttons must exist before layOut and connectButtons use their pointers.
    createButtons();
    layOut();
    connectButtons();
    showSplitReadOnly();
    connectRecords();
    // Filled last, after its click signals are connected.
    analysedNames_->populate();
}

void frmXmFx::createButtons() {
    okButton_ = NamedButton(QStringLiteral("Command2"), QStringLiteral("确定"));
    cancelButton_ = NamedButton(QStringLiteral("Command1"), QStringLiteral("取消"));
    cardButton_ = NamedButton(QStringLiteral("cmdMp"), QStringLiteral("名片"));
    cardButton_->setToolTip(QStringLiteral("把这个名字画成一张名片，可存为图片或 PDF、打印"));
}

// "输入姓名": the name, whether its surname is compound, and its split.
QGroupBox* frmXmFx::buildNameFrame() {
    auto* frame = new QGroupBox(QStringLiteral("输入姓名"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(BuddyLabel(QStringLiteral("Label3"), QStringLiteral("姓名："), nameEdit_), 0,
                    0);
    grid->addWidget(nameEdit_, 0, 1, 1, 3);
    grid->addWidget(compoundCheck_, 1, 1, 1, 3);
    grid->addWidget(BuddyLabel(QStringLiteral("Label1"), QStringLiteral("姓："), surnameEdit_), 2,
                    0);
    grid->addWidget(surnameEdit_, 2, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("Label2"), QStringLiteral("名："), givenNameEdit_), 2,
                    2);
    grid->addWidget(givenNameEdit_, 2, 3);
    return frame;
}

// The name frame beside the buttons, the birth under them, then the saved names.
void frmXmFx::layOut() {
    QGroupBox* frame = buildNameFrame();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(cardButton_);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The birth part scrolls on a low screen; the name and the buttons stay in view.
    layout->addWidget(
        VerticalScroller(birthBox_, QStringLiteral("birthScroll"), QStringLiteral("出生时间")));
    layout->addWidget(analysedNames_, 1);
    resize(620, 600);
}

void frmXmFx::connectButtons() {
    connect(okButton_, &QPushButton::clicked, this, &frmXmFx::analyse);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(cardButton_, &QPushButton::clicked, this, &frmXmFx::showCard);
    // Enter in the name box acts as OK.
    connect(nameEdit_, &QLineEdit::returnPressed, this, &frmXmFx::analyse);
}

// The split of the typed name, shown; the name itself is typed in the box above.
void frmXmFx::showSplitReadOnly() {
    // The split boxes only show the result of the check; with no focus, Tab skips them.
    surnameEdit_->setReadOnly(true);
    givenNameEdit_->setReadOnly(true);
    surnameEdit_->setFocusPolicy(Qt::NoFocus);
    givenNameEdit_->setFocusPolicy(Qt::NoFocus);
}

void frmXmFx::connectRecords() {
    // A single click only fills the name box and the compound flag; it does not analyse.
    connect(analysedNames_, &QTableWidget::cellClicked, this, &frmXmFx::takeSelectedRecord);
    // A saved name is analysed the way it was saved: with its surname compound or not.
    connect(analysedNames_, &QTableWidget::cellDoubleClicked, this, [this] {
        takeSelectedRecord();
        analyse();
    });
}

// Checks the name, then the birth input, then analyses. The split is shown as soon as the name
// passes, even if the birth check then fails. Only analyse passes `click` as true. The result
// stays empty after any message or any exception inside RunGuarded.
std::optional<Analysis> frmXmFx::checkedAnalysis(bool click) {
    const NameCheck check = CheckFullName(nameEdit_->text(), compoundCheck_->isChecked());
    if (!check.split) {
        ShowMessage(check.message, {}, this);
        return std::nullopt;
    }
    surnameEdit_->setText(check.split->surname);
    givenNameEdit_->setText(check.split->given);
    if (!birthBox_->message().isEmpty()) {
        ShowMessage(birthBox_->message(), {}, this);
        return std::nullopt;
    }
    if (click && !compoundCheck_->isChecked()) {
        PlayClick();
    }
    std::optional<Analysis> result;
    RunGuarded(
        [&] {
            // The busy cursor lasts only for the analysis.
            chourglass busy;
            Analysis analysis =
                AnalyseSplitName(context().tables(), *check.split, birthBox_->chart());
            if (!analysis.ok()) {
                // The window stays open with the name as typed, to be corrected.
                ShowMessage(analysis.message, {}, this);
                nameEdit_->setFocus();
                return;
            }
            result = std::move(analysis);
        },
        this);
    return result;
}

void frmXmFx::analyse() {
    // The full name and flag are read as typed, so the saved record holds the name as entered, not
    // the split.
    const QString fullName = nameEdit_->text();
    const bool compound = compoundCheck_->isChecked();
    const std::optional<Analysis> analysis = checkedAnalysis(true);
    if (!analysis) {
        return;
    }
    RunGuarded(
        [&] {
            mainWindow().showGrids(analysis->state);
            // The diagram's lines keep their columns at any size: they never wrap.
            replaceOutput(analysis->text(), static_cast<int>(analysis->diagram.count(kCrLf)));
            // Saving comes after the output is replaced. A throw here leaves the lambda before
            // close, so the window stays open. A name already saved keeps its existing row.
            SaveAnalysedName(context(), fullName, compound);
            close();
        },
        this);
}

void frmXmFx::showCard() {
    // Passes false, so no click sound; nothing is saved and the window stays open.
    const std::optional<Analysis> analysis = checkedAnalysis(false);
    if (!analysis) {
        return;
    }
    RunGuarded(
        [&] {
            ShowNameCard(mainWindow().widget(), NameCardFrom(context().tables(), *analysis),
                         &mainWindow());
        },
        this);
}

void frmXmFx::takeSelectedRecord() {
    if (analysedNames_->selectedItems().isEmpty()) {
        return;
    }
    // The name is filled in even when the record has since been deleted; only the compound flag
    // then stays as it was.
    nameEdit_->setText(analysedNames_->selectedText(RecordList::kNameColumn));
    RunGuarded(
        [&] {
            if (const auto row = LoadRecord(context(), RecordTable::AnalysedNames,
                                            analysedNames_->selectedRecordId())) {
                compoundCheck_->setChecked(IsCompoundRecord(*row));
            }
        },
        this);
}

}  // namespace veyra
