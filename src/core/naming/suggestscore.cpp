/*
 * Turns a candidate given name into points, line by line. The Scorer built for one run precomputes
 * the surname's inner sound penalty, the tone points of every tone combination, and a cell of
 * numerology verdict points per stroke pair, filled all at once or on first use. flatten() reduces
 * a character to the numbers score() adds up, and bound() gives a limit for a first character. The
 * cell tables are mutable so that const score() can fill them.
 */
#include "core/naming/suggestscore.h"

#include <algorithm>
#include <cstdlib>

#include "core/data/referencetables.h"
#include "core/numerology/grids.h"
#include "core/numerology/report.h"

namespace veyra {

namespace {

// The points a verdict earns of a weight.
int VerdictPoints(const QString& verdict, int weight) {
    // Only an exact match scores. 半吉 earns half the weight rounded down, so a weight of 5 gives 2.
    // Any other text earns nothing, including the empty text of a missing row.
    if (verdict == u"吉") {
        return weight;
    }
    if (verdict == u"半吉") {
        return weight / 2;
    }
    return 0;
}

int Wanted(SuggestGender gender) {
    return gender == SuggestGender::Male ? 1 : gender == SuggestGender::Female ? 2 : 0;
}

}  // namespace

// Starts from the full tone weight and only subtracts, so the result lies in 0..Weight(kTones). At
// least one tone must be passed, since the last one is always read.
int TonePoints(const int* tones, int n, bool lastOpen) {
    int points = Weight(kTones);
    bool sameRun = false;
    for (int i = 0; i + 2 < n; ++i) {
        sameRun = sameRun || (tones[i] == tones[i + 1] && tones[i + 1] == tones[i + 2]);
    }
    if (sameRun) {
        points -= 6;
    } else if (n == 2 && tones[0] == tones[1]) {
        points -= 3;
    } else {
        // Example: tones 2, 2, 4 with a closed last syllable lose 1 here for the pair of 2s and
        // nothing for level classes, since both appear. They lose 1 more for ending on tone 4,
        // giving Weight(kTones) minus 2.
        for (int i = 0; i + 1 < n; ++i) {
            points -= tones[i] == tones[i + 1] ? 1 : 0;  // two neighbours of one tone
        }
    }
    // Tones 1 and 2 fall in the first class and 3 and 4 in the second. Tone 5 belongs to neither.
    bool levels[2] = {false, false};
    for (int i = 0; i < n; ++i) {
        if (tones[i] != 5) {
            levels[tones[i] <= 2 ? 0 : 1] = true;
        }
    }
    if (!sameRun && !(levels[0] && levels[1])) {
        points -= 2;
    }
    if (tones[n - 1] == 5) {
        points -= 5;
    } else if (lastOpen) {
        points -= 3;
    } else if (tones[n - 1] >= 3) {
        points -= 1;  // a 仄 ending rings less than a 平 one
    }
    return std::max(points, 0);
}

// An identical syllable costs 6 and skips the part checks. Otherwise a shared initial and a shared
// final cost 3 each. Ids of -1 never match.
int NeighbourPenalty(const Sound& x, const Sound& y) {
    if (x.syllable >= 0 && x.syllable == y.syllable) {
        return 6;
    }
    return (x.initial >= 0 && x.initial == y.initial ? 3 : 0) +
           (x.final >= 0 && x.final == y.final ? 3 : 0);
}

int StrokeBalancePoints(int gap) {
    return gap <= 6 ? Weight(kStrokes) : gap <= 12 ? 1 : 0;
}

Scorer::Scorer(const ReferenceTables& tables, const GridState& surname,
               const std::vector<Sound>& surnameSounds, const SuggestOptions& options,
               bool allCounts)
    : tables_(tables),
      surname_(surname),
      length_(options.length),
      surnameSounds_(surnameSounds),
      options_(options) {
    for (std::size_t i = 0; i + 1 < surnameSounds_.size(); ++i) {
        surnamePenalty_ += NeighbourPenalty(surnameSounds_[i], surnameSounds_[i + 1]);
    }
    // A two-character given name needs a cell for each pair of counts 0..64. A one-character name
    // needs one column, whose second count is 0.
    const int seconds = length_ == 2 ? kMaxStrokes + 1 : 1;
    numbers_.assign(static_cast<std::size_t>((kMaxStrokes + 1) * seconds), {});
    numberTotal_.assign(numbers_.size(), 0);
    read_.assign(numbers_.size(), false);
    // With allCounts, rowBest_ covers every count pair before bound() is used. Otherwise cells are
    // read only as score() reaches them.
    for (int s1 = 1; s1 <= kMaxStrokes && allCounts; ++s1) {
        for (int s2 = length_ == 2 ? 1 : 0; s2 < seconds; ++s2) {
            readCell(s1, s2);
        }
    }
    // The tone points of every pair of tones of the given name.
    for (int ta = 1; ta <= 5; ++ta) {
        for (int tb = 0; tb <= 5; ++tb) {
            // Only combinations fitting the run's length are filled: second tone 0 for one
            // character, 1..5 for two.
            if ((length_ == 2) != (tb != 0)) {
                continue;
            }
            for (int open = 0; open < 2; ++open) {
                int tones[5];
                int n = 0;
                for (const Sound& x : surnameSounds_) {
                    tones[n++] = x.tone;
                }
                tones[n++] = ta;
                if (tb != 0) {
                    tones[n++] = tb;
                }
                tones_[ta][tb][open] = TonePoints(tones, n, open != 0);
            }
        }
    }
}

void Scorer::readCell(int s1, int s2) const {
    const std::size_t cell = at(s1, s2);
    // The cell is marked before the grids are computed, so a pair with no grids keeps zero points
    // and is not tried again.
    read_[cell] = true;
    // The verdicts as the report gives them.
    const auto g = GridsFor(surname_.xingLen, length_, surname_.xingBh1, surname_.xingBh2,
                            static_cast<std::int16_t>(s1), static_cast<std::int16_t>(s2));
    if (!g) {
        return;
    }
    // The rows the report reads, in its order: 天格, 人格, 地格, 总格, 外格. A missing row
    // weighs as no verdict, as the report's empty one does.
    const InterpretationRows rows = RowsOf(tables_, *g);
    static const QString kNone;
    auto verdictOf = [](const VerdictText* row) { return row ? &row->verdict : &kNone; };
    const QString* verdicts[6] = {
        verdictOf(rows.grids[1]),    verdictOf(rows.grids[2]),
        verdictOf(rows.grids[3]),    verdictOf(rows.grids[4]),
        verdictOf(rows.threeTalent), verdictOf(rows.pairing ? &rows.pairing->meaning : nullptr)};
    int total = 0;
    for (int i = 0; i < 6; ++i) {
        numbers_[cell][static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(VerdictPoints(*verdicts[i], Weight(kRenge + i)));
        total += numbers_[cell][static_cast<std::size_t>(i)];
    }
    numberTotal_[cell] = static_cast<std::uint8_t>(total);
    // Keeps the highest total among the cells of s1 read so far, which bound() uses as its number
    // part.
    rowBest_[static_cast<std::size_t>(s1)] =
        std::max(rowBest_[static_cast<std::size_t>(s1)], total);
}

ScoredCharacter Scorer::flatten(const NameCharacter& c, int index, const Sound& sound) const {
    ScoredCharacter f;
    f.index = index;
    // Clamping keeps at() inside the cell tables and the tone a valid tones_ index.
    f.strokes = std::clamp<int>(c.strokes, 0, kMaxStrokes);
    f.tone = std::clamp(c.sound.tone, 1, 5);
    f.open = c.sound.initial.isEmpty();
    f.sound = sound;
    f.radical = c.radical;
    f.suitable = kSuitPoints[static_cast<std::size_t>(std::clamp(c.suit, 0, 2))];
    f.style = kStylePoints[static_cast<std::size_t>(options_.style)]
                          [static_cast<std::size_t>(std::clamp<int>(c.style, 0, kStyles - 1))];
    const int wanted = Wanted(options_.gender);
    f.gender = kGenderPoints[wanted == 0 || c.gender == wanted ? 1 : 0];
    f.familiarity = c.familiarity;
    f.single = kSinglePoints[static_cast<std::size_t>(std::clamp(c.nameWords, 0, 3))];
    f.code = c.zi.isEmpty() ? 0xFFFF : c.zi.front().unicode();
    return f;
}

int Scorer::score(const ScoredCharacter& a, const ScoredCharacter* b, int word,
                  std::array<int, kScoreLines>* lines) const {
    const std::size_t cell = at(a.strokes, b ? b->strokes : 0);
    if (!read_[cell]) {
        readCell(a.strokes, b ? b->strokes : 0);
    }
    // Example: a surname sharing its initial with a (3) and a sharing its whole syllable with b
    // (6) give a penalty of 9, so the sound line is Weight(kSounds) minus 9, floored at 0. The
    // surname needs at least one syllable.
    int penalty = surnamePenalty_ + NeighbourPenalty(surnameSounds_.back(), a.sound);
    if (b) {
        penalty += NeighbourPenalty(a.sound, b->sound);
    }
    const int tones = tones_[a.tone][b ? b->tone : 0][(b ? b->open : a.open) ? 1 : 0];
    const int sounds = std::max(Weight(kSounds) - penalty, 0);
    // A one-character name counts its character twice, and has no pair to judge.
    const int twice = b ? 1 : 2;
    const int suitable = a.suitable * twice + (b ? b->suitable : 0);
    const int style = a.style * twice + (b ? b->style : 0);
    const int gender = a.gender * twice + (b ? b->gender : 0);
    const int wordPoints =
        b ? kWordPoints[static_cast<std::size_t>(std::clamp(word, 0, kWordKinds - 1))] : a.single;
    const int strokes = StrokeBalancePoints(b ? std::abs(a.strokes - b->strokes) : 0);
    // Points are lost only when both characters share one nonzero radical, so a one-character name
    // always keeps them.
    const int radicals = b && a.radical != 0 && a.radical == b->radical ? 0 : Weight(kRadicals);
    if (lines) {
        auto& p = *lines;
        for (std::size_t i = 0; i < 6; ++i) {
            p[kRenge + i] = numbers_[cell][i];
        }
        p[kTones] = tones;
        p[kSounds] = sounds;
        p[kSuitable] = suitable;
        p[kStyle] = style;
        p[kGender] = gender;
        p[kWord] = wordPoints;
        p[kStrokes] = strokes;
        p[kRadicals] = radicals;
    }
    return numberTotal_[cell] + tones + sounds + suitable + style + gender + wordPoints + strokes +
           radicals;
}

// Tone and sound lines are at most their weights in score(). The per-character lines use a's own
// points, doubled for one character as in score(), plus bestSecond.
int Scorer::bound(const ScoredCharacter& a, int bestSecond) const {
    return rowBest_[static_cast<std::size_t>(a.strokes)] + Weight(kTones) + Weight(kSounds) +
           a.points() * (length_ == 2 ? 1 : 2) + bestSecond + Weight(kWord) + Weight(kStrokes) +
           Weight(kRadicals);
}

}  // namespace veyra
