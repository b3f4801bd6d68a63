#include "core/data/schema.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "core/data/database.h"

namespace veyra {

void CreateTextlibSchema(Database& db) {
    // Names that begin with a digit are quoted. Whole numbers are INTEGER columns so that
    // sorting and comparing them is numeric.
    db.exec(R"sql(
CREATE TABLE word (id INTEGER PRIMARY KEY, Zi TEXT NOT NULL, bh INTEGER NOT NULL,
                   pinyin TEXT, zhenpinyin TEXT, fanti TEXT, yisi TEXT, YongTu TEXT,
                   altbh INTEGER);
CREATE INDEX word_zi ON word (Zi);
CREATE INDEX word_bh ON word (bh);
CREATE INDEX word_fanti ON word (fanti);
CREATE TABLE "81gr" (id INTEGER PRIMARY KEY, text TEXT, jixiong TEXT);
CREATE TABLE "81gs" (id INTEGER PRIMARY KEY, text TEXT, jixiong TEXT);
CREATE TABLE "3cai" (id INTEGER PRIMARY KEY, fivegwx TEXT NOT NULL, text TEXT, jixiong TEXT);
CREATE INDEX cai_key ON "3cai" (fivegwx);
CREATE TABLE renandwai (id INTEGER PRIMARY KEY, rens INTEGER, wais INTEGER, rwgeshu TEXT,
                        text TEXT, jixiong TEXT);
CREATE TABLE renyxg (id INTEGER PRIMARY KEY, content TEXT);
CREATE TABLE diang (id INTEGER PRIMARY KEY, text TEXT);
CREATE TABLE zuyi (id INTEGER PRIMARY KEY, zy TEXT);
CREATE TABLE abjx (id INTEGER PRIMARY KEY, text TEXT);
CREATE TABLE tempsz (ID INTEGER PRIMARY KEY AUTOINCREMENT, mingone INTEGER, mingtwo INTEGER);
CREATE TABLE tempdz (ID INTEGER PRIMARY KEY AUTOINCREMENT, mingone INTEGER);
CREATE TABLE chy (id INTEGER PRIMARY KEY, c TEXT, py TEXT, text TEXT, lz TEXT, ww TEXT);
CREATE INDEX chy_ww ON chy (ww);
CREATE TABLE qmjqsave (id INTEGER PRIMARY KEY, content TEXT);
CREATE TABLE zhishi (id INTEGER PRIMARY KEY, content TEXT);
CREATE TABLE namemark (zi TEXT PRIMARY KEY, suit TEXT NOT NULL, gender TEXT NOT NULL,
                       style TEXT NOT NULL, radical INTEGER, reading TEXT);
CREATE TABLE soundword (id INTEGER PRIMARY KEY, word TEXT NOT NULL, pinyin TEXT NOT NULL,
                        kind TEXT NOT NULL, why TEXT);
CREATE TABLE famousname (id INTEGER PRIMARY KEY, name TEXT NOT NULL, pinyin TEXT NOT NULL,
                         kind TEXT NOT NULL, why TEXT);
CREATE TABLE classicpoem (id INTEGER PRIMARY KEY, book TEXT NOT NULL, title TEXT NOT NULL,
                          verdict TEXT NOT NULL, gloss TEXT);
CREATE TABLE classicword (id INTEGER PRIMARY KEY, word TEXT NOT NULL, book TEXT NOT NULL,
                          title TEXT NOT NULL, line TEXT NOT NULL, gloss TEXT);
CREATE TABLE nameword (id INTEGER PRIMARY KEY, word TEXT NOT NULL, pinyin TEXT NOT NULL,
                       gender TEXT NOT NULL, style TEXT NOT NULL, gloss TEXT);
CREATE TABLE vocabulary (word TEXT PRIMARY KEY, freq INTEGER NOT NULL, pos TEXT);
CREATE TABLE surnamereading (surname TEXT PRIMARY KEY, reading TEXT NOT NULL);
CREATE TABLE variant (form TEXT PRIMARY KEY, zi TEXT NOT NULL);
CREATE TABLE soundblock (id INTEGER PRIMARY KEY, pinyin TEXT NOT NULL, scope TEXT NOT NULL,
                         why TEXT);
CREATE TABLE classics (id INTEGER PRIMARY KEY, book TEXT NOT NULL, title TEXT NOT NULL,
                       line TEXT NOT NULL);
)sql");
}

namespace {

// The user database's migrations, in order: migration i brings the file from version i to
// version i + 1. A file without tables is version 0. Never change a migration that has
// shipped; add a new one.
const char* const kNamesaveMigrations[] = {
    // 1: the two record tables. `time` holds ISO-8601 local date and time
    // ("yyyy-MM-dd HH:mm:ss").
    R"sql(
CREATE TABLE IF NOT EXISTS lvqmk (id INTEGER PRIMARY KEY AUTOINCREMENT, xing TEXT, ming TEXT,
                                  time TEXT);
CREATE TABLE IF NOT EXISTS fenxik (id INTEGER PRIMARY KEY AUTOINCREMENT, xing TEXT, ming TEXT,
                                   time TEXT);
)sql",
    // 2: whether an analysed name's surname was compound (NULL: saved before this was
    // kept), and the user's own edits of the character table.
    R"sql(
ALTER TABLE fenxik ADD COLUMN compound INTEGER;
CREATE TABLE IF NOT EXISTS wordedit (id INTEGER PRIMARY KEY, Zi TEXT, pinyin TEXT, bh INTEGER,
                                     YongTu TEXT, deleted INTEGER NOT NULL DEFAULT 0);
)sql",
    // 3: names marked "收藏" in the name suggestions: surname, given name, the score they
    // had when marked, their classic line (empty when none) and the time marked.
    R"sql(
CREATE TABLE IF NOT EXISTS favorite (id INTEGER PRIMARY KEY AUTOINCREMENT, xing TEXT NOT NULL,
                                     ming TEXT NOT NULL, score INTEGER, source TEXT,
                                     time TEXT, UNIQUE (xing, ming));
)sql",
};

}  // namespace

int NamesaveSchemaVersion() {
    return static_cast<int>(std::size(kNamesaveMigrations));
}

namespace {

std::int64_t versionOf(Database& db) {
    Statement version = db.prepare("PRAGMA user_version");
    version.next();
    return version.integer("user_version");
}

}  // namespace

void RequireKnownNamesaveVersion(Database& db) {
    const std::int64_t version = versionOf(db);
    if (version > NamesaveSchemaVersion() || version < 0) {
        constexpr int kCantOpenCode = 14;  // the engine's number for a file it cannot open
        throw DbError(kCantOpenCode,
                      QStringLiteral("记录文件“%1”由较新版本的程序写成（格式 %2，本程序认得 %3），"
                                     "本程序不能读写它，请使用新版程序")
                          .arg(db.path())
                          .arg(version)
                          .arg(NamesaveSchemaVersion()),
                      QStringLiteral("OpenNamesave"));
    }
}

void EnsureNamesaveSchema(Database& db) {
    RequireKnownNamesaveVersion(db);
    if (versionOf(db) >= NamesaveSchemaVersion()) {
        return;  // the usual case: nothing to write, no write lock taken
    }
    // One process migrates at a time: the version is read again under the write lock (no
    // statement of this connection still open), since another process may have migrated
    // the file since it was first read; all steps are committed together.
    Transaction tx(db);
    RequireKnownNamesaveVersion(db);
    const auto current = static_cast<std::size_t>(versionOf(db));
    for (std::size_t step = current; step < std::size(kNamesaveMigrations); ++step) {
        db.exec(kNamesaveMigrations[step]);
    }
    if (current < std::size(kNamesaveMigrations)) {
        db.exec("PRAGMA user_version = " + std::to_string(NamesaveSchemaVersion()));
    }
    tx.commit();
}

}  // namespace veyra
