#pragma once

namespace veyra {

class frmMain;

// Start-up before the main window is first shown: the splash picture for one second of
// elapsed time (window events keep being processed), then the picture state with an
// empty output document, then the splash closes. `splashMilliseconds` is for tests.
void RunStartup(frmMain& main, int splashMilliseconds = 1000);

}  // namespace veyra
