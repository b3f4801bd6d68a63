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
    surnameEdit_->setText(QStringLiteral("公冶"));
    surnameEdit_->setMaxLength(2);
    surnameEdit_->selectAll();  // the example surname: typing replaces it
    surnameEdit_->installEventFilter(this);
    oneCharacter_->setObjectName(QStringLiteral("opNamedfd"));
    twoCharacters_->setObjectName(QStringLiteral("opNameDff"));
    twoCharacters_->setChecked(true);
    adviceText_->setObjectName(QStringLiteral("txtZg"));
    adviceText_->setAccessibleName(QStringLiteral("忠告"));
    adviceText_->setReadOnly(true);
    adviceText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    adviceText_->hide();
    surnames_->setObjectName(QStringLiteral("lvqmjl"));
    surnames_->setAccessibleName(QStringLiteral("起过名的姓氏"));

    auto* frame = new QGroupBox(QStringLiteral("输入姓"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(surnameEdit_, 0, 0, 1, 2);
    grid->addWidget(oneCharacter_, 1, 0);
    grid->addWidget(twoCharacters_, 1, 1);

    auto* ok = NamedButton(QStringLiteral("Command1"), QStringLiteral("确定"));
    auto* cancel = NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"));
    auto* advice = NamedButton(QStringLiteral("Command3"), QStringLiteral("忠告"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(advice);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(surnames_, 1);
    layout->addWidget(adviceText_);
    resize(400, 330);

    connect(ok, &QPushButton::clicked, this, &frmN1::start);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(advice, &QPushButton::clicked, this, &frmN1::showAdvice);
    connect(surnameEdit_, &QLineEdit::returnPressed, this, &frmN1::start);
    RefuseNonChineseInput(surnameEdit_);
    connect(surnames_, &QTableWidget::cellClicked, this, [this] {
        if (!surnames_->selectedItems().isEmpty()) {
            surnameEdit_->setText(surnames_->selectedText(RecordList::kNameColumn));
        }
    });
    connect(surnames_, &QTableWidget::cellDoubleClicked, this, &frmN1::start);
    surnames_->populate();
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
