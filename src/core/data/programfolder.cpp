#include "core/data/programfolder.h"

#include <QCoreApplication>
#include <QDir>

#include "core/data/schema.h"

namespace veyra {

namespace {
QString& explicitFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder() {
    if (!explicitFolder().isEmpty()) {
        return explicitFolder();
    }
    const QString home = qEnvironmentVariable("VEYRA_HOME");
    if (!home.isEmpty()) {
        return QDir::cleanPath(home);
    }
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) {
    explicitFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString ProgramFile(const QString& name) { return ProgramFolder() + QLatin1Char('/') + name; }

QString TextlibPath() { return ProgramFile(QStringLiteral("textlib.mdb")); }
QString NamesavePath() { return ProgramFile(QStringLiteral("namesave.mdb")); }
QString WorkDatabasePath() { return ProgramFile(QStringLiteral("nefilse/xcworklib.mdb")); }

Database OpenTextlib() { return Database::open(TextlibPath(), kConnectText); }

Database OpenNamesave() {
    Database db = Database::open(NamesavePath(), kConnectText, Database::Missing::Create);
    EnsureNamesaveSchema(db);
    return db;
}

}  // namespace veyra
