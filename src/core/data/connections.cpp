#include "core/data/connections.h"

#include <QFileInfo>
#include <memory>

#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/dictionary/characteredits.h"

namespace veyra {

namespace {

struct Held {
    std::unique_ptr<Database> reference;
    std::unique_ptr<ReferenceTables> tables;
    std::unique_ptr<Database> user;
};

Held& held() {
    static Held h;
    return h;
}

// The user's own edits of the character table, written over a reference table that may
// have been rebuilt or upgraded since. A user database that cannot be read leaves the
// reference table as shipped; the analyses go on.
void applyUserEdits(Database& reference) {
    if (!QFileInfo::exists(NamesavePath())) {
        return;
    }
    try {
        ApplyCharacterEdits(reference, UserDatabase());
    } catch (const DbError&) {
    }
}

}  // namespace

Database& ReferenceDatabase() {
    Held& h = held();
    if (!h.reference || h.reference->path() != TextlibPath()) {
        h.tables.reset();
        h.reference.reset();
        h.reference = std::make_unique<Database>(OpenTextlib());
        // The naming window's working rows live with this connection only: they are never
        // written into the reference file (which an installed program cannot write), and
        // rows of a run that ended in a crash never come back.
        h.reference->exec(
            "CREATE TEMP TABLE tempsz (ID INTEGER PRIMARY KEY AUTOINCREMENT, mingone INTEGER, "
            "mingtwo INTEGER);"
            "CREATE TEMP TABLE tempdz (ID INTEGER PRIMARY KEY AUTOINCREMENT, mingone INTEGER);");
        applyUserEdits(*h.reference);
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

}  // namespace veyra
