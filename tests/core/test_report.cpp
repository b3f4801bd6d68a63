#include <gtest/gtest.h>

#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/numerology/diagram.h"
#include "core/numerology/nameinput.h"
#include "core/numerology/report.h"
#include "support/fixturedb.h"
#include "support/testfolder.h"

using namespace veyra;

namespace {

GridState lookUp(const ReferenceTables& db, const char* surname, const char* given) {
    const NameLookup r = LookUpName(db, {QString::fromUtf8(surname), QString::fromUtf8(given)});
    EXPECT_FALSE(r.missing.has_value());
    return r.state;
}

}  // namespace

TEST(Report, SectionsInReportOrderWithTheirRows) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    const QString report = ComposeAnalysisReport(db, lookUp(db, "张", "三").grids());
    const QString expected = QStringLiteral(
        "\r\n"
        "天格数(12)解说：\r\n81gr 12[吉]\r\n（天格由姓氏决定，仅作参考）\r\n\r\n"
        "人格数(14)解说：\r\n81gr 14[凶]\r\n\r\n"
        "地格数(4)解说：\r\n81gr 4[半吉]\r\n\r\n"
        "总格数(14)解说：\r\n81gr 14[凶]\r\n\r\n"
        "外格数(2)解说：\r\n81gr 2[凶]\r\n\r\n"
        "三才数理(木火火)解说：\r\n3cai 木火火[吉]\r\n\r\n"
        "人格、外格搭配(阴火配阴木)解说：\r\nrw 4 2[半吉]\r\n\r\n"
        "人格数[14]性格为：性格 4\r\n\r\n");
    EXPECT_EQ(report, expected);
}

TEST(Report, OnlyAOneCharacterNamesOuterGridIsMarkedFixed) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    const Grids g = lookUp(db, "张", "三").grids();
    const QString note = QStringLiteral(
        "外格数(2)解说：\r\n81gr "
        "2[凶]\r\n（单字名的外格由姓氏和名字的字数决定，仅作参考）\r\n\r\n");
    EXPECT_TRUE(FormatReport(Interpret(db, g, 1)).contains(note));
    EXPECT_FALSE(FormatReport(Interpret(db, g, 2)).contains(QStringLiteral("单字名的外格")));
    EXPECT_TRUE(
        FormatReport(Interpret(db, g, 2)).contains(QStringLiteral("（天格由姓氏决定，仅作参考）")));
}

TEST(Report, NumbersWithoutARowSayNoTextExists) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    // 总格 90 (> 81) and 天格 0: no rows; never the text of another row.
    const QString report = ComposeAnalysisReport(db, Grids{0, 45, 46, 90, 11});
    EXPECT_TRUE(
        report.contains(QStringLiteral("总格数(90)解说：\r\n（数理表中没有数90的解说）\r\n")));
    EXPECT_TRUE(
        report.contains(QStringLiteral("天格数(0)解说：\r\n（数理表中没有数0的解说）\r\n")));
    EXPECT_FALSE(report.contains(QStringLiteral("81gr 10[")));  // 90 mod 80 is not used
    EXPECT_TRUE(report.contains(QStringLiteral("三才数理(土土)解说：\r\n（数理表中没有")));
}

TEST(Report, NamingReportAddsFittingClassicNames) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    GridState s = lookUp(db, "张", "三");
    s.mingLen = 2;
    s.mingBh1 = 3;  // 子
    s.mingBh2 = 9;  // 衿
    EXPECT_EQ(ComposeNamingReport(db, s, false), ComposeAnalysisReport(db, s.grids()));
    int calls = 0;
    int lastTotal = 0;
    const QString withNames = ComposeNamingReport(db, s, true, [&](int done, int total) {
        ++calls;
        lastTotal = total;
        EXPECT_LE(done, total);
    });
    // Names with fewer than two characters, or a character missing from the table, are
    // skipped; the stored text (with its leading blanks) is appended.
    EXPECT_EQ(withNames, ComposeAnalysisReport(db, s.grids()) +
                             QStringLiteral("\r\n子衿  出处：诗经\r\n\r\n  子衿\r\n"));
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(lastTotal, 6);
}

TEST(Diagram, LinesOfASingleSurnameAndOneCharacterName) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    const QString diagram = ComposeDiagram(lookUp(db, "张", "三"));
    const QString rule = QString(60, QLatin1Char('-'));
    const QStringList lines = diagram.split(QStringLiteral("\r\n"));
    const QStringList expected = {
        QString(),
        QStringLiteral("张三："),
        QString(),
        rule,
        QStringLiteral("                     张11"),
        QStringLiteral("                                天格 12  阴木"),
        QStringLiteral("      外格  2        三3"),
        QStringLiteral("      阴木                      人格 14  阴火"),
        QString(),
        QStringLiteral("                               地格 4  阴火"),
        rule,
        QStringLiteral("                    总格 14  阴火"),
        QString(),  // after the last CRLF
    };
    EXPECT_EQ(lines, expected);
}

TEST(Diagram, CompoundSurnameAndTwoCharacterNameLineUp) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    const QStringList lines =
        ComposeDiagram(lookUp(db, "欧阳", "娜娜")).split(QStringLiteral("\r\n"));
    // Display columns: CJK characters count two. Every name character stands at column 21,
    // 天格/人格/地格 begin at column 32, 外格 at 6 and 总格 at 20.
    auto column = [](const QString& line, const QString& word) {
        const qsizetype at = line.indexOf(word);
        int width = 0;
        for (qsizetype i = 0; i < at; ++i) {
            width += line.at(i).unicode() < 0x80 ? 1 : 2;
        }
        return at < 0 ? -1 : width;
    };
    EXPECT_EQ(lines[4], QStringLiteral("                     欧15"));
    EXPECT_EQ(lines[5], QStringLiteral("                     阳17"));
    EXPECT_EQ(column(lines[6], QStringLiteral("天格")), 32);
    EXPECT_EQ(column(lines[7], QStringLiteral("娜")), 21);
    EXPECT_EQ(column(lines[7], QStringLiteral("外格")), 6);
    EXPECT_EQ(column(lines[8], QStringLiteral("人格")), 32);
    EXPECT_EQ(lines[10], QStringLiteral("                     娜10       地格 20  阴水"));
    EXPECT_EQ(column(lines[10], QStringLiteral("地格")), 32);
    EXPECT_EQ(column(lines[12], QStringLiteral("总格")), 20);
}
