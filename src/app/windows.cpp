#include "app/windows.h"

#include "app/frmAbout.h"
#include "app/frmHelp.h"
#include "app/frmMain.h"
#include "document/frmfind.h"

namespace veyra {

void RegisterWindows(frmMain& main) {
    main.registerWindow(QStringLiteral("frmAbout"), [](frmMain&) -> QWidget* { return new frmAbout; });
    main.registerWindow(QStringLiteral("frmfind"), [](frmMain& m) -> QWidget* { return new frmfind(m.txtmain()); });
    main.registerWindow(QStringLiteral("frmHelp"), [](frmMain&) -> QWidget* { return new frmHelp; });
}

}  // namespace veyra
