#pragma once

namespace veyra {

class frmMain;

// Registers every window that the main window can show, one line per window.
void RegisterWindows(frmMain& main);

// "列出字库": shows the character look-up window listing the whole character table.
void ListAllCharacters(frmMain& main);

}  // namespace veyra
