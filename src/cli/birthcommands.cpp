// veyra-cli's birth chart command: bazi.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "cli/command.h"
#include "cli/inputs.h"
#include "core/birth/bazi.h"
#include "core/birth/solarterms.h"
#include "core/numerology/report.h"

namespace veyra::cli {

namespace {

// Writes one member per element, keyed by ElementName in enum order from 0 to kElementCount - 1.
// With `halves` the stored numbers count half units, so 4 is written "2" and 5 is written "2.5";
// both are strings, while whole counts are written as integers.
void writeElementCounts(JsonWriter& w, const char* key, const std::array<int, kElementCount>& n,
                        bool halves) {
    w.beginObject(key);
    for (int e = 0; e < kElementCount; ++e) {
        const QByteArray name = ElementName(static_cast<Element>(e)).toUtf8();
        const int value = n[static_cast<std::size_t>(e)];
        if (halves) {
            // JsonWriter writes whole numbers; a half count is written as text ("2.5").
            w.value(name.constData(), value % 2 == 0 ? QString::number(value / 2)
                                                     : QString::number(value / 2.0, 'f', 1));
        } else {
            w.value(name.constData(), std::int64_t{value});
        }
    }
    w.endObject();
}

void writeElementList(JsonWriter& w, const char* key, const std::vector<Element>& list) {
    w.beginArray(key);
    for (const Element e : list) {
        // Array items take no key, so the key is null; the elements appear in the vector's order.
        w.value(nullptr, ElementName(e));
    }
    w.endArray();
}

// One object per pillar, in the order of b.pillars, each listing the stem and branch with their
// elements and the branch's hidden stems.
void writePillars(JsonWriter& w, const BaZi& b) {
    w.beginArray("pillars");
    for (const Pillar& p : b.pillars) {
        w.beginObject()
            .value("pillar", PillarName(p))
            .value("stem", StemName(p.stem))
            .value("stemElement", ElementName(StemElement(p.stem)))
            .value("branch", BranchName(p.branch))
            .value("branchElement", ElementName(BranchElement(p.branch)));
        w.beginArray("hiddenStems");
        for (const int s : HiddenStems(p.branch)) {
            w.value(nullptr, StemName(s));
        }
        w.endArray().endObject();
    }
    w.endArray();
}

// The chart as a JSON object; `r` holds its text and warning.
QString baziJson(const QString& when, const BirthInput& input, const BaZi& b, const Options& o,
                 const Result& r) {
    return jsonMembers([&](JsonWriter& w) {
        w.value("input", when).value("zoneMinutes", std::int64_t{input.zoneMinutes});
        // Solar time and its correction appear only when --longitude was given. The correction is
        // minutes turned into whole seconds, rounded to nearest: 1.5 minutes gives 90 and -0.26
        // gives -16 (from -15.6).
        if (input.longitude) {
            w.value("solarTime", b.reckoning.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
                .value("correctionSeconds", std::int64_t{std::llround(b.correctionMinutes * 60)});
        }
        // Tells the reader which day boundary the pillars were computed with, from --day-at-23.
        w.value("dayChange", o.day23 ? QStringLiteral("23:00") : QStringLiteral("00:00"));
        writePillars(w, b);
        writeElementCounts(w, "characterCounts", b.counts.characters, false);
        writeElementCounts(w, "weightedCounts", b.counts.weightedHalves, true);
        w.beginObject("dayMaster")
            .value("stem", StemName(b.dayMaster()))
            .value("element", ElementName(StemElement(b.dayMaster())))
            .endObject();
        writeElementList(w, "missing", b.missing);
        writeElementList(w, "weak", b.weak);
        w.beginObject("section")
            .value("term", SolarTermName(b.sectionTerm))
            .value("utc", b.sectionStart.toString(Qt::ISODate))
            .value("next", SolarTermName(b.nextSectionTerm))
            .value("nextUtc", b.nextSectionStart.toString(Qt::ISODate))
            .endObject();
        // The warning is carried over from the input reading, so a chart that stands can still
        // carry one.
        if (!r.warning.isEmpty()) {
            w.value("warning", r.warning);
        }
        w.value("note", kTraditionNote);
        // The text is normalised to LF so the JSON string does not depend on the platform's line
        // ends.
        w.value("text", lineFeeds(r.text));
    });
}

// The four pillars of a birth date and time ("2024-02-04T16:27").
Result baziOf(const QString& when, const Options& o) {
    // Serves as the out-parameter of birthInputOf: on bad input it becomes the refusal returned,
    // and on good input it may still carry a warning.
    Result failure;
    const auto input = birthInputOf(when, o, failure);
    if (!input) {
        return failure;
    }
    const BaZi b = ComputeBaZi(*input);
    // A chart the core cannot compute becomes a refusal with kRefused and its own message.
    if (!b.ok()) {
        return refused(b.message, kRefused);
    }
    Result r;
    r.text = b.text();
    r.warning = failure.warning;
    // The JSON is built only under --json; plain runs return just the text and warning.
    if (!o.json) {
        return r;
    }
    r.json = baziJson(when, *input, b, o, r);
    return r;
}

}  // namespace

// try_emplace leaves an entry already under "bazi" as it is. The command takes exactly one
// positional argument, a date-time or "-" for one per line from standard input.
void AddBirthCommands(CommandTable& table) {
    table.try_emplace(QStringLiteral("bazi"),
                      Command{.arguments = 1,
                              .batch = true,
                              .run = [](RunContext&, const QStringList& a,
                                        const Options& o) { return baziOf(a[0], o); },
                              .options = birthOptionNames()});
}

}  // namespace veyra::cli
