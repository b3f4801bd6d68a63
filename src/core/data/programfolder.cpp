#include "core/data/programfolder.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

#include "core/data/schema.h"

namespace veyra {

namespace {
constexpr int kCantOpenCode = 14;  // the engine's numbers, for errors raised here
constexpr int kCorruptCode = 11;

QString& explicitFolder() {
    static QString folder;
    return folder;
}

// The user's own files are the user's alone: the key of the record database is a constant
// of the program, so only the file's permissions keep others out.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnly | QFileDevice::ExeOwner;

// Makes a file or folder the user's alone when group or others may use it.
void keepPrivate(const QString& path, QFileDevice::Permissions own) {
    const QFileInfo info(path);
    constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (info.exists() && (info.permissions() & kOthers)) {
        QFile::setPermissions(path, own);
    }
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
    // A build or unpacked folder holds everything beside the executable; an installed
    // program keeps its files in <prefix>/share/veyra next to <prefix>/bin.
    const QString beside = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(beside + QStringLiteral("/../share/veyra"));
    if (!QFileInfo::exists(beside + QStringLiteral("/textlib.mdb")) &&
        QFileInfo::exists(installed + QStringLiteral("/textlib.mdb"))) {
        return installed;
    }
    return beside;
}

QString UserFolder() {
    const QString program = ProgramFolder();
    // An explicit program folder, a user database already in it, or a writable one: the
    // user's files stay with the program. Otherwise (an installed, read-only program) they
    // live in the per-user data folder.
    if (!explicitFolder().isEmpty() || !qEnvironmentVariableIsEmpty("VEYRA_HOME") ||
        QFileInfo::exists(program + QStringLiteral("/namesave.mdb")) ||
        QFileInfo(program).isWritable()) {
        return program;
    }
    return PerUserFolder();
}

QString PerUserFolder() {
    // One folder for the window and veyra-cli (whose application names differ), so that both
    // see the same records and character edits.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Veyra");
    if (!QFileInfo(data).isDir()) {
        QDir().mkpath(QFileInfo(data).path());
        QDir().mkdir(data, kOwnerOnlyFolder);
    }
    keepPrivate(data, kOwnerOnlyFolder);
    return data;
}

QString UserFile(const QString& name) {
    return UserFolder() + QLatin1Char('/') + name;
}

void SetProgramFolder(const QString& folder) {
    explicitFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString ProgramFile(const QString& name) {
    return ProgramFolder() + QLatin1Char('/') + name;
}

QString TextlibPath() {
    return ProgramFile(QStringLiteral("textlib.mdb"));
}
QString NamesavePath() {
    return UserFile(QStringLiteral("namesave.mdb"));
}
QString WorkDatabasePath() {
    return ProgramFile(QStringLiteral("nefilse/xcworklib.mdb"));
}

Database OpenTextlib() {
    return Database::open(TextlibPath(), kConnectText);
}

Database OpenNamesave() {
    const QString path = NamesavePath();
    const QFileInfo file(path);
    if (file.exists() && file.size() == 0) {
        // An empty file is a damaged one: it is never keyed and filled over without asking.
        throw DbError(kCorruptCode,
                      QStringLiteral("记录文件“%1”是空的（0 字节），可能已损坏").arg(path),
                      QStringLiteral("OpenNamesave"));
    }
    RemoveUnfinishedNamesaves(path);
    if (!file.exists()) {
        CreateNamesaveAtomically(path);
    }
    keepPrivate(path, kOwnerOnly);
    Database db = Database::open(path, kConnectText);
    EnsureNamesaveSchema(db);
    return db;
}

Database OpenNamesaveForReading() {
    Database db = Database::open(NamesavePath(), kConnectText, Database::Missing::Fail,
                                 Database::Access::ReadOnly);
    RequireKnownNamesaveVersion(db);
    return db;
}

void RemoveUnfinishedNamesaves(const QString& path) {
    // A creation takes milliseconds: a file of one that is older than a minute was left by a
    // process that was killed while making it (with its journal).
    const QFileInfo target(path);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList left =
        QDir(target.absolutePath())
            .entryInfoList({target.fileName() + QStringLiteral(".*.creating"),
                            target.fileName() + QStringLiteral(".*.creating-journal")},
                           QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : left) {
        if (file.lastModified().toUTC() < before) {
            QFile::remove(file.absoluteFilePath());
        }
    }
}

void CreateNamesaveAtomically(const QString& path) {
    // Built whole under a name of its own, then linked into place: a second process that
    // creates the file at the same moment finds either no file or a complete one.
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX.creating"));
    if (!temporary.open()) {
        const QFileInfo folder(QFileInfo(path).absolutePath());
        throw DbError(
            kCantOpenCode,
            folder.isDir() && !folder.isWritable()
                ? QStringLiteral("文件夹“%1”是只读的，无法在其中建立记录文件")
                      .arg(folder.filePath())
                : QStringLiteral("无法在“%1”旁建立记录文件：%2").arg(path, temporary.errorString()),
            QStringLiteral("OpenNamesave"));
    }
    temporary.close();
    QFile::remove(temporary.fileName());
    {
        Database db = Database::open(temporary.fileName(), kConnectText, Database::Missing::Create);
        QFile::setPermissions(temporary.fileName(), kOwnerOnly);
        EnsureNamesaveSchema(db);
    }
    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(path);
    const int linked = ::link(from.constData(), to.constData());
    const int error = errno;
    QFile::remove(temporary.fileName());
    if (linked != 0 && error != EEXIST) {
        throw DbError(kCantOpenCode,
                      QStringLiteral("无法建立记录文件“%1”：%2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(error))),
                      QStringLiteral("OpenNamesave"));
    }
}

}  // namespace veyra
