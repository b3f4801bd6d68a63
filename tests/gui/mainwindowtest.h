#pragma once

#include <QApplication>
#include <memory>

#include "core/data/appcontext.h"
#include "gui/shell/frmMain.h"
#include "gui/shell/windowkeys.h"
#include "gui/shell/windows.h"

namespace veyra::test {

// The main window as the program starts it over `context`: every window registered, shown.
inline std::unique_ptr<frmMain> StartMainWindow(AppContext& context) {
    auto main = std::make_unique<frmMain>(context);
    RegisterWindows(*main);
    main->show();
    return main;
}

// Shows a window as its menu item or button does and returns it; a window that does not
// open ends the test run.
inline QWidget* OpenWindow(frmMain& main, WindowKey key) {
    main.showWindow(key);
    QWidget* w = main.openWindow(key);
    if (!w) {
        qFatal("window %s did not open", WindowObjectName(key));
    }
    return w;
}

// Ends what StartMainWindow began: every other window closed, the main window gone and the
// context's databases closed, so that the next test opens those of its own program folder.
inline void EndMainWindow(std::unique_ptr<frmMain>& main, AppContext& context) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != main.get()) {
            w->close();
        }
    }
    main.reset();
    context.close();
}

}  // namespace veyra::test
