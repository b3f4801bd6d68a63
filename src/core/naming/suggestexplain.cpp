// What is said of a suggestion: its breakdown, its texts, and why a name is or is not
// proposed.

#include <QRegularExpression>

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/naming/suggest.h"
#include "core/naming/suggestrun.h"

namespace veyra {

// Turns scored suggestions into text: score breakdowns, per-name views of readings, elements,
// strokes, meanings and sources, a single-name explanation and a side-by-side comparison table.
// ViewOf and ViewsOf read character rows from the reference tables, ViewsOf in one batch for a
// whole list, and hand them to viewWith, which prefers the naming data and falls back to those
// rows. ExplainName scores one typed name through a Run and gathers every reason it would be
// refused. When none applies, it finds the name's rank in a suggestion list or says why it is not
// listed. CompareNames calls ExplainName and ViewOf for each name and lays the results out as
// columns.
int Suggestion::part(int index) const {
    const ScorePartRange& r = kScoreParts[static_cast<std::size_t>(index)];
    int sum = 0;
    for (int i = r.first; i < r.last; ++i) {
        sum += points[static_cast<std::size_t>(i)];
    }
    return sum;
}

// Each part yields one string: the part label and its sum over its max, then each item's points
// over its weight. It uses the same index ranges that part() sums.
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

// Cuts at the first full stop, semicolon or opening bracket, or at a full-width comma followed by
// 如; a plain full-width comma does not cut. For example, 光明；明亮 gives 光明, and a meaning with none
// of these is kept whole and only trimmed.
QString ShortMeaning(const QString& meaning) {
    static const QRegularExpression kEnd(QStringLiteral("，如|。|；|（"));
    const qsizetype end = meaning.indexOf(kEnd);
    return (end < 0 ? meaning : meaning.left(end)).trimmed();
}

namespace {

using CharacterRows = QHash<QString, ReferenceTables::CharacterRow>;

// One syllable of a name in the three forms a view shows.
struct SyllableTexts {
    QStringList marked;
    QStringList numbered;
    QStringList plain;

    // The marked form is the reading as given. The numbered and plain forms come from the parsed
    // syllable and fall back to the raw reading when it does not parse.
    void add(const QString& reading, const std::optional<Syllable>& sound) {
        marked.append(reading);
        numbered.append(sound ? sound->numbered() : reading);
        plain.append(sound ? sound->plain : reading);
    }
};

// The view of one name, its characters' rows read already.
SuggestionView viewWith(const SuggestionData& data, const ReferenceTables& tables,
                        const SuggestResult& result, const Suggestion& s,
                        const CharacterRows& rows) {
    SuggestionView v;
    SyllableTexts syllables;
    // Surname readings go first, so each joined string reads surname then given name.
    for (const QString& reading : result.surnameReadings) {
        syllables.add(reading, ParseSyllable(reading));
    }
    QStringList strokes;
    QStringList meanings;
    for (const QString& zi : SplitCharacters(s.given)) {
        const NameCharacter* c = data.character(zi);
        const auto found = rows.constFind(zi);
        const ReferenceTables::CharacterRow* row = found == rows.cend() ? nullptr : &*found;
        // A character with a naming mark takes its reading, element and strokes from the naming
        // data. Any other character uses its reference row, and its strokes come from the tables.
        if (c) {
            syllables.add(c->reading, c->sound);
        } else {
            const QString reading = row ? row->reading : QString();
            syllables.add(reading, ParseSyllable(reading));
        }
        v.elements += c ? QString(c->element) : row ? row->element : QString();
        const auto bh = c ? std::optional<std::int16_t>(c->strokes)
                          : tables.strokes(zi, StrokeOrder::SmallestStrokes);
        // ? stands for a stroke count that neither source knows.
        strokes.append(bh ? QString::number(*bh) : QStringLiteral("?"));
        const QString meaning = row ? ShortMeaning(row->meaning) : QString();
        const QString said = zi + QStringLiteral("：") + meaning;
        // Empty meanings are left out.
        if (!meaning.isEmpty() && !meanings.contains(said)) {
            meanings.append(said);  // a doubled character (娜娜) is explained once
        }
    }
    v.pinyin = syllables.marked.join(QLatin1Char(' '));
    v.numbered = syllables.numbered.join(QLatin1Char(' '));
    v.plain = syllables.plain.join(QLatin1Char(' '));
    v.strokes = strokes.join(QLatin1Char(' '));
    v.meaningText = meanings.join(QStringLiteral("；"));
    // A source replaces the word gloss. Its text names book, title and line, and adds the word
    // taken from the line when it differs from the given name.
    if (s.source) {
        const ClassicSource& c = *s.source;
        v.sourceText = QStringLiteral("%1·%2：“%3”").arg(c.book, c.title, c.line);
        if (!c.word.isEmpty() && c.word != s.given) {
            v.sourceText += QStringLiteral("（取“%1”）").arg(c.word);
        }
        v.glossText = c.gloss;
    } else {
        v.glossText = s.wordGloss;
    }
    return v;
}

}  // namespace

SuggestionView ViewOf(const SuggestionData& data, const ReferenceTables& tables,
                      const SuggestResult& result, const Suggestion& s) {
    // Reads rows for this name's characters only.
    return viewWith(data, tables, result, s, tables.characters(SplitCharacters(s.given)));
}

std::vector<SuggestionView> ViewsOf(const SuggestionData& data, const ReferenceTables& tables,
                                    const SuggestResult& result) {
    // Gathers the characters of every listed name so the tables are read once for the whole list.
    QStringList characters;
    for (const Suggestion& s : result.names) {
        characters.append(SplitCharacters(s.given));
    }
    const CharacterRows rows = tables.characters(characters);
    std::vector<SuggestionView> views;
    views.reserve(result.names.size());
    for (const Suggestion& s : result.names) {
        views.push_back(viewWith(data, tables, result, s, rows));
    }
    return views;
}

SuggestResult ExplainName(const SuggestionData& data, const ReferenceTables& tables,
                          const QString& surname, const QString& given, const SuggestOptions& asked,
                          const SuggestResult* shown) {
    SuggestResult result;
    const QStringList chars = SplitCharacters(NormalizeTyped(given));
    // The normalized text must hold one or two characters and the raw text must be Han text. An
    // empty or three-character name stops here with only a message.
    if (chars.isEmpty() || chars.size() > 2 || !IsHanText(given)) {
        result.message = QStringLiteral("请填一个或两个汉字的名字。");
        return result;
    }
    // The name's own length decides, whatever the options say.
    SuggestOptions options = asked;
    // A two-character name asked with length 1 is explained as two characters, and a one-character
    // name also drops any fixed second character.
    options.length = static_cast<int>(chars.size());
    if (options.length == 1) {
        options.second.clear();
    }
    Run run(data, tables, options);
    // prepare handles the surname and returns the message; a result that is not ok is returned
    // with no names.
    result.message = run.prepare(surname, result);
    if (!result.ok()) {
        return result;
    }
    run.buildScorer(false);
    // scratch holds entries that entryFor builds for characters outside the naming data, so c may
    // point into it and it must outlive c.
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
    Suggestion s = run.describe(indexOf(c[0]), c[1] ? indexOf(c[1]) : -1, *c[0], c[1]);
    QStringList why;
    // A marked character reports its own refusal. An unmarked one is refused for lacking a mark,
    // unless the options fixed it as the character for that position.
    for (int p = 0; p < options.length; ++p) {
        const bool known = data.character(c[p]->zi) != nullptr;
        const QString r = known ? run.refusalOf(*c[p], p) : QString();
        if (!r.isEmpty()) {
            why.append(r);
        } else if (!known && NormalizeTyped(p == 0 ? options.first : options.second) != c[p]->zi) {
            why.append(QStringLiteral("“%1”没有起名用字的标记").arg(c[p]->zi));
        }
    }
    const Sound sa = run.soundFor(*c[0]);
    const Sound sb = c[1] ? run.soundFor(*c[1]) : Sound{};
    // Every sound entry the name's sounds hit adds a reason, quoting the entry's word when it has
    // one.
    for (const int block : run.blocksOf(sa, c[1] ? &sb : nullptr)) {
        const SoundBlock& e = data.blocks()[static_cast<std::size_t>(block)];
        why.append(e.word.isEmpty()
                       ? QStringLiteral("读音与“%1”相同：%2").arg(e.pinyin, e.why)
                       : QStringLiteral("读音同“%1”（%2）：%3").arg(e.word, e.pinyin, e.why));
    }
    if (options.classicsOnly && !s.source) {
        why.append(QStringLiteral("不是诗经、楚辞中一句里的词"));
    }
    if (s.score < options.minimumScore) {
        why.append(QStringLiteral("得分低于%1").arg(options.minimumScore));
    }
    // Where the name stands in the list, or why it is not there.
    if (why.isEmpty()) {
        SuggestResult made;
        // Without a given list, a full suggestion run is made with the adjusted options, so the
        // name is measured against the list those options produce.
        if (!shown) {
            made = SuggestNames(data, tables, surname, options);
            shown = &made;
        }
        const auto& names = shown->names;
        const auto at = std::find_if(names.begin(), names.end(),
                                     [&s](const Suggestion& x) { return x.given == s.given; });
        if (at != names.end()) {
            // Ranks count from 1.
            s.rank = static_cast<int>(at - names.begin()) + 1;
        } else {
            QString reason;
            // A listed name of the same toned sound, compared as the list itself compares.
            const quint64 sound = run.twinKey(sa, c[1] ? &sb : nullptr);
            // Listed names are resolved the same way this name was. One whose characters cannot be
            // resolved, or whose length differs, is not a twin.
            const auto twin = std::find_if(names.begin(), names.end(), [&](const Suggestion& x) {
                const QStringList listed = SplitCharacters(x.given);
                NameCharacter spare[2];
                const NameCharacter* e[2] = {nullptr, nullptr};
                for (qsizetype i = 0; i < listed.size() && i < 2; ++i) {
                    e[i] = run.entryFor(listed[i], spare[i]);
                }
                if (!e[0] || (listed.size() == 2) != (e[1] != nullptr)) {
                    return false;
                }
                const Sound xb = e[1] ? run.soundFor(*e[1]) : Sound{};
                return run.twinKey(run.soundFor(*e[0]), e[1] ? &xb : nullptr) == sound;
            });
            if (twin != names.end()) {
                reason = QStringLiteral("与同音的“%1”只留一个").arg(twin->given);
            } else if (!names.empty() && s.score <= names.back().score) {
                reason = QStringLiteral("%1分，第%2名是%3分")
                             .arg(s.score)
                             .arg(names.size())
                             .arg(names.back().score);
            } else {
                // A character of the name fills its places in the list already.
                for (const QString& zi : SplitCharacters(s.given)) {
                    // A listed name counts once per character even if it repeats it, and only the
                    // first character of this name to reach the cap is reported.
                    const auto uses =
                        std::count_if(names.begin(), names.end(),
                                      [&zi](const Suggestion& x) { return x.given.contains(zi); });
                    if (reason.isEmpty() && uses >= options.perCharacter) {
                        reason = QStringLiteral("“%1”在名单中已出现%2次，每个字最多%3次")
                                     .arg(zi)
                                     .arg(uses)
                                     .arg(options.perCharacter);
                    }
                }
                // When no cause is found, the slots are taken by names scoring the same or higher.
                if (reason.isEmpty()) {
                    reason = QStringLiteral("同分或更高分的名字已排满");
                }
            }
            why.append(QStringLiteral("不在前%1名（%2）").arg(names.size()).arg(reason));
        }
    }
    // The name is returned even when refused, with all its reasons joined into one string.
    s.refusal = why.join(QStringLiteral("；"));
    result.names.push_back(std::move(s));
    return result;
}

QList<QStringList> CompareNames(const SuggestionData& data, const ReferenceTables& tables,
                                const QList<ComparedName>& names, const SuggestOptions& options) {
    // Row 0 holds the names, rows 1 to 12 hold one label each, and each compared name adds one
    // column.
    QList<QStringList> rows = {{QStringLiteral("名字")}};
    const QStringList labels = {
        QStringLiteral("总分"), QStringLiteral("数理"), QStringLiteral("音律"),
        QStringLiteral("字义"), QStringLiteral("拼音"), QStringLiteral("五格"),
        QStringLiteral("五行"), QStringLiteral("笔画"), QStringLiteral("字的意思"),
        QStringLiteral("出处"), QStringLiteral("释义"), QStringLiteral("说明")};
    for (const QString& label : labels) {
        rows.append({label});
    }
    for (const ComparedName& n : names) {
        rows[0].append(n.surname + n.given);
        SuggestOptions o = options;
        // Clearing the fixed characters judges each compared name without any character chosen in
        // the options.
        o.first.clear();
        o.second.clear();
        // No shown list is passed, so each name that passes its checks runs its own SuggestNames.
        const SuggestResult r = ExplainName(data, tables, n.surname, n.given, o);
        if (!r.ok() || r.names.empty()) {
            // A failed name fills rows 1 to 11 with a dash and puts its message in the last row.
            for (int i = 1; i < rows.size() - 1; ++i) {
                rows[i].append(QStringLiteral("—"));
            }
            rows.back().append(r.message);
            continue;
        }
        const Suggestion& s = r.names.front();
        const SuggestionView v = ViewOf(data, tables, r, s);
        const Grids& g = s.grids;
        // The twelve cells follow the label order. The last cell shows the rank when the name is
        // listed, and otherwise the refusal reasons.
        const QStringList cells = {
            QString::number(s.score),
            QStringLiteral("%1/%2").arg(s.part(0)).arg(kScoreParts[0].max()),
            QStringLiteral("%1/%2").arg(s.part(1)).arg(kScoreParts[1].max()),
            QStringLiteral("%1/%2").arg(s.part(2)).arg(kScoreParts[2].max()),
            v.pinyin,
            QStringLiteral("天%1 人%2 地%3 外%4 总%5")
                .arg(g.tiange)
                .arg(g.renge)
                .arg(g.dige)
                .arg(g.waige)
                .arg(g.zongge),
            v.elements,
            v.strokes,
            v.meaningText,
            v.sourceText,
            v.glossText,
            s.rank > 0 ? QStringLiteral("在推荐名单第%1名").arg(s.rank) : s.refusal};
        for (int i = 0; i < cells.size(); ++i) {
            rows[i + 1].append(cells[i]);
        }
    }
    return rows;
}

}  // namespace veyra
