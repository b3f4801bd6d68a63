// Character listings, the user's edits of the character table and their export.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/data/appcontext.h"
#include "core/data/csv.h"
#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/dictionary/characteredits.h"
#include "core/dictionary/listings.h"
#include "core/numerology/analysis.h"
#include "support/testfolder.h"

using namespace veyra;

TEST(Listings, WholeTableAndStrokeCounts) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    const QString all = ListAllCharacters(db);
    EXPECT_TRUE(
        all.startsWith(QStringLiteral("字库中的字：\r\n\r\n\r\n[1]画的字\r\n\r\n一  乙  ")));
    // A heading exactly where the stroke count changes, each once, in order.
    int last = 0;
    for (qsizetype at = all.indexOf(QLatin1Char('[')); at >= 0;
         at = all.indexOf(QLatin1Char('['), at + 1)) {
        const int n = all.mid(at + 1, all.indexOf(QLatin1Char(']'), at) - at - 1).toInt();
        EXPECT_GT(n, last);
        last = n;
    }
    EXPECT_TRUE(all.endsWith(QStringLiteral("  \r\n")));

    const QString one = ListByStrokes(tables, QStringLiteral("1"));
    EXPECT_TRUE(one.startsWith(
        QStringLiteral("笔画数为1的字： ********************\r\n\r\n五行为金的有：\r\n")));
    for (const char* heading :
         {"五行为木的有：", "五行为水的有：", "五行为火的有：", "五行为土的有："}) {
        EXPECT_TRUE(one.contains(QString::fromUtf8(heading)));
    }
    const QString fraction = ListByStrokes(tables, QStringLiteral("8.5"));
    EXPECT_TRUE(fraction.contains(
        QStringLiteral("五行为金的有：\r\n\r\n\r\n")));  // headings, no characters
}

namespace {

QByteArray fileDigest(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The notices a context gives while the object lives.
struct Notices {
    explicit Notices(AppContext& context) {
        context.setNoticeHandler([this](const QString& text) { said.append(text); });
    }
    QStringList said;
};

}  // namespace

TEST(CharacterEdits, KeptInTheUserDatabaseAndAppliedToANewReference) {
    test::TempProgramFolder folder;
    const QByteArray shipped = fileDigest(TextlibPath());
    {
        Database reference = OpenTextlib();
        Database user = OpenNamesave();
        std::vector<CharacterRecord> rows = LoadCharacters(reference);
        ASSERT_GT(rows.size(), 8000u);
        auto zhang = std::find_if(rows.begin(), rows.end(), [](const CharacterRecord& r) {
            return r.zi == QStringLiteral("张");
        });
        ASSERT_NE(zhang, rows.end());
        CharacterRecord edited = *zhang;
        edited.element = QStringLiteral("木");
        edited.strokes = 12;  // an existing character's count, edited
        SaveCharacter(reference, user, edited);
        CharacterRecord added{0, QStringLiteral("𠀀"), QStringLiteral("qiu"), 5,
                              QStringLiteral("土")};
        SaveCharacter(reference, user, added);
        EXPECT_GE(added.id, kFirstUserCharacterId);
        const auto yi = std::find_if(rows.begin(), rows.end(), [](const CharacterRecord& r) {
            return r.zi == QStringLiteral("乙");
        });
        DeleteCharacter(reference, user, yi->id);
        // The connection reads its edits at once.
        const ReferenceTables tables(reference);
        EXPECT_EQ(tables.character(QStringLiteral("张"))->element, QStringLiteral("木"));
        EXPECT_EQ(tables.strokes(QStringLiteral("张"), StrokeOrder::SmallestStrokes), 12);
        EXPECT_EQ(tables.strokes(QStringLiteral("𠀀"), StrokeOrder::SmallestStrokes), 5);
        EXPECT_FALSE(tables.character(QStringLiteral("乙")).has_value());

        CharacterRecord bad = edited;
        bad.strokes = 70000;
        EXPECT_THROW(SaveCharacter(reference, user, bad), std::invalid_argument);
        bad = edited;
        bad.element = QStringLiteral("石");
        EXPECT_THROW(SaveCharacter(reference, user, bad), std::invalid_argument);
    }
    // The reference file was never written.
    EXPECT_EQ(fileDigest(TextlibPath()), shipped);
    // A new reference database (a rebuild or an upgrade) gets the user's edits again.
    ASSERT_TRUE(QFile::remove(TextlibPath()));
    ASSERT_TRUE(
        QFile::copy(test::BuiltProgramFolder() + QStringLiteral("/textlib.mdb"), TextlibPath()));
    AppContext context;
    const ReferenceTables& tables = context.tables();
    EXPECT_EQ(tables.character(QStringLiteral("张"))->element, QStringLiteral("木"));
    EXPECT_EQ(tables.strokes(QStringLiteral("张"), StrokeOrder::SmallestStrokes), 12);
    EXPECT_EQ(tables.strokes(QStringLiteral("𠀀"), StrokeOrder::SmallestStrokes), 5);
    EXPECT_FALSE(tables.character(QStringLiteral("乙")).has_value());
    context.close();
    EXPECT_EQ(fileDigest(TextlibPath()), shipped);
}

// An installed program's reference file is read-only: edits are stored and shown all the
// same, and the file stays as shipped.
TEST(CharacterEdits, WorkOverAReadOnlyReference) {
    test::TempProgramFolder folder;
    const QByteArray shipped = fileDigest(TextlibPath());
    Database reference = Database::open(TextlibPath(), kConnectText, Database::Missing::Fail,
                                        Database::Access::ReadOnly);
    Database user = OpenNamesave();
    CharacterRecord added{0, QStringLiteral("𠀀"), QStringLiteral("qiu"), 5, QStringLiteral("土")};
    SaveCharacter(reference, user, added);
    const ReferenceTables tables(reference);
    EXPECT_EQ(tables.strokes(QStringLiteral("𠀀"), StrokeOrder::SmallestStrokes), 5);
    EXPECT_EQ(ReadCharacterEdits(user).edits.size(), 1u);
    EXPECT_EQ(fileDigest(TextlibPath()), shipped);
}

// A busy user database refuses the save, and nothing of it shows anywhere: the table is as
// it was, and saving again once the database is free stores the row once.
TEST(CharacterEdits, ASaveThatFailsLeavesNoTrace) {
    test::TempProgramFolder folder;
    Database reference = OpenTextlib();
    Database user = OpenNamesave();
    const std::size_t before = LoadCharacters(reference).size();
    CharacterRecord added{0, QStringLiteral("𠀀"), QStringLiteral("qiu"), 5, QStringLiteral("土")};
    {
        Database other = OpenNamesave();
        Transaction holding(other);  // another program writing: the user database is locked
        EXPECT_THROW(SaveCharacter(reference, user, added), DbError);
    }
    EXPECT_EQ(added.id, 0);
    EXPECT_EQ(LoadCharacters(reference).size(), before);
    EXPECT_TRUE(ReadCharacterEdits(user).edits.empty());
    SaveCharacter(reference, user, added);
    EXPECT_EQ(LoadCharacters(reference).size(), before + 1);
    EXPECT_EQ(ReadCharacterEdits(user).edits.size(), 1u);
}

// Stored edits are checked row by row as a typed one is: a bad row is left out (and said
// once), the good ones are used, and the reference file is never written.
TEST(CharacterEdits, BadStoredRowsAreLeftOutAndSaidOnce) {
    test::TempProgramFolder folder;
    const QByteArray shipped = fileDigest(TextlibPath());
    struct Row {
        qint64 id;
        const char* zi;
        const char* pinyin;
        const char* strokes;  // as SQL writes it, so that a text or a real can be stored
        const char* element;
        bool used;
    };
    const Row rows[] = {
        {2, "张", "zhang", "0", "火", false},
        {3, "张", "zhang", "-7", "火", false},
        {4, "张", "zhang", "70000", "火", false},
        {5, "张", "zhang", "'12abc'", "火", false},
        {6, "张", "zhang", "1.5e12", "火", false},
        {7, "张", "zhang", "12", "石", false},
        {8, "x", "zhang", "12", "火", false},
        {9, "张三", "zhang", "12", "火", false},
        {10, "", "zhang", "12", "火", false},
        {11, "张", "=cmd|' /C calc'!A0", "12", "火", false},
        {0, "张", "zhang", "12", "火", false},
        {-3, "张", "zhang", "12", "火", false},
        {1000000, "𠀀", "qiu", "5", "土", true},
    };
    {
        Database user = OpenNamesave();
        for (const Row& r : rows) {
            user.prepare("INSERT INTO wordedit (id, Zi, pinyin, bh, YongTu) VALUES (?, ?, ?, " +
                         std::string(r.strokes) + ", ?)")
                .bind(1, r.id)
                .bind(2, QString::fromUtf8(r.zi))
                .bind(3, QString::fromUtf8(r.pinyin))
                .bind(4, QString::fromUtf8(r.element))
                .run();
        }
    }
    AppContext context;
    Notices notices(context);
    const ReferenceTables& tables = context.tables();
    EXPECT_EQ(tables.strokes(QStringLiteral("张"), StrokeOrder::SmallestStrokes), 11);
    EXPECT_EQ(tables.strokes(QStringLiteral("𠀀"), StrokeOrder::SmallestStrokes), 5);
    const Analysis a = AnalyseName(tables, QStringLiteral("张三"), false);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.state.renge, 14);
    ASSERT_EQ(notices.said.size(), 1);
    const int bad = static_cast<int>(
        std::count_if(std::begin(rows), std::end(rows), [](const Row& r) { return !r.used; }));
    EXPECT_TRUE(notices.said[0].contains(QStringLiteral("%1 条字库修改不合规").arg(bad)))
        << notices.said[0].toStdString();
    // Opened again in the same run, it is not said again.
    context.close();
    context.tables();
    EXPECT_EQ(notices.said.size(), 1);
    context.close();
    EXPECT_EQ(fileDigest(TextlibPath()), shipped);
}

TEST(CharacterEdits, ExportQuotesEveryFieldForSpreadsheets) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("datatext.txt"));
    ExportCharacters(
        path, {{1, QStringLiteral("学"), QStringLiteral("xue"), 16, QStringLiteral("水")},
               {2, QStringLiteral("说"), QStringLiteral("a\"b,c"), 14, QStringLiteral("金")}});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The user's alone: readable and writable by the owner only.
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser),
              0);
    EXPECT_EQ(
        QString::fromUtf8(bytes.mid(3)),
        QStringLiteral("\"汉字\",\"读音\",\"笔画\",\"五行\"\r\n\"学\",\"xue\",\"16\",\"水\"\r\n"
                       "\"说\",\"a\"\"b,c\",\"14\",\"金\"\r\n"));
}

// A cell that a spreadsheet would run as a formula gets an apostrophe in front, in both
// quoting styles; numbers and ordinary text stay as they are.
TEST(Csv, CellsThatWouldRunAsFormulasAreNeutralised) {
    struct Case {
        const char* cell;
        const char* written;  // as CsvWithBom writes it when quoting only what needs it
    };
    const Case cases[] = {
        {"=1+1", "'=1+1"},
        {"+86 10 1234", "'+86 10 1234"},
        {"-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0"},
        {"@SUM(A1:A2)", "'@SUM(A1:A2)"},
        {"\t=1", "'\t=1"},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"\xEF\xBC\x9D"
         "1+1",
         "'\xEF\xBC\x9D"
         "1+1"},  // ＝ full width
        {"-7", "-7"},
        {"+12.5", "+12.5"},
        {"16", "16"},
        {"张=三", "张=三"},
        {"", ""},
        {"\n", "\"\n\""},       // a line feed alone is quoted, or the row would break
        {"\r\n", "\"'\r\n\""},  // a leading carriage return is neutralised too
    };
    for (const Case& c : cases) {
        const QString cell = QString::fromUtf8(c.cell);
        EXPECT_EQ(CsvWithBom({{cell}}).mid(3), QString::fromUtf8(c.written).toUtf8() + "\r\n")
            << c.cell;
    }
    EXPECT_EQ(CsvWithBom({{QStringLiteral("=1"), QStringLiteral("学")}}, CsvQuoting::Always).mid(3),
              QByteArray("\"'=1\",\"\xE5\xAD\xA6\"\r\n"));
}
