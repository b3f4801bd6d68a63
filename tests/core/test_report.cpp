/*
 * Checks the texts built from the fixture reference tables: the analysis report, the naming report
 * with classic names, the birth-chart section appended to a report, and the name diagram. Each
 * test creates a temporary program folder and a fixture text library and wraps it in
 * ReferenceTables. It then turns a surname and a given name into grid numbers through LookUpName
 * before composing. Expected strings are compared exactly, CRLF line ends included, so any change
 * of spacing or order in the composers shows up here.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <vector>

#include "core/birth/bazi.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/numerology/analysis.h"
#include "core/numerology/diagram.h"
#include "core/numerology/nameinput.h"
#include "core/numerology/report.h"
#include "support/fixturedb.h"
#include "support/testfolder.h"

using namespace veyra;

namespace {

// Looks up a name whose characters the fixture must hold. A missing character is recorded as a
// test failure, and the grid state is still returned so the caller can go on.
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
    // The fixture rows carry short tagged texts such as the 81gr and 3cai lines, so the expected
    // string shows which table and which key each section drew from.
    const QString report = ComposeAnalysisReport(db, lookUp(db, "张", "三").grids());
    // Sections run 天格, 人格, 地格, 总格, 外格, then 三才 and the 人格/外格 pairing, and end with the personality
    // line keyed by the 人格 number. Only 天格 carries the surname note here.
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
    // The third argument of Interpret is the length of the given name. With 1 the outer grid gets
    // its fixed-value note and with 2 it does not, while the 天格 note appears in both.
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
    // A number without a row gets an explicit no-text line under its heading instead of some other
    // row's text.
    EXPECT_TRUE(
        report.contains(QStringLiteral("总格数(90)解说：\r\n（数理表中没有数90的解说）\r\n")));
    EXPECT_TRUE(
        report.contains(QStringLiteral("天格数(0)解说：\r\n（数理表中没有数0的解说）\r\n")));
    EXPECT_FALSE(report.contains(QStringLiteral("81gr 10[")));  // 90 mod 80 is not used
    // The 三才 key built from these grids has only two elements and also finds no row.
    EXPECT_TRUE(report.contains(QStringLiteral("三才数理(土土)解说：\r\n（数理表中没有")));
}

TEST(Report, NamingReportAddsFittingClassicNames) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    GridState s = lookUp(db, "张", "三");
    // Makes the given name two characters long with the strokes noted beside each field, so the
    // classic-name search has a two-character pattern to match.
    s.mingLen = 2;
    s.mingBh1 = 3;  // 子
    s.mingBh2 = 9;  // 衿
    // With the flag off, the naming report is exactly the analysis report.
    EXPECT_EQ(ComposeNamingReport(db, s, false), ComposeAnalysisReport(db, s.grids()));
    int calls = 0;
    int lastTotal = 0;
    // The progress callback receives (done, total), and done may never exceed total.
    const QString withNames = ComposeNamingReport(db, s, true, [&](int done, int total) {
        ++calls;
        lastTotal = total;
        EXPECT_LE(done, total);
    });
    // Names with fewer than two characters, or a character missing from the table, are
    // skipped; the stored text (with its leading blanks) is appended.
    EXPECT_EQ(withNames, ComposeAnalysisReport(db, s.grids()) +
                             QStringLiteral("\r\n子衿  出处：诗经\r\n\r\n  子衿\r\n"));
    // Progress runs to its total of six, even though only one classic name ends up in the text.
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(lastTotal, 6);
}

// 张三: 人格 14, 地格 4, 总格 14, all 火. 诸葛亮: 人格 24 火, 地格 10 水, 总格 40 水.
// The charts are worked by hand (UTC+8): 2024-02-04 16:35 lacks 水 (日主 戊土);
// 1949-10-01 15:00 lacks 火 (日主 甲木); 1985-03-21 14:00 lacks 水 and 火 (日主 己土);
// 1999-09-09 09:09 lacks nothing, its weakest element is 火 (1 against 1.5 for 金).
TEST(Report, BirthSectionFollowsTheReport) {
    // A case gives a name, its compound flag, a birth moment, the four pillars expected in the
    // section heading, the line naming the needed element, and lines that must appear among the
    // relations.
    struct Case {
        const char* name;
        bool compound;
        const char* when;
        const char* pillars;
        const char* wanted;
        std::vector<const char*> relations;
    };
    // The first two cases share one birth, so the different relation lines come from the names'
    // grid elements alone.
    const Case cases[] = {
        {"张三",
         false,
         "2024-02-04T16:35",
         "甲辰 丙寅 戊戌 庚申",
         "所需五行：水（八字所缺）",
         {"水：人格、地格、总格都不属水，姓名没有补上", "人格火生日主戊土（生扶日主）"}},
        {"诸葛亮",
         true,
         "2024-02-04T16:35",
         "甲辰 丙寅 戊戌 庚申",
         "所需五行：水（八字所缺）",
         {"水：由地格、总格补上"}},
        {"张三",
         false,
         "1949-10-01T15:00",
         "己丑 癸酉 甲子 壬申",
         "所需五行：火（八字所缺）",
         {"火：由人格、地格、总格补上", "日主甲木生人格火（泄日主之气）"}},
        {"张三",
         false,
         "1985-03-21T14:00",
         "乙丑 己卯 己未 辛未",
         "所需五行：水火（八字所缺）",
         {"水：人格、地格、总格都不属水", "火：由人格、地格、总格补上"}},
        {"张三",
         false,
         "1999-09-09T09:09",
         "己卯 癸酉 甲子 己巳",
         "所需五行：火（八字不缺，取最弱的一行）",
         {"火：由人格、地格、总格补上"}},
    };
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        BirthInput birth;
        const auto moment = ParseBirthDateTime(QString::fromUtf8(c.when));
        ASSERT_TRUE(moment);
        birth.date = moment->date();
        birth.time = moment->time();
        // The same name is analysed without and then with the birth, so the chart part can be cut
        // off the longer report as its tail.
        const Analysis plain = AnalyseName(db, name, c.compound);
        const Analysis with = AnalyseName(db, name, c.compound, birth);
        ASSERT_TRUE(with.ok()) << c.name << ' ' << qPrintable(with.message);
        ASSERT_TRUE(with.chart);
        // The section only follows the report: diagram and report are those of the name.
        EXPECT_EQ(with.diagram, plain.diagram);
        // The birth section is appended after the plain report without changing it, so mid()
        // yields just the section.
        ASSERT_TRUE(with.report.startsWith(plain.report)) << c.when;
        const QString section = with.report.mid(plain.report.size());
        // The heading names the four pillars in parentheses and ends with a full-width colon and
        // CRLF.
        EXPECT_TRUE(section.startsWith(QStringLiteral("八字五行(") + QString::fromUtf8(c.pillars) +
                                       QStringLiteral(")：\r\n")))
            << qPrintable(section);
        EXPECT_TRUE(section.contains(QStringLiteral("\r\n") + QString::fromUtf8(c.wanted) +
                                     QStringLiteral("\r\n")))
            << c.when << '\n'
            << qPrintable(section);
        for (const char* relation : c.relations) {
            EXPECT_TRUE(section.contains(QStringLiteral("\r\n") + QString::fromUtf8(relation)))
                << c.when << ' ' << relation;
        }
        // Every section closes with the tradition note followed by a blank line.
        EXPECT_TRUE(section.endsWith(kCrLf + kTraditionNote + kCrLf + kCrLf));
        // The expression matches any LF not preceded by CR, so a single bare LF anywhere in the
        // section fails.
        EXPECT_FALSE(section.contains(QRegularExpression(QStringLiteral("[^\r]\n"))))
            << "every line ends with CRLF";
    }
    // Without a birth nothing of a chart appears.
    const Analysis plain = AnalyseName(db, QStringLiteral("张三"), false);
    EXPECT_FALSE(plain.chart);
    // Without a chart the report is the formatted interpretation alone, and text() mentions no
    // chart at all.
    EXPECT_EQ(plain.report, FormatReport(plain.interpretation));
    EXPECT_FALSE(plain.text().contains(QStringLiteral("八字")));
}

// A birth that gives no chart refuses the analysis with the chart's message, before the
// characters are looked up (丂 is not in the table).
TEST(Report, BirthOutOfRangeRefusesTheAnalysis) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    BirthInput early;
    // A birth that lies outside the range the chart accepts.
    early.date = QDate(1899, 12, 31);
    early.time = QTime(12, 0);
    // Both names give Refused with kBirthRangeMessage. The second would otherwise fail on its
    // unknown character, which shows the birth is checked first.
    for (const char* name : {"张三", "张丂"}) {
        const Analysis a = AnalyseName(db, QString::fromUtf8(name), false, early);
        EXPECT_EQ(a.outcome, Analysis::Outcome::Refused) << name;
        EXPECT_EQ(a.message, kBirthRangeMessage) << name;
    }
    // The name's own checks come first.
    EXPECT_EQ(AnalyseName(db, QStringLiteral("张"), false, early).message,
              QStringLiteral("请填好姓名"));
}

TEST(Diagram, LinesOfASingleSurnameAndOneCharacterName) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    // Split at CRLF so that every line, leading padding included, is compared exactly. Each name
    // character is followed by its number, and each grid by its number, yin-yang and element.
    const QString diagram = ComposeDiagram(lookUp(db, "张", "三"));
    // A rule of sixty dashes frames the grid lines above and below.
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
    // Each surname character takes its own line, which pushes the 天格 line down to index 6.
    EXPECT_EQ(lines[4], QStringLiteral("                     欧15"));
    EXPECT_EQ(lines[5], QStringLiteral("                     阳17"));
    EXPECT_EQ(column(lines[6], QStringLiteral("天格")), 32);
    EXPECT_EQ(column(lines[7], QStringLiteral("娜")), 21);
    EXPECT_EQ(column(lines[7], QStringLiteral("外格")), 6);
    EXPECT_EQ(column(lines[8], QStringLiteral("人格")), 32);
    // The second given-name character shares its line with 地格, and the gap is sized so that 地格
    // still starts at column 32.
    EXPECT_EQ(lines[10], QStringLiteral("                     娜10       地格 20  阴水"));
    EXPECT_EQ(column(lines[10], QStringLiteral("地格")), 32);
    EXPECT_EQ(column(lines[12], QStringLiteral("总格")), 20);
}
