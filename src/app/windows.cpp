/*
 * Registers a factory under each window name with the main window. Each lambda returns a new
 * widget, and the ones that need the main window or its text editor take them from the frmMain
 * passed in.
 */
#include "app/windows.h"

#include "app/frmAbout.h"
#include "app/frmHelp.h"
#include "app/frmMain.h"
#include "document/frmfind.h"
#include "numerology/frmXmFx.h"
#include "numerology/lookupwindows.h"

namespace veyra {

void RegisterWindows(frmMain& main) {
    main.registerWindow(QStringLiteral("frmAbout"), [](frmMain&) -> QWidget* { return new frmAbout; });
    // The find window is built on the main window's text editor, so its searches act on that
    // editor's text.
    main.registerWindow(QStringLiteral("frmfind"), [](frmMain& m) -> QWidget* { return new frmfind(m.txtmain()); });
    main.registerWindow(QStringLiteral("frmHelp"), [](frmMain&) -> QWidget* { return new frmHelp; });
    main.registerWindow(QStringLiteral("frmXmFx"), [](frmMain& m) -> QWidget* { return new frmXmFx(m); });
    main.registerWindow(QStringLiteral("frmGs"), [](frmMain& m) -> QWidget* { return new frmGs(m); });
    main.registerWindow(QStringLiteral("frm81js"), [](frmMain& m) -> QWidget* { return new frm81js(m); });
    main.registerWindow(QStringLiteral("frm3cai"), [](frmMain& m) -> QWidget* { return new frm3cai(m); });
    main.registerWindow(QStringLiteral("frmRw"), [](frmMain& m) -> QWidget* { return new frmRw(m); });
}

}  // namespace veyra
