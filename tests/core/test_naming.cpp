// The naming search: best stroke combinations, their storage, surname entry and candidates.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <numeric>
#include <vector>

#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/data/schema.h"
#include "core/naming/candidates.h"
#include "core/naming/combos.h"
#include "core/naming/positioning.h"
#include "core/naming/surnames.h"
#include "core/numerology/grids.h"
#include "support/testfolder.h"

using namespace veyra;

namespace {

// A reference database with the schema and the rows given as SQL.
Database makeDatabase(const char* rows) {
    Database db = Database::open(TextlibPath(), kConnectText, Database::Missing::Create);
    CreateTextlibSchema(db);
    db.exec(rows);
    return db;
}

// Every number and every pairing judged good: the search order before the table tests.
std::vector<GoodNumber> allNumbersGood() {
    std::vector<GoodNumber> all;
    for (std::int16_t n = 1; n <= 81; ++n)
        all.push_back({n, QStringLiteral("吉")});
    return all;
}
std::vector<GoodPairing> allPairsGood() {
    std::vector<GoodPairing> all;
    for (std::int16_t r = 1; r <= 10; ++r)
        for (std::int16_t w = 1; w <= 10; ++w)
            all.push_back({r, w, QStringLiteral("吉")});
    return all;
}

GridState surname(int xingLen, int bh1, int bh2, int mingLen) {
    GridState s;
    s.xingLen = static_cast<std::int16_t>(xingLen);
    s.xingBh1 = static_cast<std::int16_t>(bh1);
    s.xingBh2 = static_cast<std::int16_t>(bh2);
    s.mingLen = static_cast<std::int16_t>(mingLen);
    return s;
}

}  // namespace

// A surname of 7 strokes (天格 8, 金) with one good three-talent row 金火土: person grids
// 13, 23, 33 (阳火) and 24 (阴火) give g1 6, 16, 26, 17; earth grids of 土 give g2 in the
// order yang 5…55 then yin 6…56, skipping bad numbers, g2 < 1 and g2 > 31.
TEST(Combos, CandidateOrderOfATwoCharacterName) {
    test::TempProgramFolder folder(false);
    Database db = makeDatabase(
        "INSERT INTO \"3cai\" (fivegwx, jixiong, text) VALUES ('金火土', '吉', '');"
        "INSERT INTO \"3cai\" (fivegwx, jixiong, text) VALUES ('木火土', '吉', '');");
    const ReferenceTables tables(db);
    const std::vector<Combo> combos =
        FindBestCombos(tables, surname(1, 7, 0, 2), allNumbersGood(), allPairsGood());
    const std::vector<Combo> expected = {
        {6, 9},  {6, 19},  {6, 29},  {6, 10},  {6, 30},  // person 13
        {16, 9}, {16, 19}, {16, 29}, {16, 20},           // person 23
        {26, 9}, {26, 19}, {26, 29}, {26, 10},           // person 33
        {17, 8}, {17, 18}, {17, 28}, {17, 19},           // person 24 (阴火)
    };
    EXPECT_EQ(combos, expected);
}

// The same surname and row with the program's own 81-number verdicts: 地格 36, which the table
// calls 凶, is no longer tried (g2 30, 20, 10 and 19 above), and what is stored is the same
// as before, since every pair it gave has 总格 43, a 凶 total.
TEST(Combos, WorkedExampleWithTheProgramsOwnVerdicts) {
    std::vector<std::pair<int, QString>> verdicts;
    {
        test::TempProgramFolder real;
        Database db = OpenTextlib();
        const ReferenceTables tables(db);
        for (const NumberRow& row : tables.numberRows(NumberTable::Personal))
            verdicts.emplace_back(row.id, row.meaning.verdict);
    }
    ASSERT_EQ(verdicts.size(), 81u);
    test::TempProgramFolder folder(false);
    Database db =
        makeDatabase("INSERT INTO \"3cai\" (fivegwx, jixiong, text) VALUES ('金火土', '吉', '');");
    Statement insert = db.prepare("INSERT INTO \"81gr\" (id, jixiong, text) VALUES (?, ?, '')");
    for (const auto& [id, verdict] : verdicts) {
        insert.bind(1, id).bind(2, verdict);
        insert.run();
        insert.reset();
    }
    const ReferenceTables tables(db);
    const AvoidedGridNumbers two(tables, 2);
    const AvoidedGridNumbers one(tables, 1);
    EXPECT_TRUE(two.contains(36) && one.contains(36) && two.contains(50));  // 凶 in the table
    EXPECT_TRUE(two.contains(27) && !one.contains(27));  // the fixed list: two characters only
    EXPECT_FALSE(two.contains(13) || one.contains(13));

    const auto all = FindBestCombos(tables, surname(1, 7, 0, 2), allNumbersGood(), allPairsGood());
    for (const Combo& c : all) {
        EXPECT_NE(c.first + c.second, 36) << c.first << "+" << c.second;
    }
    const std::vector<Combo> stored = {{6, 19}, {6, 29},  {6, 10}, {16, 9},  {16, 19}, {16, 29},
                                       {26, 9}, {26, 19}, {17, 8}, {17, 18}, {17, 28}};
    EXPECT_EQ(FindBestCombos(tables, surname(1, 7, 0, 2), LoadGood81(tables), allPairsGood()),
              stored);
}

TEST(Combos, OneCharacterNamesAndRepeatedMatches) {
    test::TempProgramFolder folder(false);
    Database db = makeDatabase(
        "INSERT INTO \"3cai\" (fivegwx, jixiong, text) VALUES ('木水水', '吉', '');"
        "INSERT INTO \"3cai\" (fivegwx, jixiong, text) VALUES ('木水木', '凶', '');");
    const ReferenceTables tables(db);
    // Surname of 1 stroke: 天格 2 (木). 人格 of 水 (9 … 49, then 10 … 50) gives g1 = 人格 - 1,
    // and 地格 = g1 + 1 must be 水 too. A one-character name may take the bad number 20
    // as 人格 (g1 19); g1 38, 39, 48 and 49 are above 31.
    const auto one = FindBestCombos(tables, surname(1, 1, 0, 1), allNumbersGood(), allPairsGood());
    const std::vector<Combo> oneExpected = {{8, 0}, {18, 0}, {28, 0}, {9, 0}, {19, 0}, {29, 0}};
    EXPECT_EQ(one, oneExpected);
    // A two-character name never takes 人格 20.
    for (const Combo& c :
         FindBestCombos(tables, surname(1, 1, 0, 2), allNumbersGood(), allPairsGood())) {
        EXPECT_NE(c.first, 19);
    }
    // Only good numbers count: with no good 总格 nothing is stored.
    EXPECT_TRUE(FindBestCombos(tables, surname(1, 1, 0, 1), {}, allPairsGood()).empty());
    // Each matching pair of number and pairing rows adds the combination again (人格 9, 外格 2).
    auto twice = allPairsGood();
    twice.push_back({9, 2, QStringLiteral("吉")});
    const auto doubled = FindBestCombos(tables, surname(1, 1, 0, 1), allNumbersGood(), twice);
    EXPECT_EQ(std::count(doubled.begin(), doubled.end(), Combo{8, 0}), 2);
    // Lengths other than 1 and 2 search nothing.
    EXPECT_TRUE(
        FindBestCombos(tables, surname(3, 1, 1, 2), allNumbersGood(), allPairsGood()).empty());
}

// Every stored combination of the real tables has good grids by the analysis's own formulas,
// for single and compound surnames and both lengths: the report of a listed combination never
// calls its 人格 or 地格 凶.
TEST(Combos, StoredCombinationsAnalyseAsGood) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    const QString bad = QStringLiteral("凶");
    std::size_t found = 0;  // a surname may have no good one-character name at all
    for (const char* typed : {"张", "王", "诸葛", "欧阳"}) {
        for (const int length : {1, 2}) {
            const SurnameLookup s = LookUpSurname(tables, QString::fromUtf8(typed), length);
            ASSERT_TRUE(s.ok());
            const std::vector<Combo> combos = FindBestCombos(tables, s.state);
            found += combos.size();
            for (const Combo& c : combos) {
                const auto g = GridsFor(s.state.xingLen, length, s.state.xingBh1, s.state.xingBh2,
                                        c.first, c.second);
                ASSERT_TRUE(g.has_value());
                EXPECT_LT(g->zongge, 81);
                EXPECT_LE(c.first, 31);
                EXPECT_LE(c.second, 31);
                if (length == 2) {
                    EXPECT_FALSE(IsBadNumber(g->renge));
                    EXPECT_FALSE(IsBadNumber(g->dige));
                }
                EXPECT_NE(tables.number(g->renge, NumberTable::Personal)->verdict, bad);
                EXPECT_NE(tables.number(g->dige, NumberTable::Personal)->verdict, bad);
                EXPECT_NE(tables.number(g->zongge, NumberTable::Personal)->verdict, bad);
                EXPECT_NE(tables.threeTalent(ThreeTalentKey(g->tiange, g->renge, g->dige))->verdict,
                          bad);
                const PairingKey key = PairingKeyOf(g->renge, g->waige);
                EXPECT_NE(tables.pairing(key.rens, key.wais)->meaning.verdict, bad)
                    << typed << c.first;
            }
        }
    }
    EXPECT_GT(found, 200u);
}

// Surnames for which no one-character name qualifies: the reason counts every stroke count
// tried by the first test it fails, and the counts add up.
TEST(Combos, NoComboReasonCountsWhatFailed) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    for (const char* typed : {"欧阳", "诸葛", "公冶"}) {
        const SurnameLookup s = LookUpSurname(tables, QString::fromUtf8(typed), 1);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(FindBestCombos(tables, s.state).empty()) << typed;
        const QString reason = NoComboReason(tables, s.state);
        EXPECT_TRUE(
            reason.startsWith(QStringLiteral("“%1”姓取单字名，没有一种笔画组合能通过全部检验")
                                  .arg(QString::fromUtf8(typed))))
            << reason.toStdString();
        EXPECT_TRUE(reason.endsWith(QStringLiteral("可以改起双字名试一下。")));
        QList<int> counts;
        auto it = QRegularExpression(QStringLiteral("(\\d+)种")).globalMatch(reason);
        while (it.hasNext())
            counts.append(it.next().captured(1).toInt());
        ASSERT_GE(counts.size(), 2) << reason.toStdString();
        const int tried = counts.takeFirst();
        EXPECT_EQ(tried, 31);
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), tried) << reason.toStdString();
    }
}

// The help page names exactly the person and earth grid numbers the search avoids.
TEST(Combos, HelpPageNamesTheAvoidedNumbers) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    QFile page(test::BuiltProgramFolder() + QStringLiteral("/help/naming.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (const int length : {1, 2}) {
        const QRegularExpressionMatch listed =
            QRegularExpression(
                QStringLiteral("id=\"avoided-%1\">([^<]*)<")
                    .arg(length == 1 ? QStringLiteral("one") : QStringLiteral("two")))
                .match(html);
        ASSERT_TRUE(listed.hasMatch()) << length;
        QList<int> named;
        for (const QString& n : listed.captured(1).split(QStringLiteral("、")))
            named.append(n.trimmed().toInt());
        const AvoidedGridNumbers avoided(tables, length);
        QList<int> expected;
        for (int n = 1; n <= 81; ++n)
            if (avoided.contains(n))
                expected.append(n);
        EXPECT_EQ(named, expected) << length;
    }
}

TEST(Combos, StoredInOrderAndReplacedNotDoubled) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    const SurnameLookup zhang = LookUpSurname(tables, QStringLiteral(" 张 "), 2);
    ASSERT_TRUE(zhang.ok());
    EXPECT_EQ(zhang.state.xingBh1, 11);
    const std::vector<Combo> combos = FindBestCombos(tables, zhang.state);
    ASSERT_FALSE(combos.empty());
    StoreCombos(db, 2, combos);
    StoreCombos(db, 2, combos);  // rows a crash left behind never show twice
    EXPECT_EQ(ReadCombos(db, 2), combos);
    ClearCombos(db, 2);
    EXPECT_TRUE(ReadCombos(db, 2).empty());
}

TEST(Surnames, EntryChecksAndCompoundSurnames) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    const SurnameLookup gongye = LookUpSurname(tables, QStringLiteral("公冶"), 1);
    ASSERT_TRUE(gongye.ok());
    EXPECT_EQ(gongye.state.xingLen, 2);
    EXPECT_EQ(gongye.state.mingLen, 1);
    EXPECT_EQ(gongye.state.xingBh1 + gongye.state.xingBh2, 11);  // 公4 冶7
    struct Case {
        QString typed;
        QString message;
    };
    const Case refused[] = {
        {QString(), QStringLiteral("数据没填全？！")},
        {QStringLiteral("a"), QStringLiteral("请输入中文")},
        {QStringLiteral("诸葛亮"), kSurnameTooLongMessage},
        {QStringLiteral("张\u9FFF"),
         QStringLiteral("字库中尚无“\u9FFF”字，请到作者网站更新字库，或自己添加!")},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(LookUpSurname(tables, c.typed, 2).message, c.message) << c.typed.toStdString();
    }
    EXPECT_TRUE(IsCompoundSurname(QStringLiteral("诸葛")));
    EXPECT_FALSE(IsCompoundSurname(QStringLiteral("张三")));

    // "忠告": the surname's own entry, or why there is none; never the previous surname's.
    EXPECT_TRUE(SurnameAdviceText(tables, QStringLiteral(" 刘 ")).startsWith(QStringLiteral("刘")));
    EXPECT_TRUE(SurnameAdviceText(tables, QStringLiteral("欧阳"))
                    .startsWith(QStringLiteral("“欧阳”这个复姓暂时没有忠告")));
    EXPECT_TRUE(SurnameAdviceText(tables, QStringLiteral("仉"))
                    .startsWith(QStringLiteral("“仉”这个姓暂时没有忠告")));
    EXPECT_TRUE(SurnameAdviceText(tables, QString()).contains(QStringLiteral("请先")));
}

TEST(Candidates, BlocksFixedCharactersAndPinyin) {
    test::TempProgramFolder folder(false);
    Database db = makeDatabase(
        "INSERT INTO word (id, Zi, bh, pinyin, YongTu) VALUES "
        "(1, '金', 8, 'jin', '金'), (2, '林', 8, 'lin', '木'), (3, '明', 8, 'ming', '火'), "
        "(4, '铭', 14, 'ming', '金'), (5, '鸣', 14, 'ming', '水'), (6, '学', 16, 'xue', '水');");
    const ReferenceTables tables(db);
    GridState s;
    s.mingLen = 1;
    s.mingBh1 = 8;
    PosState pos;
    EXPECT_EQ(
        ComposeCandidates(tables, s, pos),
        QStringLiteral(
            "★名的字(笔画数为8)：********************\r\n\r\n"
            "五行为金的有：\r\n金  \r\n\r\n五行为木的有：\r\n林  \r\n\r\n"
            "五行为水的有：\r\n\r\n\r\n五行为火的有：\r\n明  \r\n\r\n五行为土的有：\r\n\r\n\r\n"));

    s.mingLen = 2;
    s.mingBh1 = 9;
    s.mingBh2 = 14;
    pos.firstFixed = true;
    pos.firstCharacter = QStringLiteral("林");  // 8 strokes, not 9
    pos.pinyinFixed = true;
    pos.secondPinyin = QStringLiteral("ming");
    const QString mismatch = ComposeCandidates(tables, s, pos);
    EXPECT_TRUE(mismatch.startsWith(
        QStringLiteral("注意：该组合无效。所定位的名的第一字的笔画数为8请选择该笔画的组合，如左侧表"
                       "格中“名第一字笔画”"
                       "无此笔画，就是没有相应最佳组合\r\n\r\n★名的第二字(笔画数为14)：")));
    EXPECT_TRUE(mismatch.contains(QStringLiteral("五行为金的有：\r\n铭  \r\n")));
    EXPECT_TRUE(mismatch.contains(QStringLiteral("五行为水的有：\r\n鸣  \r\n")));

    pos = PosState{};
    pos.secondFixed = true;
    pos.secondCharacter = QStringLiteral("铭");
    s.mingBh1 = 8;
    const QString fixedSecond = ComposeCandidates(tables, s, pos);
    EXPECT_TRUE(fixedSecond.endsWith(QStringLiteral("★名的第二字：铭 笔画：14 五行：金\r\n")));
    EXPECT_TRUE(fixedSecond.startsWith(
        QStringLiteral("★名的第一字(笔画数为8)：\r\n\r\n五行为金的有：\r\n金  ")));

    pos.secondCharacter = QStringLiteral("龘");  // not in the table: a clear line, no failure
    EXPECT_TRUE(ComposeCandidates(tables, s, pos)
                    .endsWith(QStringLiteral("注意：字库中尚无“龘”字，无法定位名的第二字。\r\n")));
}

// With name marks, the lists put 宜 first, then 可, and leave the others out unless all are
// asked for; the unmarked (rare in names) come before those marked 忌.
TEST(Candidates, SuitableFirstAndTheRestOnRequest) {
    test::TempProgramFolder folder(false);
    Database db = makeDatabase(
        "INSERT INTO word (id, Zi, bh, pinyin, YongTu) VALUES "
        "(1, '病', 8, 'bing', '金'), (2, '金', 8, 'jin', '金'), (3, '钗', 8, 'chai', '金'), "
        "(4, '钧', 8, 'jun', '金'), (5, '林', 8, 'lin', '木');"
        "INSERT INTO namemark (zi, suit, gender, style) VALUES "
        "('病', '忌', '中', '-'), ('金', '可', '中', '旧式'), ('钧', '宜', '男', '古雅'), "
        "('林', '宜', '中', '现代');");
    const ReferenceTables tables(db);
    GridState s;
    s.mingLen = 1;
    s.mingBh1 = 8;
    const QString suitable = ComposeCandidates(tables, s, PosState{});
    EXPECT_TRUE(suitable.contains(
        QStringLiteral("五行为金的有：\r\n钧  金  "
                       "\r\n（另有2个字没有列出：不宜用在名字里，或是名字里少见的生僻字）"
                       "\r\n\r\n五行为木的有：\r\n林  \r\n\r\n")))
        << suitable.toStdString();
    const QString all = ComposeCandidates(tables, s, PosState{}, CandidateChoice::All);
    EXPECT_TRUE(all.contains(QStringLiteral("五行为金的有：\r\n钧  金  钗  病  \r\n\r\n")))
        << all.toStdString();
}

// The positioning menu: each event from a state, and the enabled items afterwards
// (pinyin, cancel pinyin, first, cancel first, second, cancel second).
TEST(Positioning, MenuMachine) {
    using E = PositionEvent;
    struct Case {
        std::vector<E> events;
        PositionMenu expected;
    };
    const Case cases[] = {
        {{E::Opened}, {true, false, true, false, true, false}},
        {{E::Opened, E::PinyinConfirmed}, {true, true, false, false, false, false}},
        {{E::Opened, E::PinyinConfirmed, E::PinyinCancelled},
         {true, false, true, false, true, false}},
        {{E::Opened, E::FirstFixed}, {false, false, true, true, false, false}},
        {{E::Opened, E::FirstFixed, E::FirstReleased}, {true, false, true, false, true, false}},
        {{E::Opened, E::SecondFixed}, {false, false, false, false, true, true}},
        {{E::Opened, E::SecondFixed, E::SecondReleased}, {true, false, true, false, true, false}},
        {{E::Opened, E::PinyinConfirmed, E::PinyinConfirmed},
         {true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        PositionMenu menu;
        PosState pos;
        for (const E e : c.events) {
            menu = NextMenu(menu, e);
            ApplyPosition(pos, e, QStringLiteral("学"));
        }
        EXPECT_EQ(menu, c.expected) << c.events.size();
    }
    PosState pos;
    ApplyPosition(pos, E::FirstFixed, QStringLiteral("学"));
    ApplyPosition(pos, E::SecondFixed, QStringLiteral("涛"));
    EXPECT_FALSE(pos.firstFixed);  // one character at a time
    EXPECT_TRUE(pos.secondFixed);
    EXPECT_EQ(pos.secondCharacter, QStringLiteral("涛"));
}

TEST(Positioning, PinyinOfAnExistingName) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const ReferenceTables tables(db);
    PosState pos;
    EXPECT_EQ(SetPinyinPositioning(tables, pos, QStringLiteral("明"), 2).message,
              kPinyinTwoMessage);
    EXPECT_EQ(SetPinyinPositioning(tables, pos, QStringLiteral("明亮"), 1).message,
              kPinyinOneMessage);
    EXPECT_EQ(SetPinyinPositioning(tables, pos, QStringLiteral("明亮光"), 2).message,
              kPinyinCountMessage);
    const PinyinPositioning missing =
        SetPinyinPositioning(tables, pos, QStringLiteral("明\u9FFF"), 2);
    EXPECT_FALSE(missing.set);
    EXPECT_FALSE(pos.pinyinFixed);
    EXPECT_EQ(pos.firstPinyin, QStringLiteral("ming"));  // the first reading is kept
    const PinyinPositioning ok = SetPinyinPositioning(tables, pos, QStringLiteral("明亮"), 2);
    EXPECT_TRUE(ok.set);
    EXPECT_TRUE(pos.pinyinFixed);
    EXPECT_EQ(pos.secondPinyin, QStringLiteral("liang"));
}
