#pragma once

namespace veyra {

class frmMain;

// Registers every window that the main window can show, one line per window.
void RegisterWindows(frmMain& main);

}  // namespace veyra
