// The search of the name suggestions: a run's preparation, the scan over every pair and the
// list that is kept.

#include "core/naming/suggest.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <thread>

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/naming/suggestrun.h"
#include "core/naming/surnames.h"

namespace veyra {

namespace {

// A character whose id is above this row is refused when `commonOnly` is set.
constexpr int kStandardLast = 8105;  // the last row of the standard character list

// Keeps the `limit` best candidates offered to it.
class TopList {
public:
    // A min-heap under std::greater: its front is the weakest kept candidate, so a newcomer enters
    // only while there is room or by beating that front. An equal key never replaces it. With
    // limit 3 holding keys 5, 7 and 9, offering 6 drops 5; offering 5 is refused.
    explicit TopList(std::size_t limit) : limit_(limit) {}
    // Whether a candidate with this key would enter.
    bool wants(quint64 key) const { return heap_.size() < limit_ || key > heap_.front().key; }
    void offer(const Candidate& c) {
        if (heap_.size() < limit_) {
            heap_.push_back(c);
            std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
        } else if (c.key > heap_.front().key) {
            std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
            heap_.back() = c;
            std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
        }
    }
    // Heap order, not ranked order. Callers sort the items, move them out or clear them.
    std::vector<Candidate>& items() { return heap_; }

private:
    std::size_t limit_;
    std::vector<Candidate> heap_;
};

}  // namespace

// Returns an empty string when the surname and options are usable, otherwise the first message
// met. On success it has filled `surname_`, `surnameSounds_`, `fixed_`, `fixedEntry_` and both
// avoid sets, which the later steps read.
QString Run::prepare(const QString& typedSurname, SuggestResult& result) {
    if (data_.empty()) {
        return QStringLiteral("字库中没有起名用字的标记，无法推荐名字。");
    }
    if (options_.length != 1 && options_.length != 2) {
        return QStringLiteral("名字只能是一个字或两个字。");
    }
    const SurnameLookup lookup = LookUpSurname(tables_, typedSurname, options_.length);
    if (!lookup.ok()) {
        return lookup.message;
    }
    surname_ = lookup.state;
    const QString surname = surname_.xingZi1 + surname_.xingZi2;
    result.surname = surname;
    // Each surname character: its reading as a surname, and its strokes as the analysis
    // counts them (the smallest of its rows).
    result.surnameReadings = SurnameReadings(tables_, surname);
    // The loop writes through these, so character i updates xingBh1 or xingBh2. When the table has
    // no count, the lookup's value stays.
    std::int16_t* strokes[2] = {&surname_.xingBh1, &surname_.xingBh2};
    const QStringList surnameChars = SplitCharacters(surname);
    for (qsizetype i = 0; i < surnameChars.size(); ++i) {
        const QString& zi = surnameChars[i];
        const QString& reading = result.surnameReadings[i];
        const auto s = ParseSyllable(reading);
        // An unparsable reading still pushes a default Sound, so the sounds stay aligned with the
        // surname characters.
        surnameSounds_.push_back(s ? ix_.soundOf(*s) : Sound{});
        *strokes[i] = tables_.strokes(zi, StrokeOrder::SmallestStrokes).value_or(*strokes[i]);
    }

    // The fixed generation characters.
    fixed_[0] = NormalizeTyped(options_.first);
    fixed_[1] = NormalizeTyped(options_.second);
    if (options_.length == 1 && !fixed_[1].isEmpty()) {
        return QStringLiteral("单字名只能固定第一个字。");
    }
    // With both places fixed there is nothing to search.
    if (!fixed_[0].isEmpty() && !fixed_[1].isEmpty() && options_.length == 2) {
        return QStringLiteral("两个字都固定了，请用“姓名分析”查看这个名字。");
    }
    for (int p = 0; p < 2; ++p) {
        if (fixed_[p].isEmpty()) {
            continue;
        }
        if (CharacterCount(fixed_[p]) != 1 || !IsHanText(fixed_[p])) {
            return QStringLiteral("字辈请填一个汉字。");
        }
        // A character missing from the suggestion data is built into `fixedEntry_[p]` from the
        // reference tables. This fails only if the tables lack its row or strokes.
        if (!entryFor(fixed_[p], fixedEntry_[p])) {
            return MissingCharacterMessage(fixed_[p], false);
        }
    }
    for (const QString& e : options_.elements) {
        // `contains` alone would accept an empty string or "金木". The size check keeps exactly one
        // of the five.
        if (!QStringLiteral("金木水火土").contains(e) || e.size() != 1) {
            return QStringLiteral("五行只能是金、木、水、火、土。");
        }
    }
    // What to avoid: Han characters as they are, Latin words as toneless syllables.
    static const QRegularExpression kWords(QStringLiteral("[A-Za-züÜ]+|\\S"));
    // A run of Latin letters is one word, and any other non-space character stands alone. For
    // example, "建国 jian guo" gives 建, 国, jian and guo. Text that is neither Han nor a syllable is
    // ignored.
    auto words = kWords.globalMatch(options_.avoid);
    while (words.hasNext()) {
        const QString w = words.next().captured();
        if (IsHanText(w)) {
            avoidCharacters_.insert(w);
        } else if (const auto s = ParseSyllable(w)) {
            avoidSyllables_.insert(s->plain);
        }
    }
    // An empty fixed place never matches, since the pattern yields no empty word.
    for (const QString& f : fixed_) {
        if (avoidCharacters_.contains(f)) {
            return QStringLiteral("字辈“%1”也在要避开的字里，请去掉其中一处。").arg(f);
        }
    }
    return {};
}

// Collects, for each free place, the data indexes that refusalOf accepts. A fixed place and the
// second place of a one-character name keep empty pools; collect handles them through
// positionList.
void Run::fillPools() {
    for (int p = 0; p < options_.length; ++p) {
        if (!fixed_[p].isEmpty()) {
            continue;  // a fixed character is scored apart
        }
        for (std::size_t i = 0; i < data_.characters().size(); ++i) {
            if (refusalOf(data_.characters()[i], p).isEmpty()) {
                pool_[p].push_back(static_cast<int>(i));
            }
        }
    }
}

// Needs prepare's surname strokes and sounds, so it must come after prepare.
void Run::buildScorer(bool allCounts) {
    scorer_ = std::make_unique<Scorer>(tables_, surname_, surnameSounds_, options_, allCounts);
}

// Returns the data's own entry, or `scratch` filled from the reference tables. The pointer then
// lives only as long as `scratch`. A built entry counts as 可 and takes the first character of the
// element, or a null QChar.
const NameCharacter* Run::entryFor(const QString& zi, NameCharacter& scratch) const {
    if (const NameCharacter* c = data_.character(zi)) {
        return c;
    }
    const auto row = tables_.character(zi);
    const auto strokes = tables_.strokes(zi, StrokeOrder::SmallestStrokes);
    if (!row || !strokes) {
        return nullptr;
    }
    scratch = {};
    scratch.zi = zi;
    scratch.id = 0x3FFF;  // after every row
    scratch.strokes = *strokes;
    scratch.element = row->element.isEmpty() ? QChar() : row->element.front();
    scratch.reading = row->reading;
    scratch.sound = ParseSyllable(row->reading).value_or(Syllable{});
    scratch.suit = 1;
    return &scratch;
}

// Gives the first reason met, in this fixed order, or an empty string when the character may stand
// at `position`. A fixed place accepts its fixed character alone, and skips every other check.
QString Run::refusalOf(const NameCharacter& c, int position) const {
    if (!fixed_[position].isEmpty()) {
        return c.zi == fixed_[position]
                   ? QString()
                   : QStringLiteral("第%1个字固定为“%2”").arg(position + 1).arg(fixed_[position]);
    }
    if (c.suit == 0) {
        return QStringLiteral("“%1”不宜用于名字").arg(c.zi);
    }
    if (surname_.xingZi1 == c.zi || surname_.xingZi2 == c.zi) {
        return QStringLiteral("“%1”与姓氏重字").arg(c.zi);
    }
    // 1 and 2 match NameCharacter::gender's 男 and 女. A neutral character (0), or no gender asked,
    // is never refused here.
    const int wanted = options_.gender == SuggestGender::Male     ? 1
                       : options_.gender == SuggestGender::Female ? 2
                                                                  : 0;
    if (wanted != 0 && c.gender != 0 && c.gender != wanted) {
        return QStringLiteral("“%1”多用于%2名")
            .arg(c.zi, c.gender == 1 ? QStringLiteral("男") : QStringLiteral("女"));
    }
    if (options_.style != SuggestStyle::Any && c.style == kDated) {
        return QStringLiteral("“%1”用在名字里显得旧式").arg(c.zi);
    }
    if (options_.commonOnly && c.id > kStandardLast) {
        return QStringLiteral("“%1”不是常用字").arg(c.zi);
    }
    if (!options_.elements.isEmpty() && !options_.elements.contains(QString(c.element))) {
        return QStringLiteral("“%1”五行属%2，不在所选五行之内").arg(c.zi, QString(c.element));
    }
    if (avoidCharacters_.contains(c.zi)) {
        return QStringLiteral("“%1”是要避开的字").arg(c.zi);
    }
    if (avoidSyllables_.contains(c.sound.plain)) {
        return QStringLiteral("“%1”读 %2，是要避开的读音").arg(c.zi, c.sound.plain);
    }
    return {};
}

// The index of the first blocking entry in blocksOf's order (longest run first), or -1 when the
// sound is free.
int Run::blockedBy(const Sound& a, const Sound* b) const {
    const std::vector<int> found = blocksOf(a, b, true);
    return found.empty() ? -1 : found.front();
}

// Lays out the surname syllables and then the given ones, at most four in all. `given` marks where
// the given name starts.
std::vector<int> Run::blocksOf(const Sound& a, const Sound* b, bool firstOnly) const {
    std::vector<int> out;
    Sound s[4];
    int n = 0;
    for (const Sound& x : surnameSounds_) {
        s[n++] = x;
    }
    const int given = n;
    s[n++] = a;
    if (b) {
        s[n++] = *b;
    }
    int syllables[4];
    for (int i = 0; i < n; ++i) {
        syllables[i] = s[i].syllable;
    }
    // Every run of neighbouring syllables that touches the given name, the longest first:
    // the entry that says most about the name is the one named.
    for (int len = n; len >= 1; --len) {
        // Only runs that reach index `given` are tried. Take one surname syllable and two given
        // ones (n 3, given 1): the runs are [0..2], then [0..1] and [1..2], then [1] and [2]. The
        // surname alone is never checked.
        for (int start = std::max(0, given - len + 1); start + len <= n; ++start) {
            const auto found = ix_.blocksBySound.constFind(SoundKey(syllables + start, len));
            if (found == ix_.blocksBySound.constEnd()) {
                continue;
            }
            for (const int i : *found) {
                const SuggestionData::Index::Block& block = ix_.blocks[static_cast<std::size_t>(i)];
                // A `full` entry blocks only the whole name, from the first syllable to the last.
                if (block.full && (start != 0 || len != n)) {
                    continue;
                }
                bool match = true;
                // A neutral tone in an entry (肚子 du4 zi5) matches any tone.
                for (int k = 0; k < len && match && !block.tones.empty(); ++k) {
                    const int tone = block.tones[static_cast<std::size_t>(k)];
                    match = tone == 5 || s[start + k].tone == tone;
                }
                if (match) {
                    out.push_back(block.entry);
                    if (firstOnly) {
                        return out;
                    }
                }
            }
        }
    }
    return out;
}

// Each part packs 16 bits of syllable and 3 of tone into 19 bits. Shifting the first by 20 keeps
// the parts apart. A one-character name leaves the second part 0.
quint64 Run::twinKey(const Sound& a, const Sound* b) const {
    auto part = [](const Sound& s) {
        return (quint64(quint32(s.syllable) & 0xFFFFu) << 3) | quint64(s.tone & 7);
    };
    return (part(a) << 20) | (b ? part(*b) : 0);
}

// A negative index stands for a fixed character missing from the data; its sound is then computed,
// not read from the index.
ScoredCharacter Run::scored(int position, int index) const {
    const NameCharacter& c =
        index < 0 ? fixedCharacter(position) : data_.characters()[static_cast<std::size_t>(index)];
    return scorer_->flatten(c, index,
                            index < 0 ? soundFor(c) : ix_.sounds[static_cast<std::size_t>(index)]);
}

// Packs the ranking into one key. A score clamped at 0 sits from bit 48. Summed familiarity,
// capped at 0xFFFF, takes bits 32–47. The low 32 bits hold the inverted codes, so lower codes give
// larger keys. A one-character name counts its character's familiarity twice.
quint64 Run::keyOf(int score, const ScoredCharacter& a, const ScoredCharacter* b) const {
    // Higher is better: the score, then the more familiar characters, then the lower codes.
    const quint64 familiar = static_cast<quint64>(
        std::min(a.familiarity + (b ? b->familiarity : a.familiarity), 0xFFFF));
    const quint64 codes = (quint64(a.code & 0xFFFF) << 16) | quint64(b ? b->code & 0xFFFF : 0);
    return (quint64(std::max(score, 0)) << 48) | (familiar << 32) | (0xFFFFFFFFu - codes);
}

// Scores the pair again, this time filling the per-line breakdown, and adds grids and source. A
// pair takes its classic source and reviewed gloss by PairKey. A one-character name takes its
// single source. A fixed character missing from the data (index -1) gets none.
Suggestion Run::describe(int a, int b, const NameCharacter& ca, const NameCharacter* cb) const {
    Suggestion s;
    s.given = ca.zi + (cb ? cb->zi : QString());
    const ScoredCharacter fa = scorer_->flatten(ca, a, soundFor(ca));
    const ScoredCharacter fb = cb ? scorer_->flatten(*cb, b, soundFor(*cb)) : ScoredCharacter{};
    s.score = scorer_->score(fa, cb ? &fb : nullptr, ix_.wordKind(a, b), &s.points);
    s.grids = *GridsFor(surname_.xingLen, options_.length, surname_.xingBh1, surname_.xingBh2,
                        ca.strokes, cb ? cb->strokes : std::int16_t(0));
    int source = -1;
    if (a >= 0 && b >= 0) {
        source = ix_.pairSource.value(PairKey(a, b), -1);
        s.wordGloss = ix_.wordGloss.value(PairKey(a, b));
    } else if (a >= 0 && !cb) {
        source = ix_.singleSource[static_cast<std::size_t>(a)];
    }
    if (source >= 0) {
        s.source = ix_.sources[static_cast<std::size_t>(source)];
    }
    return s;
}

std::vector<Candidate> Run::spread(const std::vector<Candidate>& sorted, std::size_t limit) const {
    QHash<int, int> uses;
    QSet<quint64> sounds;
    // The per-character cap applies only to free places, and only when `perCharacter` is positive.
    // A fixed character may appear in every name.
    const bool counted[2] = {
        options_.perCharacter > 0 && fixed_[0].isEmpty(),
        options_.perCharacter > 0 && fixed_[1].isEmpty() && options_.length == 2};
    auto soundOf = [this](int p, int i) {
        return i < 0 ? soundFor(fixedCharacter(p)) : ix_.sounds[static_cast<std::size_t>(i)];
    };
    std::vector<Candidate> out;
    for (const Candidate& c : sorted) {
        if (out.size() == limit) {
            break;
        }
        if ((counted[0] && uses.value(c.a) >= options_.perCharacter) ||
            (counted[1] && uses.value(c.b) >= options_.perCharacter)) {
            continue;
        }
        const Sound sa = soundOf(0, c.a);
        const Sound sb = options_.length == 2 ? soundOf(1, c.b) : Sound{};
        const quint64 twin = twinKey(sa, options_.length == 2 ? &sb : nullptr);
        if (sounds.contains(twin)) {
            // `sorted` runs best first, so the first name of each toned sound wins.
            continue;  // a better name sounds the same
        }
        sounds.insert(twin);
        out.push_back(c);
        if (counted[0]) {
            ++uses[c.a];
        }
        // A name such as 思思 counts its character once.
        if (counted[1] && c.b != c.a) {
            ++uses[c.b];
        }
    }
    return out;
}

// Flattens each pool once, then scans every first × second pair, keeping up to `limit` per worker
// in `found[worker]`. Each worker writes only its own slot.
void Run::scoreAllPairs(const std::vector<int>& first, const std::vector<int>& second,
                        std::vector<std::vector<Candidate>>& found, std::size_t limit,
                        std::size_t perFirst) {
    auto flatten = [this](int position, const std::vector<int>& pool) {
        std::vector<ScoredCharacter> out;
        out.reserve(pool.size());
        for (const int i : pool) {
            out.push_back(scored(position, i));
        }
        return out;
    };
    const std::vector<ScoredCharacter> firsts = flatten(0, first);
    const std::vector<ScoredCharacter> seconds = flatten(1, second);
    // The highest second-character points seen, used to bound what any pair with a given first
    // character can reach.
    int bestSecond = 0;
    for (const ScoredCharacter& b : seconds) {
        bestSecond = std::max(bestSecond, b.points());
    }
    const int minimum = options_.minimumScore;
    const std::size_t characters = data_.characters().size();

    auto work = [&](std::size_t worker, std::size_t workers) {
        TopList top(limit);
        // A free first character takes at most `perFirst` places, so that the list is not
        // one character paired with every other.
        const bool spreadFirst = options_.perCharacter > 0 && fixed_[0].isEmpty();
        TopList row(spreadFirst ? perFirst : limit);
        // A dense table by data index, set from this first character's words and reset after it.
        // Each first character thus costs only its own word count.
        std::vector<std::uint8_t> wordWith(characters, kNoWord);  // of the first character
        for (std::size_t x = worker; x < firsts.size(); x += workers) {
            const ScoredCharacter& a = firsts[x];
            // The best this first character can reach: skip it when that cannot enter.
            const int bound = scorer_->bound(a, bestSecond);
            // The key uses the bound as its score and all lower 48 bits set, the largest key any
            // pair of this first character could make. If even that cannot enter, the whole row is
            // skipped.
            if (bound < minimum || !top.wants((quint64(bound) << 48) | 0xFFFFFFFFFFFFull)) {
                continue;
            }
            const auto* words =
                a.index >= 0 ? &ix_.wordsFrom[static_cast<std::size_t>(a.index)] : nullptr;
            if (words) {
                for (const auto& [b, kind] : *words) {
                    wordWith[static_cast<std::size_t>(b)] = kind;
                }
            }
            for (const ScoredCharacter& b : seconds) {
                const int word = b.index >= 0 ? wordWith[static_cast<std::size_t>(b.index)] : 0;
                const int total = scorer_->score(a, &b, word);
                if (total < minimum) {
                    continue;
                }
                const quint64 key = keyOf(total, a, &b);
                if (top.wants(key) && row.wants(key) && blockedBy(a.sound, &b.sound) < 0) {
                    row.offer({key, a.index, b.index});
                }
            }
            if (words) {
                for (const auto& entry : *words) {
                    wordWith[static_cast<std::size_t>(entry.first)] = kNoWord;
                }
            }
            // The row's survivors join the worker's list; clearing the row readies it for the next
            // first character.
            for (const Candidate& c : row.items()) {
                top.offer(c);
            }
            row.items().clear();
        }
        found[worker] = std::move(top.items());
    };
    if (found.size() == 2) {
        // The helper takes odd first characters and this thread the even ones; both lists are
        // merged by collect.
        std::thread helper(work, 1, 2);
        work(0, 2);
        helper.join();
    } else {
        work(0, 1);
    }
}

// Gathers up to `limit` candidates, unspread, best first, and sets `scored_`. A one-character name
// uses {-1} as its second list, so its pair count is the first pool's size.
std::vector<Candidate> Run::collect(std::size_t limit, std::size_t perFirst) {
    const int minimum = options_.minimumScore;
    // Position p's candidates: the pool, or the fixed character alone (its data index, or
    // -1 when the data lacks it).
    auto positionList = [this](int p) {
        if (fixed_[p].isEmpty()) {
            return pool_[p];
        }
        const NameCharacter* c = data_.character(fixed_[p]);
        // The fixed character's data index, computed from its place in the characters vector.
        return std::vector<int>{c ? static_cast<int>(c - data_.characters().data()) : -1};
    };
    auto consider = [&](TopList& top, int i, int j) {
        const ScoredCharacter a = scored(0, i);
        const ScoredCharacter b = options_.length == 2 ? scored(1, j) : ScoredCharacter{};
        const ScoredCharacter* pb = options_.length == 2 ? &b : nullptr;
        const int total = scorer_->score(a, pb, ix_.wordKind(a.index, b.index));
        if (total < minimum) {
            return;
        }
        const quint64 key = keyOf(total, a, pb);
        if (top.wants(key) && blockedBy(a.sound, pb ? &b.sound : nullptr) < 0) {
            top.offer({key, i, j});
        }
    };
    const std::vector<int> first = positionList(0);
    const std::vector<int> second = options_.length == 2 ? positionList(1) : std::vector<int>{-1};
    std::vector<Candidate> found;
    // Classic mode scores only names with a classic source. For one character, those with a single
    // source. For two, the classic pairs whose characters both lie in the place lists. `scored_`
    // counts just those.
    if (options_.classicsOnly) {
        const QSet<int> firstSet(first.begin(), first.end());
        const QSet<int> secondSet(second.begin(), second.end());
        TopList top(limit);
        scored_ = 0;
        if (options_.length == 1) {
            for (const int i : first) {
                if (i >= 0 && ix_.singleSource[static_cast<std::size_t>(i)] >= 0) {
                    ++scored_;
                    consider(top, i, -1);
                }
            }
        } else {
            for (const auto& [a, b] : ix_.classicPairs) {
                if (firstSet.contains(a) && secondSet.contains(b)) {
                    ++scored_;
                    consider(top, a, b);
                }
            }
        }
        found = std::move(top.items());
    } else {
        // Every pair counts as scored: a first character whose best reachable score cannot
        // enter the list is skipped whole, which leaves the list as it would be.
        scored_ = static_cast<std::int64_t>(first.size() * second.size());
        if (options_.length == 2) {
            // Two workers take alternate first characters when there is enough to share.
            std::vector<std::vector<Candidate>> parts(scored_ > 100000 ? 2 : 1);
            scoreAllPairs(first, second, parts, limit, perFirst);
            for (const auto& part : parts) {
                found.insert(found.end(), part.begin(), part.end());
            }
        } else {
            TopList top(limit);
            for (const int i : first) {
                consider(top, i, -1);
            }
            found = std::move(top.items());
        }
    }
    std::sort(found.begin(), found.end(), std::greater<>());
    return found;
}

// Starts at eight times `top` candidates and `perCharacter` per first character. While spreading
// leaves the list short, it gathers four times more of both. It stops once the list is full or a
// pass finds no more than the one before. With top 100: 800 gathered; if 60 survive, then 3200
// with four times the per-first limit.
std::vector<Suggestion> Run::best() {
    const auto& chars = data_.characters();
    const std::size_t limit = static_cast<std::size_t>(std::max(options_.top, 1));
    // More candidates are gathered than are shown, for the spread and the twins drop some;
    // when too many were dropped, gather more, and more of each first character.
    std::size_t gathered = limit * 8;
    std::size_t perFirst = static_cast<std::size_t>(std::max(options_.perCharacter, 1));
    std::vector<Candidate> kept;
    std::size_t before = 0;
    for (;;) {
        const std::vector<Candidate> found = collect(gathered, perFirst);
        kept = spread(found, limit);
        if (kept.size() >= limit || found.size() <= before) {
            break;  // full, or nothing more to be found
        }
        before = found.size();
        gathered *= 4;
        perFirst *= 4;
    }
    auto entry = [&](int p, int i) -> const NameCharacter& {
        return i < 0 ? fixedCharacter(p) : chars[static_cast<std::size_t>(i)];
    };
    std::vector<Suggestion> out;
    out.reserve(kept.size());
    for (const Candidate& c : kept) {
        // A one-character name passes -1 and null for the second character.
        const NameCharacter* cb = options_.length == 2 ? &entry(1, c.b) : nullptr;
        out.push_back(describe(c.a, cb ? c.b : -1, entry(0, c.a), cb));
    }
    return out;
}

// `options` is declared before `run`, so the member is built before it is handed to the Run.
struct SuggestionRun::State {
    State(const SuggestionData& data, const ReferenceTables& tables, SuggestOptions o)
        : options(std::move(o)), run(data, tables, options) {}
    SuggestOptions options;
    Run run;
    SuggestResult prepared;
};

SuggestionRun::SuggestionRun(const SuggestionData& data, const ReferenceTables& tables,
                             const QString& surname, SuggestOptions options)
    : state_(std::make_unique<State>(data, tables, std::move(options))) {
    // Prepare runs here, on the thread that owns the tables. An empty message means the run may
    // proceed.
    state_->prepared.message = state_->run.prepare(surname, state_->prepared);
    // The scan reads the interpretation tables from memory, on a worker.
    tables.readSmallTables();
}

SuggestionRun::~SuggestionRun() = default;

const SuggestResult& SuggestionRun::prepared() const {
    return state_->prepared;
}

// Each call starts from the prepared result. Only a usable preparation is scanned: pools, scorer,
// then the best names and the pair count.
SuggestResult SuggestionRun::run() {
    SuggestResult result = state_->prepared;
    if (result.ok()) {
        state_->run.fillPools();
        state_->run.buildScorer(true);
        result.names = state_->run.best();
        result.scored = state_->run.scored();
    }
    return result;
}

SuggestResult SuggestNames(const SuggestionData& data, const ReferenceTables& tables,
                           const QString& surname, const SuggestOptions& options) {
    // Both steps run on the calling thread.
    return SuggestionRun(data, tables, surname, options).run();
}

}  // namespace veyra
