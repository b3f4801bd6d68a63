// The tables of the name suggestions: read from the reference database and indexed.

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "core/data/database.h"
#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/naming/suggest.h"
#include "core/naming/suggestindex.h"

namespace veyra {

namespace {

// Reads the naming tables from the reference database into SuggestionParts and turns them into the
// lookups that suggestion runs consult. ReadSuggestionParts gathers marked characters, sound
// entries, reviewed words, vocabulary and classic lines. The SuggestionData constructor then calls
// buildIndex once. It maps each character to its position, interns syllables, files sound entries
// by their syllables, counts how familiar each character is, and records two-character words and
// classic sources as pairs of character indices. The index holds positions into parts_.characters,
// so the characters must keep their order once the index is built.
constexpr int kMaxStrokes = 64;
// Sound entries that parse to no syllable, or to more than this many, are left out of the index
// entirely.
constexpr int kMaxBlockSyllables = 5;

// Characters that negate what follows them in the classics: a word right after one, or
// holding one, is never a name.
const QString& Negations() {
    static const QString kNegations = QStringLiteral("不弗莫勿无毋匪非未靡罔蔑否");
    return kNegations;
}

// The code of a mark as NameCharacter keeps it: 1 for `one`, 2 for `two`, 0 for any other.
int MarkCode(const QString& mark, QStringView one, QStringView two) {
    return mark == one ? 1 : mark == two ? 2 : 0;
}

// Gives a style mark its position among the four named styles, 1 to 4. An empty mark sits at
// position 0 and an unknown one gives -1, so both yield kNoStyle.
int StyleCode(const QString& style) {
    static const QStringList kNames = {QString(), QStringLiteral("古雅"), QStringLiteral("现代"),
                                       QStringLiteral("旧式"), QStringLiteral("流行")};
    const qsizetype at = kNames.indexOf(style);
    return at > 0 ? static_cast<int>(at) : kNoStyle;
}

// Descriptive words of common vocabulary (adjectives, idioms, set phrases, descriptive
// and proper words) earn the vocabulary points; the others are words all the same.
int VocabularyKind(const QString& partOfSpeech) {
    static const QSet<QString> kDescriptive = {
        QStringLiteral("a"), QStringLiteral("ad"), QStringLiteral("an"), QStringLiteral("i"),
        QStringLiteral("l"), QStringLiteral("nz"), QStringLiteral("z")};
    return kDescriptive.contains(partOfSpeech) ? kVocabularyWord : kPlainWord;
}

}  // namespace

// An object built this way has no characters, so empty() is true and every lookup misses; the
// index still exists, so lookups need no null check.
SuggestionData::SuggestionData() : index_(std::make_unique<Index>()) {}

// Takes the parts by move and indexes them at once; buildIndex writes familiarity and name-word
// counts back into the characters, so parts_ ends up differing from what was passed.
SuggestionData::SuggestionData(SuggestionParts parts)
    : parts_(std::move(parts)), index_(std::make_unique<Index>()) {
    buildIndex();
}

SuggestionData::SuggestionData(SuggestionData&&) noexcept = default;
SuggestionData& SuggestionData::operator=(SuggestionData&&) noexcept = default;
SuggestionData::~SuggestionData() = default;

// True when ReadSuggestionParts found no namemark table or no marked character that passed its
// checks.
bool SuggestionData::empty() const {
    return parts_.characters.empty();
}

// Returns a pointer into parts_.characters, or null for a character with no naming mark.
const NameCharacter* SuggestionData::character(const QString& zi) const {
    const int at = index_->characterAt.value(zi, -1);
    return at < 0 ? nullptr : &parts_.characters[static_cast<std::size_t>(at)];
}

void SuggestionData::buildIndex() {
    Index& ix = *index_;
    // Each syllable adds its plain spelling to the syllable table and its initial and final to the
    // shared parts table. The final carries a leading dash, so a final spelled like an initial
    // gets its own entry. A syllable with no initial adds only its final.
    auto internSyllable = [&ix](const Syllable& s) {
        ix.intern(ix.syllables, s.plain);
        if (!s.initial.isEmpty()) {
            ix.intern(ix.parts, s.initial);
        }
        ix.intern(ix.parts, QLatin1Char('-') + s.final);
    };
    auto& characters = parts_.characters;
    // How familiar each character is: the common words that hold it.
    QHash<QString, int> inWords;
    // A vocabulary word that repeats a character counts once per occurrence, so a doubled word
    // adds 2 to that character.
    for (auto it = parts_.vocabulary.constBegin(); it != parts_.vocabulary.constEnd(); ++it) {
        for (const QString& c : SplitCharacters(it.key())) {
            ++inWords[c];
        }
    }
    // How many reviewed name words hold each character.
    QHash<QString, int> inNameWords;
    for (auto it = parts_.nameWords.constBegin(); it != parts_.nameWords.constEnd(); ++it) {
        for (const QString& c : SplitCharacters(it.key())) {
            // A dated name word still creates the entry but adds 0, leaving the count unchanged.
            inNameWords[c] += it->dated ? 0 : 1;
        }
    }
    // Every classic word counts as well. A character found in one current name word and two
    // classic words gets 3.
    for (const ClassicWord& w : parts_.classicWords) {
        for (const QString& c : SplitCharacters(w.word)) {
            ++inNameWords[c];
        }
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        ix.characterAt.insert(characters[i].zi, static_cast<int>(i));
        internSyllable(characters[i].sound);
        // Familiarity is capped at 0x7FFF, so a character held by 40000 vocabulary words stores
        // 32767.
        characters[i].familiarity = std::min(inWords.value(characters[i].zi), 0x7FFF);
        characters[i].nameWords = inNameWords.value(characters[i].zi);
    }

    // The sound entries.
    for (std::size_t e = 0; e < parts_.blocks.size(); ++e) {
        Index::Block block;
        block.full = parts_.blocks[e].full;
        // entry keeps the position in parts_.blocks, because dropped entries make ix.blocks and
        // parts_.blocks differ in length.
        block.entry = static_cast<int>(e);
        bool toned = false;
        for (const QString& word :
             parts_.blocks[e].pinyin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const auto s = ParseSyllable(word);
            // A word that does not parse is skipped, and the rest of the entry is still indexed.
            if (!s) {
                continue;
            }
            // One numbered syllable marks the whole entry as toned. split drops empty parts, so
            // every word has a last character.
            toned = toned || word.back().isDigit();
            internSyllable(*s);
            block.syllables.push_back(ix.syllables.value(s->plain));
            block.tones.push_back(s->tone);
        }
        // An entry written without digits carries no tones at all. ReadSuggestionParts strips
        // digits from the entries meant to hold whatever the tones.
        if (!toned) {
            block.tones.clear();
        }
        const int n = static_cast<int>(block.syllables.size());
        // Checked after parsing, so six valid syllables drop the entry, while five valid ones plus
        // an unparseable word keep it.
        if (n == 0 || n > kMaxBlockSyllables) {
            continue;
        }
        // Entries with the same syllable sequence share one key. The list holds positions into
        // ix.blocks, not into parts_.blocks.
        ix.blocksBySound[SoundKey(block.syllables.data(), n)].push_back(
            static_cast<int>(ix.blocks.size()));
        ix.blocks.push_back(std::move(block));
    }
    // Sounds are taken only after every syllable of the characters and the entries has been
    // interned: one sound per character, in character order.
    ix.sounds.reserve(characters.size());
    for (const NameCharacter& c : characters) {
        ix.sounds.push_back(ix.soundOf(c.sound));
    }

    // Words: common vocabulary, then the reviewed name words over it.
    ix.wordsFrom.assign(characters.size(), {});
    // wordsFrom gets one row per character, filled at the end. kinds first collects one kind for
    // each ordered pair of character indices.
    QHash<quint64, int> kinds;
    // Only two-character words whose characters both have naming marks become pairs; any other
    // word returns 0. A pair seen twice keeps the larger kind code.
    auto addWord = [&](const QString& word, int kind) {
        const QStringList chars = SplitCharacters(word);
        if (chars.size() != 2) {
            return quint64(0);
        }
        const int a = ix.characterAt.value(chars[0], -1);
        const int b = ix.characterAt.value(chars[1], -1);
        if (a < 0 || b < 0) {
            return quint64(0);
        }
        const quint64 key = PairKey(a, b);
        kinds[key] = std::max(kinds.value(key), kind);
        return key;
    };
    for (auto it = parts_.vocabulary.constBegin(); it != parts_.vocabulary.constEnd(); ++it) {
        addWord(it.key(), it.value());
    }
    // A dated name word (彩凤) is a word, but not one that makes a name for today.
    for (auto it = parts_.nameWords.constBegin(); it != parts_.nameWords.constEnd(); ++it) {
        // Every name word that forms a pair gets its gloss, dated or not; vocabulary words get
        // none.
        if (const quint64 key = addWord(it.key(), it->dated ? kVocabularyWord : kNameWord)) {
            ix.wordGloss.insert(key, it->gloss);
        }
    }

    // Classic names: neighbouring characters of a line of a poem that may be used, that form
    // a word, with no negation inside or right before; a reviewed word of a line first.
    auto isWord = [&](const QString& a, const QString& b) {
        // A word in either table counts, dated name words included.
        return parts_.vocabulary.contains(a + b) || parts_.nameWords.contains(a + b);
    };
    auto addSource = [&](const ClassicLine& l, const QString& word, const QString& gloss) {
        // An empty word gloss falls back to the gloss of the whole poem. The returned value is the
        // new source's index.
        ix.sources.push_back(
            {l.book, l.title, l.line, word, gloss.isEmpty() ? l.poemGloss : gloss});
        return static_cast<int>(ix.sources.size()) - 1;
    };
    // A reviewed word of a line earns the classic points; a word found by the rule keeps
    // what it earns as a word of today.
    auto addClassicPair = [&](int a, int b, int source, bool reviewed) {
        // Only the first source of a pair is kept, and classicPairs lists pairs in that first-seen
        // order. A reviewed word overwrites the pair's kind with kClassicWord rather than taking
        // the larger. A pair found by the rule already has its kind from addWord, because isWord
        // and the name-word test admit only words addWord has seen, with both characters marked.
        const quint64 key = PairKey(a, b);
        if (!ix.pairSource.contains(key)) {
            ix.pairSource.insert(key, source);
            ix.classicPairs.emplace_back(a, b);
            if (reviewed) {
                kinds[key] = kClassicWord;
            }
        }
    };
    QHash<QString, int> lineAt;  // book/title/line → index into lines
    for (std::size_t l = 0; l < parts_.lines.size(); ++l) {
        const ClassicLine& line = parts_.lines[l];
        // A line that appears twice under the same book and title keeps its last position.
        lineAt.insert(line.book + QLatin1Char('/') + line.title + QLatin1Char('/') + line.line,
                      static_cast<int>(l));
    }
    // Reviewed words run before the scan below, so they claim their pairs first. A word is skipped
    // when its line is unknown, its line is not usable, it is not two characters, or one of its
    // characters lacks a mark.
    for (const ClassicWord& w : parts_.classicWords) {
        const int l =
            lineAt.value(w.book + QLatin1Char('/') + w.title + QLatin1Char('/') + w.line, -1);
        const QStringList chars = SplitCharacters(w.word);
        if (l < 0 || chars.size() != 2 || !parts_.lines[static_cast<std::size_t>(l)].usable) {
            continue;
        }
        const int a = ix.characterAt.value(chars[0], -1);
        const int b = ix.characterAt.value(chars[1], -1);
        if (a >= 0 && b >= 0) {
            addClassicPair(
                a, b, addSource(parts_.lines[static_cast<std::size_t>(l)], w.word, w.gloss), true);
        }
    }
    // -1 means no line has yet given that character a single-character source.
    ix.singleSource.assign(characters.size(), -1);
    for (const ClassicLine& line : parts_.lines) {
        if (!line.usable) {
            continue;
        }
        const QStringList chars = SplitCharacters(line.line);
        for (qsizetype i = 0; i < chars.size(); ++i) {
            // A character that is a negation, or that follows one, starts nothing. In a line A, N,
            // B with N a negation, N and B are skipped, and A pairs with nothing after it, because
            // N blocks both the neighbour test and the wider search.
            const bool negated =
                Negations().contains(chars[i]) || (i > 0 && Negations().contains(chars[i - 1]));
            const int a = ix.characterAt.value(chars[i], -1);
            if (negated || a < 0) {
                continue;
            }
            // Only the first usable line that holds the character becomes its source.
            if (ix.singleSource[static_cast<std::size_t>(a)] < 0) {
                ix.singleSource[static_cast<std::size_t>(a)] = addSource(line, chars[i], {});
            }
            if (i + 1 < chars.size() && !Negations().contains(chars[i + 1]) &&
                isWord(chars[i], chars[i + 1])) {
                const int b = ix.characterAt.value(chars[i + 1], -1);
                // A pair already claimed, by a reviewed word or an earlier line, keeps its first
                // source.
                if (b >= 0 && !ix.pairSource.contains(PairKey(a, b))) {
                    addClassicPair(a, b, addSource(line, chars[i] + chars[i + 1], {}), false);
                }
            }
            // A reviewed name word whose characters stand apart in the line, in order, with
            // no negation between them.
            for (qsizetype j = i + 2; j < chars.size() && !Negations().contains(chars[j - 1]);
                 ++j) {
                // In a line A, B, C, D, A is tried against C and then D. A negation at C stops the
                // search before D.
                const int b = ix.characterAt.value(chars[j], -1);
                if (b >= 0 && parts_.nameWords.contains(chars[i] + chars[j]) &&
                    !ix.pairSource.contains(PairKey(a, b))) {
                    addClassicPair(a, b, addSource(line, chars[i] + chars[j], {}), false);
                }
            }
        }
    }
    for (auto it = kinds.constBegin(); it != kinds.constEnd(); ++it) {
        // Pair keys hold the first index in the high 32 bits and the second in the low ones.
        const int a = static_cast<int>(it.key() >> 32);
        const int b = static_cast<int>(it.key() & 0xFFFFFFFFu);
        ix.wordsFrom[static_cast<std::size_t>(a)].emplace_back(b, static_cast<std::uint8_t>(*it));
    }
    // Rows are sorted so their order does not depend on QHash iteration order.
    for (auto& row : ix.wordsFrom) {
        std::sort(row.begin(), row.end());
    }
}

SuggestionData SuggestionData::Load(const ReferenceTables& tables) {
    return SuggestionData(ReadSuggestionParts(tables));
}

SuggestionParts ReadSuggestionParts(const ReferenceTables& tables) {
    SuggestionParts parts;
    Database& db = tables.database();
    // Without the namemark table nothing else is read, and the empty parts give an empty
    // SuggestionData.
    if (!db.tableExists(QStringLiteral("namemark"))) {
        return parts;
    }
    // The first row of each marked character; its strokes as the analysis counts them (the
    // smallest of its rows).
    Statement chars = db.prepare(
        "SELECT w.id AS id, w.Zi AS zi, w.zhenpinyin AS reading, w.YongTu AS element, "
        "(SELECT MIN(bh) FROM word x WHERE x.Zi = w.Zi) AS strokes, m.suit AS suit, "
        "m.gender AS gender, m.style AS style, m.radical AS radical, m.reading AS nameReading "
        "FROM namemark m JOIN word w ON w.Zi = m.zi "
        "WHERE w.id = (SELECT MIN(id) FROM word y WHERE y.Zi = m.zi) ORDER BY w.id");
    // Rows come in word id order, and that order becomes the character indices.
    while (chars.next()) {
        NameCharacter c;
        c.zi = chars.text("zi");
        c.id = static_cast<int>(chars.integer("id"));
        c.strokes = static_cast<std::int16_t>(chars.integer("strokes"));
        c.element = chars.text("element").front();
        // A reading set on the mark overrides the word table's reading.
        c.reading = chars.isNull("nameReading") ? chars.text("reading") : chars.text("nameReading");
        const auto sound = ParseSyllable(c.reading);
        // Strokes must fall in 1 to kMaxStrokes. A character with 0 strokes or an unparseable
        // reading is left out, so it gets no index and counts as unmarked.
        if (!sound || c.strokes < 1 || c.strokes > kMaxStrokes) {
            continue;
        }
        c.sound = *sound;
        c.suit = MarkCode(chars.text("suit"), u"可", u"宜");
        c.gender = MarkCode(chars.text("gender"), u"男", u"女");
        c.style = StyleCode(chars.text("style"));
        c.radical = chars.isNull("radical") ? 0 : static_cast<int>(chars.integer("radical"));
        parts.characters.push_back(std::move(c));
    }
    // soundblock is read whenever namemark exists. Its entries carry no word, and only scope full
    // sets the full flag.
    Statement blocks = db.prepare("SELECT pinyin, scope, why FROM soundblock ORDER BY id");
    while (blocks.next()) {
        parts.blocks.push_back({blocks.text("pinyin"),
                                blocks.text("scope") == QLatin1String("full"),
                                blocks.text("why"),
                                {}});
    }
    // Words with a bad sense refuse a name with their tones; the darkest whatever the tones.
    // A famous name refuses the whole name whatever the tones.
    auto toneless = [](QString pinyin) {
        // Strips tone digits 1 to 5, so ma1 ma5 becomes ma ma and buildIndex stores the entry with
        // no tones.
        static const QRegularExpression kDigits(QStringLiteral("[1-5]"));
        return pinyin.remove(kDigits);
    };
    if (db.tableExists(QStringLiteral("soundword"))) {
        Statement words = db.prepare("SELECT word, pinyin, kind, why FROM soundword ORDER BY id");
        while (words.next()) {
            const QString kind = words.text("kind");
            // Only the two kinds named here lose their tones; other sound words keep their digits,
            // and each why text is the kind and the reason joined by a full-width colon.
            const bool anyTone = kind == u"丧葬" || kind == u"粗俗";
            const QString pinyin = words.text("pinyin");
            parts.blocks.push_back({anyTone ? toneless(pinyin) : pinyin, false,
                                    kind + QStringLiteral("：") + words.text("why"),
                                    words.text("word")});
        }
        // Famous names are read only when soundword exists; each one loses its tones and is marked
        // full.
        Statement famous = db.prepare("SELECT name, pinyin, kind, why FROM famousname ORDER BY id");
        while (famous.next()) {
            parts.blocks.push_back({toneless(famous.text("pinyin")), true,
                                    famous.text("kind") + QStringLiteral("：") + famous.text("why"),
                                    famous.text("name")});
        }
    }
    QHash<QString, std::pair<bool, QString>> poems;  // book/title → usable, gloss
    // classicword, nameword and vocabulary are read only when classicpoem is present, so without
    // it no words or vocabulary reach the index.
    if (db.tableExists(QStringLiteral("classicpoem"))) {
        Statement review = db.prepare("SELECT book, title, verdict, gloss FROM classicpoem");
        while (review.next()) {
            poems.insert(review.text("book") + QLatin1Char('/') + review.text("title"),
                         {review.text("verdict") == u"可", review.text("gloss")});
        }
        Statement words =
            db.prepare("SELECT word, book, title, line, gloss FROM classicword ORDER BY id");
        while (words.next()) {
            parts.classicWords.push_back({words.text("word"), words.text("book"),
                                          words.text("title"), words.text("line"),
                                          words.text("gloss")});
        }
        Statement names = db.prepare("SELECT word, style, gloss FROM nameword ORDER BY id");
        while (names.next()) {
            // The style compared here marks a name word as dated.
            parts.nameWords.insert(names.text("word"),
                                   {names.text("gloss"), names.text("style") == u"旧式"});
        }
        Statement vocabulary = db.prepare("SELECT word, pos FROM vocabulary");
        while (vocabulary.next()) {
            // vocabulary is read unordered into a QHash, so a word listed twice keeps the kind of
            // whichever row comes last.
            parts.vocabulary.insert(vocabulary.text("word"),
                                    VocabularyKind(vocabulary.text("pos")));
        }
    }
    Statement lines = db.prepare("SELECT book, title, line FROM classics ORDER BY id");
    while (lines.next()) {
        ClassicLine l{lines.text("book"), lines.text("title"), lines.text("line"), {}, true};
        // A poem the review has not passed is not used, once there is a review.
        const auto poem = poems.constFind(l.book + QLatin1Char('/') + l.title);
        if (poem != poems.constEnd()) {
            l.usable = poem->first;
            l.poemGloss = poem->second;
        } else {
            // A poem missing from the review is usable only while no poem has been reviewed at
            // all. With an empty or absent classicpoem every line is usable, but a single reviewed
            // poem shuts out every unreviewed one.
            l.usable = poems.isEmpty();
        }
        parts.lines.push_back(std::move(l));
    }
    return parts;
}

}  // namespace veyra
