#include "gui/shell/windows.h"

#include "gui/analysis/frmXmFx.h"
#include "gui/analysis/lookupwindows.h"
#include "gui/dictionary/frmXGZk.h"
#include "gui/dictionary/frmother.h"
#include "gui/document/frmfind.h"
#include "gui/idioms/frmCengY.h"
#include "gui/knowledge/frmzhiShi.h"
#include "gui/naming/frmN1.h"
#include "gui/naming/frmZnQm.h"
#include "gui/shell/frmAbout.h"
#include "gui/shell/frmHelp.h"
#include "gui/shell/frmMain.h"

namespace veyra {

void RegisterWindows(frmMain& main) {
    main.registerWindow(WindowKey::About, [](frmMain&) -> QWidget* { return new frmAbout; });
    main.registerWindow(WindowKey::Find,
                        [](frmMain& m) -> QWidget* { return new frmfind(m.txtmain()); });
    main.registerWindow(WindowKey::Help, [](frmMain&) -> QWidget* { return new frmHelp; });
    main.registerWindow(WindowKey::Analysis, [](frmMain& m) -> QWidget* { return new frmXmFx(m); });
    main.registerWindow(WindowKey::Business, [](frmMain& m) -> QWidget* { return new frmGs(m); });
    main.registerWindow(WindowKey::Number81, [](frmMain& m) -> QWidget* { return new frm81js(m); });
    main.registerWindow(WindowKey::ThreeTalent,
                        [](frmMain& m) -> QWidget* { return new frm3cai(m); });
    main.registerWindow(WindowKey::Pairing, [](frmMain& m) -> QWidget* { return new frmRw(m); });
    main.registerWindow(WindowKey::NameEntry, [](frmMain& m) -> QWidget* { return new frmN1(m); });
    main.registerWindow(WindowKey::Suggestions,
                        [](frmMain& m) -> QWidget* { return new frmZnQm(m); });
    main.registerWindow(WindowKey::Idioms, [](frmMain& m) -> QWidget* { return new frmCengY(m); });
    main.registerWindow(WindowKey::Knowledge,
                        [](frmMain& m) -> QWidget* { return new frmzhiShi(m); });
    main.registerWindow(WindowKey::CharacterLookup,
                        [](frmMain& m) -> QWidget* { return new frmother(m.context()); });
    main.registerWindow(WindowKey::CharacterEditor,
                        [](frmMain& m) -> QWidget* { return new frmXGZk(m.context()); });
}

void ListAllCharacters(frmMain& main) {
    main.showWindow(WindowKey::CharacterLookup);
    if (auto* lookup = qobject_cast<frmother*>(main.openWindow(WindowKey::CharacterLookup))) {
        lookup->ListAllCharacters();
    }
}

}  // namespace veyra
