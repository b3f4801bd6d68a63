#include "core/naming/suggest.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <memory>
#include <thread>

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/naming/surnames.h"
#include "core/numerology/report.h"

namespace veyra {

namespace {

constexpr int kFirstLevelLast = 3500;  // the last row of the standard list's first level
constexpr int kMaxStrokes = 64;

int Weight(int line) {
    return kScoreWeights[static_cast<std::size_t>(line)].max;
}

// The points a verdict earns of a weight.
int VerdictPoints(const QString& verdict, int weight) {
    if (verdict == u"吉") {
        return weight;
    }
    if (verdict == u"半吉") {
        return weight / 2;
    }
    return 0;
}

// The code of a mark as NameCharacter keeps it: 1 for `one`, 2 for `two`, 0 for any other.
int MarkCode(const QString& mark, QStringView one, QStringView two) {
    return mark == one ? 1 : mark == two ? 2 : 0;
}

// A syllable as small numbers, for comparing neighbours quickly.
struct Sound {
    int syllable = -1;  // interned plain syllable; -1 when unknown to the tables
    int initial = -1;   // interned initial; -1 for none
    int final = -1;
    int tone = 5;
};

quint64 PairKey(int a, int b) {
    return (quint64(quint32(a)) << 32) | quint32(b);
}

}  // namespace

// ---- the lookup structures ---------------------------------------------------------------

struct SuggestionData::Index {
    QHash<QString, int> characterAt;  // zi → index into characters
    QHash<QString, int> syllables;    // plain syllable → id
    QHash<QString, int> parts;        // initials and finals → id
    std::vector<Sound> sounds;        // per character
    // The blocklist as syllable ids, with tones (or none), per entry.
    struct Block {
        std::vector<int> syllables;
        std::vector<int> tones;  // empty: any tone
        bool full = false;
        int entry = 0;
    };
    std::vector<Block> blocks;
    // Two characters of one line, in order → the first such line; and one character → its
    // first line.
    QHash<quint64, int> pairLine;
    std::vector<int> firstLine;              // per character, -1 when in no line
    std::vector<std::pair<int, int>> pairs;  // every key of pairLine, in line order

    int intern(QHash<QString, int>& table, const QString& text) {
        const auto it = table.constFind(text);
        if (it != table.constEnd()) {
            return *it;
        }
        const int id = static_cast<int>(table.size());
        table.insert(text, id);
        return id;
    }
    Sound soundOf(const Syllable& s) const {
        Sound out;
        out.syllable = syllables.value(s.plain, -1);
        out.initial = s.initial.isEmpty() ? -1 : parts.value(s.initial, -1);
        out.final = parts.value(QLatin1Char('-') + s.final, -1);
        out.tone = s.tone;
        return out;
    }
};

SuggestionData::SuggestionData() : index_(std::make_unique<Index>()) {}

SuggestionData::SuggestionData(std::vector<NameCharacter> characters,
                               std::vector<SoundBlock> blocks, std::vector<ClassicSource> lines)
    : characters_(std::move(characters)),
      blocks_(std::move(blocks)),
      lines_(std::move(lines)),
      index_(std::make_unique<Index>()) {
    buildIndex();
}

SuggestionData::SuggestionData(SuggestionData&&) noexcept = default;
SuggestionData& SuggestionData::operator=(SuggestionData&&) noexcept = default;
SuggestionData::~SuggestionData() = default;

bool SuggestionData::empty() const {
    return characters_.empty();
}
const std::vector<NameCharacter>& SuggestionData::characters() const {
    return characters_;
}
const std::vector<SoundBlock>& SuggestionData::blocks() const {
    return blocks_;
}
const std::vector<ClassicSource>& SuggestionData::lines() const {
    return lines_;
}

const NameCharacter* SuggestionData::character(const QString& zi) const {
    const int at = index_->characterAt.value(zi, -1);
    return at < 0 ? nullptr : &characters_[static_cast<std::size_t>(at)];
}

void SuggestionData::buildIndex() {
    Index& ix = *index_;
    auto internSyllable = [&ix](const Syllable& s) {
        ix.intern(ix.syllables, s.plain);
        if (!s.initial.isEmpty()) {
            ix.intern(ix.parts, s.initial);
        }
        ix.intern(ix.parts, QLatin1Char('-') + s.final);
    };
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        ix.characterAt.insert(characters_[i].zi, static_cast<int>(i));
        internSyllable(characters_[i].sound);
    }
    for (std::size_t e = 0; e < blocks_.size(); ++e) {
        Index::Block block;
        block.full = blocks_[e].full;
        block.entry = static_cast<int>(e);
        bool toned = false;
        for (const QString& word : blocks_[e].pinyin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const auto s = ParseSyllable(word);
            if (!s) {
                continue;
            }
            toned = toned || word.back().isDigit();
            internSyllable(*s);
            block.syllables.push_back(ix.syllables.value(s->plain));
            block.tones.push_back(s->tone);
        }
        if (!toned) {
            block.tones.clear();
        }
        if (!block.syllables.empty()) {
            ix.blocks.push_back(std::move(block));
        }
    }
    ix.sounds.reserve(characters_.size());
    for (const NameCharacter& c : characters_) {
        ix.sounds.push_back(ix.soundOf(c.sound));
    }
    ix.firstLine.assign(characters_.size(), -1);
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        std::vector<int> at;
        for (const QString& c : SplitCharacters(lines_[l].line)) {
            const int i = ix.characterAt.value(c, -1);
            if (i >= 0) {
                at.push_back(i);
                if (ix.firstLine[static_cast<std::size_t>(i)] < 0) {
                    ix.firstLine[static_cast<std::size_t>(i)] = static_cast<int>(l);
                }
            }
        }
        for (std::size_t i = 0; i < at.size(); ++i) {
            for (std::size_t j = i + 1; j < at.size(); ++j) {
                const quint64 key = PairKey(at[i], at[j]);
                if (!ix.pairLine.contains(key)) {
                    ix.pairLine.insert(key, static_cast<int>(l));
                    ix.pairs.emplace_back(at[i], at[j]);
                }
            }
        }
    }
}

SuggestionData SuggestionData::Load(const ReferenceTables& tables) {
    SuggestionData data;
    Database& db = tables.database();
    if (!db.tableExists(QStringLiteral("namemark"))) {
        return data;
    }
    // The first row of each marked character; its strokes as the analysis counts them (the
    // smallest of its rows).
    Statement chars = db.prepare(
        "SELECT w.id AS id, w.Zi AS zi, w.zhenpinyin AS reading, w.YongTu AS element, "
        "(SELECT MIN(bh) FROM word x WHERE x.Zi = w.Zi) AS strokes, m.suit AS suit, "
        "m.gender AS gender, m.radical AS radical, m.reading AS nameReading FROM namemark m JOIN "
        "word w ON w.Zi = m.zi "
        "WHERE w.id = (SELECT MIN(id) FROM word y WHERE y.Zi = m.zi) ORDER BY w.id");
    while (chars.next()) {
        NameCharacter c;
        c.zi = chars.text("zi");
        c.id = static_cast<int>(chars.integer("id"));
        c.strokes = static_cast<std::int16_t>(chars.integer("strokes"));
        c.element = chars.text("element").front();
        c.reading = chars.isNull("nameReading") ? chars.text("reading") : chars.text("nameReading");
        const auto sound = ParseSyllable(c.reading);
        if (!sound || c.strokes < 1 || c.strokes > kMaxStrokes) {
            continue;
        }
        c.sound = *sound;
        c.suit = MarkCode(chars.text("suit"), u"可", u"宜");
        c.gender = MarkCode(chars.text("gender"), u"男", u"女");
        c.radical = chars.isNull("radical") ? 0 : static_cast<int>(chars.integer("radical"));
        data.characters_.push_back(std::move(c));
    }
    Statement blocks = db.prepare("SELECT pinyin, scope, why FROM soundblock ORDER BY id");
    while (blocks.next()) {
        data.blocks_.push_back({blocks.text("pinyin"),
                                blocks.text("scope") == QLatin1String("full"), blocks.text("why")});
    }
    Statement lines = db.prepare("SELECT book, title, line FROM classics ORDER BY id");
    while (lines.next()) {
        data.lines_.push_back({lines.text("book"), lines.text("title"), lines.text("line")});
    }
    data.buildIndex();
    return data;
}

// ---- scoring -----------------------------------------------------------------------------

int Suggestion::part(int index) const {
    const ScorePartRange& r = kScoreParts[static_cast<std::size_t>(index)];
    int sum = 0;
    for (int i = r.first; i < r.last; ++i) {
        sum += points[static_cast<std::size_t>(i)];
    }
    return sum;
}

QStringList ScoreBreakdown(const Suggestion& s) {
    QStringList out;
    for (std::size_t p = 0; p < kScoreParts.size(); ++p) {
        const ScorePartRange& r = kScoreParts[p];
        QStringList lines;
        for (int i = r.first; i < r.last; ++i) {
            lines.append(
                QStringLiteral("%1 %2/%3")
                    .arg(QString::fromUtf8(kScoreWeights[static_cast<std::size_t>(i)].label))
                    .arg(s.points[static_cast<std::size_t>(i)])
                    .arg(Weight(i)));
        }
        out.append(QStringLiteral("%1 %2/%3：%4")
                       .arg(QString::fromUtf8(r.label))
                       .arg(s.part(static_cast<int>(p)))
                       .arg(r.max())
                       .arg(lines.join(QStringLiteral("，"))));
    }
    return out;
}

namespace {

// One candidate in the running top list: a sortable key and the two character indexes.
struct Candidate {
    quint64 key;
    int a;
    int b;
    bool operator>(const Candidate& o) const { return key > o.key; }
};

// Higher is better: the score, then the earlier character rows.
quint64 CandidateKey(int score, int idA, int idB) {
    return (quint64(score) << 32) | (0xFFFFFFFFu - ((quint32(idA) << 14) | quint32(idB)));
}

// Keeps the `limit` best candidates offered to it.
class TopList {
public:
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
    std::vector<Candidate>& items() { return heap_; }
    std::size_t limit() const { return limit_; }

private:
    std::size_t limit_;
    std::vector<Candidate> heap_;
};

// Everything fixed for one run: the surname, the options, the number verdicts per pair of
// stroke counts, and the characters each position may take.
class Run {
public:
    Run(const SuggestionData& data, const ReferenceTables& tables, const SuggestOptions& options)
        : data_(data), ix_(data.index()), tables_(tables), options_(options) {}

    // Checks the surname and the options and prepares the run; the message when unusable.
    QString prepare(const QString& typedSurname, SuggestResult& result);

    // The score of a name of characters a and b (b null for a one-character name), line by
    // line into `points`; returns the total. The one routine of the rules: scoreAllPairs
    // composes the same rules from tables made with their parts.
    int score(const NameCharacter& a, const Sound& sa, const NameCharacter* b, const Sound* sb,
              std::array<int, kScoreLines>& points) const;
    // The blocklist entry the full name matches, or -1.
    int blockedBy(const Sound& a, const Sound* b) const;

    std::vector<Suggestion> best();
    // The best `limit` of candidates sorted best first, each free character in at most
    // perCharacter of them (fewer than `limit` when the candidates run out).
    std::vector<Candidate> spread(const std::vector<Candidate>& sorted, std::size_t limit) const;
    std::int64_t scored() const { return scored_; }

    // Why a character would not be proposed at `position` (0 or 1); empty when it would.
    QString refusalOf(const NameCharacter& c, int position) const;
    const NameCharacter* entryFor(const QString& zi, NameCharacter& scratch) const;
    // The fixed character of a position.
    const NameCharacter& fixedCharacter(int position) const {
        const NameCharacter* c = data_.character(fixed_[position]);
        return c ? *c : fixedEntry_[position];
    }
    Sound soundFor(const NameCharacter& c) const { return ix_.soundOf(c.sound); }
    Suggestion describe(int a, int b, const NameCharacter& ca, const NameCharacter* cb) const;

    // The points of one character, counted once.
    struct CharacterPoints {
        int common = 0;
        int suitable = 0;
        int gender = 0;
        int sum() const { return common + suitable + gender; }
    };
    CharacterPoints characterPoints(const NameCharacter& c) const;
    // The number points of the given name's stroke counts (s2 = 0 for one character).
    std::array<std::uint8_t, 6> numberPoints(int s1, int s2) const;
    // The number points of every pair of stroke counts, for scoring them all.
    void buildNumbers();
    // Every pair of two pools, scored from tables made once per run.
    void scoreAllPairs(const std::vector<int>& first, const std::vector<int>& second,
                       std::vector<TopList>& tops);

private:
    bool allowed(const NameCharacter& c, int position) const {
        return refusalOf(c, position).isEmpty();
    }

    const SuggestionData& data_;
    const SuggestionData::Index& ix_;
    const ReferenceTables& tables_;
    const SuggestOptions& options_;
    GridState surname_;
    std::vector<Sound> surnameSounds_;
    QSet<QString> avoidCharacters_;
    QSet<QString> avoidSyllables_;
    QString fixed_[2];
    // Number points per stroke pair: [s1][s2] (s2 = 0 for a one-character name).
    std::vector<std::array<std::uint8_t, 6>> numbers_;
    std::vector<std::uint8_t> numberTotal_;
    std::vector<int> pool_[2];     // character indexes allowed at each position
    NameCharacter fixedEntry_[2];  // a fixed character that the data lacks
    std::int64_t scored_ = 0;
};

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
    std::int16_t* strokes[2] = {&surname_.xingBh1, &surname_.xingBh2};
    const QStringList surnameChars = SplitCharacters(surname);
    for (qsizetype i = 0; i < surnameChars.size(); ++i) {
        const QString& zi = surnameChars[i];
        QString reading = SurnameReading(zi, surname_.xingLen == 2 ? surname : QString());
        if (reading.isEmpty()) {
            const auto row = tables_.character(zi);
            reading = row ? row->reading : QString();
        }
        result.surnameReadings.append(reading);
        const auto s = ParseSyllable(reading);
        surnameSounds_.push_back(s ? ix_.soundOf(*s) : Sound{});
        *strokes[i] = tables_.strokes(zi, StrokeOrder::SmallestStrokes).value_or(*strokes[i]);
    }

    // The fixed generation characters.
    fixed_[0] = TrimBlanks(options_.first);
    fixed_[1] = TrimBlanks(options_.second);
    if (options_.length == 1 && !fixed_[1].isEmpty()) {
        return QStringLiteral("单字名只能固定第一个字。");
    }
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
        if (!entryFor(fixed_[p], fixedEntry_[p])) {
            return MissingCharacterMessage(fixed_[p], false);
        }
    }
    for (const QString& e : options_.elements) {
        if (!QStringLiteral("金木水火土").contains(e) || e.size() != 1) {
            return QStringLiteral("五行只能是金、木、水、火、土。");
        }
    }
    // What to avoid: Han characters as they are, Latin words as toneless syllables.
    static const QRegularExpression kWords(QStringLiteral("[A-Za-züÜ]+|\\S"));
    auto words = kWords.globalMatch(options_.avoid);
    while (words.hasNext()) {
        const QString w = words.next().captured();
        if (IsHanText(w)) {
            avoidCharacters_.insert(w);
        } else if (const auto s = ParseSyllable(w)) {
            avoidSyllables_.insert(s->plain);
        }
    }

    // The characters of each position.
    for (int p = 0; p < options_.length; ++p) {
        if (!fixed_[p].isEmpty()) {
            continue;  // a fixed character is scored apart
        }
        for (std::size_t i = 0; i < data_.characters().size(); ++i) {
            if (allowed(data_.characters()[i], p)) {
                pool_[p].push_back(static_cast<int>(i));
            }
        }
    }
    return {};
}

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

QString Run::refusalOf(const NameCharacter& c, int position) const {
    if (!fixed_[position].isEmpty()) {
        return c.zi == fixed_[position]
                   ? QString()
                   : QStringLiteral("第%1个字固定为“%2”").arg(position + 1).arg(fixed_[position]);
    }
    if (c.suit == 0) {
        return QStringLiteral("“%1”不宜用于名字").arg(c.zi);
    }
    const int wanted = options_.gender == SuggestGender::Male     ? 1
                       : options_.gender == SuggestGender::Female ? 2
                                                                  : 0;
    if (wanted != 0 && c.gender != 0 && c.gender != wanted) {
        return QStringLiteral("“%1”多用于%2名")
            .arg(c.zi, c.gender == 1 ? QStringLiteral("男") : QStringLiteral("女"));
    }
    if (options_.commonOnly && c.id > kFirstLevelLast) {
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

// The tone points of a full name's tones (1-5), `lastOpen` when its last syllable starts with
// a, o or e.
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
        for (int i = 0; i + 1 < n; ++i) {
            points -= tones[i] == tones[i + 1] ? 1 : 0;  // two neighbours of one tone
        }
    }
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

// What two neighbouring syllables cost of the initials-and-finals points.
int NeighbourPenalty(const Sound& x, const Sound& y) {
    if (x.syllable >= 0 && x.syllable == y.syllable) {
        return 6;
    }
    return (x.initial >= 0 && x.initial == y.initial ? 3 : 0) +
           (x.final >= 0 && x.final == y.final ? 3 : 0);
}

int StrokeBalancePoints(int gap) {
    return gap <= 6 ? 2 : gap <= 12 ? 1 : 0;
}

std::array<std::uint8_t, 6> Run::numberPoints(int s1, int s2) const {
    std::array<std::uint8_t, 6> p{};
    const auto g = GridsFor(surname_.xingLen, options_.length, surname_.xingBh1, surname_.xingBh2,
                            static_cast<std::int16_t>(s1), static_cast<std::int16_t>(s2));
    if (!g) {
        return p;
    }
    const Interpretation in = Interpret(tables_, *g, options_.length);
    auto points = [](const QString& verdict, int line) {
        return static_cast<std::uint8_t>(VerdictPoints(verdict, Weight(line)));
    };
    // Interpret keeps 天格, 人格, 地格, 总格, 外格.
    p[kRenge] = points(in.gridMeanings[1].verdict, kRenge);
    p[kDige] = points(in.gridMeanings[2].verdict, kDige);
    p[kZongge] = points(in.gridMeanings[3].verdict, kZongge);
    p[kWaige] = points(in.gridMeanings[4].verdict, kWaige);
    p[kTalents] = points(in.threeTalent.verdict, kTalents);
    p[kPairing] = points(in.pairing.verdict, kPairing);
    return p;
}

void Run::buildNumbers() {
    const int second = options_.length == 2 ? kMaxStrokes + 1 : 1;
    numbers_.assign(static_cast<std::size_t>((kMaxStrokes + 1) * second), {});
    numberTotal_.assign(numbers_.size(), 0);
    for (int s1 = 1; s1 <= kMaxStrokes; ++s1) {
        for (int s2 = options_.length == 2 ? 1 : 0; s2 < second; ++s2) {
            const std::size_t at = static_cast<std::size_t>(s1 * second + s2);
            numbers_[at] = numberPoints(s1, s2);
            int total = 0;
            for (const auto v : numbers_[at]) {
                total += v;
            }
            numberTotal_[at] = static_cast<std::uint8_t>(total);
        }
    }
}

int Run::score(const NameCharacter& a, const Sound& sa, const NameCharacter* b, const Sound* sb,
               std::array<int, kScoreLines>& points) const {
    const int second = options_.length == 2 ? kMaxStrokes + 1 : 1;
    const std::size_t at = static_cast<std::size_t>(a.strokes * second + (b ? b->strokes : 0));
    const std::array<std::uint8_t, 6> numbers =
        numbers_.empty() ? numberPoints(a.strokes, b ? b->strokes : 0) : numbers_[at];
    for (int i = 0; i < 6; ++i) {
        points[static_cast<std::size_t>(i)] = numbers[static_cast<std::size_t>(i)];
    }

    // Sound: the syllables of the full name.
    Sound s[4];
    int n = 0;
    for (const Sound& x : surnameSounds_) {
        s[n++] = x;
    }
    s[n++] = sa;
    if (sb) {
        s[n++] = *sb;
    }
    int tones[4];
    for (int i = 0; i < n; ++i) {
        tones[i] = s[i].tone;
    }
    const NameCharacter& last = b ? *b : a;
    points[kTones] = TonePoints(tones, n, last.sound.initial.isEmpty());
    int penalty = 0;
    for (int i = 0; i + 1 < n; ++i) {
        penalty += NeighbourPenalty(s[i], s[i + 1]);
    }
    points[kSounds] = std::max(Weight(kSounds) - penalty, 0);

    // Characters: a one-character name counts its character twice.
    const int twice = b ? 1 : 2;
    const CharacterPoints pa = characterPoints(a);
    const CharacterPoints pb = b ? characterPoints(*b) : CharacterPoints{};
    points[kCommon] = pa.common * twice + pb.common;
    points[kSuitable] = pa.suitable * twice + pb.suitable;
    points[kGender] = pa.gender * twice + pb.gender;
    points[kStrokes] = StrokeBalancePoints(b ? std::abs(a.strokes - b->strokes) : 0);
    points[kRadicals] = b && a.radical != 0 && a.radical == b->radical ? 0 : Weight(kRadicals);

    int total = 0;
    for (const int p : points) {
        total += p;
    }
    return total;
}

Run::CharacterPoints Run::characterPoints(const NameCharacter& c) const {
    CharacterPoints p;
    p.common = c.id <= kFirstLevelLast ? 1 : 0;
    p.suitable = c.suit == 2 ? 4 : c.suit == 1 ? 1 : 0;
    if (options_.gender == SuggestGender::Any) {
        p.gender = Weight(kGender) / 2;
    } else {
        const int wanted = options_.gender == SuggestGender::Male ? 1 : 2;
        p.gender = c.gender == wanted ? 3 : 1;
    }
    return p;
}

int Run::blockedBy(const Sound& a, const Sound* b) const {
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
    for (const SuggestionData::Index::Block& block : ix_.blocks) {
        const int len = static_cast<int>(block.syllables.size());
        for (int start = 0; start + len <= n; ++start) {
            if (block.full && (start != 0 || len != n)) {
                continue;
            }
            if (start + len <= given) {
                continue;  // wholly inside the surname
            }
            bool match = true;
            for (int k = 0; k < len && match; ++k) {
                const Sound& x = s[start + k];
                match = x.syllable == block.syllables[static_cast<std::size_t>(k)] &&
                        (block.tones.empty() || x.tone == block.tones[static_cast<std::size_t>(k)]);
            }
            if (match) {
                return block.entry;
            }
        }
    }
    return -1;
}

Suggestion Run::describe(int a, int b, const NameCharacter& ca, const NameCharacter* cb) const {
    Suggestion s;
    s.given = ca.zi + (cb ? cb->zi : QString());
    const Sound sa = soundFor(ca);
    const Sound sb = cb ? soundFor(*cb) : Sound{};
    s.score = score(ca, sa, cb, cb ? &sb : nullptr, s.points);
    s.grids = *GridsFor(surname_.xingLen, options_.length, surname_.xingBh1, surname_.xingBh2,
                        ca.strokes, cb ? cb->strokes : std::int16_t(0));
    int line = -1;
    if (a >= 0 && b >= 0) {
        line = ix_.pairLine.value(PairKey(a, b), -1);
    } else if (a >= 0 && !cb) {
        line = ix_.firstLine[static_cast<std::size_t>(a)];
    }
    if (line >= 0) {
        s.source = data_.lines()[static_cast<std::size_t>(line)];
    }
    return s;
}

std::vector<Candidate> Run::spread(const std::vector<Candidate>& sorted, std::size_t limit) const {
    if (options_.perCharacter <= 0) {
        return {sorted.begin(),
                sorted.begin() + static_cast<std::ptrdiff_t>(std::min(limit, sorted.size()))};
    }
    QHash<int, int> uses;
    std::vector<Candidate> out;
    for (const Candidate& c : sorted) {
        if (out.size() == limit) {
            break;
        }
        const bool full =
            (c.a >= 0 && uses.value(c.a) >= options_.perCharacter) ||
            (options_.length == 2 && c.b >= 0 && uses.value(c.b) >= options_.perCharacter);
        if (full) {
            continue;
        }
        out.push_back(c);
        if (c.a >= 0) {
            ++uses[c.a];
        }
        if (options_.length == 2 && c.b >= 0 && c.b != c.a) {
            ++uses[c.b];
        }
    }
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}

void Run::scoreAllPairs(const std::vector<int>& first, const std::vector<int>& second,
                        std::vector<TopList>& tops) {
    // What each character brings, flat, and the tone points of every pair of tones.
    struct Flat {
        int index;  // into the data, or -1 for a fixed character
        int id;
        int strokes;
        int tone;
        bool open;  // starts with a, o or e
        Sound sound;
        int radical;
        int points;  // commonness, suitability and gender, counted once
    };
    auto flatten = [this](int position, const std::vector<int>& pool) {
        std::vector<Flat> out;
        out.reserve(pool.size());
        for (const int i : pool) {
            const NameCharacter& c =
                i < 0 ? fixedCharacter(position) : data_.characters()[static_cast<std::size_t>(i)];
            out.push_back({i, c.id, c.strokes, c.sound.tone, c.sound.initial.isEmpty(),
                           i < 0 ? soundFor(c) : ix_.sounds[static_cast<std::size_t>(i)], c.radical,
                           characterPoints(c).sum()});
        }
        return out;
    };
    const std::vector<Flat> firsts = flatten(0, first);
    const std::vector<Flat> seconds = flatten(1, second);
    const int surnameCount = static_cast<int>(surnameSounds_.size());
    int toneTable[6][6][2] = {};
    for (int ta = 1; ta <= 5; ++ta) {
        for (int tb = 1; tb <= 5; ++tb) {
            for (int open = 0; open < 2; ++open) {
                int tones[4];
                int n = 0;
                for (const Sound& x : surnameSounds_) {
                    tones[n++] = x.tone;
                }
                tones[n++] = ta;
                tones[n++] = tb;
                toneTable[ta][tb][open] = TonePoints(tones, n, open != 0);
            }
        }
    }
    int rowBest[kMaxStrokes + 1] = {};
    for (int sa = 1; sa <= kMaxStrokes; ++sa) {
        for (int sb = 1; sb <= kMaxStrokes; ++sb) {
            rowBest[sa] = std::max<int>(
                rowBest[sa], numberTotal_[static_cast<std::size_t>(sa * (kMaxStrokes + 1) + sb)]);
        }
    }
    int bestSecond = 0;
    for (const Flat& b : seconds) {
        bestSecond = std::max(bestSecond, b.points);
    }
    const Sound& surnameLast = surnameSounds_[static_cast<std::size_t>(surnameCount - 1)];
    const int minimum = options_.minimumScore;
    const int soundWeight = Weight(kSounds);
    const int radicalWeight = Weight(kRadicals);

    auto work = [&](std::size_t worker, std::size_t workers) {
        TopList& top = tops[worker];
        // A free first character takes at most perCharacter places, so that the list is not
        // one character paired with every other.
        const bool spread = options_.perCharacter > 0 && fixed_[0].isEmpty();
        TopList row(spread ? static_cast<std::size_t>(options_.perCharacter) : top.limit());
        for (std::size_t x = worker; x < firsts.size(); x += workers) {
            const Flat& a = firsts[x];
            const int base = a.points;
            // The best this first character can reach: skip it when that cannot enter.
            const int bound = rowBest[a.strokes] + Weight(kTones) + soundWeight + base +
                              bestSecond + 2 + radicalWeight;
            if (bound < minimum || !top.wants(CandidateKey(bound, 0, 0))) {
                continue;
            }
            const int headPenalty = NeighbourPenalty(surnameLast, a.sound);
            const std::uint8_t* numbers =
                &numberTotal_[static_cast<std::size_t>(a.strokes * (kMaxStrokes + 1))];
            for (const Flat& b : seconds) {
                const int penalty = headPenalty + NeighbourPenalty(a.sound, b.sound);
                const int total = numbers[b.strokes] + toneTable[a.tone][b.tone][b.open ? 1 : 0] +
                                  std::max(soundWeight - penalty, 0) + base + b.points +
                                  StrokeBalancePoints(std::abs(a.strokes - b.strokes)) +
                                  (a.radical != 0 && a.radical == b.radical ? 0 : radicalWeight);
                if (total < minimum) {
                    continue;
                }
                const quint64 key = CandidateKey(total, a.id, b.id);
                if (top.wants(key) && row.wants(key) && blockedBy(a.sound, &b.sound) < 0) {
                    row.offer({key, a.index, b.index});
                }
            }
            for (const Candidate& c : row.items()) {
                top.offer(c);
            }
            row.items().clear();
        }
    };
    if (tops.size() == 2) {
        std::thread helper(work, 1, 2);
        work(0, 2);
        helper.join();
    } else {
        work(0, 1);
    }
}

std::vector<Suggestion> Run::best() {
    const auto& chars = data_.characters();
    const std::size_t limit = static_cast<std::size_t>(std::max(options_.top, 1));
    // With a limit per character, more candidates are gathered than will be shown.
    const std::size_t gathered = options_.perCharacter > 0 ? limit * 16 : limit;
    const int minimum = options_.minimumScore;
    // Position p's candidates: the pool, or the fixed character alone (index -1).
    auto positionList = [this](int p) {
        return fixed_[p].isEmpty() ? pool_[p] : std::vector<int>{-1};
    };
    auto entry = [&](int p, int i) -> const NameCharacter& {
        return i < 0 ? fixedCharacter(p) : chars[static_cast<std::size_t>(i)];
    };
    auto indexOf = [&](int p, int i) {
        if (i >= 0) {
            return i;
        }
        const NameCharacter* c = data_.character(fixed_[p]);
        return c ? static_cast<int>(c - chars.data()) : -1;
    };
    auto consider = [&](TopList& top, int i, int j) {
        const NameCharacter& ca = entry(0, i);
        const NameCharacter* cb = options_.length == 2 ? &entry(1, j) : nullptr;
        const Sound sa = i < 0 ? soundFor(ca) : ix_.sounds[static_cast<std::size_t>(i)];
        const Sound sb = !cb     ? Sound{}
                         : j < 0 ? soundFor(*cb)
                                 : ix_.sounds[static_cast<std::size_t>(j)];
        std::array<int, kScoreLines> p{};
        const int total = score(ca, sa, cb, cb ? &sb : nullptr, p);
        if (total < minimum) {
            return;
        }
        const quint64 key = CandidateKey(total, ca.id, cb ? cb->id : 0);
        if (top.wants(key) && blockedBy(sa, cb ? &sb : nullptr) < 0) {
            top.offer({key, i, j});
        }
    };

    std::vector<Candidate> found;
    if (options_.classicsOnly) {
        std::vector<char> allowedAt[2];
        for (int p = 0; p < 2; ++p) {
            allowedAt[p].assign(chars.size(), 0);
            for (const int i : pool_[p]) {
                allowedAt[p][static_cast<std::size_t>(i)] = 1;
            }
        }
        TopList top(gathered);
        if (options_.length == 1) {
            for (std::size_t i = 0; i < chars.size(); ++i) {
                if (ix_.firstLine[i] >= 0 &&
                    (fixed_[0].isEmpty() ? allowedAt[0][i] != 0
                                         : indexOf(0, -1) == static_cast<int>(i))) {
                    ++scored_;
                    consider(top, fixed_[0].isEmpty() ? static_cast<int>(i) : -1, 0);
                }
            }
        } else {
            const int fixedA = fixed_[0].isEmpty() ? -2 : indexOf(0, -1);
            const int fixedB = fixed_[1].isEmpty() ? -2 : indexOf(1, -1);
            for (const auto& [a, b] : ix_.pairs) {
                const bool okA =
                    fixedA == -2 ? allowedAt[0][static_cast<std::size_t>(a)] != 0 : a == fixedA;
                const bool okB =
                    fixedB == -2 ? allowedAt[1][static_cast<std::size_t>(b)] != 0 : b == fixedB;
                if (okA && okB) {
                    ++scored_;
                    consider(top, fixedA == -2 ? a : -1, fixedB == -2 ? b : -1);
                }
            }
        }
        found = std::move(top.items());
    } else {
        const std::vector<int> first = positionList(0);
        const std::vector<int> second =
            options_.length == 2 ? positionList(1) : std::vector<int>{0};
        // Every pair counts as scored: a first character whose best reachable score cannot
        // enter the list is skipped whole, which leaves the list as it would be.
        scored_ = static_cast<std::int64_t>(first.size() * second.size());
        // Two workers take alternate first characters when there is enough to share.
        const int workers = scored_ > 100000 ? 2 : 1;
        std::vector<TopList> tops(static_cast<std::size_t>(workers), TopList(gathered));
        if (options_.length == 2) {
            scoreAllPairs(first, second, tops);
        } else {
            for (const int i : first) {
                consider(tops[0], i, 0);
            }
        }
        for (TopList& t : tops) {
            found.insert(found.end(), t.items().begin(), t.items().end());
        }
    }
    std::sort(found.begin(), found.end(), std::greater<>());
    found = spread(found, limit);
    std::vector<Suggestion> out;
    out.reserve(found.size());
    for (const Candidate& c : found) {
        const NameCharacter& ca = entry(0, c.a);
        const NameCharacter* cb = options_.length == 2 ? &entry(1, c.b) : nullptr;
        out.push_back(describe(indexOf(0, c.a), cb ? indexOf(1, c.b) : -1, ca, cb));
    }
    return out;
}

}  // namespace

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
    state_->prepared.message = state_->run.prepare(surname, state_->prepared);
    if (state_->prepared.ok()) {
        state_->run.buildNumbers();
    }
}

SuggestionRun::~SuggestionRun() = default;

const SuggestResult& SuggestionRun::prepared() const {
    return state_->prepared;
}

SuggestResult SuggestionRun::run() {
    SuggestResult result = state_->prepared;
    if (result.ok()) {
        result.names = state_->run.best();
        result.scored = state_->run.scored();
    }
    return result;
}

SuggestResult SuggestNames(const SuggestionData& data, const ReferenceTables& tables,
                           const QString& surname, const SuggestOptions& options) {
    return SuggestionRun(data, tables, surname, options).run();
}

QString ShortMeaning(const QString& meaning) {
    static const QRegularExpression kEnd(QStringLiteral("，如|。|；|（"));
    const qsizetype end = meaning.indexOf(kEnd);
    return (end < 0 ? meaning : meaning.left(end)).trimmed();
}

SuggestionView ViewOf(const SuggestionData& data, const ReferenceTables& tables,
                      const SuggestResult& result, const Suggestion& s) {
    SuggestionView v;
    QStringList pinyin = result.surnameReadings;
    QStringList strokes;
    for (const QString& zi : SplitCharacters(s.given)) {
        const NameCharacter* c = data.character(zi);
        const auto row = tables.character(zi);
        pinyin.append(c ? c->reading : row ? row->reading : QString());
        v.elements += c ? QString(c->element) : row ? row->element : QString();
        const auto bh = c ? std::optional<std::int16_t>(c->strokes)
                          : tables.strokes(zi, StrokeOrder::SmallestStrokes);
        strokes.append(bh ? QString::number(*bh) : QStringLiteral("?"));
        v.meanings.append(row ? ShortMeaning(row->meaning) : QString());
    }
    v.pinyin = pinyin.join(QLatin1Char(' '));
    v.strokes = strokes.join(QLatin1Char(' '));
    return v;
}

SuggestResult ExplainName(const SuggestionData& data, const ReferenceTables& tables,
                          const QString& surname, const QString& given,
                          const SuggestOptions& options) {
    SuggestResult result;
    const QStringList chars = SplitCharacters(TrimBlanks(given));
    if (chars.size() != options.length || !IsHanText(given)) {
        result.message = QStringLiteral("请填%1个汉字的名字。").arg(options.length);
        return result;
    }
    Run run(data, tables, options);
    result.message = run.prepare(surname, result);
    if (!result.ok()) {
        return result;
    }
    NameCharacter scratch[2];
    const NameCharacter* c[2] = {nullptr, nullptr};
    for (qsizetype i = 0; i < chars.size(); ++i) {
        c[i] = run.entryFor(chars[i], scratch[i]);
        if (!c[i]) {
            result.message = MissingCharacterMessage(chars[i], false);
            return result;
        }
    }
    auto indexOf = [&data](const NameCharacter* x) {
        const NameCharacter* in = data.character(x->zi);
        return in ? static_cast<int>(in - data.characters().data()) : -1;
    };
    const int a = indexOf(c[0]);
    const int b = c[1] ? indexOf(c[1]) : -1;
    Suggestion s = run.describe(a, c[1] ? b : -1, *c[0], c[1]);
    QStringList why;
    for (int p = 0; p < options.length; ++p) {
        const bool known = data.character(c[p]->zi) != nullptr;
        const QString r = known ? run.refusalOf(*c[p], p) : QString();
        if (!r.isEmpty()) {
            why.append(r);
        } else if (!known && TrimBlanks(p == 0 ? options.first : options.second) != c[p]->zi) {
            why.append(QStringLiteral("“%1”没有起名用字的标记").arg(c[p]->zi));
        }
    }
    const Sound sa = run.soundFor(*c[0]);
    const Sound sb = c[1] ? run.soundFor(*c[1]) : Sound{};
    const int block = run.blockedBy(sa, c[1] ? &sb : nullptr);
    if (block >= 0) {
        const SoundBlock& e = data.blocks()[static_cast<std::size_t>(block)];
        why.append(QStringLiteral("读音与“%1”相同：%2").arg(e.pinyin, e.why));
    }
    if (options.classicsOnly && !s.source) {
        why.append(QStringLiteral("不是出自诗经、楚辞同一句的两个字"));
    }
    if (s.score < options.minimumScore) {
        why.append(QStringLiteral("得分低于%1").arg(options.minimumScore));
    }
    s.refusal = why.join(QStringLiteral("；"));
    result.names.push_back(std::move(s));
    return result;
}

}  // namespace veyra
