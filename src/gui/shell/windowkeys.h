#pragma once

#include <span>

namespace veyra {

// Every window that the main window shows or closes. The menus, the button panel, the
// window registry and the closing sequence name windows by these keys only.
enum class WindowKey {
    NameEntry,          // frmN1: surname entry that starts a naming run
    Naming,             // frmQm: the naming window (opened by the name entry)
    PinyinPositioning,  // FrmPYDW (opened by the naming window)
    Suggestions,        // frmZnQm: whole names ranked by score
    Analysis,           // frmXmFx
    Business,           // frmGs
    Number81,           // frm81js
    ThreeTalent,        // frm3cai
    Pairing,            // frmRw
    CharacterLookup,    // frmother
    CharacterEditor,    // frmXGZk
    Idioms,             // frmCengY
    Knowledge,          // frmzhiShi
    Find,               // frmfind
    About,              // frmAbout
    Help,               // frmHelp
};

// The object name a window of `key` carries.
const char* WindowObjectName(WindowKey key);

// The windows that closing the main window closes, in closing order.
std::span<const WindowKey> ClosingOrder();

}  // namespace veyra
