/*
 * Shows the splash window for at least the given milliseconds while still handling events, then
 * readies the main window, clears its text and closes the splash.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextEdit>

#include "app/frmMain.h"
#include "app/frmSplash.h"

namespace veyra {

void RunStartup(frmMain& main, int splashMilliseconds) {
    frmSplash splash;
    splash.show();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < splashMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    main.setPictureState();
    main.txtmain()->clear();
    splash.close();
}

}  // namespace veyra
