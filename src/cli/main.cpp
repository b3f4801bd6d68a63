// veyra-cli: the core of Veyra from the command line, for scripts and tests.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "cli/commands.h"
#include "data/dberror.h"
#include "data/programfolder.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const qsizetype home = args.indexOf(QStringLiteral("--home"));
    if (home >= 0) {
        if (home + 1 >= args.size()) {
            std::fputs("veyra-cli: --home needs a folder\n", stderr);
            return 64;
        }
        veyra::SetProgramFolder(args.at(home + 1));
        args.remove(home, 2);
    }
    try {
        return veyra::cli::Run(args);
    } catch (const veyra::DbError& e) {
        std::fprintf(stderr, "veyra-cli: %s\n", qPrintable(e.description()));
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veyra-cli: %s\n", e.what());
        return 3;
    }
}
