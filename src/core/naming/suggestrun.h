#pragma once

// One run of the name suggestions, shared by the search and the explanation of one name.

#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "core/naming/suggest.h"
#include "core/naming/suggestindex.h"
#include "core/naming/suggestscore.h"
#include "core/numerology/grids.h"

namespace veyra {

// One candidate: a sortable key and the two character indexes (-1 for a fixed character).
struct Candidate {
    quint64 key;
    int a;
    int b;
    bool operator>(const Candidate& o) const { return key > o.key; }
};

// Everything fixed for one run: the surname, the options, the scorer and the characters
// each position may take.
class Run {
public:
    Run(const SuggestionData& data, const ReferenceTables& tables, const SuggestOptions& options)
        : data_(data), ix_(data.index()), tables_(tables), options_(options) {}

    // Checks the surname and the options and prepares the run; the message when unusable.
    // Reads the character table (on the tables' thread).
    QString prepare(const QString& typedSurname, SuggestResult& result);
    // The characters each position may take, for best(); from the data alone.
    void fillPools();
    // Makes the scorer: with the verdicts of every pair of stroke counts for a scan
    // (`allCounts`), or reading them as they are asked for.
    void buildScorer(bool allCounts);

    // The best names, best first.
    std::vector<Suggestion> best();
    std::int64_t scored() const { return scored_; }

    // Why a character would not be proposed at `position` (0 or 1); empty when it would.
    QString refusalOf(const NameCharacter& c, int position) const;
    // The entry of a character, from the data or made from the character table into
    // `scratch`; null when the table lacks it.
    const NameCharacter* entryFor(const QString& zi, NameCharacter& scratch) const;
    // The sound entry the full name matches, or -1.
    int blockedBy(const Sound& a, const Sound* b) const;
    // Every sound entry the full name matches (only the first when `firstOnly`), the longest
    // first.
    std::vector<int> blocksOf(const Sound& a, const Sound* b, bool firstOnly = false) const;
    Sound soundFor(const NameCharacter& c) const { return ix_.soundOf(c.sound); }
    // A name of the characters ca and cb (null for one character) at data indexes a and b
    // (-1 where the data lacks them), scored line by line.
    Suggestion describe(int a, int b, const NameCharacter& ca, const NameCharacter* cb) const;
    // The toned syllables of a given name, as one number: two names with the same are twins.
    quint64 twinKey(const Sound& a, const Sound* b) const;

private:
    const NameCharacter& fixedCharacter(int position) const {
        const NameCharacter* c = data_.character(fixed_[position]);
        return c ? *c : fixedEntry_[position];
    }
    ScoredCharacter scored(int position, int index) const;
    // Every pair of the two lists scored, the best of each first character into the lists.
    void scoreAllPairs(const std::vector<int>& first, const std::vector<int>& second,
                       std::vector<std::vector<Candidate>>& found, std::size_t limit,
                       std::size_t perFirst);
    // The best `limit` candidates, at most `perFirst` of each free first character.
    std::vector<Candidate> collect(std::size_t limit, std::size_t perFirst);
    // The best `limit` of candidates sorted best first: each free character in at most
    // perCharacter of them, and no two of one toned sound.
    std::vector<Candidate> spread(const std::vector<Candidate>& sorted, std::size_t limit) const;
    quint64 keyOf(int score, const ScoredCharacter& a, const ScoredCharacter* b) const;

    const SuggestionData& data_;
    const SuggestionData::Index& ix_;
    const ReferenceTables& tables_;
    const SuggestOptions& options_;
    GridState surname_;
    std::vector<Sound> surnameSounds_;
    std::unique_ptr<Scorer> scorer_;
    QSet<QString> avoidCharacters_;
    QSet<QString> avoidSyllables_;
    QString fixed_[2];
    std::vector<int> pool_[2];     // character indexes allowed at each position
    NameCharacter fixedEntry_[2];  // a fixed character that the data lacks
    std::int64_t scored_ = 0;
};

}  // namespace veyra
