#include "gui/shell/windowkeys.h"

#include <array>

namespace veyra {

const char* WindowObjectName(WindowKey key) {
    switch (key) {
        case WindowKey::NameEntry:
            return "frmN1";
        case WindowKey::Naming:
            return "frmQm";
        case WindowKey::PinyinPositioning:
            return "FrmPYDW";
        case WindowKey::Suggestions:
            return "frmZnQm";
        case WindowKey::Analysis:
            return "frmXmFx";
        case WindowKey::Business:
            return "frmGs";
        case WindowKey::Number81:
            return "frm81js";
        case WindowKey::ThreeTalent:
            return "frm3cai";
        case WindowKey::Pairing:
            return "frmRw";
        case WindowKey::CharacterLookup:
            return "frmother";
        case WindowKey::CharacterEditor:
            return "frmXGZk";
        case WindowKey::Idioms:
            return "frmCengY";
        case WindowKey::Knowledge:
            return "frmzhiShi";
        case WindowKey::Find:
            return "frmfind";
        case WindowKey::About:
            return "frmAbout";
        case WindowKey::Help:
            return "frmHelp";
    }
    return "";
}

std::span<const WindowKey> ClosingOrder() {
    static constexpr std::array kOrder = {
        WindowKey::Naming,    WindowKey::Suggestions,     WindowKey::CharacterEditor,
        WindowKey::Find,      WindowKey::Knowledge,       WindowKey::Business,
        WindowKey::About,     WindowKey::CharacterLookup, WindowKey::PinyinPositioning,
        WindowKey::NameEntry,
    };
    return kOrder;
}

}  // namespace veyra
