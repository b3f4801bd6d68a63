#pragma once

// The score of a suggested name, written once: the fast scan over every pair and the
// breakdown of one name both call Scorer::score.

#include <array>
#include <cstdint>
#include <vector>

#include "core/naming/suggest.h"
#include "core/naming/suggestindex.h"

namespace veyra {

class ReferenceTables;
struct GridState;

constexpr int kMaxStrokes = 64;

inline int Weight(int line) {
    return kScoreWeights[static_cast<std::size_t>(line)].max;
}

// The tone points of a full name's tones (1-5), `lastOpen` when its last syllable starts
// with a, o or e.
int TonePoints(const int* tones, int n, bool lastOpen);
// What two neighbouring syllables cost of the initials-and-finals points.
int NeighbourPenalty(const Sound& x, const Sound& y);
int StrokeBalancePoints(int gap);

// What one character brings to the score, flat.
struct ScoredCharacter {
    int index = -1;  // into the data, or -1 for a fixed character the data lacks
    int strokes = 0;
    int tone = 5;
    bool open = false;  // starts with a, o or e
    Sound sound;
    int radical = 0;
    int suitable = 0;  // the points of the per-character lines
    int style = 0;
    int gender = 0;
    int familiarity = 0;
    int single = 0;     // the word points of a one-character name
    int code = 0xFFFF;  // the character's code, the last tie-breaker
    int points() const { return suitable + style + gender; }
};

// The rules of one run: the surname, the options and the verdicts of every pair of stroke
// counts, made into small tables.
class Scorer {
public:
    // `surname` holds the surname's strokes; `surnameSounds` its syllables. The verdicts of
    // every pair of stroke counts are read at once for a scan (`allCounts`), or only of the
    // counts a score asks for.
    Scorer(const ReferenceTables& tables, const GridState& surname,
           const std::vector<Sound>& surnameSounds, const SuggestOptions& options, bool allCounts);

    ScoredCharacter flatten(const NameCharacter& c, int index, const Sound& sound) const;

    // The score of a name of characters a and b (b null for a one-character name) whose
    // pair is a word of kind `word`; line by line into `lines` when it is given.
    int score(const ScoredCharacter& a, const ScoredCharacter* b, int word,
              std::array<int, kScoreLines>* lines = nullptr) const;

    // The best score any name whose first character is `a` can reach, with `bestSecond` the
    // most per-character points a second character brings.
    int bound(const ScoredCharacter& a, int bestSecond) const;

private:
    // Reads the verdicts of the stroke counts s1 and s2 into their cell.
    void readCell(int s1, int s2) const;

    const ReferenceTables& tables_;
    const GridState& surname_;
    int length_;
    std::vector<Sound> surnameSounds_;
    int surnamePenalty_ = 0;  // initials and finals inside a compound surname
    // Number points per stroke pair [s1][s2] (s2 = 0 for a one-character name), line by line
    // and in total; the best total of each first count.
    mutable std::vector<std::array<std::uint8_t, 6>> numbers_;
    mutable std::vector<std::uint8_t> numberTotal_;
    mutable std::vector<bool> read_;
    mutable std::array<int, kMaxStrokes + 1> rowBest_{};
    // Tone points by the given name's tones (second 0 for a one-character name) and whether
    // its last syllable is open.
    int tones_[6][6][2] = {};
    SuggestOptions options_;

    std::size_t at(int s1, int s2) const {
        return static_cast<std::size_t>(s1 * (length_ == 2 ? kMaxStrokes + 1 : 1) + s2);
    }
};

}  // namespace veyra
