#include "numerology/lookupwindows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/controls.h"
#include "app/guard.h"
#include "app/messages.h"
#include "app/sound.h"
#include "data/database.h"
#include "data/programfolder.h"
#include "data/strokes.h"
#include "numerology/business.h"
#include "numerology/numberbox.h"

namespace veyra {

namespace {

}  // namespace

ResultWindow::ResultWindow(frmMain& main, const QString& objectName, const QString& caption,
                           const QString& frameCaption, const QString& okName,
                           const QString& cancelName)
    : MainLockedWindow(main), inputs_(nullptr) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* frame = new QGroupBox(frameCaption);
    frame->setObjectName(QStringLiteral("Frame1"));
    inputs_ = new QGridLayout(frame);

    auto* ok = NamedButton(okName, QStringLiteral("确定"));
    auto* cancel = NamedButton(cancelName, QStringLiteral("取消"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { run(); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

NumberBox* ResultWindow::addNumberBox(const QString& boxName, const QString& labelName,
                                      const QString& labelText, int row) {
    auto* box = new NumberBox;
    box->setObjectName(boxName);
    connect(box, &QLineEdit::returnPressed, this, [this] { run(); });
    inputs_->addWidget(BuddyLabel(labelName, labelText, box), row, 0);
    inputs_->addWidget(box, row, 1);
    if (!firstInput_) {
        setFirstInput(box);
    }
    return box;
}

bool ResultWindow::requireFilled(std::initializer_list<const QLineEdit*> boxes) {
    for (const QLineEdit* box : boxes) {
        if (box->text().isEmpty()) {
            ShowMessage(kIncompleteMessage, {}, this);
            return false;
        }
    }
    return true;
}

void ResultWindow::setFirstInput(QWidget* box) { firstInput_ = box; }

void ResultWindow::showEvent(QShowEvent* event) {
    MainLockedWindow::showEvent(event);
    if (firstInput_) {
        firstInput_->setFocus();
    }
}

void ResultWindow::finish(const LookupResult& result) {
    if (!result.ok()) {
        ShowMessage(result.message, {}, this);
        return;
    }
    replaceOutput(result.text);
    close();
}

void ResultWindow::runLookup(const std::function<LookupResult(Database&)>& lookup) {
    PlayClick();
    LookupResult result;
    if (RunGuarded(
            [&] {
                Database textlib = OpenTextlib();
                result = lookup(textlib);
            },
            this)) {
        finish(result);
    }
}

frm81js::frm81js(frmMain& main)
    : ResultWindow(main, QStringLiteral("frm81js"), QStringLiteral("81数解说"),
                   QStringLiteral("输入数字"), QStringLiteral("Command2"),
                   QStringLiteral("Command1")),
      Option1(new QRadioButton(QStringLiteral("个人"))),
      Option2(new QRadioButton(QStringLiteral("行业"))) {
    txts = addNumberBox(QStringLiteral("txts"), QStringLiteral("Label1"), QStringLiteral("数字："), 0);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* options = new QHBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addStretch();
    inputs()->addLayout(options, 1, 0, 1, 2);
    Option1->setChecked(true);
    resize(320, 140);
}

void frm81js::run() {
    if (!requireFilled({txts})) {
        return;
    }
    const NumberTable table = Option2->isChecked() ? NumberTable::Business : NumberTable::Personal;
    runLookup([&](Database& db) { return LookUp81(db, txts->text(), table); });
}

frm3cai::frm3cai(frmMain& main)
    : ResultWindow(main, QStringLiteral("frm3cai"), QStringLiteral("三才解说"),
                   QStringLiteral("输入三才数"), QStringLiteral("Command2"),
                   QStringLiteral("Command1")) {
    txtT = addNumberBox(QStringLiteral("txtT"), QStringLiteral("Label1"), QStringLiteral("天格"), 0);
    txtR = addNumberBox(QStringLiteral("txtR"), QStringLiteral("Label3"), QStringLiteral("人格"), 1);
    txtD = addNumberBox(QStringLiteral("txtD"), QStringLiteral("Label2"), QStringLiteral("地格"), 2);
    resize(320, 170);
}

void frm3cai::run() {
    if (!requireFilled({txtT, txtR, txtD})) {
        return;
    }
    runLookup([&](Database& db) {
        return LookUpThreeTalent(db, txtT->text(), txtR->text(), txtD->text());
    });
}

frmRw::frmRw(frmMain& main)
    : ResultWindow(main, QStringLiteral("frmRw"), QStringLiteral("人格、外格搭配"),
                   QStringLiteral("输入人格、外格数"), QStringLiteral("Command2"),
                   QStringLiteral("Command1")) {
    txtR = addNumberBox(QStringLiteral("txtR"), QStringLiteral("Label1"), QStringLiteral("人格数"), 0);
    txtW = addNumberBox(QStringLiteral("txtW"), QStringLiteral("Label2"), QStringLiteral("外格数"), 1);
    resize(320, 140);
}

void frmRw::run() {
    if (!requireFilled({txtR, txtW})) {
        return;
    }
    runLookup([&](Database& db) { return LookUpPairing(db, txtR->text(), txtW->text()); });
}

frmGs::frmGs(frmMain& main)
    : ResultWindow(main, QStringLiteral("frmGs"), QStringLiteral("行业名分析"),
                   QStringLiteral("输入行业名"), QStringLiteral("Command1"),
                   QStringLiteral("Command2")),
      txtGs(new QLineEdit) {
    txtGs->setObjectName(QStringLiteral("txtGs"));
    txtGs->setAccessibleName(QStringLiteral("行业名"));
    inputs()->addWidget(txtGs, 0, 0);
    setFirstInput(txtGs);
    RefuseNonChineseInput(txtGs);
    connect(txtGs, &QLineEdit::returnPressed, this, [this] { run(); });
    resize(360, 110);
}

void frmGs::run() {
    if (!requireFilled({txtGs})) {
        return;
    }
    runLookup([&](Database& db) -> LookupResult {
        const BusinessAnalysis result = AnalyzeBusinessName(db, txtGs->text());
        if (result.missing) {
            return {QString(), MissingCharacterMessage(*result.missing, true)};
        }
        return {result.text, result.message};
    });
}

}  // namespace veyra
