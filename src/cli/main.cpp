// veyra-cli: the core of Veyra from the command line, for scripts, batches and tests.

#include <QCoreApplication>

#include "cli/commands.h"
#include "core/version.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veyra-cli"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(veyra::kVersion));
    return veyra::cli::Run(app.arguments());
}
