#include "app/application.h"
#include "app/frmMain.h"
#include "app/startup.h"
#include "app/windows.h"

int main(int argc, char* argv[]) {
    veyra::VeyraApplication app(argc, argv);
    veyra::frmMain window;
    veyra::RegisterWindows(window);
    veyra::RunStartup(window);
    window.show();
    return app.exec();
}
