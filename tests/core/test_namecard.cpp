// The name card's content: characters, grids, verdicts and the element balance, filled from
// the analysis and the built reference database.

#include <gtest/gtest.h>

#include <vector>

#include "core/birth/bazi.h"
#include "core/card/namecard.h"
#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/numerology/analysis.h"
#include "core/version.h"
#include "support/testfolder.h"

using namespace veyra;

namespace {

NameCard cardOf(const char* name, bool compound, const std::optional<BirthInput>& birth = {}) {
    SetProgramFolder(test::BuiltProgramFolder());
    AppContext context;
    const Analysis a = AnalyseName(context.tables(), QString::fromUtf8(name), compound, birth);
    EXPECT_TRUE(a.ok()) << a.message.toStdString();
    return NameCardFrom(context.tables(), a);
}

std::array<int, kElementCount> counts(int metal, int wood, int water, int fire, int earth) {
    return {metal, wood, water, fire, earth};
}

BirthInput bornAt(const char* when) {
    const auto moment = ParseBirthDateTime(QString::fromLatin1(when));
    EXPECT_TRUE(moment.has_value());
    BirthInput input;
    input.date = moment->date();
    input.time = moment->time();
    return input;
}

}  // namespace

TEST(NameCard, MeaningIsTheFirstClauseCutToFit) {
    struct Case {
        const char* meaning;
        int maxLength;
        const char* shown;
    };
    const Case cases[] = {
        {"展开、拉开弓弦，也是中国大姓之一。", 12, "展开、拉开弓弦"},
        {"数目三。名字里多作排行", 12, "数目三"},
        {"  光线强；明亮", 12, "光线强"},
        {"义同：美好", 12, "义同"},
        {"Latin, then more", 12, "Latin"},
        {"多年生藤本植物茎皮可织布根可入药", 8, "多年生藤本植物…"},
        {"一二三四五六七八", 8, "一二三四五六七八"},
        // A character outside the Basic Multilingual Plane counts once.
        {"𠮷𠮷𠮷𠮷𠮷𠮷", 4, "𠮷𠮷𠮷…"},
        {"", 12, ""},
        {"，开头就是逗号", 12, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardMeaning(QString::fromUtf8(c.meaning), c.maxLength),
                  QString::fromUtf8(c.shown))
            << c.meaning;
    }
}

TEST(NameCard, SingleSurnameCardCarriesCharactersGridsAndVerdicts) {
    const NameCard card = cardOf("张三", false);
    EXPECT_EQ(card.name, QStringLiteral("张三"));
    EXPECT_EQ(card.surnameLength, 1);
    ASSERT_EQ(card.characters.size(), 2u);
    const CardCharacter& zhang = card.characters[0];
    EXPECT_EQ(zhang.zi, QStringLiteral("张"));
    EXPECT_EQ(zhang.strokes, 11);
    EXPECT_EQ(zhang.reading, QStringLiteral("zhāng"));
    EXPECT_EQ(zhang.element, Element::Metal);
    EXPECT_EQ(zhang.meaning, QStringLiteral("展开、拉开弓弦"));
    EXPECT_TRUE(zhang.surname);
    EXPECT_EQ(card.characters[1].zi, QStringLiteral("三"));
    EXPECT_EQ(card.characters[1].strokes, 3);
    EXPECT_FALSE(card.characters[1].surname);

    // Report order: 天格 人格 地格 总格 外格, each with its number, element and verdict.
    const char* labels[] = {"天格", "人格", "地格", "总格", "外格"};
    const int numbers[] = {12, 14, 4, 14, 2};
    const char* elements[] = {"阴木", "阴火", "阴火", "阴火", "阴木"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(card.grids[i].label, QString::fromUtf8(labels[i]));
        EXPECT_EQ(card.grids[i].number, numbers[i]) << labels[i];
        EXPECT_EQ(card.grids[i].elementText, QString::fromUtf8(elements[i])) << labels[i];
        EXPECT_EQ(card.grids[i].verdict, QStringLiteral("凶")) << labels[i];
    }
    EXPECT_EQ(card.grids[kTianGrid].element, Element::Wood);
    EXPECT_EQ(card.grids[kRenGrid].element, Element::Fire);

    EXPECT_EQ(card.threeTalentKey, QStringLiteral("木火火"));
    EXPECT_EQ(card.threeTalentVerdict, QStringLiteral("吉"));
    EXPECT_EQ(card.pairingName, QStringLiteral("阴火得阴木生"));
    EXPECT_EQ(card.pairingVerdict, QStringLiteral("吉"));

    EXPECT_EQ(card.gridElements, counts(0, 2, 0, 3, 0));
    EXPECT_FALSE(card.birth.has_value());
    EXPECT_EQ(card.missing, (std::vector{Element::Metal, Element::Water, Element::Earth}));
    EXPECT_FALSE(card.score.has_value());
    EXPECT_FALSE(card.classic.has_value());
    EXPECT_EQ(card.version, QString::fromLatin1(kVersion));
    EXPECT_EQ(card.date, QDate::currentDate());
    EXPECT_FALSE(card.note.isEmpty());
}

TEST(NameCard, CompoundSurnameKeepsItsTwoCharactersFirst) {
    const NameCard card = cardOf("诸葛亮", true);
    EXPECT_EQ(card.surnameLength, 2);
    std::vector<std::pair<QString, bool>> characters;
    for (const CardCharacter& c : card.characters) {
        characters.emplace_back(c.zi, c.surname);
    }
    EXPECT_EQ(characters, (std::vector<std::pair<QString, bool>>{{QStringLiteral("诸"), true},
                                                                 {QStringLiteral("葛"), true},
                                                                 {QStringLiteral("亮"), false}}));
    EXPECT_EQ(card.grids[kTianGrid].number, 31);
    EXPECT_EQ(card.grids[kTianGrid].verdict, QStringLiteral("吉"));
    EXPECT_EQ(card.threeTalentKey, QStringLiteral("木火水"));
    // A surname character is read as a surname: 葛 gě, not gé.
    EXPECT_EQ(card.characters[1].reading, QStringLiteral("gě"));
    EXPECT_EQ(cardOf("曾子安", false).characters[0].reading, QStringLiteral("zēng"));
}

// The eight characters join the balance: an element is missing only when neither the grids
// nor the birth have it.
TEST(NameCard, BirthCharactersJoinTheElementBalance) {
    // 1966-06-10 12:00 (UTC+8): 丙午 甲午 庚子 壬午, no 土 among the eight characters.
    const BirthInput birth = bornAt("1966-06-10T12:00");
    const NameCard fromAnalysis = cardOf("张三", false, birth);
    ASSERT_TRUE(fromAnalysis.birth.has_value());
    EXPECT_EQ(fromAnalysis.birth->pillars, QStringLiteral("丙午 甲午 庚子 壬午"));
    EXPECT_EQ(fromAnalysis.birth->when, QStringLiteral("1966-06-10 12:00"));
    EXPECT_EQ(fromAnalysis.birth->counts, counts(1, 1, 2, 4, 0));
    EXPECT_EQ(fromAnalysis.gridElements, counts(0, 2, 0, 3, 0));
    EXPECT_EQ(fromAnalysis.missing, std::vector{Element::Earth});

    // A chart handed in separately counts the same as the analysis's own.
    SetProgramFolder(test::BuiltProgramFolder());
    AppContext context;
    const Analysis plain = AnalyseName(context.tables(), QStringLiteral("张三"), false);
    const BaZi chart = ComputeBaZi(birth);
    const NameCard handedIn = NameCardFrom(context.tables(), plain, &chart);
    ASSERT_TRUE(handedIn.birth.has_value());
    EXPECT_EQ(handedIn.birth->pillars, fromAnalysis.birth->pillars);
    EXPECT_EQ(handedIn.missing, fromAnalysis.missing);
}
