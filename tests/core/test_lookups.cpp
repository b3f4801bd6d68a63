#include <gtest/gtest.h>

#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/numerology/business.h"
#include "core/numerology/lookups.h"
#include "support/fixturedb.h"
#include "support/testfolder.h"

using namespace veyra;

TEST(Lookups, NumbersAbove81AreReducedBy80) {
    const std::pair<int, int> cases[] = {{1, 1},    {81, 81}, {82, 2},   {95, 15},
                                         {160, 80}, {161, 1}, {240, 80}, {0, 0}};
    for (const auto& [n, reduced] : cases) {
        EXPECT_EQ(ReduceTo81(n), reduced) << n;
    }
}

TEST(Lookups, TypedNumbersAndTheNumberFilter) {
    struct Case {
        QString typed;
        std::optional<std::int32_t> value;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("12"), 12, {}},
        {QStringLiteral("007"), 7, {}},
        {QStringLiteral("２４"), 24, {}},  // full-width digits are digits
        {QStringLiteral("12.6"), std::nullopt, kWholeNumberMessage},  // never rounded
        {QStringLiteral("."), std::nullopt, kWholeNumberMessage},
        {QStringLiteral("1.2.3"), std::nullopt, kWholeNumberMessage},
        {QStringLiteral("0"), std::nullopt, kOutOfRangeMessage},
        {QStringLiteral(""), std::nullopt, kIncompleteMessage},
        {QStringLiteral("99999999999"), std::nullopt, kTooLongMessage},
        {QStringLiteral("99999999999999999999999"), std::nullopt, kTooLongMessage},
        {QStringLiteral("000000000012"), 12, {}},
        {QStringLiteral("-5"), std::nullopt, kOutOfRangeMessage},
        {QStringLiteral("12a"), std::nullopt, kDigitsOnlyMessage},
    };
    for (const Case& c : cases) {
        const TypedNumber n = ReadTypedNumber(c.typed);
        EXPECT_EQ(n.value, c.value) << c.typed.toStdString();
        EXPECT_EQ(n.message, c.message) << c.typed.toStdString();
    }
    const NumberFilter typed = FilterNumberInput(QStringLiteral("8a"));
    EXPECT_TRUE(typed.refused);
    EXPECT_EQ(typed.kept, QStringLiteral("8"));
    EXPECT_FALSE(FilterNumberInput(QStringLiteral("1.5")).refused);
    EXPECT_EQ(FilterNumberInput(QStringLiteral("１")).kept,
              QStringLiteral("1"));  // full-width digit
    EXPECT_FALSE(FilterNumberInput(QStringLiteral("１")).refused);
    EXPECT_TRUE(FilterNumberInput(QStringLiteral("123456789")).tooLong);  // refused, not cut
    EXPECT_FALSE(FilterNumberInput(QStringLiteral("12345678")).tooLong);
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
    EXPECT_EQ(
        LookUpThreeTalent(db, QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("4")).text,
        QStringLiteral(
            "天、人、地[12、14、4]五行为[木火火]  ...意义为：\r\n\r\n3cai 木火火[吉]\r\n"));
    EXPECT_EQ(
        LookUpPairing(db, QStringLiteral("23"), QStringLiteral("10")).text,
        QStringLiteral("人格、外格搭配[阳火配阴水]\r\n\r\n解释为：\r\n\r\nrw 3 10[半吉]\r\n"));
}

TEST(Lookups, RefusedNumbersSayWhy) {
    test::TempProgramFolder folder(false);
    Database database = test::MakeFixtureTextlib();
    const ReferenceTables db(database);
    const std::pair<LookupResult, QString> results[] = {
        {LookUp81(db, QStringLiteral("0"), NumberTable::Personal), kOutOfRangeMessage},
        {LookUp81(db, QStringLiteral("."), NumberTable::Personal), kWholeNumberMessage},
        {LookUp81(db, QStringLiteral("1.2.3"), NumberTable::Business), kWholeNumberMessage},
        {LookUp81(db, QString(), NumberTable::Business), QStringLiteral("数据没填全？！")},
        {LookUpThreeTalent(db, QStringLiteral("0"), QStringLiteral("14"), QStringLiteral("4")),
         kOutOfRangeMessage},
        {LookUpThreeTalent(db, QStringLiteral("12"), QStringLiteral("."), QStringLiteral("4")),
         kWholeNumberMessage},
        {LookUpPairing(db, QStringLiteral("0"), QStringLiteral("10")), kOutOfRangeMessage},
    };
    for (const auto& [r, message] : results) {
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.message, message);
        EXPECT_TRUE(r.text.isEmpty());
    }
    EXPECT_TRUE(
        LookUpThreeTalent(db, QStringLiteral("１２"), QStringLiteral("14"), QStringLiteral("4"))
            .text.startsWith(QStringLiteral("天、人、地[12、14、4]")));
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
