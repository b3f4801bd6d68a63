#include <gtest/gtest.h>

#include "core/data/programfolder.h"
#include "core/numerology/business.h"
#include "core/numerology/lookups.h"
#include "core/data/referencetables.h"
#include "support/fixturedb.h"
#include "support/testfolder.h"

using namespace veyra;

TEST(Lookups, NumbersAbove81AreReducedBy80) {
    const std::pair<int, int> cases[] = {{1, 1},   {81, 81}, {82, 2},  {95, 15},
                                         {160, 80}, {161, 1}, {240, 80}, {0, 0}};
    for (const auto& [n, reduced] : cases) {
        EXPECT_EQ(ReduceTo81(n), reduced) << n;
    }
}

TEST(Lookups, TypedNumbersAndTheNumberFilter) {
    EXPECT_EQ(ParseTypedNumber(QStringLiteral("12")), 12);
    EXPECT_EQ(ParseTypedNumber(QStringLiteral("007")), 7);
    EXPECT_EQ(ParseTypedNumber(QStringLiteral("12.6")), 13);
    EXPECT_EQ(ParseTypedNumber(QStringLiteral("12.5")), 12);  // halves go to even
    EXPECT_EQ(ParseTypedNumber(QStringLiteral("13.5")), 14);
    for (const char* bad : {"", ".", "..", "1.2.3", "99999999999"}) {
        EXPECT_FALSE(ParseTypedNumber(QString::fromLatin1(bad)).has_value()) << bad;
    }
    const NumberFilter typed = FilterNumberInput(QStringLiteral("8a"));
    EXPECT_TRUE(typed.refused);
    EXPECT_EQ(typed.kept, QStringLiteral("8"));
    EXPECT_FALSE(FilterNumberInput(QStringLiteral("1.5")).refused);
    EXPECT_TRUE(FilterNumberInput(QStringLiteral("１")).refused);  // full-width digit
    EXPECT_EQ(FilterNumberInput(QStringLiteral("1234567890")).kept.size(), kNumberBoxMaxLength);
}

TEST(Lookups, ResultTextsOfTheThreeLookUps) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    EXPECT_EQ(LookUp81(db, QStringLiteral("82"), NumberTable::Personal).text,
              QStringLiteral("数[2]意义为：\r\n\r\n81gr 2[凶]\r\n"));
    EXPECT_EQ(LookUp81(db, QStringLiteral("82"), NumberTable::Business).text,
              QStringLiteral("数[2]意义为：\r\n\r\n81gs 2[凶]\r\n"));
    EXPECT_EQ(LookUp81(db, QStringLiteral("81"), NumberTable::Personal).text,
              QStringLiteral("数[81]意义为：\r\n\r\n81gr 81[吉]\r\n"));
    EXPECT_EQ(LookUpThreeTalent(db, QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("4")).text,
              QStringLiteral("天、人、地[12、14、4]五行为[木火火]  ...意义为：\r\n\r\n3cai 木火火[吉]\r\n"));
    EXPECT_EQ(LookUpPairing(db, QStringLiteral("23"), QStringLiteral("10")).text,
              QStringLiteral("人格、外格搭配[阳火配阴水]\r\n\r\n解释为：\r\n\r\nrw 3 10[半吉]\r\n"));
}

TEST(Lookups, NumbersWithoutARowGiveTheIncompleteMessage) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    const LookupResult results[] = {
        LookUp81(db, QStringLiteral("0"), NumberTable::Personal),
        LookUp81(db, QStringLiteral("."), NumberTable::Personal),
        LookUp81(db, QStringLiteral("1.2.3"), NumberTable::Business),
        LookUpThreeTalent(db, QStringLiteral("0"), QStringLiteral("14"), QStringLiteral("4")),
        LookUpThreeTalent(db, QStringLiteral("12"), QStringLiteral("."), QStringLiteral("4")),
        LookUpPairing(db, QStringLiteral("0"), QStringLiteral("10")),
    };
    for (const LookupResult& r : results) {
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.message, QStringLiteral("数据没填全？！"));
        EXPECT_TRUE(r.text.isEmpty());
    }
}

TEST(Business, TotalOfAllStrokesReadInTheBusinessTable) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    const BusinessAnalysis ok = AnalyzeBusinessName(db, QStringLiteral("华为技术"));
    EXPECT_EQ(ok.total, 44);
    EXPECT_EQ(ok.text, QStringLiteral("华为技术：\r\n\r\n数[44]意义为：\r\n\r\n81gs 44[凶]\r\n"));
    // 16 characters of 7 strokes: 112 → 32.
    const BusinessAnalysis big = AnalyzeBusinessName(db, QString(16, QChar(u'技')));
    EXPECT_EQ(big.total, 112);
    EXPECT_EQ(big.number, 32);
    const BusinessAnalysis missing = AnalyzeBusinessName(db, QStringLiteral("华丂为"));
    EXPECT_EQ(missing.missing, QChar(u'丂'));
    EXPECT_TRUE(missing.text.isEmpty());
    EXPECT_EQ(AnalyzeBusinessName(db, QString()).message, QStringLiteral("数据没填全？！"));
}
