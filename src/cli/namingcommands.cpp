// veyra-cli's naming commands: combos, candidates and suggest.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "cli/command.h"
#include "cli/inputs.h"
#include "core/data/referencetables.h"
#include "core/naming/candidates.h"
#include "core/naming/combos.h"
#include "core/naming/suggest.h"
#include "core/naming/surnames.h"
#include "core/numerology/report.h"
#include "core/records/records.h"

namespace veyra::cli {

namespace {

Result combosOf(AppContext& context, const QString& surname, const Options& o) {
    const ReferenceTables& tables = context.tables();
    const SurnameLookup lookup = LookUpSurname(tables, surname, o.givenLength);
    if (!lookup.ok()) {
        return refused(lookup.message, lookup.missing ? kMissing : kRefused);
    }
    const std::vector<Combo> combos = FindBestCombos(tables, lookup.state);
    Result r;
    JsonWriter w;
    w.beginArray();
    qint64 position = 0;
    for (const Combo& c : combos) {
        r.text += RowNumberText(++position) + QLatin1Char('\t') + QString::number(c.first);
        w.beginObject().value("first", std::int64_t{c.first});
        if (o.givenLength == 2) {
            r.text += QLatin1Char('\t') + QString::number(c.second);
            w.value("second", std::int64_t{c.second});
        }
        r.text += QLatin1Char('\n');
        w.endObject();
    }
    w.endArray();
    if (combos.empty()) {
        r.note = lineFeeds(NoComboReason(tables, lookup.state));
    }
    r.json = jsonMembers([&](JsonWriter& j) {
        j.value("surname", lookup.state.xingZi1 + lookup.state.xingZi2)
            .value("givenLength", std::int64_t{o.givenLength});
        if (!r.note.isEmpty()) {
            j.value("message", r.note);
        }
    });
    r.json.chop(1);
    r.json += QStringLiteral(",\"combinations\":") + w.text() + QLatin1Char('}');
    return r;
}

Result candidatesOf(AppContext& context, const QStringList& a, const Options& o) {
    const ReferenceTables& tables = context.tables();
    const int givenLength = static_cast<int>(a.size()) - 1;
    const SurnameLookup lookup = LookUpSurname(tables, a[0], givenLength);
    if (!lookup.ok()) {
        return refused(lookup.message, lookup.missing ? kMissing : kRefused);
    }
    GridState state = lookup.state;
    std::int16_t* strokes[] = {&state.mingBh1, &state.mingBh2};
    for (int i = 0; i < givenLength; ++i) {
        const auto n = strokeCountOf(a[i + 1]);
        if (!n) {
            return refused(strokeRangeMessage(), kRefused);
        }
        *strokes[i] = *n;
    }
    PosState pos;
    pos.pinyinFixed = !o.pinyin.isEmpty();
    pos.firstPinyin = o.pinyin.value(0);
    pos.secondPinyin = o.pinyin.value(1);
    pos.firstFixed = !o.first.isEmpty();
    pos.firstCharacter = o.first;
    pos.secondFixed = !o.second.isEmpty();
    pos.secondCharacter = o.second;
    Result r;
    r.text = ComposeCandidates(tables, state, pos,
                               o.all ? CandidateChoice::All : CandidateChoice::Suitable);
    r.json = jsonMembers([&](JsonWriter& w) { w.value("text", lineFeeds(r.text)); });
    return r;
}

// --- name suggestions ---

// The options of `suggest`, checked; a message when one is unusable.
QString suggestOptions(const Options& o, SuggestOptions& out) {
    out.length = o.givenLength;
    if (o.gender == QLatin1String("m")) {
        out.gender = SuggestGender::Male;
    } else if (o.gender == QLatin1String("f")) {
        out.gender = SuggestGender::Female;
    } else if (!o.gender.isEmpty()) {
        return QStringLiteral("--gender 只能是 m 或 f");
    }
    if (o.style == QLatin1String("classical") || o.style == u"古雅") {
        out.style = SuggestStyle::Classical;
    } else if (o.style == QLatin1String("modern") || o.style == u"现代") {
        out.style = SuggestStyle::Modern;
    } else if (!o.style.isEmpty()) {
        return QStringLiteral("--style 只能是 classical（古雅）或 modern（现代）");
    }
    out.first = o.first;
    out.second = o.second;
    out.elements = o.elements;
    out.avoid = o.avoid;
    out.classicsOnly = o.classics;
    out.commonOnly = !o.allCharacters;
    bool ok = true;
    if (!o.top.isEmpty()) {
        out.top = o.top.toInt(&ok);
        if (!ok || out.top < 1 || out.top > 10000) {
            return QStringLiteral("--top 要在 1 到 10000 之间");
        }
    }
    if (!o.minimumScore.isEmpty()) {
        out.minimumScore = o.minimumScore.toInt(&ok);
        if (!ok || out.minimumScore < 0 || out.minimumScore > 100) {
            return QStringLiteral("--min-score 要在 0 到 100 之间");
        }
    }
    return {};
}

// What the commands of one run share: the databases, and the suggestion tables once a

// One found name as text: the name and its score, where it comes from, what it means and
// its breakdown; when a name is explained, its rank or why it is left out.
QString suggestionText(std::size_t position, const QString& surname, const Suggestion& s,
                       const SuggestionView& v, bool explain) {
    QString text = QStringLiteral("%1. %2%3  %4分  %5  五行 %6  笔画 %7")
                       .arg(position)
                       .arg(surname, s.given)
                       .arg(s.score)
                       .arg(v.pinyin, v.elements, v.strokes);
    text += kCrLf;
    if (!v.sourceText.isEmpty()) {
        text += QStringLiteral("    出自") + v.sourceText + kCrLf;
    }
    if (!v.glossText.isEmpty()) {
        text += QStringLiteral("    释义：") + v.glossText + kCrLf;
    }
    if (!v.meaningText.isEmpty()) {
        text += QStringLiteral("    字义：") + v.meaningText + kCrLf;
    }
    for (const QString& line : ScoreBreakdown(s)) {
        text += QStringLiteral("    ") + line + kCrLf;
    }
    if (explain) {
        text += QStringLiteral("    ") +
                (s.refusal.isEmpty() ? QStringLiteral("在当前条件下排第%1名。").arg(s.rank)
                                     : QStringLiteral("不推荐：") + s.refusal) +
                kCrLf;
    }
    return text;
}

// One found name as a JSON object.
void writeSuggestion(JsonWriter& w, const QString& surname, const Suggestion& s,
                     const SuggestionView& v, bool explain) {
    w.beginObject()
        .value("name", surname + s.given)
        .value("given", s.given)
        .value("score", std::int64_t{s.score})
        .value("pinyin", v.pinyin)
        .value("elements", v.elements)
        .value("strokes", v.strokes);
    w.beginObject("breakdown");
    for (std::size_t line = 0; line < kScoreWeights.size(); ++line) {
        w.value(kScoreWeights[line].label, std::int64_t{s.points[line]});
    }
    w.endObject();
    if (s.source) {
        w.beginObject("source")
            .value("book", s.source->book)
            .value("title", s.source->title)
            .value("line", s.source->line)
            .value("word", s.source->word)
            .endObject();
    }
    w.value("gloss", v.glossText).value("meaning", v.meaningText);
    if (explain) {
        w.value("refusal", s.refusal).value("rank", std::int64_t{s.rank});
    }
    w.endObject();
}

Result suggestionsOf(RunContext& context, const QString& surname, const Options& o) {
    SuggestOptions options;
    const QString bad = suggestOptions(o, options);
    if (!bad.isEmpty()) {
        return refused(bad, kUsage);
    }
    const ReferenceTables& tables = context.app.tables();
    const SuggestResult found =
        o.explain.isEmpty()
            ? SuggestNames(context.suggestions(), tables, surname, options)
            : ExplainName(context.suggestions(), tables, surname, o.explain, options);
    if (!found.ok()) {
        return refused(found.message, kRefused);
    }
    const std::vector<SuggestionView> views = ViewsOf(context.suggestions(), tables, found);
    const bool explain = !o.explain.isEmpty();
    Result r;
    for (std::size_t i = 0; i < found.names.size(); ++i) {
        r.text += suggestionText(i + 1, found.surname, found.names[i], views[i], explain);
    }
    if (found.names.empty()) {
        r.text = QStringLiteral("没有符合条件的名字。") + kCrLf;
    }
    if (!o.json) {
        return r;
    }
    r.json = jsonMembers([&](JsonWriter& w) {
        w.value("surname", found.surname).value("scored", found.scored);
        w.beginArray("names");
        for (std::size_t i = 0; i < found.names.size(); ++i) {
            writeSuggestion(w, found.surname, found.names[i], views[i], explain);
        }
        w.endArray();
    });
    return r;
}

}  // namespace

void AddNamingCommands(CommandTable& table) {
    table.try_emplace(QStringLiteral("combos"),
                      Command{.arguments = 1,
                              .run = [](RunContext& c, const QStringList& a,
                                        const Options& o) { return combosOf(c.app, a[0], o); },
                              .options = {QStringLiteral("one"), QStringLiteral("two")}});
    table.try_emplace(QStringLiteral("candidates"),
                      Command{.arguments = 2,
                              .run = [](RunContext& c, const QStringList& a,
                                        const Options& o) { return candidatesOf(c.app, a, o); },
                              .optional = 1,
                              .options = {QStringLiteral("pinyin"), QStringLiteral("first"),
                                          QStringLiteral("second"), QStringLiteral("all")}});
    table.try_emplace(
        QStringLiteral("suggest"),
        Command{.arguments = 1,
                .run = [](RunContext& c, const QStringList& a,
                          const Options& o) { return suggestionsOf(c, a[0], o); },
                .options = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("gender"),
                            QStringLiteral("style"), QStringLiteral("first"),
                            QStringLiteral("second"), QStringLiteral("element"),
                            QStringLiteral("avoid"), QStringLiteral("classics"),
                            QStringLiteral("all-characters"), QStringLiteral("top"),
                            QStringLiteral("min-score"), QStringLiteral("explain")}});
}

}  // namespace veyra::cli
