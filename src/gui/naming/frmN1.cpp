#include "gui/naming/frmN1.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/appcontext.h"
#include "core/data/referencetables.h"
#include "core/naming/session.h"
#include "core/naming/surnames.h"
#include "core/numerology/business.h"
#include "core/records/records.h"
#include "gui/kit/controls.h"
#include "gui/kit/guard.h"
#include "gui/kit/hourglass.h"
#include "gui/kit/messages.h"
#include "gui/kit/recordlist.h"
#include "gui/kit/sound.h"
#include "gui/naming/frmQm.h"

namespace veyra {

frmN1::frmN1(MainWindowPort& main)
    : MainLockedWindow(main),
      surnameEdit_(NamedLineEdit(QStringLiteral("txtXing"), QStringLiteral("姓"))),
      oneCharacter_(new QRadioButton(QStringLiteral("单字名"))),
      twoCharacters_(new QRadioButton(QStringLiteral("双字名"))),
      adviceText_(new QPlainTextEdit),
      surnames_(new RecordList(context(), RecordTable::Surnames, QStringLiteral("姓氏"),
                               QStringLiteral("mnupopup"), QStringLiteral("MNUdeletefile"),
                               QStringLiteral("MNUbij"))) {
    setObjectName(QStringLiteral("frmN1"));
    setWindowTitle(QStringLiteral("起名"));
    setUpSurnameEntry();
    setUpAdvice();
    surnames_->setObjectName(QStringLiteral("lvqmjl"));
    surnames_->setAccessibleName(QStringLiteral("起过名的姓氏"));
    createButtons();
    layOut();
    connectSignals();
    surnames_->populate();
}

// The surname box with its example, and the length of the given name.
void frmN1::setUpSurnameEntry() {
    surnameEdit_->setText(QStringLiteral("公冶"));
    surnameEdit_->setMaxLength(2);
    surnameEdit_->selectAll();  // the example surname: typing replaces it
    surnameEdit_->installEventFilter(this);
    oneCharacter_->setObjectName(QStringLiteral("opNamedfd"));
    twoCharacters_->setObjectName(QStringLiteral("opNameDff"));
    twoCharacters_->setChecked(true);
}

// "忠告": a read-only text, hidden until asked for.
void frmN1::setUpAdvice() {
    adviceText_->setObjectName(QStringLiteral("txtZg"));
    adviceText_->setAccessibleName(QStringLiteral("忠告"));
    adviceText_->setReadOnly(true);
    adviceText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    adviceText_->hide();
}

void frmN1::createButtons() {
    okButton_ = NamedButton(QStringLiteral("Command1"), QStringLiteral("确定"));
    cancelButton_ = NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"));
    adviceButton_ = NamedButton(QStringLiteral("Command3"), QStringLiteral("忠告"));
}

// "输入姓": the surname over the two lengths.
QGroupBox* frmN1::buildSurnameFrame() {
    auto* frame = new QGroupBox(QStringLiteral("输入姓"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(surnameEdit_, 0, 0, 1, 2);
    grid->addWidget(oneCharacter_, 1, 0);
    grid->addWidget(twoCharacters_, 1, 1);
    return frame;
}

// The surname frame beside the buttons; the surnames named before, and the advice, below.
void frmN1::layOut() {
    QGroupBox* frame = buildSurnameFrame();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(adviceButton_);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(surnames_, 1);
    layout->addWidget(adviceText_);
    resize(400, 330);
}

void frmN1::connectSignals() {
    connect(okButton_, &QPushButton::clicked, this, &frmN1::start);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(adviceButton_, &QPushButton::clicked, this, &frmN1::showAdvice);
    connect(surnameEdit_, &QLineEdit::returnPressed, this, &frmN1::start);
    RefuseNonChineseInput(surnameEdit_);
    connect(surnames_, &QTableWidget::cellClicked, this, [this] {
        if (!surnames_->selectedItems().isEmpty()) {
            surnameEdit_->setText(surnames_->selectedText(RecordList::kNameColumn));
        }
    });
    connect(surnames_, &QTableWidget::cellDoubleClicked, this, &frmN1::start);
}

void frmN1::start() {
    chourglass busy;
    if (surnameEdit_->text().isEmpty()) {
        ShowMessage(kIncompleteMessage, {}, this);
        return;
    }
    PlayClick();
    RunGuarded(
        [&] {
            const int length = oneCharacter_->isChecked() ? 1 : 2;
            const SurnameLookup lookup =
                LookUpSurname(context().tables(), surnameEdit_->text(), length);
            if (!lookup.ok()) {
                ShowMessage(lookup.message, {}, this);
                return;
            }
            SaveSurnameRecord(context(), lookup.state.xingZi1 + lookup.state.xingZi2);
            if (namingWindow_) {
                namingWindow_->close();  // one naming window at a time
            }
            namingWindow_ = new frmQm(mainWindow(), std::make_unique<NamingSession>(lookup.state));
            // Closed, the naming window hands the keyboard back to this window rather than
            // to the locked main window.
            connect(namingWindow_, &QObject::destroyed, this, [this] {
                if (isVisible()) {
                    raise();
                    activateWindow();
                    surnameEdit_->setFocus();
                    surnameEdit_->selectAll();  // ready for the next surname
                }
            });
            namingWindow_->show();
        },
        this);
}

frmQm* frmN1::namingWindow() const {
    return namingWindow_.data();
}

void frmN1::showAdvice() {
    RunGuarded(
        [&] {
            adviceText_->show();
            resize(width(), qMax(height(), 470));
            adviceText_->setPlainText(SurnameAdviceText(context().tables(), surnameEdit_->text()));
        },
        this);
}

bool frmN1::eventFilter(QObject* watched, QEvent* event) {
    // A click into the surname box selects the surname, so that typing replaces it.
    if (watched == surnameEdit_ && event->type() == QEvent::MouseButtonRelease) {
        surnameEdit_->setSelection(0, 2);
    }
    return MainLockedWindow::eventFilter(watched, event);
}

}  // namespace veyra
