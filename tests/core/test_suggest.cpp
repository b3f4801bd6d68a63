// Name suggestions: the score, the blocklist, the options and the classics.

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "core/data/appcontext.h"
#include "core/data/csv.h"
#include "core/data/database.h"
#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/naming/namesound.h"
#include "core/naming/suggest.h"
#include "core/records/records.h"
#include "support/testfolder.h"

using namespace veyra;

namespace {

// The built reference database and the suggestion tables read from it, once for the file.
class Suggestions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new test::TempProgramFolder(true);
        context_ = new AppContext;
        data_ = new SuggestionData(SuggestionData::Load(context_->tables()));
    }
    static void TearDownTestSuite() {
        delete data_;
        delete context_;
        delete folder_;
    }
    static const ReferenceTables& tables() { return context_->tables(); }
    static AppContext& context() { return *context_; }
    static const SuggestionData& data() { return *data_; }

    static Suggestion explain(const QString& surname, const QString& given,
                              SuggestOptions options = {}) {
        options.length = static_cast<int>(CharacterCount(given));
        const SuggestResult r = ExplainName(data(), tables(), surname, given, options);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.names.empty() ? Suggestion{} : r.names.front();
    }

    static test::TempProgramFolder* folder_;
    static SuggestionData* data_;
    static AppContext* context_;
};
test::TempProgramFolder* Suggestions::folder_ = nullptr;
SuggestionData* Suggestions::data_ = nullptr;
AppContext* Suggestions::context_ = nullptr;

}  // namespace

TEST(NameSound, SyllablesSplitIntoToneInitialAndFinal) {
    struct Case {
        const char* reading;
        const char* plain;
        int tone;
        const char* initial;
        const char* final;
    };
    const Case cases[] = {
        {"zhāng", "zhang", 1, "zh", "ang"}, {"lǜ", "lv", 4, "l", "v"},
        {"ān", "an", 1, "", "an"},          {"er", "er", 5, "", "er"},
        {"shi4", "shi", 4, "sh", "i"},      {"yǔ", "yu", 3, "y", "u"},
    };
    for (const Case& c : cases) {
        const auto s = ParseSyllable(QString::fromUtf8(c.reading));
        ASSERT_TRUE(s) << c.reading;
        EXPECT_EQ(s->plain, QString::fromUtf8(c.plain)) << c.reading;
        EXPECT_EQ(s->tone, c.tone) << c.reading;
        EXPECT_EQ(s->initial, QString::fromUtf8(c.initial)) << c.reading;
        EXPECT_EQ(s->final, QString::fromUtf8(c.final)) << c.reading;
    }
    for (const char* bad : {"", "zhang12", "4shi", "张", "a b"}) {
        EXPECT_FALSE(ParseSyllable(QString::fromUtf8(bad))) << bad;
    }
}

// Surnames read as surnames: from the surname list, and character by character outside it.
TEST_F(Suggestions, SurnamesReadAsSurnames) {
    const struct {
        const char* surname;
        const char* readings;
    } cases[] = {
        {"单", "shàn"},     {"卜", "bǔ"},        {"曾", "zēng"},        {"张", "zhāng"},
        {"尉迟", "yù chí"}, {"单于", "chán yú"}, {"曾单", "zēng shàn"},  // not a listed surname
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SurnameReadings(tables(), QString::fromUtf8(c.surname)).join(QLatin1Char(' ')),
                  QString::fromUtf8(c.readings))
            << c.surname;
    }
}

// Scores worked by hand from the rules in suggest.h and the verdicts of the tables.
TEST_F(Suggestions, ScoresWorkedByHand) {
    struct Case {
        const char* surname;
        const char* given;
        SuggestGender gender;
        std::array<int, kScoreLines> points;
        int total;
    };
    const Case cases[] = {
        // 张 11, 雅 12, 晴 12: 人格 23, 地格 24, 总格 35, 外格 13, all 吉; 木火火 吉; the
        // pairing of 23 and 13 吉. zhāng yǎ qíng: no tone twice, 平 and 仄, a 平 ending with an
        // initial; no shared initial or final. Both characters 宜, neither dated nor over-used,
        // no gender asked; 雅晴 is no known word; 12 and 12 strokes; radicals 隹 and 日.
        {"张", "雅晴", SuggestGender::Any, {8, 7, 7, 3, 4, 3, 10, 10, 10, 10, 6, 0, 3, 3}, 84},
        // 李 7, 莉 13: 人格 20, 地格 14, 总格 20, 外格 2, all 凶; 金水火 凶; pairing 半吉 (1).
        // lǐ lì: two 仄 (−2), a 仄 ending (−1); the same syllable li li (−6). 莉 counts twice:
        // 宜 (5 + 5), 旧式 (0); alone it is scored by the one reviewed name word that holds it.
        {"李", "莉", SuggestGender::Any, {0, 0, 0, 0, 0, 1, 7, 4, 10, 0, 6, 8, 3, 3}, 42},
        // ōu yáng nà nà: nà nà of one tone (−1), a 仄 ending (−1); nà nà the same syllable (−6).
        // Both 女 for a girl, 旧式; 人格 半吉 (4); both 女 radical.
        {"欧阳", "娜娜", SuggestGender::Female, {4, 0, 7, 3, 0, 3, 8, 4, 10, 0, 6, 0, 3, 0}, 48},
        // zēng zǐ ān: 曾 in its surname reading; ān starts with a vowel (−3); zēng zǐ share z
        // (−3). 子 and 安 are neutral: a boy's name earns 1 each of the gender points; both
        // over-used (3 each); 子安 is a reviewed name word; 三才 and the pairing 半吉.
        {"曾", "子安", SuggestGender::Male, {8, 0, 7, 3, 2, 1, 7, 7, 10, 6, 2, 16, 3, 3}, 75},
    };
    for (const Case& c : cases) {
        SuggestOptions options;
        options.gender = c.gender;
        const Suggestion s =
            explain(QString::fromUtf8(c.surname), QString::fromUtf8(c.given), options);
        SCOPED_TRACE(std::string(c.surname) + c.given);
        EXPECT_EQ(s.points, c.points);
        EXPECT_EQ(s.score, c.total);
        // Nothing refuses them; at most they rank below the list.
        EXPECT_TRUE(s.refusal.isEmpty() || s.refusal.startsWith(QStringLiteral("不在前")))
            << s.refusal.toStdString();
    }
}

// Every sound entry (the blocklist, the words with a bad sense, the famous names) refuses a
// name made of characters read that way, and says why.
TEST_F(Suggestions, EveryBlocklistEntryBlocksItsName) {
    // A plain character (not a surname nor a name character with a reading of its own) for
    // each reading, toneless and tone-numbered, from the character table.
    QHash<QString, QString> byReading;
    Statement rows = tables().database().prepare("SELECT Zi, zhenpinyin FROM word ORDER BY id");
    while (rows.next()) {
        const QString zi = rows.text("Zi");
        const auto s = ParseSyllable(rows.text("zhenpinyin"));
        const NameCharacter* marked = data().character(zi);
        const QStringList asSurname = tables().surnameReadings(zi);
        if (!s || (!asSurname.isEmpty() && asSurname.front() != rows.text("zhenpinyin")) ||
            zi.size() != 1 || (marked && marked->reading != rows.text("zhenpinyin"))) {
            continue;  // read otherwise as a surname or in names
        }
        byReading.insert(s->plain, byReading.value(s->plain, zi));
        byReading.insert(s->numbered(), byReading.value(s->numbered(), zi));
    }
    ASSERT_GT(data().blocks().size(), 300u);
    int checked = 0;
    int skipped = 0;
    int famousSkipped = 0;
    int unreadable = 0;
    for (const SoundBlock& block : data().blocks()) {
        QString chars;
        for (const QString& syllable : block.pinyin.split(QLatin1Char(' '))) {
            // A neutral tone (肚子 du4 zi5) stands for any tone: a character read zi.
            const auto s = ParseSyllable(syllable);
            const bool neutral = s && s->tone == 5 && syllable.back().isDigit();
            chars += byReading.value(neutral ? s->plain : syllable);
        }
        const qsizetype n = block.pinyin.count(QLatin1Char(' ')) + 1;
        if (CharacterCount(chars) != n && !block.word.isEmpty()) {
            // A word with a tone that no character takes first (恶心 ě): no name sounds so.
            ++unreadable;
            continue;
        }
        ASSERT_EQ(CharacterCount(chars), n) << "no character reads " << block.pinyin.toStdString();
        // A whole name: its first syllable is the surname. A sequence of the given name: after
        // the surname 林 (lín), or from the surname on when it has three syllables.
        QString surname = chars.left(1);
        QString given = chars.mid(1);
        if (!block.full && n <= 2) {
            surname = QStringLiteral("林");
            given = chars;
        }
        if (CharacterCount(given) > 2) {
            // Four syllables: only a compound surname and two characters match.
            skipped += block.word.isEmpty() ? 1 : 0;
            famousSkipped += block.word.isEmpty() ? 0 : 1;
            continue;
        }
        const Suggestion s = explain(surname, given);
        EXPECT_TRUE(s.refusal.contains(block.why))
            << (surname + given).toStdString() << " for " << block.pinyin.toStdString() << ": "
            << s.refusal.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked + skipped + famousSkipped + unreadable,
              static_cast<int>(data().blocks().size()));
    EXPECT_LT(unreadable, checked / 10);
    EXPECT_LE(skipped, 2);
    // The jokes never reach a list: 范 with 统 scores well enough to be proposed otherwise.
    SuggestOptions one;
    one.length = 1;
    one.top = 10000;
    for (const Suggestion& s : SuggestNames(data(), tables(), QStringLiteral("范"), one).names) {
        EXPECT_NE(s.given, QStringLiteral("统"));
    }
}

TEST_F(Suggestions, OptionsHoldForEveryName) {
    SuggestOptions fixed;
    fixed.second = QStringLiteral("然");
    fixed.gender = SuggestGender::Male;
    const SuggestResult withFixed = SuggestNames(data(), tables(), QStringLiteral("王"), fixed);
    ASSERT_EQ(withFixed.names.size(), 100u);
    for (const Suggestion& s : withFixed.names) {
        EXPECT_EQ(s.given.mid(1), QStringLiteral("然")) << s.given.toStdString();
    }

    SuggestOptions avoid;
    avoid.avoid = QStringLiteral("建 hua guo");
    avoid.top = 1000;
    avoid.elements = {QStringLiteral("水"), QStringLiteral("木")};
    const SuggestResult avoided = SuggestNames(data(), tables(), QStringLiteral("刘"), avoid);
    ASSERT_FALSE(avoided.names.empty());
    for (const Suggestion& s : avoided.names) {
        for (const QString& zi : SplitCharacters(s.given)) {
            const NameCharacter* c = data().character(zi);
            ASSERT_NE(c, nullptr);
            EXPECT_NE(zi, QStringLiteral("建"));
            EXPECT_NE(c->sound.plain, QStringLiteral("hua")) << zi.toStdString();
            EXPECT_NE(c->sound.plain, QStringLiteral("guo")) << zi.toStdString();
            EXPECT_TRUE(c->element == QLatin1Char('\0') ||
                        QStringLiteral("水木").contains(c->element))
                << zi.toStdString();
            EXPECT_GT(c->suit, 0) << zi.toStdString();
            EXPECT_LE(c->id, 8105) << zi.toStdString();
        }
    }
    // The scores come best first, and no character fills the list.
    for (std::size_t i = 1; i < avoided.names.size(); ++i) {
        EXPECT_GE(avoided.names[i - 1].score, avoided.names[i].score);
    }
}

// The search scores all pairs from tables; each name it returns scores the same alone, and
// the list comes best first.
TEST_F(Suggestions, ListedScoresAreTheScoresOfTheNames) {
    for (const char* surname : {"张", "欧阳", "曾"}) {
        SuggestOptions options;
        options.gender = SuggestGender::Female;
        options.top = 40;
        const SuggestResult r = SuggestNames(data(), tables(), QString::fromUtf8(surname), options);
        ASSERT_EQ(r.names.size(), 40u) << surname;
        for (std::size_t i = 0; i < r.names.size(); ++i) {
            const Suggestion& s = r.names[i];
            const SuggestResult alone =
                ExplainName(data(), tables(), QString::fromUtf8(surname), s.given, options, &r);
            ASSERT_EQ(alone.names.size(), 1u);
            EXPECT_EQ(alone.names.front().score, s.score) << surname << s.given.toStdString();
            EXPECT_EQ(alone.names.front().rank, static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(r.names[i - 1].score, s.score);
            }
        }
    }
}

// A classic name is a word of one line: its two characters stand side by side there, with no
// negation inside or right before them, and the poem is one the review lets names come from.
TEST_F(Suggestions, ClassicNamesComeFromOneLine) {
    QSet<QString> refusedPoems;
    for (const ClassicLine& l : data().lines()) {
        if (!l.usable) {
            refusedPoems.insert(l.book + l.title);
        }
    }
    ASSERT_FALSE(refusedPoems.isEmpty());
    for (const char* surname : {"陈", "周"}) {
        SuggestOptions classics;
        classics.classicsOnly = true;
        classics.top = 60;
        const SuggestResult r =
            SuggestNames(data(), tables(), QString::fromUtf8(surname), classics);
        ASSERT_EQ(r.names.size(), 60u);
        for (const Suggestion& s : r.names) {
            ASSERT_TRUE(s.source) << s.given.toStdString();
            const ClassicSource& c = *s.source;
            EXPECT_FALSE(refusedPoems.contains(c.book + c.title)) << c.title.toStdString();
            EXPECT_EQ(c.word, s.given);
            // Side by side; apart only for a reviewed name word, with no negation between.
            const QString negations = QStringLiteral("不弗莫勿无毋匪非未靡罔蔑否");
            const qsizetype together = c.line.indexOf(s.given);
            const qsizetype first = together >= 0 ? together : c.line.indexOf(s.given.at(0));
            const qsizetype second = c.line.indexOf(s.given.at(1), first + 1);
            ASSERT_TRUE(first >= 0 && second > first)
                << s.given.toStdString() << " in " << c.line.toStdString();
            EXPECT_TRUE(second == first + 1 || data().parts().nameWords.contains(s.given))
                << s.given.toStdString() << " in " << c.line.toStdString();
            for (qsizetype i = std::max<qsizetype>(first - 1, 0); i < second; ++i) {
                EXPECT_FALSE(negations.contains(c.line.at(i)))
                    << s.given.toStdString() << " in " << c.line.toStdString();
            }
        }
    }
    SuggestOptions classics;
    classics.classicsOnly = true;
    const Suggestion outside = explain(QStringLiteral("陈"), QStringLiteral("雅晴"), classics);
    EXPECT_TRUE(outside.refusal.contains(QStringLiteral("诗经")));
    // 月宁 stands in 俾民不宁 only with the negation before 宁.
    const Suggestion negated = explain(QStringLiteral("张"), QStringLiteral("月宁"), classics);
    EXPECT_TRUE(negated.refusal.contains(QStringLiteral("诗经")));
}

// Names a parent would rank so, of equal numbers (12 and 12 strokes after 张): a reviewed
// name word above two good characters that form no word, those above a dated word, and that
// above two plain characters.
TEST_F(Suggestions, RanksAsAParentWould) {
    const char* const order[] = {"清雅", "雅晴", "富贵", "集结"};
    int previous = 101;
    for (const char* given : order) {
        const Suggestion s = explain(QStringLiteral("张"), QString::fromUtf8(given));
        EXPECT_EQ(s.part(0), kScoreParts[0].max()) << given;
        EXPECT_LT(s.score, previous) << given;
        previous = s.score;
    }
}

// A name that sounds like a word with a bad sense, or like a famous person or brand, is
// refused with the word and its reason; the lists hold no such name and no two names of one
// toned sound, and they fill to the number asked.
TEST_F(Suggestions, SoundAlikesTwinsAndFullLists) {
    const struct {
        const char* surname;
        const char* given;
        const char* word;
    } refused[] = {
        {"杨", "富涵", "富含"},    // a food label
        {"刘", "嘉变", "家变"},    // the family falls apart
        {"王", "力弘", "王力宏"},  // a singer
        {"李", "宁", "李宁"},      // a brand
    };
    for (const auto& c : refused) {
        const Suggestion s = explain(QString::fromUtf8(c.surname), QString::fromUtf8(c.given));
        EXPECT_TRUE(s.refusal.contains(QStringLiteral("读音同“%1”").arg(QString::fromUtf8(c.word))))
            << c.surname << c.given << ": " << s.refusal.toStdString();
    }
    SuggestOptions many;
    many.top = 800;
    const SuggestResult r = SuggestNames(data(), tables(), QStringLiteral("张"), many);
    ASSERT_EQ(r.names.size(), 800u);
    QSet<QString> sounds;
    const std::vector<SuggestionView> views = ViewsOf(data(), tables(), r);
    ASSERT_EQ(views.size(), r.names.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Suggestion& s = r.names[i];
        // The list's views, read together, are those of each name alone.
        EXPECT_EQ(views[i], ViewOf(data(), tables(), r, s)) << s.given.toStdString();
        const QString pinyin = views[i].numbered;
        EXPECT_FALSE(sounds.contains(pinyin))
            << s.given.toStdString() << " " << pinyin.toStdString();
        sounds.insert(pinyin);
    }
    const Suggestion listed = r.names[7];
    EXPECT_EQ(ExplainName(data(), tables(), QStringLiteral("张"), listed.given, many, &r)
                  .names.front()
                  .rank,
              8);
}

TEST_F(Suggestions, BadInputGetsAMessage) {
    struct Case {
        const char* surname;
        const char* first;
        const char* element;
        const char* message;
    };
    const Case cases[] = {
        {"", "", "", "没填全"},
        {"abc", "", "", "中文"},
        {"张", "ab", "", "字辈"},
        {"张", "", "石", "五行"},
    };
    for (const Case& c : cases) {
        SuggestOptions o;
        o.first = QString::fromUtf8(c.first);
        if (*c.element) {
            o.elements = {QString::fromUtf8(c.element)};
        }
        const SuggestResult r = SuggestNames(data(), tables(), QString::fromUtf8(c.surname), o);
        EXPECT_FALSE(r.ok()) << c.surname;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message)))
            << c.surname << ": " << r.message.toStdString();
    }
}

TEST_F(Suggestions, FavouritesAreKeptOnce) {
    const QDateTime t1(QDate(2026, 12, 1), QTime(9, 0));
    SetFavourite(context(), QStringLiteral("张"), QStringLiteral("雅晴"), true, 100, {}, t1);
    SetFavourite(context(), QStringLiteral("张"), QStringLiteral("雅晴"), true, 90, {},
                 t1.addDays(1));
    SetFavourite(context(), QStringLiteral("王"), QStringLiteral("然"), true, 80,
                 QStringLiteral("关雎：…"), t1.addDays(2));
    QList<FavouriteName> all = ReadFavourites(context());
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].given, QStringLiteral("然"));  // the latest first
    EXPECT_EQ(all[1].score, 100);                   // marked again: the first mark stays
    SetFavourite(context(), QStringLiteral("张"), QStringLiteral("雅晴"), false);
    all = ReadFavourites(context());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].surname, QStringLiteral("王"));
}

TEST(Csv, QuotesWhatNeedsItAndStartsWithABom) {
    const QByteArray csv = CsvWithBom({{QStringLiteral("名字"), QStringLiteral("出处")},
                                       {QStringLiteral("张雅晴"), QStringLiteral("a,\"b\"\nc")}});
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF") +
                       QStringLiteral("名字,出处\r\n张雅晴,\"a,\"\"b\"\"\nc\"\r\n").toUtf8());
}
