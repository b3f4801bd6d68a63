#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/naming/namesound.h"
#include "core/numerology/grids.h"

namespace veyra {

class Database;
class ReferenceTables;

// Whole given names for a surname, ranked by a score out of 100.
//
// The score ranks by what a parent weighs: the numbers are one part, and among names whose
// numbers are equally good the meaning and the sound of the pair decide. Every line of it is
// kept, so that a user can see why a name ranks where it does. The weights are the table
// kScoreWeights below; what one character or one pair earns of a line is in the tables after
// it, and nowhere else.
// - Numbers (32): the verdicts of 人格, 地格, 总格 and 外格 (天格 is fixed by the surname and
//   not scored), of the three talents and of the person/outer pairing, as the analysis
//   report shows them: 吉 earns the whole weight, 半吉 half, 凶 or no verdict nothing.
// - Sound (20), over the syllables of the full name, the surname in its surname reading:
//   - tones (10): three neighbouring syllables of one tone −6, otherwise each two neighbours
//     of one tone −1 (a one-character name: both syllables of one tone −3); no change
//     between 平 and 仄 at all −2; the last syllable in the neutral tone −5, or starting with
//     a, o or e (it runs into the one before) −3, or else 仄 (tones 3, 4) −1;
//   - initials and finals (10), for each pair of neighbouring syllables: the same syllable
//     −6 (张章, 李莉), otherwise the same initial −3 and the same final −3.
// - Meaning (48):
//   - suitability (10): per character, kSuitPoints: 宜 5, 可 1;
//   - style (10): per character, kStylePoints by the style asked for: with none asked, 古雅
//     and 现代 5, 流行 (over-used today) 3, 旧式 (a grandparent's name) nothing;
//   - gender (6): per character, kGenderPoints: leaning the way asked 3, neutral 1; with no
//     gender asked every character earns 3;
//   - word (16): the two characters form a known word, kWordPoints: a reviewed name word
//     (思远, 静姝) or a reviewed word of a classic line 16, a descriptive word of common
//     vocabulary or a dated name word (彩凤) 6. A one-character name is scored by how many
//     reviewed name words hold its character, kSinglePoints;
//   - strokes (3): the two characters' stroke counts differ by at most 6: 3, at most 12: 1;
//   - radicals (3): the two characters do not share a radical.
//   A one-character name counts its character twice in the per-character lines.
// Never proposed: characters marked 忌, of the surname (欧阳瑞阳), or leaning to the other
// gender, or 旧式 when a style is asked for; a name whose sound matches the blocklist, a word with
// a bad sense (丧葬 and 粗俗 words whatever the tones, the others with their tones) or a famous
// person's or brand's name; two names with the same toned pinyin (the better is kept). No character
// (but a fixed one) appears in more than `perCharacter` of the names proposed. Equal scores rank
// the more familiar characters first (those in more common words), then by the characters' code. A
// fixed generation character (字辈) is the family's choice and is taken as it is, but scored like
// any other.

struct ScoreWeight {
    const char* label;  // as shown in the breakdown
    int max;
};
enum ScoreLine {
    kRenge,
    kDige,
    kZongge,
    kWaige,
    kTalents,
    kPairing,
    kTones,
    kSounds,
    kSuitable,
    kStyle,
    kGender,
    kWord,
    kStrokes,
    kRadicals,
    kScoreLines
};
inline constexpr std::array<ScoreWeight, kScoreLines> kScoreWeights = {{
    {"人格", 8},
    {"地格", 7},
    {"总格", 7},
    {"外格", 3},
    {"三才", 4},
    {"人外配置", 3},
    {"声调", 10},
    {"声母韵母", 10},
    {"宜名", 10},
    {"风格", 10},
    {"性别", 6},
    {"词语", 16},
    {"笔画均衡", 3},
    {"部首不重", 3},
}};

// The style a parent asks for.
enum class SuggestStyle { Any, Classical, Modern };
// A character's style in names, as NameCharacter keeps it.
enum CharacterStyle { kNoStyle, kClassical, kModern, kDated, kOverused, kStyles };
// What a pair of characters is as a word.
enum WordKind { kNoWord, kPlainWord, kVocabularyWord, kNameWord, kClassicWord, kWordKinds };

// Points of one character, by its suitability (NameCharacter::suit: 忌, 可, 宜).
inline constexpr std::array<int, 3> kSuitPoints = {0, 1, 5};
// Points of one character: neutral, or leaning the way asked (also every character when no
// gender is asked).
inline constexpr std::array<int, 2> kGenderPoints = {1, 3};
// Points of one character by the style asked (SuggestStyle) and its own (CharacterStyle).
inline constexpr std::array<std::array<int, kStyles>, 3> kStylePoints = {{
    {2, 5, 5, 0, 3},  // 不限
    {2, 5, 3, 0, 1},  // 古雅
    {2, 3, 5, 0, 3},  // 现代
}};
// Points of a pair by what it is as a word (WordKind).
inline constexpr std::array<int, kWordKinds> kWordPoints = {0, 0, 6, 16, 16};
// Points of a one-character name by how many reviewed name words hold its character (0, 1,
// 2, 3 or more): a character good names are made of stands well alone.
inline constexpr std::array<int, 4> kSinglePoints = {4, 8, 12, 16};

static_assert(2 * kSuitPoints[2] == kScoreWeights[kSuitable].max);
static_assert(2 * kGenderPoints[1] == kScoreWeights[kGender].max);
static_assert(2 * kStylePoints[0][kClassical] == kScoreWeights[kStyle].max);
static_assert(kWordPoints[kClassicWord] == kScoreWeights[kWord].max);
static_assert(kSinglePoints[3] == kScoreWeights[kWord].max);

// The three parts: the lines [first, last) of each.
struct ScorePartRange {
    const char* label;
    int first;
    int last;
    // The part's whole: the weights of its lines.
    constexpr int max() const {
        int sum = 0;
        for (int line = first; line < last; ++line) {
            sum += kScoreWeights[static_cast<std::size_t>(line)].max;
        }
        return sum;
    }
};
inline constexpr std::array<ScorePartRange, 3> kScoreParts = {{
    {"数理", kRenge, kTones},
    {"音律", kTones, kSuitable},
    {"字义", kSuitable, kScoreLines},
}};

enum class SuggestGender { Any, Male, Female };

struct SuggestOptions {
    int length = 2;  // characters of the given name, 1 or 2
    SuggestGender gender = SuggestGender::Any;
    SuggestStyle style = SuggestStyle::Any;
    // A generation character at position 1 or 2 of a two-character name (empty: none).
    QString first;
    QString second;
    // Wanted elements (金 木 水 火 土); each character the engine picks has one of them.
    // Empty: any element.
    QStringList elements;
    // Characters to avoid, and readings (pinyin without tone, "jian guo") whose characters
    // are all avoided: the elders' names.
    QString avoid;
    // Only characters of the standard character list (not the rarer name characters added
    // beyond it).
    bool commonOnly = true;
    bool classicsOnly = false;  // only a word of one line of 诗经 or 楚辞
    int minimumScore = 0;
    int top = 100;
    int perCharacter = 3;  // 0: no limit
};

// Where a classic name comes from.
struct ClassicSource {
    QString book;   // 诗经, 楚辞
    QString title;  // 国风·周南·关雎
    QString line;   // the line, with its punctuation
    QString word;   // the word of the line the name takes (two characters; one for a single)
    QString gloss;  // what the line (or, where no line is glossed, the poem) says
};

// A line of the classics with what the review says of its poem.
struct ClassicLine {
    QString book;
    QString title;
    QString line;
    QString poemGloss;
    bool usable = true;  // false: the poem mourns, curses, warns or satirises
};

// A reviewed word of a classic line, with the line's gloss.
struct ClassicWord {
    QString word;
    QString book;
    QString title;
    QString line;
    QString gloss;
};

// One character that the engine may use, with everything the score needs.
struct NameWord {
    QString gloss;
    bool dated = false;  // reads as a grandparent's name (style 旧式)
};

struct NameCharacter {
    QString zi;
    int id = 0;  // row of the character table: 1..8105 is the standard list
    std::int16_t strokes = 0;
    QChar element;
    QString reading;  // with tone marks
    Syllable sound;
    int suit = 0;    // 2 宜, 1 可, 0 忌
    int gender = 0;  // 1 男, 2 女, 0 中
    int style = kNoStyle;
    int radical = 0;
    int familiarity = 0;  // how many common words hold the character
    int nameWords = 0;    // how many reviewed name words hold it
};

// An entry that refuses a name by its sound: of the blocklist, a word with a bad sense or a
// famous name.
struct SoundBlock {
    QString pinyin;     // "fan tong", "si3 wang2": toneless, or a tone on every syllable
    bool full = false;  // the whole name, or anywhere that touches the given name
    QString why;
    QString word;  // the word or name it sounds like, written; empty for a blocklist entry
};

// Everything the engine works from.
struct SuggestionParts {
    std::vector<NameCharacter> characters;
    std::vector<SoundBlock> blocks;
    std::vector<ClassicLine> lines;
    std::vector<ClassicWord> classicWords;
    QHash<QString, NameWord> nameWords;  // reviewed name words
    QHash<QString, int> vocabulary;      // common word → kPlainWord or kVocabularyWord
};

// The parts of the suggestion data as the reference database holds them; empty parts when
// it has none of them. On the thread that owns the tables.
SuggestionParts ReadSuggestionParts(const ReferenceTables& tables);

// The tables the engine works from, read once from the reference database.
class SuggestionData {
public:
    // Reads them; a database without the tables gives empty data (and no suggestions).
    static SuggestionData Load(const ReferenceTables& tables);
    // From parts read already (ReadSuggestionParts) or made by hand (tests, benchmarks):
    // builds the indexes, touching no database, so it may run on any thread.
    explicit SuggestionData(SuggestionParts parts);
    SuggestionData(SuggestionData&&) noexcept;
    SuggestionData& operator=(SuggestionData&&) noexcept;
    ~SuggestionData();

    bool empty() const;
    const SuggestionParts& parts() const { return parts_; }
    const std::vector<NameCharacter>& characters() const { return parts_.characters; }
    const std::vector<SoundBlock>& blocks() const { return parts_.blocks; }
    const std::vector<ClassicLine>& lines() const { return parts_.lines; }
    // The character's entry, or null.
    const NameCharacter* character(const QString& zi) const;

    struct Index;  // the lookup structures built from the parts
    const Index& index() const { return *index_; }

private:
    SuggestionData();
    SuggestionParts parts_;
    std::unique_ptr<Index> index_;
    void buildIndex();
};

struct Suggestion {
    QString given;
    int score = 0;
    std::array<int, kScoreLines> points{};
    Grids grids;
    std::optional<ClassicSource> source;
    QString wordGloss;  // what the two characters mean together, for a reviewed name word
    // Why the name is not proposed (a blocked sound, a character marked 忌, …); empty when
    // it is. Filled by ExplainName only.
    QString refusal;
    int rank = 0;  // its place in the list (1 the best); 0 when not listed. ExplainName only.

    int part(int index) const;  // the points of one of kScoreParts
};

struct SuggestResult {
    QString message;  // empty when the surname and options were usable
    QString surname;
    QStringList surnameReadings;    // tone-marked, one per surname character
    std::vector<Suggestion> names;  // best first
    std::int64_t scored = 0;        // names scored (before the top ones were taken)
    bool ok() const { return message.isEmpty(); }
};

// One suggestion run in two steps: made on the thread that owns the reference tables (it
// checks the surname and options against the character table, in a moment), then run
// anywhere, for it touches no database: the characters each place may take, the verdicts of
// every pair of stroke counts (from the interpretation tables in memory) and the scan. A
// window runs it on a worker thread.
class SuggestionRun {
public:
    SuggestionRun(const SuggestionData& data, const ReferenceTables& tables, const QString& surname,
                  SuggestOptions options);
    ~SuggestionRun();
    SuggestionRun(const SuggestionRun&) = delete;
    SuggestionRun& operator=(const SuggestionRun&) = delete;

    // The surname's readings, or the message when the surname or options are unusable.
    const SuggestResult& prepared() const;
    // The names; `data` must outlive the run.
    SuggestResult run();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The best names for a surname under the options, best first.
SuggestResult SuggestNames(const SuggestionData& data, const ReferenceTables& tables,
                           const QString& surname, const SuggestOptions& options);

// One given name (one or two characters, whatever options.length says) scored as
// SuggestNames would, with its rank in the list of options.top names, or the reason it is
// not there. `shown`, when given, is that list already made (it is not made again).
SuggestResult ExplainName(const SuggestionData& data, const ReferenceTables& tables,
                          const QString& surname, const QString& given,
                          const SuggestOptions& options, const SuggestResult* shown = nullptr);

// What the table, the command line and the card show of a suggestion, formatted once.
struct SuggestionView {
    QString pinyin;    // the full name, tone-marked, syllables apart: "zhāng yǔ tóng"
    QString numbered;  // the same with tone digits, for speech: "zhang1 yu3 tong2"
    QString plain;     // the same without tones, for searching: "zhang yu tong"
    QString elements;  // of the given characters: "土木"
    QString strokes;   // of the given characters: "6 12"
    QString meaningText;  // the short meaning of each given character: "雅：正规；晴：天空无云"
    QString sourceText;  // "诗经·国风·周南·关雎：“窈窕淑女”（取“淑女”）", empty when none
    QString glossText;  // what the word or line says, empty when nothing is known
    bool operator==(const SuggestionView&) const = default;
};
SuggestionView ViewOf(const SuggestionData& data, const ReferenceTables& tables,
                      const SuggestResult& result, const Suggestion& s);
// The views of every name of a result, in its order; the characters' rows are read once.
std::vector<SuggestionView> ViewsOf(const SuggestionData& data, const ReferenceTables& tables,
                                    const SuggestResult& result);

// The first sense of a meaning text: up to the first example or full stop ("喜悦，如欣喜。…"
// → "喜悦").
QString ShortMeaning(const QString& meaning);

// The breakdown as text lines: "数理 48/60: 人格 16/16 …".
QStringList ScoreBreakdown(const Suggestion& s);

// Two to five names side by side, for choosing among favourites: a header row of the full
// names, then one row per item compared (score and its parts, sound, grids, elements,
// strokes, meanings, source); the first cell of each row says what it holds. A name that
// cannot be scored has "—" in its column, and its reason in the last row.
struct ComparedName {
    QString surname;
    QString given;
};
QList<QStringList> CompareNames(const SuggestionData& data, const ReferenceTables& tables,
                                const QList<ComparedName>& names, const SuggestOptions& options);

}  // namespace veyra
