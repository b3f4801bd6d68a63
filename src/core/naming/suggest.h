#pragma once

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
// The score has three parts; every line of it is kept, so that a user can see why a name
// ranks where it does. The weights are the table kScoreWeights below:
// - Numbers (60): the verdicts of 人格, 地格, 总格 and 外格 (天格 is fixed by the surname and
//   not scored), of the three talents and of the person/outer pairing, as the analysis
//   report shows them: 吉 earns the whole weight, 半吉 half, 凶 or no verdict nothing.
// - Sound (20), over the syllables of the full name, the surname in its surname reading:
//   - tones (10): three neighbouring syllables of one tone −6, otherwise each two neighbours
//     of one tone −1 (a one-character name: both syllables of one tone −3); no change
//     between 平 and 仄 at all −2; the last syllable in the neutral tone −5, or starting with
//     a, o or e (it runs into the one before) −3, or else 仄 (tones 3, 4) −1;
//   - initials and finals (10), for each pair of neighbouring syllables: the same syllable
//     −6 (张章, 李莉), otherwise the same initial −3 and the same final −3.
// - Characters (20):
//   - commonness (2): a character of the first level of the standard list earns 1, any other
//     nothing (a one-character name counts its character twice, here and below);
//   - suitability (8): a character marked 宜 for names earns 4, one marked 可 (usable, but
//     plain or rare in names) only 1;
//   - gender (6): with a gender asked for, each character leaning that way earns 3 and a
//     neutral one 1; without, the whole 6;
//   - strokes (2): the two characters' stroke counts differ by at most 6: 2, at most 12: 1;
//   - radicals (2): the two characters do not share a radical.
// Characters marked 忌, or leaning to the other gender, are never proposed; a name whose
// pinyin matches the sound blocklist is dropped; no character (but a fixed one) appears in
// more than `perCharacter` of the names proposed, so that the list is not one character
// paired with everything. A fixed generation character (字辈) is the
// family's choice and is taken as it is, but scored like any other.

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
    kCommon,
    kSuitable,
    kGender,
    kStrokes,
    kRadicals,
    kScoreLines
};
inline constexpr std::array<ScoreWeight, kScoreLines> kScoreWeights = {{
    {"人格", 16},
    {"地格", 12},
    {"总格", 12},
    {"外格", 6},
    {"三才", 8},
    {"人外配置", 6},
    {"声调", 10},
    {"声母韵母", 10},
    {"常用字", 2},
    {"宜名", 8},
    {"性别", 6},
    {"笔画均衡", 2},
    {"部首不重", 2},
}};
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
    {"音律", kTones, kCommon},
    {"字形字义", kCommon, kScoreLines},
}};

enum class SuggestGender { Any, Male, Female };

struct SuggestOptions {
    int length = 2;  // characters of the given name, 1 or 2
    SuggestGender gender = SuggestGender::Any;
    // A generation character at position 1 or 2 of a two-character name (empty: none).
    QString first;
    QString second;
    // Wanted elements (金 木 水 火 土); each character the engine picks has one of them.
    // Empty: any element.
    QStringList elements;
    // Characters to avoid, and readings (pinyin without tone, "jian guo") whose characters
    // are all avoided: the elders' names.
    QString avoid;
    bool commonOnly = true;     // the first level of the standard list only
    bool classicsOnly = false;  // only two characters from one line of 诗经 or 楚辞
    int minimumScore = 0;
    int top = 100;
    int perCharacter = 3;  // 0: no limit
};

// Where a classic name comes from.
struct ClassicSource {
    QString book;   // 诗经, 楚辞
    QString title;  // 国风·周南·关雎
    QString line;   // the line, with its punctuation
};

// One character that the engine may use, with everything the score needs.
struct NameCharacter {
    QString zi;
    int id = 0;  // row of the character table: 1..3500 is the first level
    std::int16_t strokes = 0;
    QChar element;
    QString reading;  // with tone marks
    Syllable sound;
    int suit = 0;    // 2 宜, 1 可, 0 忌
    int gender = 0;  // 1 男, 2 女, 0 中
    int radical = 0;
};

// An entry of the sound blocklist.
struct SoundBlock {
    QString pinyin;     // as written in the list: "fan tong", "si3 wang2"
    bool full = false;  // the whole name, or anywhere that touches the given name
    QString why;
};

// The tables the engine works from, read once from the reference database: the characters
// marked for names, the blocklist and the classic lines.
class SuggestionData {
public:
    // Reads them; a database without the tables gives empty data (and no suggestions).
    static SuggestionData Load(const ReferenceTables& tables);
    // From explicit parts, for tests and benchmarks.
    SuggestionData(std::vector<NameCharacter> characters, std::vector<SoundBlock> blocks,
                   std::vector<ClassicSource> lines);
    SuggestionData(SuggestionData&&) noexcept;
    SuggestionData& operator=(SuggestionData&&) noexcept;
    ~SuggestionData();

    bool empty() const;
    const std::vector<NameCharacter>& characters() const;
    const std::vector<SoundBlock>& blocks() const;
    const std::vector<ClassicSource>& lines() const;
    // The character's entry, or null.
    const NameCharacter* character(const QString& zi) const;

    struct Index;  // the lookup structures built from the three tables
    const Index& index() const { return *index_; }

private:
    SuggestionData();
    std::vector<NameCharacter> characters_;
    std::vector<SoundBlock> blocks_;
    std::vector<ClassicSource> lines_;
    std::unique_ptr<Index> index_;
    void buildIndex();
};

struct Suggestion {
    QString given;
    int score = 0;
    std::array<int, kScoreLines> points{};
    Grids grids;
    std::optional<ClassicSource> source;
    // Why the name is not proposed (a blocked sound, a character marked 忌, …); empty when
    // it is. Filled by ExplainName only.
    QString refusal;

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
// checks the surname and options and reads the verdicts it needs), then run anywhere, for
// it touches no database: a window runs it on a worker thread.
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

// The best names for a surname under the options, best first: score, then the earlier
// rows of the character table (commoner characters first).
SuggestResult SuggestNames(const SuggestionData& data, const ReferenceTables& tables,
                           const QString& surname, const SuggestOptions& options);

// One given name scored as SuggestNames would, with the reason when SuggestNames would not
// propose it under the options.
SuggestResult ExplainName(const SuggestionData& data, const ReferenceTables& tables,
                          const QString& surname, const QString& given,
                          const SuggestOptions& options);

// What the table and the command line show of a suggestion.
struct SuggestionView {
    QString pinyin;        // the full name, tone-marked, syllables apart: "zhāng yǔ tóng"
    QString elements;      // of the given characters: "土木"
    QString strokes;       // of the given characters: "6 12"
    QStringList meanings;  // short meaning of each given character, "" where none
};
SuggestionView ViewOf(const SuggestionData& data, const ReferenceTables& tables,
                      const SuggestResult& result, const Suggestion& s);

// The first sense of a meaning text: up to the first example or full stop ("喜悦，如欣喜。…"
// → "喜悦").
QString ShortMeaning(const QString& meaning);

// The breakdown as text lines: "数理 48/60: 人格 16/16 …".
QStringList ScoreBreakdown(const Suggestion& s);

}  // namespace veyra
