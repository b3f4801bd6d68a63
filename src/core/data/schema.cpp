#include "core/data/schema.h"

#include "core/data/database.h"

namespace veyra {

void CreateTextlibSchema(Database& db) {
    // Names that begin with a digit are quoted. Whole numbers are INTEGER columns so that
    // sorting and comparing them is numeric.
    db.exec(R"sql(
CREATE TABLE word (id INTEGER PRIMARY KEY, Zi TEXT NOT NULL, bh INTEGER NOT NULL,
                   pinyin TEXT, zhenpinyin TEXT, fanti TEXT, yisi TEXT, YongTu TEXT);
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
)sql");
}

void EnsureNamesaveSchema(Database& db) {
    // `time` holds ISO-8601 local date and time ("yyyy-MM-dd HH:mm:ss").
    db.exec(R"sql(
CREATE TABLE IF NOT EXISTS lvqmk (id INTEGER PRIMARY KEY AUTOINCREMENT, xing TEXT, ming TEXT,
                                  time TEXT);
CREATE TABLE IF NOT EXISTS fenxik (id INTEGER PRIMARY KEY AUTOINCREMENT, xing TEXT, ming TEXT,
                                   time TEXT);
)sql");
}

}  // namespace veyra
