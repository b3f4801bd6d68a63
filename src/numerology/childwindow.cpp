#include "numerology/childwindow.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTextEdit>

#include "app/frmMain.h"
#include "app/messages.h"
#include "data/codepage.h"
#include "data/strokes.h"
#include "numerology/report.h"

namespace veyra {

namespace {

void centreOver(QWidget* window, const QWidget* anchor) {
    QRect frame = window->frameGeometry();
    frame.moveCenter(anchor->frameGeometry().center());
    window->move(frame.topLeft());
}

}  // namespace

MainLockedWindow::MainLockedWindow(frmMain& main) : QWidget(nullptr, Qt::Window), main_(&main) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void MainLockedWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!main_) {
        return;
    }
    if (!placed_) {
        placed_ = true;
        centreOver(this, main_);
    }
    main_->setEnabled(false);
}

void MainLockedWindow::closeEvent(QCloseEvent* event) {
    if (main_) {
        main_->setEnabled(true);
    }
    QWidget::closeEvent(event);
}

void MainLockedWindow::replaceOutput(const QString& text) {
    if (main_) {
        SetProgramText(main_->txtmain(), text);
    }
}

void ShowCentredOver(QWidget* window, const QWidget* anchor) {
    centreOver(window, anchor);
    window->show();
}

void RefuseNonChineseInput(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        if (!text.isEmpty() && !IsChineseText(text)) {
            ShowMessage(kNotChineseMessage, {}, box->window());
            box->selectAll();
        }
    });
}

void SetProgramText(QTextEdit* box, const QString& text) {
    box->setPlainText(WithLineFeeds(text));
}

}  // namespace veyra
