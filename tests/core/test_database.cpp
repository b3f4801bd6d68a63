#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/schema.h"
#include "support/testfolder.h"

using namespace veyra;

TEST(Database, PasswordComesFromTheConnectText) {
    EXPECT_EQ(PasswordFromConnectText(kConnectText), QStringLiteral("62815340"));
    EXPECT_EQ(PasswordFromConnectText(QStringLiteral("; PWD=abc;x=1")), QStringLiteral("abc"));
    EXPECT_TRUE(PasswordFromConnectText(QStringLiteral("")).isEmpty());
}

TEST(Database, ReferenceDatabaseOpensOnlyWithItsPassword) {
    test::TempProgramFolder folder;
    EXPECT_NO_THROW(OpenTextlib());
    EXPECT_THROW(Database::open(TextlibPath(), QStringLiteral("")), DbError);
    EXPECT_THROW(Database::open(TextlibPath(), QStringLiteral("; pwd= 12345678 ")), DbError);
}

TEST(Database, MissingReferenceDatabaseIsAnErrorAndIsNotCreated) {
    test::TempProgramFolder folder(false);
    try {
        OpenTextlib();
        FAIL() << "opening a missing textlib.mdb must fail";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("textlib.mdb")));
    }
    EXPECT_FALSE(QFile::exists(TextlibPath()));
}

TEST(Database, RecordDatabaseIsCreatedWithItsTablesAndKeepsRows) {
    test::TempProgramFolder folder(false);
    {
        Database db = OpenNamesave();
        EXPECT_TRUE(db.tableExists(QStringLiteral("fenxik")));
        EXPECT_TRUE(db.tableExists(QStringLiteral("lvqmk")));
        db.prepare("INSERT INTO fenxik (xing, time) VALUES (?, ?)")
            .bind(1, QStringLiteral("张三"))
            .bind(2, QStringLiteral("2026-12-12 10:00:00"))
            .run();
    }
    Database again = OpenNamesave();
    Statement st = again.prepare("SELECT xing FROM fenxik");
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text("XING"), QStringLiteral("张三"));  // names compare without case
    EXPECT_FALSE(st.next());
    EXPECT_THROW(Database::open(NamesavePath(), QStringLiteral("; pwd= 0 ")), DbError);
}

TEST(Database, TransactionRollsBackUnlessCommitted) {
    test::TempProgramFolder folder(false);
    Database db = OpenNamesave();
    {
        Transaction tx(db);
        db.prepare("INSERT INTO lvqmk (xing) VALUES ('王')").run();
    }
    EXPECT_FALSE(db.prepare("SELECT * FROM lvqmk").next());
    {
        Transaction tx(db);
        db.prepare("INSERT INTO lvqmk (xing) VALUES ('王')").run();
        tx.commit();
    }
    EXPECT_TRUE(db.prepare("SELECT * FROM lvqmk").next());
}

TEST(Database, BoundValuesCannotBreakOrWidenAStatement) {
    test::TempProgramFolder folder(false);
    Database db = OpenNamesave();
    Statement insert = db.prepare("INSERT INTO fenxik (xing) VALUES (?)");
    for (const char* value : {"甲", "乙"}) {
        insert.bind(1, QString::fromUtf8(value)).run();
        insert.reset();
    }
    for (const char* hostile : {"'", "' OR '1'='1", "';DROP TABLE fenxik;--"}) {
        Statement del = db.prepare("DELETE FROM fenxik WHERE xing = ?");
        del.bind(1, QString::fromUtf8(hostile)).run();
    }
    Statement count = db.prepare("SELECT count(*) AS n FROM fenxik");
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer("n"), 2);
}

TEST(Database, ErrorsCarryNumberDescriptionAndSource) {
    test::TempProgramFolder folder(false);
    Database db = OpenNamesave();
    try {
        db.prepare("SELECT * FROM no_such_table");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_NE(e.number(), 0);
        // Said in Chinese with the file's name; the engine's English words are kept for the log.
        EXPECT_TRUE(e.description().contains(QStringLiteral("namesave.mdb")));
        EXPECT_TRUE(e.description().contains(QStringLiteral("缺少表或列")));
        EXPECT_TRUE(e.detail().contains(QStringLiteral("no_such_table")));
        EXPECT_FALSE(e.userText().contains(QStringLiteral("no such")));
        EXPECT_FALSE(e.source().isEmpty());
        EXPECT_EQ(e.withSource(QString::fromLatin1(kRecordWriteSource)).source(),
                  QStringLiteral("CFileObject::InsertObject"));
    }
    Statement st = db.prepare("SELECT xing FROM fenxik");
    EXPECT_THROW(st.text("nope"), DbError);
}

TEST(Database, ReferenceSchemaHasEveryTable) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    for (const char* table : {"word", "81gr", "81gs", "3cai", "renandwai", "renyxg", "diang",
                              "zuyi", "tempsz", "tempdz", "abjx", "chy", "qmjqsave", "zhishi"}) {
        EXPECT_TRUE(db.tableExists(QString::fromUtf8(table))) << table;
    }
}

TEST(Database, StrokeCountsSortNumericallyEvenWhenStoredAsText) {
    test::TempProgramFolder folder(false);
    Database db = Database::open(TextlibPath(), kConnectText, Database::Missing::Create);
    CreateTextlibSchema(db);
    db.exec("INSERT INTO word (id, Zi, bh) VALUES (1, 'a', '12'), (2, 'b', '9')");
    Statement st = db.prepare("SELECT Zi FROM word ORDER BY CAST(bh AS INTEGER)");
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text("zi"), QStringLiteral("b"));
}

// Processes (here: threads with their own connections) that create the user database at
// the same moment all get a complete file, and all their saves land.
TEST(Database, UserDatabaseCreatedAtOnceByManyIsComplete) {
    for (int round = 0; round < 5; ++round) {
        test::TempProgramFolder folder(false);
        std::vector<std::thread> savers;
        std::atomic<int> failures{0};
        for (int i = 0; i < 4; ++i) {
            savers.emplace_back([&failures, i] {
                try {
                    Database db = OpenNamesave();
                    db.prepare("INSERT INTO fenxik (xing) VALUES (?)")
                        .bind(1, QString::number(i))
                        .run();
                } catch (const DbError&) {
                    ++failures;
                }
            });
        }
        for (std::thread& t : savers)
            t.join();
        EXPECT_EQ(failures.load(), 0);
        Database db = OpenNamesave();
        Statement count = db.prepare("SELECT count(*) AS n FROM fenxik");
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.integer("n"), 4);
        EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.creating")}).isEmpty());
    }
}

TEST(Database, EmptyUserDatabaseIsNotFilledOver) {
    test::TempProgramFolder folder(false);
    QFile empty(NamesavePath());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    try {
        OpenNamesave();
        FAIL() << "an empty file was opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("0 字节")));
    }
    EXPECT_EQ(QFileInfo(NamesavePath()).size(), 0);
}

// The user's files are the user's alone whatever the umask: the record database when it is
// made and when it is found open to others, and the per-user folder.
TEST(Database, UserFilesArePrivate) {
    constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;
    const mode_t umaskBefore = ::umask(022);
    {
        test::TempProgramFolder folder(false);
        OpenNamesave();
        EXPECT_EQ(QFileInfo(NamesavePath()).permissions() & kOthers, 0);
        ASSERT_TRUE(QFile::setPermissions(NamesavePath(), QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ReadOther));
        OpenNamesave();
        EXPECT_EQ(QFileInfo(NamesavePath()).permissions() & kOthers, 0);
    }
    QTemporaryDir data;
    const QByteArray dataHomeBefore = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString folder = PerUserFolder();
    EXPECT_EQ(folder, data.filePath(QStringLiteral("Veyra")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).permissions() & kOthers, 0);
    if (dataHomeBefore.isNull()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", dataHomeBefore);
    }
    ::umask(umaskBefore);
}

// Two processes (here: threads with their own connections) that open one old file at the
// same moment both get a migrated file; neither fails as busy, and the migrations run once.
TEST(Database, OldFileOpenedByTwoAtOnceIsMigratedOnce) {
    for (int round = 0; round < 40; ++round) {
        test::TempProgramFolder folder(false);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEYRA_TEST_DATA_DIR "/namesave-first-version.mdb"),
                                NamesavePath()));
        QFile::setPermissions(NamesavePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        std::atomic<int> ready{0};
        std::atomic<int> failures{0};
        std::vector<std::thread> openers;
        for (int i = 0; i < 2; ++i) {
            openers.emplace_back([&] {
                try {
                    Database db = Database::open(NamesavePath(), kConnectText);
                    ++ready;
                    while (ready.load() < 2) {
                    }
                    EnsureNamesaveSchema(db);
                } catch (const DbError& e) {
                    ++failures;
                    ADD_FAILURE() << e.description().toStdString();
                }
            });
        }
        for (std::thread& t : openers)
            t.join();
        ASSERT_EQ(failures.load(), 0) << "round " << round;
        Database db = OpenNamesave();
        Statement version = db.prepare("PRAGMA user_version");
        ASSERT_TRUE(version.next());
        EXPECT_EQ(version.integer("user_version"), NamesaveSchemaVersion());
        Statement rows = db.prepare("SELECT count(*) AS n, count(compound) AS c FROM fenxik");
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.integer("n"), 3);
        EXPECT_TRUE(db.tableExists(QStringLiteral("favorite")));
    }
}

// A file written by a newer version is refused with its own message and left unwritten.
TEST(Database, NewerUserDatabaseIsRefusedUnwritten) {
    test::TempProgramFolder folder(false);
    {
        Database db = OpenNamesave();
        db.exec("PRAGMA user_version = " + std::to_string(NamesaveSchemaVersion() + 1));
    }
    QFile file(NamesavePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    for (auto open : {&OpenNamesave, &OpenNamesaveForReading}) {
        try {
            open();
            ADD_FAILURE() << "a newer file was opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("较新版本"))) << e.what();
        }
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// What a killed creation left (a *.creating file and its journal) goes on the next open; a
// creation still under way (a fresh file) is left alone.
TEST(Database, UnfinishedCreationsAreCleanedUp) {
    test::TempProgramFolder folder(false);
    auto leave = [&](const QString& name, int ageSeconds) {
        QFile f(folder.file(name));
        f.open(QIODevice::WriteOnly);
        f.write("x");
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                      QFileDevice::FileModificationTime);
    };
    leave(QStringLiteral("namesave.mdb.AbC123.creating"), 3600);
    leave(QStringLiteral("namesave.mdb.AbC123.creating-journal"), 3600);
    leave(QStringLiteral("namesave.mdb.XyZ789.creating"), 0);
    OpenNamesave();
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.creating*")}),
              QStringList{QStringLiteral("namesave.mdb.XyZ789.creating")});
}
