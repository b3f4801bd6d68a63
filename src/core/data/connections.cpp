#include "core/data/connections.h"

#include <QFileInfo>
#include <QSet>
#include <memory>

#include "core/data/charactertable.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"

namespace veyra {

namespace {

struct Held {
    std::unique_ptr<Database> reference;
    std::unique_ptr<ReferenceTables> tables;
    std::unique_ptr<Database> user;
    std::function<void(const QString&)> notice;
    QSet<QString> said;
};

Held& held() {
    static Held h;
    return h;
}

void notify(const QString& text) {
    Held& h = held();
    if (h.said.contains(text)) {
        return;
    }
    h.said.insert(text);
    if (h.notice) {
        h.notice(text);
    } else {
        qWarning("veyra: %s", qPrintable(text));
    }
}

// The user's own edits of the character table, laid over the reference table in memory
// (which may have been rebuilt or upgraded since they were made). The user database is read
// through the held connection when there is one, else read-only (nothing is migrated or
// written for a look-up). A user database that cannot be read leaves the table as shipped,
// and the analyses go on.
void layUserEdits(Database& reference) {
    const QString path = NamesavePath();
    if (!QFileInfo::exists(path)) {
        return;
    }
    Held& h = held();
    StoredCharacterEdits stored;
    try {
        if (h.user && h.user->path() == path) {
            stored = ReadCharacterEdits(*h.user);
        } else {
            Database user = OpenNamesaveForReading();
            stored = ReadCharacterEdits(user);
        }
        OverlayCharacterEdits(reference, stored.edits);
    } catch (const DbError& e) {
        notify(QStringLiteral("您对字库的修改没能读出（%1），这次按程序自带的字库计算。")
                   .arg(e.description()));
        return;
    }
    if (!stored.skipped.isEmpty()) {
        constexpr qsizetype kListed = 10;
        QString text = QStringLiteral("记录文件“%1”中有 %2 条字库修改不合规，没有用上：\n")
                           .arg(path)
                           .arg(stored.skipped.size());
        text += stored.skipped.mid(0, kListed).join(QLatin1Char('\n'));
        if (stored.skipped.size() > kListed) {
            text += QStringLiteral("\n……");
        }
        notify(text);
    }
}

}  // namespace

Database& ReferenceDatabase() {
    Held& h = held();
    if (!h.reference || h.reference->path() != TextlibPath()) {
        h.tables.reset();
        h.reference.reset();
        auto reference = std::make_unique<Database>(OpenTextlib());
        // The connection's own tables live in memory: the naming window's working rows, and
        // the user's character edits with the view that lays them over the table. Neither is ever
        // written into the reference file (which an installed program cannot write), and
        // rows of a run that ended in a crash never come back. (Set before any temporary
        // table exists: changing it drops them.)
        reference->exec(
            "PRAGMA temp_store = MEMORY;"
            "CREATE TEMP TABLE tempsz (ID INTEGER PRIMARY KEY AUTOINCREMENT, mingone INTEGER, "
            "mingtwo INTEGER);"
            "CREATE TEMP TABLE tempdz (ID INTEGER PRIMARY KEY AUTOINCREMENT, mingone INTEGER);");
        layUserEdits(*reference);
        h.reference = std::move(reference);
    }
    return *h.reference;
}

const ReferenceTables& SharedReferenceTables() {
    Database& db = ReferenceDatabase();
    Held& h = held();
    if (!h.tables) {
        h.tables = std::make_unique<ReferenceTables>(db);
    }
    return *h.tables;
}

Database& UserDatabase() {
    Held& h = held();
    if (!h.user || h.user->path() != NamesavePath()) {
        h.user.reset();
        h.user = std::make_unique<Database>(OpenNamesave());
    }
    return *h.user;
}

void CloseSharedDatabases() {
    Held& h = held();
    h.tables.reset();
    h.reference.reset();
    h.user.reset();
}

void SetNoticeHandler(std::function<void(const QString&)> handler) {
    held().notice = std::move(handler);
}

}  // namespace veyra
