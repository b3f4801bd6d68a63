#include <QApplication>

#include "app/frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    veyra::frmMain window;
    window.show();
    return app.exec();
}
