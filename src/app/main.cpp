#include "core/data/appcontext.h"
#include "gui/shell/application.h"
#include "gui/shell/frmMain.h"
#include "gui/shell/startup.h"
#include "gui/shell/windows.h"

int main(int argc, char* argv[]) {
    veyra::VeyraApplication app(argc, argv);
    veyra::AppContext context;
    veyra::frmMain window(context);
    veyra::RegisterWindows(window);
    veyra::RunStartup(window);
    window.show();
    return app.exec();
}
