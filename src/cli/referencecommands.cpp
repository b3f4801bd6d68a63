// veyra-cli's reference commands: char, chars, idiom and knowledge.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "cli/command.h"
#include "cli/inputs.h"
#include "core/data/charactertable.h"
#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/dictionary/listings.h"
#include "core/idioms/idioms.h"
#include "core/knowledge/knowledge.h"
#include "core/naming/candidates.h"
#include "core/naming/chardetail.h"
#include "core/numerology/report.h"

namespace veyra::cli {

namespace {

// --- the character dictionary ---

Result characterOf(AppContext& context, const QString& typed) {
    // ComposeCharDetail both looks up and formats the entry. Its failure message also picks the
    // exit code: the empty-lookup message gives kRefused, and any other failure gives kMissing.
    const CharDetail detail = ComposeCharDetail(context.tables(), typed, DetailForm::Lookup);
    if (!detail.ok()) {
        return refused(detail.message, detail.message == kEmptyLookupMessage ? kRefused : kMissing);
    }
    Result r;
    r.text = detail.text + kCrLf;
    // The JSON members come from the table row for the normalized input rather than from the
    // composed text, so both outputs describe the same row only when the lookup above succeeded
    // for that text.
    const auto row = context.tables().character(NormalizeTyped(typed));
    r.json = jsonMembers([&](JsonWriter& w) {
        w.value("character", row->zi)
            .value("traditional", row->traditional)
            .value("reading", row->reading)
            .value("strokes", std::int64_t{row->strokes})
            .value("element", row->element)
            .value("meaning", row->meaning);
    });
    return r;
}

Result charactersOf(AppContext& context, const Options& o) {
    Result r;
    // Exactly one of --all and --strokes must be given. Both (true == true) and neither (false ==
    // false) make the comparison hold and give a usage error.
    if (o.all == !o.strokes.isEmpty()) {
        return refused(QStringLiteral("veyra-cli: chars takes --strokes N or --all"), kUsage);
    }
    if (o.all) {
        r.text = ListAllCharacters(context.reference());
    } else {
        // A stroke count that strokeCountOf does not accept comes back empty and is refused with
        // the range message.
        const auto n = strokeCountOf(o.strokes);
        if (!n) {
            return refused(strokeRangeMessage(), kRefused);
        }
        // Without --element the listing is by stroke count alone. With one, the name must be one
        // of the five before CandidateBlock filters by both count and element.
        if (o.element.isEmpty()) {
            r.text = ListByStrokes(context.tables(), QString::number(*n));
        } else if (!IsElementName(o.element)) {
            return refused(QStringLiteral("五行只能是金、木、水、火、土之一"), kRefused);
        } else {
            r.text = CandidateBlock(context.tables(), *n, o.element, QString());
        }
    }
    // The JSON carries the same listing as the text, passed through lineFeeds.
    r.json = jsonMembers([&](JsonWriter& w) { w.value("text", lineFeeds(r.text)); });
    return r;
}

// --- idioms and knowledge ---

// The idioms of a search code: number, idiom, pinyin, meaning and source, one idiom a line.
Result idiomsOf(AppContext& context, const QString& code) {
    // An empty code is refused before any search. A code that matches nothing is refused with a
    // message naming it, so an empty result is never printed.
    if (code.isEmpty()) {
        return refused(kEmptyIdiomCodeMessage, kRefused);
    }
    const std::vector<Idiom> found = IdiomsByCode(context.reference(), code);
    if (found.empty()) {
        return refused(QStringLiteral("没有查询代码为“%1”的成语").arg(code), kRefused);
    }
    Result r;
    JsonWriter w;
    w.beginArray();
    // Each idiom adds one tab-separated text line and one array object. Only the object carries
    // the idiom's own code.
    for (const Idiom& i : found) {
        r.text += QString::number(i.id) + QLatin1Char('\t') + i.idiom + QLatin1Char('\t') +
                  i.pinyin + QLatin1Char('\t') + i.meaning + QLatin1Char('\t') + i.source +
                  QLatin1Char('\n');
        w.beginObject()
            .value("id", std::int64_t{i.id})
            .value("idiom", i.idiom)
            .value("pinyin", i.pinyin)
            .value("meaning", i.meaning)
            .value("source", i.source)
            .value("code", i.code)
            .endObject();
    }
    w.endArray();
    // jsonMembers yields a closed object holding only "code". chop(1) drops its closing brace so
    // the idioms array can follow as a second member, turning {"code":"x"} into
    // {"code":"x","idioms":[…]}. This relies on that object ending in '}'.
    r.json = jsonMembers([&](JsonWriter& j) { j.value("code", code); });
    r.json.chop(1);
    r.json += QStringLiteral(",\"idioms\":") + w.text() + QLatin1Char('}');
    return r;
}

// One knowledge text: table zhishi or qmjqsave, and the text's number.
Result knowledgeOf(AppContext& context, const QString& tableName, const QString& idText) {
    // The table name and the number must both parse; failing either is a usage error, while a
    // failed read below is a refusal.
    const auto table = KnowledgeTableNamed(tableName);
    bool ok = false;
    const std::int64_t id = idText.toLongLong(&ok);
    if (!table || !ok) {
        return refused(QStringLiteral("veyra-cli: knowledge takes zhishi or qmjqsave and a number"),
                       kUsage);
    }
    const KnowledgeText read = ReadKnowledgeText(context.reference(), *table, id);
    if (!read.ok()) {
        return refused(read.message, kRefused);
    }
    Result r;
    r.text = read.text;
    // CRLF is added only when the stored text lacks it, so an existing ending is not doubled.
    if (!r.text.endsWith(kCrLf)) {
        r.text += kCrLf;
    }
    r.json = jsonMembers([&](JsonWriter& w) {
        w.value("table", tableName).value("id", id).value("text", lineFeeds(read.text));
    });
    return r;
}

}  // namespace

// try_emplace keeps any command already registered under the same name. arguments is how many
// positional values the lambda indexes; chars takes none and reads only its listed options.
void AddReferenceCommands(CommandTable& table) {
    table.try_emplace(
        QStringLiteral("char"),
        Command{.arguments = 1, .run = [](RunContext& c, const QStringList& a, const Options&) {
                    return characterOf(c.app, a[0]);
                }});
    table.try_emplace(QStringLiteral("chars"),
                      Command{.run = [](RunContext& c, const QStringList&,
                                        const Options& o) { return charactersOf(c.app, o); },
                              .options = {QStringLiteral("strokes"), QStringLiteral("element"),
                                          QStringLiteral("all")}});
    table.try_emplace(
        QStringLiteral("idiom"),
        Command{.arguments = 1, .run = [](RunContext& c, const QStringList& a, const Options&) {
                    return idiomsOf(c.app, a[0]);
                }});
    table.try_emplace(
        QStringLiteral("knowledge"),
        Command{.arguments = 2, .run = [](RunContext& c, const QStringList& a, const Options&) {
                    return knowledgeOf(c.app, a[0], a[1]);
                }});
}

}  // namespace veyra::cli
