#include "gui/shell/startup.h"

#include <QEventLoop>
#include <QTextEdit>
#include <QTimer>

#include "gui/shell/frmMain.h"
#include "gui/shell/frmSplash.h"

namespace veyra {

void RunStartup(frmMain& main, int splashMilliseconds) {
    frmSplash splash;
    splash.show();
    // Wait without spinning: the local loop paints the splash and handles events until
    // the time is up.
    QEventLoop wait;
    QTimer::singleShot(splashMilliseconds, &wait, &QEventLoop::quit);
    wait.exec();
    main.setPictureState();
    main.txtmain()->clear();
    splash.close();
}

}  // namespace veyra
