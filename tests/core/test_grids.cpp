#include <gtest/gtest.h>

#include <stdexcept>

#include "core/numerology/grids.h"

using namespace veyra;

TEST(Grids, FourCasesOfSurnameAndGivenNameLength) {
    struct Case {
        int xingLen, mingLen;
        std::int16_t s1, s2, g1, g2;
        Grids expected;  // 天 人 地 总 外
    };
    const Case cases[] = {
        {1, 1, 11, 0, 3, 0, {12, 14, 4, 14, 2}},  // 张三
        {1, 2, 7, 0, 10, 9, {8, 17, 19, 26, 10}},
        {2, 1, 15, 12, 5, 0, {27, 17, 6, 32, 16}},   // 外格 = 总格 − 人格 + 1
        {2, 2, 15, 12, 5, 8, {27, 17, 13, 40, 23}},  // 外格 = 总格 − 人格, no + 1
    };
    for (const Case& c : cases) {
        const auto g = GridsFor(c.xingLen, c.mingLen, c.s1, c.s2, c.g1, c.g2);
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(*g, c.expected) << c.xingLen << "+" << c.mingLen;
    }
    EXPECT_FALSE(GridsFor(3, 1, 1, 1, 1, 1).has_value());
    EXPECT_THROW(GridsFor(1, 1, 32767, 0, 1, 0), std::overflow_error);
}

TEST(Grids, ComputeGridsLeavesGridsAloneForOtherLengths) {
    GridState s;
    s.tiange = 99;
    s.xingLen = 0;
    ComputeGrids(s);
    EXPECT_EQ(s.tiange, 99);
    s.xingLen = 1;
    s.mingLen = 1;
    s.xingBh1 = 11;
    s.mingBh1 = 3;
    ComputeGrids(s);
    EXPECT_EQ(s.grids(), (Grids{12, 14, 4, 14, 2}));
    s.clearName();
    EXPECT_EQ(s.xingLen, 0);
    EXPECT_EQ(s.tiange, 12);  // grid numbers keep their values
}

TEST(Grids, DigitCodesAndElements) {
    const std::pair<int, int> digits[] = {{1, 1},  {9, 9},  {10, 10}, {20, 10}, {23, 3},
                                          {81, 1}, {84, 4}, {0, 0},   {40, 10}, {-3, -3}};
    for (const auto& [n, d] : digits) {
        EXPECT_EQ(LastDigit(n), d) << n;
    }
    const char* elements[] = {"阳木", "阴木", "阳火", "阴火", "阳土",
                              "阴土", "阳金", "阴金", "阳水", "阴水"};
    for (int code = 1; code <= 10; ++code) {
        const QString text = QString::fromUtf8(elements[code - 1]);
        EXPECT_EQ(DigitElement(static_cast<std::int16_t>(code)), text);
        EXPECT_EQ(ElementDigit(text), QString::number(code));
    }
    EXPECT_EQ(DigitElement(0), QString());
    EXPECT_EQ(DigitElement(11), QString());
    EXPECT_EQ(ElementDigit(QStringLiteral("木")), QString());
    EXPECT_EQ(GridElement(30), QStringLiteral("阴水"));
}

TEST(Grids, KeysOfTheInterpretationTables) {
    EXPECT_EQ(ThreeTalentKey(12, 14, 4), QStringLiteral("木火火"));  // 张三
    EXPECT_EQ(ThreeTalentKey(12, 23, 15), QStringLiteral("木火土"));
    const PairingKey pair = PairingKeyOf(23, 10);
    EXPECT_EQ(pair.rens, 3);
    EXPECT_EQ(pair.wais, 10);
    const char* zhangsan[] = {"阴木", "阴火", "阴火", "阴火", "阴木"};  // 天 人 地 总 外
    const int numbers[] = {12, 14, 4, 14, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GridElement(numbers[i]), QString::fromUtf8(zhangsan[i]));
    }
}
