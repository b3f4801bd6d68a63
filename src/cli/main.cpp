// veyra-cli: the core of Veyra from the command line, for scripts, batches and tests.

#include <QCoreApplication>
#include <QGuiApplication>
#include <csignal>

#include "cli/commands.h"
#include "core/version.h"

namespace {

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("veyra-cli"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(veyra::kVersion));
}

}  // namespace

int main(int argc, char* argv[]) {
    // A closed pipe is a failed write (exit 74), not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    {
        QCoreApplication app(argc, argv);
        nameApplication();
        const int code = veyra::cli::Run(app.arguments());
        if (code != veyra::cli::kNeedsGuiApplication) {
            return code;
        }
    }
    // Only a command that paints gets here: fonts need a GUI application, which the offscreen
    // platform gives without a display. Every other command starts as quickly as before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    nameApplication();
    return veyra::cli::Run(app.arguments());
}
