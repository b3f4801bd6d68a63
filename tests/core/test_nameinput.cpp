#include <gtest/gtest.h>

#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/numerology/nameinput.h"
#include "support/testfolder.h"

using namespace veyra;

TEST(NameInput, ChecksOfTheTypedName) {
    struct Case {
        const char* name;
        bool compound;
        const char* surname;  // nullptr: refused with `message`
        const char* given;
        QString message;
    };
    const Case cases[] = {
        {"张三", false, "张", "三", {}},
        {"王小明", false, "王", "小明", {}},
        {"诸葛亮", true, "诸葛", "亮", {}},
        {"欧阳娜娜", true, "欧阳", "娜娜", {}},
        {"", false, nullptr, nullptr, kFillInNameMessage},
        {"张", false, nullptr, nullptr, kFillInNameMessage},
        {"张三", true, nullptr, nullptr, kFillInNameMessage},
        {"欧阳娜娜", false, nullptr, nullptr, kCompoundHintMessage},
        {"张三李四王", false, nullptr, nullptr, kAtMostFourMessage},
        {"欧阳娜娜娜", true, nullptr, nullptr, kAtMostFourMessage},
        {"张a", false, nullptr, nullptr, QStringLiteral("请输入中文")},
        {"a", false, nullptr, nullptr, QStringLiteral("请输入中文")},  // checked before length
        {"张'", false, nullptr, nullptr, QStringLiteral("请输入中文")},
        // Blanks around a name are dropped, ASCII or full-width; one inside it is refused.
        {"  张三 ", false, "张", "三", {}},
        {"\u3000李小龙\u3000", false, "李", "小龙", {}},
        {"张 三", false, nullptr, nullptr, QStringLiteral("名字中间有空格，请去掉空格")},
        {"张\u3000三", false, nullptr, nullptr, QStringLiteral("名字中间有空格，请去掉空格")},
        // Invisible characters inside a name are named; a compatibility ideograph pasted from
        // another document is its unified form (U+F92C is 郎), and so is a decomposed form.
        {"张\u200b三", false, nullptr, nullptr,
         QStringLiteral("名字里夹着看不见的字符（零宽字符或异体选择符），请删去后重新输入")},
        {"葛\ufe00三", false, nullptr, nullptr,
         QStringLiteral("名字里夹着看不见的字符（零宽字符或异体选择符），请删去后重新输入")},
        {"张\uf92c", false, "张", "郎", {}},
        {"王\uf9a8", false, "王", "令", {}},
        {"   ", false, nullptr, nullptr, kFillInNameMessage},
        // Every Han ideograph counts, in and outside code page 936 and the BMP.
        {"张䶮", false, "张", "䶮", {}},
        {"张𠅤三", false, "张", "𠅤三", {}},
        {"诸葛𠅤", true, "诸葛", "𠅤", {}},
        {"张三𠅤四", false, nullptr, nullptr, kCompoundHintMessage},
        {"張三", false, "張", "三", {}},
    };
    for (const Case& c : cases) {
        const NameCheck check = CheckFullName(QString::fromUtf8(c.name), c.compound);
        if (c.surname) {
            ASSERT_TRUE(check.split.has_value()) << c.name;
            EXPECT_EQ(check.split->surname, QString::fromUtf8(c.surname));
            EXPECT_EQ(check.split->given, QString::fromUtf8(c.given));
        } else {
            EXPECT_FALSE(check.split.has_value()) << c.name;
            EXPECT_EQ(check.message, c.message) << c.name;
        }
    }
}

TEST(NameInput, LookUpFillsStrokesCharactersAndGrids) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    const NameLookup zs = LookUpName(tables, {QStringLiteral("张"), QStringLiteral("三")});
    ASSERT_FALSE(zs.missing.has_value());
    EXPECT_EQ(zs.state.xingLen, 1);
    EXPECT_EQ(zs.state.xingBh1, 11);
    EXPECT_EQ(zs.state.mingZi1, QStringLiteral("三"));
    EXPECT_EQ(zs.state.grids(), (Grids{12, 14, 4, 14, 2}));

    const NameLookup zgl = LookUpName(tables, {QStringLiteral("诸葛"), QStringLiteral("亮")});
    ASSERT_FALSE(zgl.missing.has_value());
    EXPECT_EQ(zgl.state.grids(), (Grids{31, 24, 10, 40, 17}));

    const NameLookup missing =
        LookUpName(tables, {QStringLiteral("张"), QStringLiteral("\u4DB5三")});
    ASSERT_TRUE(missing.missing.has_value());
    EXPECT_EQ(*missing.missing, QChar(0x4DB5));
}

TEST(NameInput, TraditionalCharactersCountByTheirRow) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    const char* const pairs[][2] = {
        {"張", "张"}, {"劉", "刘"}, {"陳", "陈"}, {"黃", "黄"}, {"龍", "龙"}};
    for (const auto& pair : pairs) {
        const auto traditional =
            tables.strokes(QString::fromUtf8(pair[0]), StrokeOrder::SmallestStrokes);
        ASSERT_TRUE(traditional.has_value()) << pair[0];
        EXPECT_EQ(traditional,
                  tables.strokes(QString::fromUtf8(pair[1]), StrokeOrder::SmallestStrokes))
            << pair[0];
    }
    const NameLookup zs = LookUpName(tables, {QStringLiteral("張"), QStringLiteral("三")});
    ASSERT_FALSE(zs.missing.has_value());
    EXPECT_EQ(zs.state.grids(), (Grids{12, 14, 4, 14, 2}));
    EXPECT_EQ(zs.state.xingZi1, QStringLiteral("張"));  // shown as typed
}
