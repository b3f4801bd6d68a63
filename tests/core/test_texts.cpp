// The example names of the knowledge texts and the characters of the surname advice, worked
// through the program's own analysis: every stroke count, grid number, element and verdict
// that a text states of a name agrees with what the program shows for that name.
//
// A text states its numbers in prose, so the test reads the sentences a worked example is
// written in: from the example's name to the next example, the next heading or the end of
// its paragraph (a paragraph that goes on with the grids, as a worked sum does, belongs to
// it). A paragraph of grid numbers that names no listed example fails, so that a new
// example cannot go unchecked.

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/knowledge/knowledge.h"
#include "core/numerology/analysis.h"
#include "core/numerology/grids.h"
#include "support/testfolder.h"

using namespace veyra;

namespace {

// The names each text works through with numbers.
struct TextExamples {
    KnowledgeTable table;
    int id;
    // Every name listed here must be found in the text and must yield at least one checked
    // statement, or the test fails; the order of the list does not matter, since passages are
    // ordered by where each name occurs.
    QStringList names;
};

// Names are separated by exactly one space each; the bytes are read as UTF-8.
QStringList Split(const char* names) {
    return QString::fromUtf8(names).split(QLatin1Char(' '));
}

// Built once, on the first call, and returned by reference, so every test reads the same list.
const QList<TextExamples>& Examples() {
    static const QList<TextExamples> examples = {
        {KnowledgeTable::Zhishi, 1, Split("林明德")},
        {KnowledgeTable::Zhishi, 2, Split("张浩然 徐子航 刘雨桐 林清扬")},
        {KnowledgeTable::Zhishi, 3, Split("何沐阳 梁栋 欧阳明月 司马光")},
        {KnowledgeTable::Zhishi, 4, Split("林修远 韩知远")},
        {KnowledgeTable::Zhishi, 5, Split("何沐阳 赵一鸣 黄子衿 刘雨桐")},
        {KnowledgeTable::Qmjqsave, 1,
         Split("王嘉毅 王悦宁 李若诚 李沛泽 张雅晴 刘怀远 刘书睿 陈柏言")},
        {KnowledgeTable::Qmjqsave, 2, Split("张景渊 李若白 赵悠然 黄望舒 谢明志 陈思齐 韩景行")},
        {KnowledgeTable::Qmjqsave, 3, Split("周修竹 李松谦 陆思诚 赵若水 姜惟馨 陈柏仁 陈信诚")},
        {KnowledgeTable::Qmjqsave, 4, Split("王温毅 李健宁 刘恬睿 赵朗然 林哲安 周刚毅 吴勇毅")},
        {KnowledgeTable::Qmjqsave, 5,
         Split("林子衿 黄婉清 李鹿鸣 王灼华 陈秋兰 林修远 陈思齐 周明德 赵育德 谢云帆 王碧霄")},
        {KnowledgeTable::Qmjqsave, 6, Split("王鹏程 宋厚德 陈秋实 周志远 顾文雅")},
        {KnowledgeTable::Qmjqsave, 7, Split("沈佳禾 林昕冉 陈思源 宋知远 吴沐阳")},
        {KnowledgeTable::Qmjqsave, 8,
         Split("李九思 林守一 赵一鸣 黄一航 宋一苇 周千寻 刘千禾 陈九如 陈九天 刘万钧")},
        {KnowledgeTable::Qmjqsave, 9, Split("何林远 张云闲 李云闲 王风清 赵若水 陆思源")},
        {KnowledgeTable::Qmjqsave, 10, Split("宋柔毅 何定远 杨小满 苏晚晴 杜讷言 田知白")},
        {KnowledgeTable::Qmjqsave, 11, Split("李一禾 陆秋实 林夏禾 黄一平 何厚德")},
        {KnowledgeTable::Qmjqsave, 12, Split("郭献之 田怀之 江其远 韩斯年 温予宁")},
        {KnowledgeTable::Qmjqsave, 13, Split("张弓长 李木子 谢知言 季青禾 佟雪冬 胡月华 孙子涵")},
        {KnowledgeTable::Qmjqsave, 14,
         Split("王海宁 陈秋实 孙晨曦 黄望舒 周雨生 刘怀远 陈思源 李念慈 李思慈")},
        {KnowledgeTable::Qmjqsave, 15,
         Split("李问源 孙求远 高问真 陈思齐 赵问之 顾问渠 胡问天 宋问溪")},
        {KnowledgeTable::Qmjqsave, 16, Split("赵不疑 谢非池 张无涯 李非凡")},
        {KnowledgeTable::Qmjqsave, 17, Split("李雨远 李悦宁 杨涵然 赵康然 刘书畅 李朗宁")},
    };
    return examples;
}

// Compound surnames among the examples.
const QStringList kCompoundSurnames = {QStringLiteral("欧阳"), QStringLiteral("司马")};

// Each of these three constants is exactly one capturing group. Later patterns count their groups
// on that basis: in gridLists, for example, the list is group 1, its two grid names are groups 2
// and 3, and a verdict placed after it is group 4.
const QString kGrid = QStringLiteral("(天格|人格|地格|外格|总格)");
const QString kElement = QStringLiteral("([木火土金水])");
// 半吉 is listed so that it is captured whole; without it, the match would take only the 吉 at the
// second character.
const QString kVerdict = QStringLiteral("(半吉|吉|凶)");

// What the program shows for one name.
struct Worked {
    QString name;
    // Keyed by the first QChar of each character of the name. A character that occurs twice in a
    // name keeps the count of its later slot.
    QHash<QChar, int> strokes;
    QHash<QString, int> grid;         // 天格 … 总格 → number
    QHash<QString, QString> verdict;  // 天格 … 总格 → 吉, 半吉 or 凶
    // Compared with the three stated element characters joined in order, such as "金土土".
    QString threeTalentKey;
    QString threeTalentVerdict;
    // Only checked for containing 生, 得, 克, 受 or 比和; see pairing().
    QString pairingName;
    QString pairingVerdict;
};

// Runs the program's own analysis on one name and gathers what a text could state about it.
// Returns nullopt when the analysis fails, and the test asserts against that. The name is treated
// as compound when it starts with one of kCompoundSurnames.
std::optional<Worked> Work(const ReferenceTables& tables, const QString& name) {
    bool compound = false;
    for (const QString& s : kCompoundSurnames) {
        compound = compound || name.startsWith(s);
    }
    const Analysis a = AnalyseName(tables, name, compound);
    if (!a.ok()) {
        return std::nullopt;
    }
    Worked w;
    w.name = name;
    const GridState& s = a.state;
    // These two arrays run in parallel: slot i pairs a character with its stroke count.
    const QString chars[] = {s.xingZi1, s.xingZi2, s.mingZi1, s.mingZi2};
    const int strokes[] = {s.xingBh1, s.xingBh2, s.mingBh1, s.mingBh2};
    for (int i = 0; i < 4; ++i) {
        // Empty slots are skipped; a two-character name fills only two of the four.
        if (!chars[i].isEmpty()) {
            w.strokes.insert(chars[i].at(0), strokes[i]);
        }
    }
    const auto& labels = ReportGridLabels();
    const auto numbers = ReportGridNumbers(a.interpretation.grids);
    // Labels, numbers and gridMeanings are read by the same index, so each grid's number and
    // verdict land under the same two-character key.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QString grid = labels[i].left(2);  // "天格数" → "天格"
        w.grid.insert(grid, numbers[i]);
        w.verdict.insert(grid, a.interpretation.gridMeanings[i].verdict);
    }
    w.threeTalentKey = a.interpretation.threeTalentKey;
    w.threeTalentVerdict = a.interpretation.threeTalent.verdict;
    w.pairingName = a.interpretation.pairingName;
    w.pairingVerdict = a.interpretation.pairing.verdict;
    return w;
}

// Checks what one passage says of one name; returns how many statements it checked.
class PassageCheck {
public:
    // Keeps a reference to the Worked, so that object must outlive the check. The test builds and
    // runs each check within a single expression.
    PassageCheck(const Worked& w, const QString& passage, const std::string& where)
        : w_(w), text_(passage), where_(where) {}

    // Each checker scans the whole passage on its own and adds to checked_. One phrase can be
    // counted by more than one checker: "人格11（吉）" is counted both as a number and as a verdict.
    int run() {
        strokes();
        gridNumbers();
        elements();
        verdictRuns();
        gridLists();
        threeTalent();
        pairing();
        return checked_;
    }

private:
    // Builds the failure message: the text's location, the name, and the quoted words that made
    // the claim.
    std::string at(const QString& said) const {
        return where_ + " " + w_.name.toStdString() + ": “" + said.toStdString() + "”";
    }

    void expectNumber(const QString& grid, int stated, const QString& said) {
        ++checked_;
        // A grid the name lacks reads as 0 from the hash, so the expectation fails unless 0 was
        // stated.
        EXPECT_EQ(stated, w_.grid.value(grid)) << at(said);
    }
    void expectVerdict(const QString& grid, const QString& stated, const QString& said) {
        ++checked_;
        EXPECT_EQ(stated, w_.verdict.value(grid)) << at(said);
    }

    // "林8画", "远（遠）17画", "若按“艸”部算11画", "鸣的繁体“鳴”14", "一按数值算1".
    void strokes() {
        for (auto it = w_.strokes.constBegin(); it != w_.strokes.constEnd(); ++it) {
            // The pattern is built per character at run time, since it starts with that character.
            // It accepts an optional closing quote and an optional bracketed form. It also accepts
            // a qualifier, such as "按“艸”部算" or "的繁体“鳴”", and a verb before the number. Trace:
            // "远（遠）17画" matches 远, skips （遠）, captures 17, and compares it with the count stored
            // for 远.
            const QRegularExpression re(
                QRegularExpression::escape(QString(it.key())) +
                QStringLiteral(
                    "”?(?:（[^）]*）|\\([^)]*\\))?"
                    "(?:按“[^”]+”部?(?:算|计)?|的繁体“[^”]+”|按[^，。；“\\d]{1,4}(?:算|计))?"
                    "(?:也是|是|算|计|共)?(\\d+)(?!\\d)"));
            // Every occurrence of the character that is followed by a number is checked, not only
            // the first.
            for (auto m = re.globalMatch(text_); m.hasNext();) {
                const auto match = m.next();
                ++checked_;
                EXPECT_EQ(match.captured(1).toInt(), it.value()) << at(match.captured(0));
            }
        }
    }

    // "人格15", "地格是22", and the last number of a worked line "天格 = 7 + 1 = 8".
    void gridNumbers() {
        // "地格是22" captures 地格 and 22. "天格 = 7" does not match here, because a space follows the
        // grid name.
        static const QRegularExpression said(kGrid + QStringLiteral("(?:也是|是|为)?(\\d+)"));
        for (auto m = said.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            expectNumber(match.captured(1), match.captured(2).toInt(), match.captured(0));
        }
        // This pattern matches a line that starts with a grid name and " = ". The lazy span grows
        // until a number is followed only by spaces and then the line's end. For "天格 = 7 + 1 = 8",
        // the 7 and the 1 fail the lookahead and 8 is taken. It relies on every passage paragraph
        // being preceded by "\n".
        static const QRegularExpression sum(QStringLiteral("(?:^|\\n)") + kGrid +
                                            QStringLiteral(" = [^\\n]*?(\\d+)(?=\\s*(?:\\n|$))"));
        for (auto m = sum.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            expectNumber(match.captured(1), match.captured(2).toInt(), match.captured(0));
        }
    }

    // "天格12属阴木", "人格属阳木".
    void elements() {
        // The groups are: 1 grid, 2 optional number, 3 阴 or 阳, 4 element. The stated number is not
        // compared here, since gridNumbers already does that. The element is derived from the
        // program's own grid number.
        static const QRegularExpression said(kGrid + QStringLiteral("(\\d+)?，?(?:属|是)(阴|阳)?") +
                                             kElement);
        for (auto m = said.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            const QString element = GridElement(w_.grid.value(match.captured(1)));
            ++checked_;
            // For "天格12属阴木", GridElement of the program's 天格 number must end with 木 and start with
            // 阴. When no 阴 or 阳 is stated, only the element is checked.
            EXPECT_TRUE(element.endsWith(match.captured(4)) &&
                        (match.captured(3).isEmpty() || element.startsWith(match.captured(3))))
                << at(match.captured(0)) << " is " << element.toStdString();
        }
    }

    // "人格16、地格24、总格31、外格16，全吉", "天格9虽是凶数", "人格11（吉）",
    // "外格2在八十一数中属凶".
    void verdictRuns() {
        // One grid with its number and an optional bracketed verdict. Its only group is the grid
        // name, so in run the common verdict is group 3.
        static const QString item = kGrid + QStringLiteral("(?:是|为)?\\d+(?:（(?:半吉|吉|凶)）)?");
        static const QRegularExpression run(
            item + QStringLiteral("(?:[、，和与及]") + item +
            QStringLiteral(")*，?(?:(?!三才|格)[^，。；、（\\d]){0,7}?(?:是|属|为)?") + kVerdict);
        static const QRegularExpression one(kGrid + QStringLiteral("(?:是|为)?(\\d+)(?:（") +
                                            kVerdict + QStringLiteral("）)?"));
        for (auto m = run.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            const QString whole = match.captured(0);
            // The verdict group is required by the pattern, so it is always the last captured
            // group.
            const QString common = match.captured(match.lastCapturedIndex());
            for (auto g = one.globalMatch(whole); g.hasNext();) {
                const auto grid = g.next();
                const QString own = grid.captured(3);
                // A grid with its own bracketed verdict is checked against that verdict; the
                // others in the run are checked against the shared one. "人格16、地格24、总格31、外格16，全吉"
                // yields four checks against 吉.
                expectVerdict(grid.captured(1), own.isEmpty() ? common : own, whole);
            }
        }
        // A lone number with its verdict in brackets: "外格4（凶）".
        static const QRegularExpression bracketed(kGrid + QStringLiteral("\\d+（") + kVerdict +
                                                  QStringLiteral("）"));
        // These also match inside runs that were already checked. Both checks compare the same
        // verdict, so the only effect is a higher count.
        for (auto m = bracketed.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            expectVerdict(match.captured(1), match.captured(2), match.captured(0));
        }
        // Every scored grid at once.
        static const QRegularExpression all(
            QStringLiteral("(各项都是吉|各格都是吉数|受评的格数都是吉数)"));
        for (auto m = all.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            // 天格 is not part of these phrases: only the four grids listed here are expected to be
            // 吉.
            for (const char* g : {"人格", "地格", "外格", "总格"}) {
                expectVerdict(QString::fromUtf8(g), QStringLiteral("吉"), match.captured(0));
            }
            // Only this phrase also covers 三才 and the pairing, hence the two extra checks.
            if (match.captured(0) == QStringLiteral("各项都是吉")) {
                checked_ += 2;
                EXPECT_EQ(w_.threeTalentVerdict, QStringLiteral("吉")) << at(match.captured(0));
                EXPECT_EQ(w_.pairingVerdict, QStringLiteral("吉")) << at(match.captured(0));
            }
        }
    }

    // Grids named together: "人格、地格、总格都是吉数", "天格、人格、地格、外格都是15",
    // "天格、人格、地格的五行是水、土、火".
    void gridLists() {
        // Two or more grid names joined by 、. Group 1 is the whole list, and groups 2 and 3 hold
        // kGrid's last captures, so the value after the list is group 4.
        static const QString list = QStringLiteral("((?:%1、)+%1)").arg(kGrid);
        static const QRegularExpression verdict(
            list + QStringLiteral("(?:也|都|均|全)?(?:是|属|为)") + kVerdict);
        static const QRegularExpression same(list + QStringLiteral("都是(\\d+)"));
        static const QRegularExpression elements(list + QStringLiteral("的五行(?:是|为)") +
                                                 kElement + QStringLiteral("、") + kElement +
                                                 QStringLiteral("、") + kElement);
        static const QRegularExpression name(kGrid);
        for (auto m = verdict.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            // Each grid name inside the list is found again, because a repeated group keeps only
            // its last capture.
            for (auto g = name.globalMatch(match.captured(1)); g.hasNext();) {
                expectVerdict(g.next().captured(1), match.captured(4), match.captured(0));
            }
        }
        for (auto m = same.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            for (auto g = name.globalMatch(match.captured(1)); g.hasNext();) {
                expectNumber(g.next().captured(1), match.captured(4).toInt(), match.captured(0));
            }
        }
        for (auto m = elements.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            int i = 4;  // groups 1 to 3 are the list's
            // The grids are paired with the elements by order. In "天格、人格、地格的五行是水、土、火", 天格 goes
            // with group 4 (水), 人格 with 5 (土) and 地格 with 6 (火).
            for (auto g = name.globalMatch(match.captured(1)); g.hasNext(); ++i) {
                ++checked_;
                EXPECT_TRUE(
                    GridElement(w_.grid.value(g.next().captured(1))).endsWith(match.captured(i)))
                    << at(match.captured(0));
            }
        }
    }

    // "三才金土火为吉", "三才是“木木火”", "三才是金、土、土，吉", "三才也是吉".
    void threeTalent() {
        // The pattern takes three element characters, with or without 、 and quotes, and then an
        // optional verdict as group 4. "三才是金、土、土，吉" gives the key "金土土" and the verdict 吉.
        static const QRegularExpression key(
            QStringLiteral("三才(?:是|为)?“?") + kElement + QStringLiteral("、?") + kElement +
            QStringLiteral("、?") + kElement +
            QStringLiteral("”?(?:，?(?:也|则|仍|都)?(?:是|为|属)?") + kVerdict +
            QStringLiteral(")?"));
        for (auto m = key.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            ++checked_;
            EXPECT_EQ(match.captured(1) + match.captured(2) + match.captured(3), w_.threeTalentKey)
                << at(match.captured(0));
            // The verdict is compared only when the sentence gives one.
            if (match.hasCaptured(4)) {
                ++checked_;
                EXPECT_EQ(match.captured(4), w_.threeTalentVerdict) << at(match.captured(0));
            }
        }
        // This covers a verdict with no elements. It cannot match the same words as key, because
        // key needs an element right after the verb.
        static const QRegularExpression bare(QStringLiteral("三才也?(?:是|为)") + kVerdict);
        for (auto m = bare.globalMatch(text_); m.hasNext();) {
            const auto match = m.next();
            ++checked_;
            EXPECT_EQ(match.captured(1), w_.threeTalentVerdict) << at(match.captured(0));
        }
    }

    // "人格阳土生外格阴金，搭配也是吉", "外格的木生人格的火", "人格与外格同为阴土，比和".
    void pairing() {
        static const QRegularExpression verdict(
            QStringLiteral("(?:搭配|比和)，?(?:也是|也为|为|是|也)?") + kVerdict);
        static const QRegularExpression given(QStringLiteral("搭配”?一项给出") + kVerdict);
        for (const QRegularExpression* re : {&verdict, &given}) {
            for (auto m = re->globalMatch(text_); m.hasNext();) {
                const auto match = m.next();
                ++checked_;
                EXPECT_EQ(match.captured(1), w_.pairingVerdict) << at(match.captured(0));
            }
        }
        // The pairing's name: 人格 first; "X得Y生" and "X受Y克" when 外格 acts on 人格.
        struct Relation {
            const char* pattern;
            const char* has;
            const char* lacks;
        };
        static const Relation relations[] = {
            {"人格[^，。；]{0,4}?生外格", "生", "得"}, {"外格[^，。；]{0,4}?生人格", "得", ""},
            {"人格[^，。；]{0,4}?克外格", "克", "受"}, {"外格[^，。；]{0,4}?克人格", "受", ""},
            {"外格[^。；]{0,10}?比和", "比和", ""},
        };
        for (const Relation& r : relations) {
            const QRegularExpression re(QString::fromUtf8(r.pattern));
            for (auto m = re.globalMatch(text_); m.hasNext();) {
                const auto match = m.next();
                const QString lacks = QString::fromUtf8(r.lacks);
                ++checked_;
                EXPECT_TRUE(w_.pairingName.contains(QString::fromUtf8(r.has)) &&
                            (lacks.isEmpty() || !w_.pairingName.contains(lacks)))
                    << at(match.captured(0)) << " is " << w_.pairingName.toStdString();
            }
        }
    }

    const Worked& w_;
    QString text_;
    std::string where_;
    int checked_ = 0;
};

// The database and tables are held in optionals so they are only built after the program folder is
// set.
class Texts : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(test::BuiltProgramFolder());
        db_.emplace(OpenTextlib());
        // The tables are built from the open database, so db_ has to be filled first.
        tables_.emplace(*db_);
    }
    void TearDown() override {
        // Released in the reverse order of SetUp, and then the program folder setting is cleared.
        tables_.reset();
        db_.reset();
        SetProgramFolder({});
    }

    std::optional<Database> db_;
    std::optional<ReferenceTables> tables_;
};

// A heading is a short paragraph that starts with a Chinese numeral and 、, or with digits and ".
// ". Anything longer than 16 characters counts as text, even with such a start.
bool IsHeading(const QString& paragraph) {
    static const QRegularExpression heading(
        QStringLiteral("^(?:[一二三四五六七八九十]+、|\\d+\\. )"));
    return paragraph.size() <= 16 && heading.match(paragraph).hasMatch();
}

// A paragraph that goes on with the grids of the example before it.
bool GoesOnWithGrids(const QString& paragraph) {
    static const QRegularExpression start(QStringLiteral("^(?:天格|人格|地格|外格|总格|三才)"));
    return start.match(paragraph).hasMatch();
}

// Counts statements of a grid name followed by a number, which is the same form gridNumbers
// checks.
int GridNumberCount(const QString& text) {
    static const QRegularExpression said(kGrid + QStringLiteral("(?:也是|是|为)?\\d+"));
    int n = 0;
    for (auto m = said.globalMatch(text); m.hasNext(); m.next()) {
        ++n;
    }
    return n;
}

}  // namespace

TEST_F(Texts, EveryExampleNameAgreesWithTheAnalysis) {
    for (const TextExamples& text : Examples()) {
        const std::string where =
            std::string(KnowledgeTableName(text.table)) + " " + std::to_string(text.id);
        const KnowledgeText read = ReadKnowledgeText(*db_, text.table, text.id);
        ASSERT_TRUE(read.ok()) << where;

        // Every name is analysed before any paragraph is read, so a name the analysis rejects
        // stops this text at once.
        QHash<QString, Worked> worked;
        for (const QString& name : text.names) {
            const auto w = Work(*tables_, name);
            ASSERT_TRUE(w.has_value()) << where << " " << name.toStdString();
            worked.insert(name, *w);
        }

        // The passages of each name, in the order the text has them.
        QHash<QString, QString> passages;
        // Stays set while the next paragraph may still continue this name's worked example.
        QString current;  // the name whose passage goes on
        // Paragraphs in the stored text are separated by "\r\n".
        for (const QString& paragraph : read.text.split(QStringLiteral("\r\n"))) {
            if (IsHeading(paragraph) || paragraph.trimmed().isEmpty()) {
                // A heading ends the current passage. A blank line does not, so a worked sum split
                // by blank lines stays with its name.
                if (!paragraph.trimmed().isEmpty()) {
                    current.clear();
                }
                continue;
            }
            struct Found {
                qsizetype at;
                QString name;
            };
            QList<Found> found;
            // Collects every occurrence of every listed name and sorts them by position, so the
            // paragraph can be cut between consecutive names.
            for (const QString& name : text.names) {
                for (qsizetype i = paragraph.indexOf(name); i >= 0;
                     i = paragraph.indexOf(name, i + name.size())) {
                    found.append({i, name});
                }
            }
            std::sort(found.begin(), found.end(),
                      [](const Found& a, const Found& b) { return a.at < b.at; });
            if (found.isEmpty()) {
                // A paragraph with no names either continues the current name's grids or ends its
                // passage. In the second case, two or more grid numbers mean the paragraph works
                // an example that is not listed.
                if (!current.isEmpty() && GoesOnWithGrids(paragraph)) {
                    passages[current] += QStringLiteral("\n") + paragraph;
                } else {
                    current.clear();
                    EXPECT_LT(GridNumberCount(paragraph), 2)
                        << where << ": grid numbers of a name the table does not list: "
                        << paragraph.toStdString();
                }
                continue;
            }
            for (qsizetype i = 0; i < found.size(); ++i) {
                // Each name gets the text from its own position up to the next name found, or up
                // to the paragraph's end. In "A… B…", A's piece stops where B begins.
                const qsizetype end = i + 1 < found.size() ? found[i + 1].at : paragraph.size();
                passages[found[i].name] +=
                    QStringLiteral("\n") + paragraph.mid(found[i].at, end - found[i].at);
            }
            // The last name in the paragraph is the one a following grid paragraph continues.
            current = found.last().name;
        }

        for (const QString& name : text.names) {
            ASSERT_TRUE(passages.contains(name)) << where << ": no " << name.toStdString();
            // The result is both checked and required: a listed name with no recognisable
            // statement fails.
            const int checked = PassageCheck(worked[name], passages[name], where).run();
            EXPECT_GT(checked, 0) << where << ": nothing stated of " << name.toStdString();
        }
    }
}

// The surname advice: each 人格 it names is the surname's strokes plus a first-character
// count stated in the same clause; a 人格 advised against is not 吉, one offered is not 凶,
// and a 半吉 one is called so; a character given as an example has the strokes stated
// before it (or right after it, "加“田”5画").
TEST_F(Texts, SurnameAdviceAgreesWithTheTables) {
    // Each row of abjx gives advice for one surname, and its first character is that surname.
    Statement st = db_->prepare("SELECT text FROM abjx ORDER BY id");
    const QRegularExpression person(
        QStringLiteral("人格(?:是|为|成|得|落到|分别为|就是)?(\\d+)((?:、\\d+(?!\\d|画))*)"));
    // A stroke count must not be preceded by a digit or by 格, so a number that follows a grid name
    // is not taken as a count.
    const QRegularExpression stated(QStringLiteral("(?<![\\d格])(\\d+)画"));
    const QRegularExpression quoted(QStringLiteral("“(.)”"));
    const QRegularExpression against(QStringLiteral("凶|不宜|避|不理想"));
    const QRegularExpression countAfter(QStringLiteral("^(?:亦|也)?(?:计|是|算)?(\\d+)画"));
    const QRegularExpression formBefore(QStringLiteral("(?:按|以|繁体|简体|作)$"));
    int rows = 0;
    while (st.next()) {
        ++rows;
        const QString row = st.text("text");
        const std::string at = row.toStdString();
        const QString surname = row.left(1);
        const auto s = tables_->strokes(surname, StrokeOrder::SmallestStrokes);
        ASSERT_TRUE(s.has_value()) << at;
        // Clauses are split at ； and 。, and each clause is checked on its own.
        for (const QString& clause : row.split(QRegularExpression(QStringLiteral("[；。]")))) {
            QList<int> counts;
            for (auto m = stated.globalMatch(clause); m.hasNext();) {
                counts << m.next().captured(1).toInt();
            }
            const bool advisedAgainst =
                against.match(clause).hasMatch() && !clause.contains(QStringLiteral("虽是吉数"));
            for (auto m = person.globalMatch(clause); m.hasNext();) {
                const auto match = m.next();
                QStringList numbers = {match.captured(1)};
                numbers += match.captured(2).split(QStringLiteral("、"), Qt::SkipEmptyParts);
                for (const QString& n : numbers) {
                    const int renge = n.toInt();
                    // The 人格 number minus the surname's strokes must be one of the counts stated
                    // in the clause. For a 7-stroke surname, 人格 15 needs an 8画 in the same clause.
                    EXPECT_TRUE(counts.contains(renge - *s)) << "人格" << renge << ": " << at;
                    const VerdictText* v = tables_->number(renge, NumberTable::Personal);
                    ASSERT_NE(v, nullptr) << at;
                    // Advice against rules out 吉 but allows 半吉 or 凶. Offered numbers may be
                    // anything but 凶, and a 半吉 one must be called so.
                    if (advisedAgainst) {
                        EXPECT_NE(v->verdict, QStringLiteral("吉"))
                            << "人格" << renge << ": " << at;
                    } else {
                        EXPECT_NE(v->verdict, QStringLiteral("凶"))
                            << "人格" << renge << ": " << at;
                        if (v->verdict == QStringLiteral("半吉")) {
                            EXPECT_TRUE(clause.contains(QStringLiteral("半吉")))
                                << "人格" << renge << ": " << at;
                        }
                    }
                }
            }
            for (auto m = quoted.globalMatch(clause); m.hasNext();) {
                const auto match = m.next();
                const QString c = match.captured(1);
                const QString before = clause.left(match.capturedStart());
                const QString after = clause.mid(match.capturedEnd());
                const auto counted = countAfter.match(after);
                int want = 0;
                // The surname itself is skipped. So is a character marked as a form the count is
                // read from, either by 按, 以, 繁体, 简体 or 作 just before it, or by 按 just after it.
                if (c == surname || formBefore.match(before).hasMatch() ||
                    after.startsWith(QStringLiteral("按"))) {
                    continue;  // a form the count is read from, not an example
                }
                // A count right after the character is used when present, as in "加“田”5画".
                // Otherwise the last count stated earlier in the clause is used, and the test
                // stops if there is none.
                if (counted.hasMatch()) {
                    want = counted.captured(1).toInt();
                } else {
                    const QList<int> earlier = [&] {
                        QList<int> out;
                        for (auto e = stated.globalMatch(before); e.hasNext();) {
                            out << e.next().captured(1).toInt();
                        }
                        return out;
                    }();
                    ASSERT_FALSE(earlier.isEmpty()) << "“" << c.toStdString() << "”: " << at;
                    want = earlier.last();
                }
                // A character missing from the tables compares as -1, so it fails.
                EXPECT_EQ(tables_->strokes(c, StrokeOrder::SmallestStrokes).value_or(-1), want)
                    << "“" << c.toStdString() << "”: " << at;
            }
        }
    }
    // Guards against an empty or truncated abjx table, which would pass without checking anything.
    EXPECT_GE(rows, 100);
}
