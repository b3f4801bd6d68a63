#include "gui/shell/windows.h"

#include "gui/analysis/frmXmFx.h"
#include "gui/analysis/lookupwindows.h"
#include "gui/document/frmfind.h"
#include "gui/naming/frmN1.h"
#include "gui/shell/frmAbout.h"
#include "gui/shell/frmHelp.h"
#include "gui/shell/frmMain.h"

namespace veyra {

void RegisterWindows(frmMain& main) {
    main.registerWindow(WindowKey::About, [](frmMain&) -> QWidget* { return new frmAbout; });
    main.registerWindow(WindowKey::Find, [](frmMain& m) -> QWidget* { return new frmfind(m.txtmain()); });
    main.registerWindow(WindowKey::Help, [](frmMain&) -> QWidget* { return new frmHelp; });
    main.registerWindow(WindowKey::Analysis, [](frmMain& m) -> QWidget* { return new frmXmFx(m); });
    main.registerWindow(WindowKey::Business, [](frmMain& m) -> QWidget* { return new frmGs(m); });
    main.registerWindow(WindowKey::Number81, [](frmMain& m) -> QWidget* { return new frm81js(m); });
    main.registerWindow(WindowKey::ThreeTalent, [](frmMain& m) -> QWidget* { return new frm3cai(m); });
    main.registerWindow(WindowKey::Pairing, [](frmMain& m) -> QWidget* { return new frmRw(m); });
    main.registerWindow(WindowKey::NameEntry, [](frmMain& m) -> QWidget* { return new frmN1(m); });
}

void ListAllCharacters(frmMain& main) {
    // The character look-up window is not built yet: showing its key does nothing until
    // it is registered, and then it lists the whole table through its own routine.
    main.showWindow(WindowKey::CharacterLookup);
}

}  // namespace veyra
