#include "gui/analysis/lookupwindows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/appcontext.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/numerology/business.h"
#include "gui/kit/controls.h"
#include "gui/kit/guard.h"
#include "gui/kit/messages.h"
#include "gui/kit/numberbox.h"
#include "gui/kit/sound.h"

namespace veyra {

ResultWindow::ResultWindow(MainWindowPort& main, const QString& objectName, const QString& caption,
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
    // A small dialog-like window: its size follows its contents and cannot be stretched.
    layout->setSizeConstraint(QLayout::SetFixedSize);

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

void ResultWindow::setFirstInput(QWidget* box) {
    firstInput_ = box;
}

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

void ResultWindow::runLookup(const std::function<LookupResult(const ReferenceTables&)>& lookup) {
    PlayClick();
    LookupResult result;
    if (RunGuarded([&] { result = lookup(context().tables()); }, this)) {
        finish(result);
    }
}

frm81js::frm81js(MainWindowPort& main)
    : ResultWindow(main, QStringLiteral("frm81js"), QStringLiteral("81数解说"),
                   QStringLiteral("输入数字"), QStringLiteral("Command2"),
                   QStringLiteral("Command1")),
      personalOption_(new QRadioButton(QStringLiteral("个人"))),
      businessOption_(new QRadioButton(QStringLiteral("行业"))) {
    numberEdit_ =
        addNumberBox(QStringLiteral("txts"), QStringLiteral("Label1"), QStringLiteral("数字："), 0);
    personalOption_->setObjectName(QStringLiteral("Option1"));
    businessOption_->setObjectName(QStringLiteral("Option2"));
    auto* options = new QHBoxLayout;
    options->addWidget(personalOption_);
    options->addWidget(businessOption_);
    options->addStretch();
    inputs()->addLayout(options, 1, 0, 1, 2);
    personalOption_->setChecked(true);
    resize(320, 140);
}

void frm81js::run() {
    if (!requireFilled({numberEdit_})) {
        return;
    }
    const NumberTable table =
        businessOption_->isChecked() ? NumberTable::Business : NumberTable::Personal;
    runLookup([&](const ReferenceTables& tables) {
        return LookUp81(tables, numberEdit_->text(), table);
    });
}

frm3cai::frm3cai(MainWindowPort& main)
    : ResultWindow(main, QStringLiteral("frm3cai"), QStringLiteral("三才解说"),
                   QStringLiteral("输入三才数"), QStringLiteral("Command2"),
                   QStringLiteral("Command1")) {
    heavenEdit_ =
        addNumberBox(QStringLiteral("txtT"), QStringLiteral("Label1"), QStringLiteral("天格"), 0);
    personEdit_ =
        addNumberBox(QStringLiteral("txtR"), QStringLiteral("Label3"), QStringLiteral("人格"), 1);
    earthEdit_ =
        addNumberBox(QStringLiteral("txtD"), QStringLiteral("Label2"), QStringLiteral("地格"), 2);
    resize(320, 170);
}

void frm3cai::run() {
    if (!requireFilled({heavenEdit_, personEdit_, earthEdit_})) {
        return;
    }
    runLookup([&](const ReferenceTables& tables) {
        return LookUpThreeTalent(tables, heavenEdit_->text(), personEdit_->text(),
                                 earthEdit_->text());
    });
}

frmRw::frmRw(MainWindowPort& main)
    : ResultWindow(main, QStringLiteral("frmRw"), QStringLiteral("人格、外格搭配"),
                   QStringLiteral("输入人格、外格数"), QStringLiteral("Command2"),
                   QStringLiteral("Command1")) {
    personEdit_ =
        addNumberBox(QStringLiteral("txtR"), QStringLiteral("Label1"), QStringLiteral("人格数"), 0);
    outerEdit_ =
        addNumberBox(QStringLiteral("txtW"), QStringLiteral("Label2"), QStringLiteral("外格数"), 1);
    resize(320, 140);
}

void frmRw::run() {
    if (!requireFilled({personEdit_, outerEdit_})) {
        return;
    }
    runLookup([&](const ReferenceTables& tables) {
        return LookUpPairing(tables, personEdit_->text(), outerEdit_->text());
    });
}

frmGs::frmGs(MainWindowPort& main)
    : ResultWindow(main, QStringLiteral("frmGs"), QStringLiteral("行业名分析"),
                   QStringLiteral("输入行业名"), QStringLiteral("Command1"),
                   QStringLiteral("Command2")),
      businessNameEdit_(new QLineEdit) {
    businessNameEdit_->setObjectName(QStringLiteral("txtGs"));
    businessNameEdit_->setAccessibleName(QStringLiteral("行业名"));
    inputs()->addWidget(businessNameEdit_, 0, 0);
    setFirstInput(businessNameEdit_);
    RefuseNonChineseInput(businessNameEdit_);
    connect(businessNameEdit_, &QLineEdit::returnPressed, this, [this] { run(); });
    resize(360, 110);
}

void frmGs::run() {
    if (!requireFilled({businessNameEdit_})) {
        return;
    }
    runLookup([&](const ReferenceTables& tables) -> LookupResult {
        const BusinessAnalysis result = AnalyzeBusinessName(tables, businessNameEdit_->text());
        if (result.missing) {
            return {QString(), MissingCharacterMessage(*result.missing, true)};
        }
        return {result.text, result.message};
    });
}

}  // namespace veyra
