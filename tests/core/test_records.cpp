/*
 * Exercises the record store kept in the program folder: six-digit row numbers, the two time
 * formats, saving analysed names, editing, deleting, damaged databases and migrating a
 * first-version file. Each database test declares a TempProgramFolder before its AppContext. It
 * then works only through the free functions of records.h and reads back with ReadRecordsTolerant
 * or LoadRecord to check what was written. Reads come in two kinds: tolerant ones give an empty
 * list on a broken file, and strict ones throw DbError.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/data/appcontext.h"
#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/schema.h"
#include "core/records/records.h"
#include "support/testfolder.h"

using namespace veyra;

TEST(Records, RowNumbersHaveSixDigits) {
    // Only the last six decimal digits are kept, zero-padded, so 1000000 gives 000000 and 1234567
    // gives 234567; the number wraps after 999999 instead of widening the column.
    const std::pair<qint64, const char*> cases[] = {{1, "000001"},
                                                    {42, "000042"},
                                                    {999999, "999999"},
                                                    {1000000, "000000"},
                                                    {1234567, "234567"}};
    for (const auto& [position, text] : cases) {
        EXPECT_EQ(RowNumberText(position), QString::fromLatin1(text));
    }
}

TEST(Records, TimesAreShownInTheGeneralFormatAndTypedOnesAreRead) {
    // Stored times use dashes and zero padding. The display form uses slashes and drops the
    // leading zeros of month, day and hour, but keeps those of minutes and seconds.
    EXPECT_EQ(DisplayRecordTime(QStringLiteral("2026-12-02 09:05:00")),
              QStringLiteral("2026/12/2 9:05:00"));
    // An empty stored time shows as empty text rather than as a failed parse.
    EXPECT_EQ(DisplayRecordTime(QString()), QString());
    // Both the display form and the stored form are accepted, seconds may be left out, and blanks
    // around and between date and time are ignored. Every variant must store back as the same
    // normalised text.
    for (const char* typed :
         {"2026/12/2 9:05:00", "2026-12-02 09:05:00", "2026/12/2 9:05", " 2026/12/2  9:05:00 "}) {
        const auto t = ParseRecordTime(QString::fromUtf8(typed));
        ASSERT_TRUE(t.has_value()) << typed;
        EXPECT_EQ(StoredRecordTime(*t), QStringLiteral("2026-12-02 09:05:00")) << typed;
    }
    // A date given alone is read as midnight of that day.
    EXPECT_EQ(StoredRecordTime(*ParseRecordTime(QStringLiteral("2026/12/2"))),
              QStringLiteral("2026-12-02 00:00:00"));
    // These are refused: a word, an impossible month, a day past the end of its month, a time
    // without a date, and plain letters.
    for (const char* bad : {"昨天", "2026/13/2 9:05:00", "2026/2/30", "12:00", "abc"}) {
        EXPECT_FALSE(ParseRecordTime(QString::fromUtf8(bad)).has_value()) << bad;
    }
}

TEST(Records, AnalysedNameIsSavedOnce) {
    test::TempProgramFolder folder(false);
    AppContext context;
    const QDateTime when(QDate(2026, 12, 12), QTime(10, 30));
    // SaveAnalysedName returns false for a name already saved, so the second call adds no row. The
    // third name is saved with the other compound flag and is still added.
    EXPECT_TRUE(SaveAnalysedName(context, QStringLiteral("张三"), false, when));
    EXPECT_FALSE(SaveAnalysedName(context, QStringLiteral("张三"), false, when));
    EXPECT_TRUE(SaveAnalysedName(context, QStringLiteral("诸葛亮"), true, when));
    // Rows come back in insertion order with ascending ids, and their time is already in the
    // display form.
    const QList<RecordRow> rows = ReadRecordsTolerant(context, RecordTable::AnalysedNames);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, QStringLiteral("张三"));
    EXPECT_EQ(rows[0].time, QStringLiteral("2026/12/12 10:30:00"));
    EXPECT_TRUE(rows[0].note.isEmpty());
    EXPECT_LT(rows[0].id, rows[1].id);
    // Saving analysed names leaves the Surnames table untouched.
    EXPECT_TRUE(ReadRecordsTolerant(context, RecordTable::Surnames).isEmpty());
}

TEST(Records, EditorWritesBackOrRefusesWithoutWriting) {
    test::TempProgramFolder folder(false);
    AppContext context;
    SaveAnalysedName(context, QStringLiteral("张三"), false,
                     QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    SaveAnalysedName(context, QStringLiteral("李四"), false,
                     QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    const QList<RecordRow> rows = ReadRecordsTolerant(context, RecordTable::AnalysedNames);
    const qint64 id = rows[0].id;

    // When the typed time does not parse, WriteRecord returns kBadTimeMessage. The load that
    // follows still shows the old name, so nothing of the new name or note was written.
    EXPECT_EQ(WriteRecord(context, RecordTable::AnalysedNames, id, QStringLiteral("张三丰"),
                          QStringLiteral("备注"), QStringLiteral("明天")),
              kBadTimeMessage);
    EXPECT_EQ(LoadRecord(context, RecordTable::AnalysedNames, id)->name, QStringLiteral("张三"));

    // An empty return means success, and the typed time is read back in the display form.
    EXPECT_TRUE(WriteRecord(context, RecordTable::AnalysedNames, id, QStringLiteral("张三丰"),
                            QStringLiteral("好名字"), QStringLiteral("2026/5/6 7:08:09"))
                    .isEmpty());
    const auto loaded = LoadRecord(context, RecordTable::AnalysedNames, id);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->name, QStringLiteral("张三丰"));
    EXPECT_EQ(loaded->note, QStringLiteral("好名字"));
    EXPECT_EQ(loaded->time, QStringLiteral("2026/5/6 7:08:09"));
    // The other row keeps its name, so the write touched only the given id.
    EXPECT_EQ(LoadRecord(context, RecordTable::AnalysedNames, rows[1].id)->name,
              QStringLiteral("李四"));
}

TEST(Records, DeleteRemovesOnlyThatRecord) {
    test::TempProgramFolder folder(false);
    AppContext context;
    SaveAnalysedName(context, QStringLiteral("张三"));
    SaveAnalysedName(context, QStringLiteral("李四"));
    const QList<RecordRow> rows = ReadRecordsTolerant(context, RecordTable::AnalysedNames);
    DeleteRecord(context, RecordTable::AnalysedNames, rows[0].id);
    // Deleting an id that no row has neither throws nor removes any other row.
    DeleteRecord(context, RecordTable::AnalysedNames, 9999);
    const QList<RecordRow> left = ReadRecordsTolerant(context, RecordTable::AnalysedNames);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].name, QStringLiteral("李四"));
    EXPECT_FALSE(LoadRecord(context, RecordTable::AnalysedNames, rows[0].id).has_value());
}

TEST(Records, BrokenRecordDatabase) {
    test::TempProgramFolder folder(false);
    AppContext context;
    // Fills the database path with 4096 bytes that are not a database before anything opens it.
    QFile file(NamesavePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    // Lists show nothing and report nothing; writes raise the error with the write source.
    EXPECT_TRUE(ReadRecordsTolerant(context, RecordTable::AnalysedNames).isEmpty());
    // The DbError names the write that failed through source(), so a message can say which
    // operation broke.
    try {
        SaveAnalysedName(context, QStringLiteral("张三"));
        FAIL() << "saving into a broken database must fail";
    } catch (const DbError& e) {
        EXPECT_EQ(e.source(), QStringLiteral("CFileObject::InsertObject"));
    }
    EXPECT_THROW(DeleteRecord(context, RecordTable::AnalysedNames, 1), DbError);
    // Favourites fail as the lists do, so that the window can say so instead of showing an
    // empty list as if there were none.
    EXPECT_THROW(ReadRecords(context, RecordTable::AnalysedNames), DbError);
    // ReadFavourites is strict like ReadRecords, while ReadFavouritesTolerant gives an empty list.
    EXPECT_THROW(ReadFavourites(context), DbError);
    EXPECT_TRUE(ReadFavouritesTolerant(context).isEmpty());
    // The file is still 4096 bytes, so neither the failed writes nor the reads replaced or
    // repaired the damaged file.
    EXPECT_EQ(QFileInfo(NamesavePath()).size(), 4096);
}

TEST(Records, WritingARecordDeletedMeanwhileSaysSo) {
    test::TempProgramFolder folder(false);
    AppContext context;
    ASSERT_TRUE(SaveAnalysedName(context, QStringLiteral("张三")));
    const qint64 id = ReadRecordsTolerant(context, RecordTable::AnalysedNames).first().id;
    // Simulates a row removed between loading it into an editor and saving it back.
    DeleteRecord(context, RecordTable::AnalysedNames, id);
    // WriteRecord reports kRecordGoneMessage instead of inserting a fresh row for the missing id.
    EXPECT_EQ(WriteRecord(context, RecordTable::AnalysedNames, id, QStringLiteral("张三"),
                          QStringLiteral("备注"), QString()),
              kRecordGoneMessage);
    EXPECT_TRUE(
        ReadRecordsTolerant(context, RecordTable::AnalysedNames).isEmpty());  // nothing came back
}

// A user database written by the first version (no schema version, no compound column)
// is migrated on opening and its rows read; older rows recognise a known compound surname.
TEST(Records, FirstVersionFileIsMigratedAndRead) {
    test::TempProgramFolder folder(false);
    AppContext context;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEYRA_TEST_DATA_DIR "/namesave-first-version.mdb"),
                            NamesavePath()));
    // Makes the copied fixture writable by its owner, so that opening it can migrate it in place.
    QFile::setPermissions(NamesavePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QList<RecordRow> rows = ReadRecordsTolerant(context, RecordTable::AnalysedNames);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name, QStringLiteral("诸葛亮"));
    EXPECT_EQ(rows[0].note, QStringLiteral("卧龙"));
    EXPECT_EQ(rows[0].time, QStringLiteral("2025/3/1 9:30:00"));
    // Rows of the old file carry no stored compound flag, so IsCompoundRecord falls back to the
    // list of known compound surnames for them.
    EXPECT_FALSE(rows[0].compound.has_value());
    EXPECT_TRUE(IsCompoundRecord(rows[0]));
    EXPECT_FALSE(IsCompoundRecord(rows[1]));  // 张三
    EXPECT_TRUE(IsCompoundRecord(rows[2]));   // 欧阳娜娜
    // The Surnames table of the old file is read as well.
    EXPECT_EQ(ReadRecordsTolerant(context, RecordTable::Surnames).first().name,
              QStringLiteral("公冶"));

    // New rows keep what the user chose, even against the list of compound surnames.
    ASSERT_TRUE(SaveAnalysedName(context, QStringLiteral("司马光"), false));
    // A new row stores the flag passed in. Here false wins even though the name starts with a
    // compound surname from the list.
    const RecordRow saved = ReadRecordsTolerant(context, RecordTable::AnalysedNames).last();
    EXPECT_EQ(saved.compound, false);
    EXPECT_FALSE(IsCompoundRecord(saved));
    // Opens the file directly to check that migration wrote the current schema version into
    // SQLite's user_version.
    Database db = Database::open(NamesavePath(), kConnectText);
    Statement version = db.prepare("PRAGMA user_version");
    ASSERT_TRUE(version.next());
    EXPECT_EQ(version.integer("user_version"), NamesaveSchemaVersion());
}
