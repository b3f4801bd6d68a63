#include "numerology/childwindow.h"

#include <QCloseEvent>
#include <QTextEdit>

#include "app/frmMain.h"

namespace veyra {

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
        QRect frame = frameGeometry();
        frame.moveCenter(main_->frameGeometry().center());
        move(frame.topLeft());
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

void SetProgramText(QTextEdit* box, const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(plain);
}

}  // namespace veyra
