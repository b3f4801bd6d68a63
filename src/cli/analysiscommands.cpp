// veyra-cli's analysis commands: strokes, grids, analyze, business, and the look-ups of
// one of the 81 numbers, a three-talent configuration and a person/outer pairing.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <utility>

#include "cli/command.h"
#include "cli/inputs.h"
#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/numerology/analysis.h"
#include "core/numerology/business.h"
#include "core/numerology/grids.h"
#include "core/numerology/lookups.h"
#include "core/numerology/report.h"

namespace veyra::cli {

namespace {

// --- strokes ---

Result strokesOf(AppContext& context, const QString& typed) {
    // The typed text is normalised first. Text that is not Han is refused with kRefused before any
    // look-up.
    const QString text = NormalizeTyped(typed);
    if (!IsHanText(text)) {
        return refused(NotHanMessage(text), kRefused);
    }
    const ReferenceTables& tables = context.tables();
    Result r;
    JsonWriter characters;
    characters.beginArray();
    for (const QString& c : SplitCharacters(text)) {
        // Every character is looked up with StrokeOrder::SmallestStrokes, and the first one
        // without a count ends the command.
        const auto bh = tables.strokes(c, StrokeOrder::SmallestStrokes);
        if (!bh) {
            Result missing = refused(MissingCharacterMessage(c, false), kMissing);
            // The lines already built for earlier characters are copied into the refusal, so a
            // three-character input whose third character is unknown still lists the first two.
            missing.text = r.text;
            return missing;
        }
        // One "character, tab, strokes" line per character in input order; the JSON array receives
        // the same pairs.
        r.text += c + QLatin1Char('\t') + QString::number(*bh) + QLatin1Char('\n');
        characters.beginObject()
            .value("character", c)
            .value("strokes", std::int64_t{*bh})
            .endObject();
    }
    characters.endArray();
    // The array is wrapped by hand in one object whose only member is "characters".
    r.json = QStringLiteral("{\"characters\":") + characters.text() + QLatin1Char('}');
    return r;
}

// --- grids and analysis ---

// The five grids in report order: name (天格 …) and number.
std::array<std::pair<QString, std::int32_t>, 5> gridRows(const GridState& s) {
    // Pairs ReportGridNumbers with the first two characters of each ReportGridLabels entry, index
    // by index, so both must list the five grids in the same order.
    const auto numbers = ReportGridNumbers(s.grids());
    std::array<std::pair<QString, std::int32_t>, 5> rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = {ReportGridLabels()[i].left(2), numbers[i]};
    }
    return rows;
}

// Writes `m` as an object named `key` with found, verdict and text, in that order.
void writeMeaning(JsonWriter& w, const char* key, const Meaning& m) {
    w.beginObject(key)
        .value("found", m.found)
        .value("verdict", m.verdict)
        .value("text", m.text)
        .endObject();
}

// Writes the surname and given-name lengths, then up to four characters with their strokes. Empty
// slots are skipped, so a one-character surname and a one-character given name produce two
// entries.
void writeGrids(JsonWriter& w, const GridState& s) {
    w.value("surnameLength", std::int64_t{s.xingLen}).value("givenLength", std::int64_t{s.mingLen});
    w.beginArray("characters");
    const QString zi[] = {s.xingZi1, s.xingZi2, s.mingZi1, s.mingZi2};
    const int bh[] = {s.xingBh1, s.xingBh2, s.mingBh1, s.mingBh2};
    for (int i = 0; i < 4; ++i) {
        if (!zi[i].isEmpty()) {
            w.beginObject()
                .value("character", zi[i])
                .value("strokes", std::int64_t{bh[i]})
                .endObject();
        }
    }
    w.endArray();
}

// `meaning` may be null: gridsOf passes nullptr to write numbers only. When it is set,
// gridMeanings is read by the counter `i` in the same order as gridRows.
void writeGridNumbers(JsonWriter& w, const GridState& s, const Interpretation* meaning) {
    w.beginObject("grids");
    std::size_t i = 0;
    for (const auto& [label, n] : gridRows(s)) {
        const QByteArray key = label.toUtf8();
        // Each grid becomes an object keyed by its two-character label, holding the number, its
        // last digit and GridElement of the number.
        w.beginObject(key.constData())
            .value("number", std::int64_t{n})
            .value("digit", std::int64_t{LastDigit(n)})
            .value("element", GridElement(n));
        if (meaning) {
            writeMeaning(w, "meaning", meaning->gridMeanings[i]);
        }
        w.endObject();
        ++i;
    }
    w.endObject();
}

// Writes rens and wais into whatever object the caller has open; both callers open and close
// "pairing" around this call.
void writePairingKey(JsonWriter& w, const PairingKey& pair) {
    w.value("rens", std::int64_t{pair.rens}).value("wais", std::int64_t{pair.wais});
}

Result gridsOf(AppContext& context, const QString& name, const Options& o) {
    Result r;
    const auto a = analysed(context, name, o.compound, r);
    // On failure, `r` is returned exactly as analysed left it.
    if (!a) {
        return r;
    }
    // The text gets one line per grid with its label, number and element, followed by the
    // three-talent key; JSON is built only when o.json is set.
    for (const auto& [label, n] : gridRows(a->state)) {
        r.text += label + QLatin1Char('\t') + QString::number(n) + QLatin1Char('\t') +
                  GridElement(n) + QLatin1Char('\n');
    }
    r.text += QStringLiteral("三才\t") + a->interpretation.threeTalentKey + QLatin1Char('\n');
    if (o.json) {
        r.json = jsonMembers([&](JsonWriter& w) {
            writeGrids(w, a->state);
            writeGridNumbers(w, a->state, nullptr);
            w.value("threeTalentKey", a->interpretation.threeTalentKey);
            w.beginObject("pairing");
            writePairingKey(w, a->interpretation.pairingKey);
            w.endObject();
        });
    }
    return r;
}

Result analysisOf(AppContext& context, const QString& name, const Options& o) {
    Result r;
    const auto a = analysed(context, name, o.compound, r);
    if (!a) {
        return r;
    }
    // The plain text is the full report from a->text(), and without o.json nothing more is built.
    r.text = a->text();
    if (!o.json) {
        return r;
    }
    const Interpretation& meaning = a->interpretation;
    r.json = jsonMembers([&](JsonWriter& w) {
        writeGrids(w, a->state);
        writeGridNumbers(w, a->state, &meaning);
        w.value("threeTalentKey", meaning.threeTalentKey);
        writeMeaning(w, "threeTalent", meaning.threeTalent);
        // The pairing object holds found, verdict, text and name, then the key's rens and wais,
        // before it is closed.
        w.beginObject("pairing")
            .value("found", meaning.pairing.found)
            .value("verdict", meaning.pairing.verdict)
            .value("text", meaning.pairing.text)
            .value("name", meaning.pairingName);
        writePairingKey(w, meaning.pairingKey);
        w.endObject();
        w.value("personality", meaning.personality);
        // The JSON repeats the report built above under "text", passed through lineFeeds.
        w.value("text", lineFeeds(r.text));
    });
    return r;
}

// --- business and look-ups ---

Result businessOf(AppContext& context, const QString& name) {
    const BusinessAnalysis result = AnalyzeBusinessName(context.tables(), name);
    // An unknown character is refused with kMissing before any other message. After that, a
    // non-empty message is refused with kRefused, and only a result with neither is reported.
    if (result.missing) {
        return refused(MissingCharacterMessage(*result.missing, true), kMissing);
    }
    if (!result.message.isEmpty()) {
        return refused(result.message, kRefused);
    }
    Result r;
    r.text = result.text;
    r.json = jsonMembers([&](JsonWriter& w) {
        w.value("name", name)
            .value("total", std::int64_t{result.total})
            .value("number", std::int64_t{result.number})
            .value("text", lineFeeds(result.text));
    });
    return r;
}

Result lookupResult(const LookupResult& lookup) {
    // A failed look-up becomes a kRefused refusal carrying its own message. A successful one gives
    // its text as plain output and, through lineFeeds, as the single JSON member "text".
    if (!lookup.ok()) {
        return refused(lookup.message, kRefused);
    }
    Result r;
    r.text = lookup.text;
    r.json = jsonMembers([&](JsonWriter& w) { w.value("text", lineFeeds(lookup.text)); });
    return r;
}

}  // namespace

// try_emplace keeps any entry already registered under a name. `arguments` is how many entries
// each run lambda reads from `a`. Only strokes, grids and analyze are marked batch, and only
// grids, analyze and lookup81 declare an option.
void AddAnalysisCommands(CommandTable& table) {
    table.try_emplace(QStringLiteral("strokes"),
                      Command{.arguments = 1,
                              .batch = true,
                              .run = [](RunContext& c, const QStringList& a, const Options&) {
                                  return strokesOf(c.app, a[0]);
                              }});
    table.try_emplace(QStringLiteral("grids"),
                      Command{.arguments = 1,
                              .batch = true,
                              .run = [](RunContext& c, const QStringList& a,
                                        const Options& o) { return gridsOf(c.app, a[0], o); },
                              .options = {QStringLiteral("compound")}});
    table.try_emplace(QStringLiteral("analyze"),
                      Command{.arguments = 1,
                              .batch = true,
                              .run = [](RunContext& c, const QStringList& a,
                                        const Options& o) { return analysisOf(c.app, a[0], o); },
                              .options = {QStringLiteral("compound")}});
    table.try_emplace(
        QStringLiteral("business"),
        Command{.arguments = 1, .run = [](RunContext& c, const QStringList& a, const Options&) {
                    return businessOf(c.app, a[0]);
                }});
    table.try_emplace(
        QStringLiteral("lookup81"),
        Command{.arguments = 1,
                .run =
                    [](RunContext& c, const QStringList& a, const Options& o) {
                        // The business option selects NumberTable::Business; otherwise the
                        // personal table is used.
                        return lookupResult(
                            LookUp81(c.app.tables(), a[0],
                                     o.business ? NumberTable::Business : NumberTable::Personal));
                    },
                .options = {QStringLiteral("business")}});
    table.try_emplace(
        QStringLiteral("lookup3cai"),
        Command{.arguments = 3, .run = [](RunContext& c, const QStringList& a, const Options&) {
                    // The three arguments are passed on in the order they were given.
                    return lookupResult(LookUpThreeTalent(c.app.tables(), a[0], a[1], a[2]));
                }});
    table.try_emplace(
        QStringLiteral("lookuprw"),
        Command{.arguments = 2, .run = [](RunContext& c, const QStringList& a, const Options&) {
                    return lookupResult(LookUpPairing(c.app.tables(), a[0], a[1]));
                }});
}

}  // namespace veyra::cli
