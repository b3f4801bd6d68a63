/*
 * Checks the stroke counts and elements that ReferenceTables reads from the text library. Most
 * tests open the library in a temporary program folder, build the tables over it and compare
 * lookups with expected values: a golden list parsed from one space-separated string, counts that
 * follow the Kangxi placement of the traditional form, elements, and the order of the word table.
 * One test creates an empty schema and inserts duplicate rows to show how StrokeOrder picks
 * between them. Others check the missing-character message and that quote and SQL characters only
 * read as absent.
 */
#include <gtest/gtest.h>

#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/data/schema.h"
#include "core/data/strokes.h"
#include "support/testfolder.h"

using namespace veyra;

namespace {

// The counts that name numerology uses for common surname and given-name characters.
const char* const kGolden =
    "张11 王4 李7 刘15 陈16 杨13 黄12 赵14 吴7 周8 徐10 孙10 马10 朱6 胡11 何7 高10 林8 "
    "梁11 谢17 宋7 唐10 许11 韩17 冯12 邓19 曹11 彭12 曾12 田5 袁10 于3 余7 杜7 叶15 程12 "
    "吕7 丁2 任6 沈8 姚9 姜9 崔11 汪8 金8 石5 夏10 韦9 方4 白5 孟8 熊14 秦10 江7 尹4 段9 "
    "雷13 侯9 史5 黎15 贺12 毛4 邵12 武8 孔4 向6 伟11 芳10 娜10 敏11 磊15 军9 洋10 勇9 "
    "杰12 娟10 明8 超12 秀7 霞17 平5 刚10 桂10 学16 亮9 公4 冶7 三3 五5 六6 八8 晨11 宇6 "
    "轩10 子3 梓11 欣8 怡9 雨8 博12 文4 建9 国11 海11 红9 玉5 英11 佳8 嘉14 俊9 婷12 雪11 "
    "诸16 葛15 欧15 阳17 范11 云12 钟17 酒10 巡7 肖9 朗11 期12 风9 水4 四4 七7 九9 十10";

// Counts that depend on how the table reads the Kangxi dictionary: the radical in full plus the
// residual of the dictionary's own placement, of the primary traditional form.
struct PlacementCase {
    const char* zi;
    // The count expected under StrokeOrder::SmallestStrokes; why is printed only when the
    // looked-up count differs.
    int bh;
    const char* why;
};
const PlacementCase kPlacement[] = {
    {"泰", 9, "placed under 水 + 5, not raised to the 10 written strokes"},
    {"紫", 11, "placed under 糸 + 5, not raised to the 12 written strokes"},
    {"熙", 13, "placed among 火 + 9"},
    {"机", 16, "counted as 機, not as the Big5 glyph 机"},
    {"网", 14, "counted as 網"},
    {"体", 23, "counted as 體"},
    {"气", 10, "counted as 氣"},
    {"儿", 8, "counted as 兒"},
    {"极", 13, "counted as 極"},
    {"听", 22, "counted as 聽"},
    {"构", 14, "counted as 構"},
    {"为", 12, "counted as 爲, the headword (為 has only a virtual place)"},
    {"乡", 17, "鄉 has only a virtual place; counted as the headword 鄕"},
    {"节", 15, "the page order files 節 among 竹 + 9"},
    {"响", 22, "the page order files 響 among 音 + 13"},
    {"萨", 19, "the page order files 薩 among 艸 + 13"},
    {"廊", 13, "the page order files 廊 among 广 + 10"},
    {"者", 9, "者 has 9 strokes in its traditional form"},
    {"著", 15, "艸 6 + 者 9"},
    {"暑", 13, "日 4 + 者 9"},
    {"绪", 15, "counted as the headword 緖: 糸 6 + 者 9"},
    {"采", 8, "a standing traditional character counts itself: 釆 7 + 1, not 採"},
    {"征", 8, "彳 3 + 5, not 徵"},
    {"岩", 8, "山 3 + 5, not 巖"},
    {"斗", 4, "斗 of 北斗 counts itself, not 鬥"},
    {"云", 12, "names use 云 for 雲: 雨 8 + 4"},
    {"艳", 24, "names write 艷, not 豔"},
    {"裏", 7, "a variant form counts as the character it stands for, 里"},
    {"暐", 13, "a name character outside the standard list"},
    {"龑", 20, "a name character outside the standard list"},
};

}  // namespace

TEST(Strokes, GoldenCountsOfTheCharacterTable) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    // Each entry is one character followed by its count, so "张11" gives the character 张 at index 0
    // and mid(1) "11", read as 11.
    const QStringList entries = QString::fromUtf8(kGolden).split(QLatin1Char(' '));
    // Guards against a split that yields almost nothing, which would let the loop pass without
    // checking anything.
    ASSERT_GT(entries.size(), 100);
    QStringList wrong;
    for (const QString& entry : entries) {
        const QChar c = entry.at(0);
        const int expected = entry.mid(1).toInt();
        const auto bh = tables.strokes(QString(c), StrokeOrder::SmallestStrokes);
        // Mismatches are collected rather than failing at the first, so one run reports them all,
        // e.g. "张11≠12", or "张11≠—" when no row exists.
        if (!bh || *bh != expected) {
            wrong << entry + QStringLiteral("≠") +
                         (bh ? QString::number(*bh) : QStringLiteral("—"));
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char(' ')).toStdString();
}

TEST(Strokes, CountsFollowTheKangxiPlacementOfTheTraditionalForm) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    for (const PlacementCase& c : kPlacement) {
        const auto bh = tables.strokes(QString::fromUtf8(c.zi), StrokeOrder::SmallestStrokes);
        // ASSERT stops at the first missing character, because dereferencing an empty optional on
        // the next line would be undefined.
        ASSERT_TRUE(bh.has_value()) << c.zi << " is missing";
        EXPECT_EQ(*bh, c.bh) << c.zi << ": " << c.why;
    }
}

// The element rule: the radical of the traditional form, then the initial (a zero initial by
// the initial of the rhyme books), with the reviewed exceptions by meaning.
TEST(Strokes, ElementsFollowTheTraditionalFormTheSoundAndTheExceptions) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    const struct {
        const char* zi;
        const char* element;
        const char* why;
    } cases[] = {
        {"云", "水", "雲 has 雨"},
        {"江", "水", "氵"},
        {"张", "金", "弓 decides nothing; zh gives 金"},
        {"雅", "木", "疑 ng- initial, a 牙音"},
        {"文", "水", "微 m- initial, a 唇音"},
        {"安", "土", "影 initial: no initial, 土"},
        {"光", "火", "light, by meaning"},
        {"春", "木", "spring, by meaning"},
        {"李", "木", "木"},
    };
    // Elements come from the whole character row rather than a stroke lookup; a missing row stops
    // the test before row is dereferenced.
    for (const auto& c : cases) {
        const auto row = tables.character(QString::fromUtf8(c.zi));
        ASSERT_TRUE(row) << c.zi;
        EXPECT_EQ(row->element, QString::fromUtf8(c.element)) << c.zi << ": " << c.why;
    }
}

TEST(Strokes, CharacterTableHoldsTheStandardListInOrder) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    // One query gives both the row count and the smallest id, so the table must hold at least 8105
    // rows with ids starting at 1.
    Statement count = db.prepare("SELECT count(*) AS n, min(id) AS lo FROM word");
    ASSERT_TRUE(count.next());
    EXPECT_GE(count.integer("n"), 8105);
    EXPECT_EQ(count.integer("lo"), 1);
    // Ordering by id shows that the row with id 1 is 一.
    Statement first = db.prepare("SELECT Zi FROM word ORDER BY id LIMIT 1");
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.text("zi"), QStringLiteral("一"));
}

TEST(Strokes, RowOrderDecidesBetweenDuplicates) {
    test::TempProgramFolder folder(false);
    Database db = Database::open(TextlibPath(), kConnectText, Database::Missing::Create);
    // A freshly created schema is empty, so the two rows inserted next are the only ones the
    // tables can see.
    CreateTextlibSchema(db);
    // Both rows are for 甲: id 5 has 8 strokes and id 9 has 7. SmallestStrokes picks 7, and
    // SmallestId picks row 5 and so returns 8.
    db.exec("INSERT INTO word (id, Zi, bh) VALUES (5, '甲', 8), (9, '甲', 7)");
    const ReferenceTables tables(db);
    EXPECT_EQ(tables.strokes(QString(QChar(u'甲')), StrokeOrder::SmallestStrokes), 7);
    EXPECT_EQ(tables.strokes(QString(QChar(u'甲')), StrokeOrder::SmallestId), 8);
    // A character without any row gives an empty optional rather than a zero count.
    EXPECT_FALSE(tables.strokes(QString(QChar(u'乙')), StrokeOrder::SmallestId).has_value());
}

TEST(Strokes, MissingCharacterMessages) {
    EXPECT_EQ(MissingCharacterMessage(QChar(u'龘'), false),
              QStringLiteral("字库中尚无“龘”字，请到作者网站更新字库，或自己添加"));
    // The flag only appends a trailing "!" to the same message.
    EXPECT_EQ(MissingCharacterMessage(QChar(u'龘'), true),
              QStringLiteral("字库中尚无“龘”字，请到作者网站更新字库，或自己添加!"));
}

TEST(Strokes, QuotesAndSqlTextAreJustMissingCharacters) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    // Each character of "';-= OR", the space included, is looked up on its own, and none of them
    // has a row.
    for (const QChar c : QStringLiteral("';-= OR")) {
        EXPECT_FALSE(tables.strokes(QString(c), StrokeOrder::SmallestStrokes).has_value());
    }
    // Counting afterwards shows that the lookups left the word table's rows in place.
    Statement count = db.prepare("SELECT count(*) AS n FROM word");
    ASSERT_TRUE(count.next());
    EXPECT_GE(count.integer("n"), 8105);
}
