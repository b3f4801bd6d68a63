#include "app/frmMain.h"

#include <QTextEdit>

namespace veyra {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), txtmain_(new QTextEdit(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Veyra"));
    txtmain_->setObjectName(QStringLiteral("txtmain"));
    setCentralWidget(txtmain_);
    resize(808, 608);
}

}  // namespace veyra
