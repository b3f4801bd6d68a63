#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/birth/bazi.h"

namespace veyra {

class ReferenceTables;
struct Analysis;
struct Suggestion;

// One character of the name as the card shows it.
struct CardCharacter {
    QString zi;
    std::int16_t strokes = 0;        // the stroke count the grids were computed from
    QString reading;                 // pinyin with tone marks; empty when the table has none
    std::optional<Element> element;  // the character's own element (character table)
    QString meaning;                 // the first clause of its meaning (CardMeaning)
    bool surname = false;
};

// One of the five grids.
struct CardGrid {
    QString label;  // 天格 人格 地格 总格 外格
    std::int32_t number = 0;
    QString elementText;             // 阴木 … 阳水
    std::optional<Element> element;  // the element of the number (none for 0)
    QString verdict;                 // 吉, 半吉, 凶 …; empty when the table has no text
};

// The four pillars of a birth and how many of their eight characters fall on each element.
struct CardBirth {
    QString when;                             // "2024-02-04 16:27"
    QString pillars;                          // "甲辰 丙寅 戊戌 庚申"
    std::array<int, kElementCount> counts{};  // indexed by Element
};

// A score of a suggested name: the points out of `outOf`, and where they came from.
struct CardScorePart {
    QString label;
    int points = 0;
    int max = 0;
};
struct CardScore {
    int points = 0;
    int outOf = 100;
    std::vector<CardScorePart> parts;
};

// The classic line a name was taken from.
struct CardClassic {
    QString line;   // the verse or sentence
    QString title;  // the poem or chapter
    QString book;   // the collection; may be empty
    QString word;   // the word of the line the name takes; may be empty
    QString gloss;  // what the line says, in a few words; may be empty
};

// Grid order of NameCard::grids: the order of the report.
enum CardGridIndex { kTianGrid, kRenGrid, kDiGrid, kZongGrid, kWaiGrid };

// Everything the name card shows, filled by the core and painted by the card's layout.
struct NameCard {
    QString name;  // the full name
    int surnameLength = 1;
    std::vector<CardCharacter> characters;  // surname first, top to bottom of the diagram
    std::array<CardGrid, 5> grids;          // 天格 人格 地格 总格 外格

    QString threeTalentKey;  // 木火土
    QString threeTalentVerdict;
    QString pairingName;  // 阴火得阴木生
    QString pairingVerdict;

    // How many of the five grids fall on each element (indexed by Element).
    std::array<int, kElementCount> gridElements{};
    std::optional<CardBirth> birth;
    // Elements that neither the grids nor (with a birth) the eight characters have.
    std::vector<Element> missing;

    std::optional<CardScore> score;      // for a suggested name
    std::optional<CardClassic> classic;  // for a name taken from a classic line

    QDate date;
    QString version;  // the program's version
    QString note;     // one line: a traditional practice, for reference only
};

// The note at the foot of every card.
extern const QString kCardNote;

// At most this many characters of a character's meaning appear on the card.
inline constexpr int kCardMeaningLength = 12;

// The first clause of a meaning text (up to the first comma, full stop, semicolon or colon),
// cut to `maxLength` characters with a closing "…" when longer.
QString CardMeaning(const QString& meaning, int maxLength = kCardMeaningLength);

// The element of a one-character element name (金 木 水 火 土), or none.
std::optional<Element> ElementNamed(const QString& name);

// Fills a card from a finished analysis (Analysis::ok()). The birth chart, when given, adds
// the eight characters to the element balance; without one the analysis's own chart (if any)
// is used. The date is today's.
NameCard NameCardFrom(const ReferenceTables& tables, const Analysis& analysis,
                      const BaZi* birth = nullptr);

// Adds a suggested name's score (its three parts as bars) and, when it has one, its classic
// line to a card.
void AddSuggestion(NameCard& card, const Suggestion& suggestion);

}  // namespace veyra
