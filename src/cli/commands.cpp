#include "cli/commands.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QSize>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "card/cardoutput.h"
#include "cli/json.h"
#include "cli/linereader.h"
#include "core/birth/bazi.h"
#include "core/birth/solarterms.h"
#include "core/card/namecard.h"
#include "core/data/appcontext.h"
#include "core/data/charactertable.h"
#include "core/data/dberror.h"
#include "core/data/hanzi.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/dictionary/listings.h"
#include "core/idioms/idioms.h"
#include "core/knowledge/knowledge.h"
#include "core/naming/candidates.h"
#include "core/naming/chardetail.h"
#include "core/naming/combos.h"
#include "core/naming/suggest.h"
#include "core/naming/surnames.h"
#include "core/numerology/analysis.h"
#include "core/numerology/business.h"
#include "core/numerology/lookups.h"
#include "core/records/records.h"

namespace veyra::cli {

namespace {

const QString kCardCommand = QStringLiteral("card");
// The width of a card picture: by default, and the narrowest and widest taken.
constexpr int kCardPictureWidthDefault = 1200;
constexpr int kCardPictureWidthMin = 300;
constexpr int kCardPictureWidthMax = 10000;

// Standard output, with the first write error remembered.
class Output {
public:
    void write(const QString& text) {
        const QByteArray bytes = text.toUtf8();
        if (!failed_ && std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()),
                                    stdout) != static_cast<size_t>(bytes.size())) {
            fail();
        }
    }
    // A write failed: nothing written after it would reach anyone.
    bool failed() const { return failed_; }
    // Flushes; false (after a message on stderr) when anything could not be written.
    bool finish() {
        if (!failed_ && std::fflush(stdout) != 0) {
            fail();
        }
        if (failed_) {
            std::fprintf(stderr, "veyra-cli: 无法写出结果：%s\n", std::strerror(error_));
        }
        return !failed_;
    }

private:
    void fail() {
        failed_ = true;
        error_ = errno;
    }
    bool failed_ = false;
    int error_ = 0;
};

void err(const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

struct Options {
    QStringList positional;
    bool compound = false;
    bool json = false;
    bool business = false;
    int givenLength = 2;          // combos: --one or --two
    QStringList pinyin;           // candidates: the readings to keep, first then second character
    QString first;                // candidates: the fixed first character
    QString second;               // candidates: the fixed second character
    QString strokes;              // chars: the stroke count to list
    QString element;              // chars: only this element
    bool all = false;             // chars: the whole table; candidates: also characters marked 忌
    std::optional<QString> zone;  // bazi: the time zone (+8 when not given)
    std::optional<QString> longitude;  // bazi: the longitude for true solar time
    bool day23 = false;                // bazi: the day changes at 23:00
    QStringList elements;              // suggest: the wanted elements
    QString gender;                    // suggest: m, f or empty
    QString style;                     // suggest: classical, modern or empty
    QString avoid;                     // suggest: characters and readings to avoid
    bool classics = false;             // suggest: names from the classics only
    bool allCharacters = false;        // suggest: not only the common characters
    QString top;                       // suggest: how many names
    QString minimumScore;              // suggest: the lowest score shown
    QString explain;                   // suggest: score this given name and say why it is left out
    QString birth;                     // card: the birth date and time
    QString pdf;                       // card: the PDF file to write
    QString png;                       // card: the PNG file to write
    QString width;                     // card: the PNG's width in pixels
};

// The result of one input: text to print, or a message with its exit code.
struct Result {
    int code = kDone;
    QString text;     // program text (CRLF or LF line ends)
    QString json;     // the result as a JSON object
    QString message;  // for code != kDone
    QString note;     // for kDone: a remark for standard error, such as why nothing was found
    QString warning;  // said on stderr; the result stands (a zone far from the birthplace)
};

// The object whose members `write` writes.
template <typename Write>
QString jsonMembers(Write&& write) {
    JsonWriter w;
    w.beginObject();
    write(w);
    w.endObject();
    return w.text();
}

Result refused(const QString& message, int code) {
    return {code, {}, {}, message, {}, {}};
}

QString lineFeeds(const QString& text) {
    return WithLineFeeds(text);
}

// A stroke count typed on the command line: a whole number the character table can hold.
std::optional<std::int16_t> strokeCountOf(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < kFewestStrokes || n > kMostStrokes) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(n);
}

QString strokeRangeMessage() {
    return QStringLiteral("笔画数应是 %1 到 %2 之间的整数").arg(kFewestStrokes).arg(kMostStrokes);
}

// --- strokes ---

Result strokesOf(AppContext& context, const QString& typed) {
    const QString text = NormalizeTyped(typed);
    if (!IsHanText(text)) {
        return refused(NotHanMessage(text), kRefused);
    }
    const ReferenceTables& tables = context.tables();
    Result r;
    JsonWriter characters;
    characters.beginArray();
    for (const QString& c : SplitCharacters(text)) {
        const auto bh = tables.strokes(c, StrokeOrder::SmallestStrokes);
        if (!bh) {
            Result missing = refused(MissingCharacterMessage(c, false), kMissing);
            missing.text = r.text;
            return missing;
        }
        r.text += c + QLatin1Char('\t') + QString::number(*bh) + QLatin1Char('\n');
        characters.beginObject()
            .value("character", c)
            .value("strokes", std::int64_t{*bh})
            .endObject();
    }
    characters.endArray();
    r.json = QStringLiteral("{\"characters\":") + characters.text() + QLatin1Char('}');
    return r;
}

// --- grids and analysis ---

// The five grids in report order: name (天格 …) and number.
std::array<std::pair<QString, std::int32_t>, 5> gridRows(const GridState& s) {
    const auto numbers = ReportGridNumbers(s.grids());
    std::array<std::pair<QString, std::int32_t>, 5> rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = {ReportGridLabels()[i].left(2), numbers[i]};
    }
    return rows;
}

void writeMeaning(JsonWriter& w, const char* key, const Meaning& m) {
    w.beginObject(key)
        .value("found", m.found)
        .value("verdict", m.verdict)
        .value("text", m.text)
        .endObject();
}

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

void writeGridNumbers(JsonWriter& w, const GridState& s, const Interpretation* meaning) {
    w.beginObject("grids");
    std::size_t i = 0;
    for (const auto& [label, n] : gridRows(s)) {
        const QByteArray key = label.toUtf8();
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

void writePairingKey(JsonWriter& w, const PairingKey& pair) {
    w.value("rens", std::int64_t{pair.rens}).value("wais", std::int64_t{pair.wais});
}

// Analyses a name; a refused or missing name becomes the result's message.
std::optional<Analysis> analysed(AppContext& context, const QString& name, bool compound,
                                 Result& failure,
                                 const std::optional<BirthInput>& birth = std::nullopt) {
    Analysis a = AnalyseName(context.tables(), name, compound, birth);
    if (a.ok()) {
        return a;
    }
    failure = refused(a.message, a.outcome == Analysis::Outcome::Missing ? kMissing : kRefused);
    return std::nullopt;
}

Result gridsOf(AppContext& context, const QString& name, const Options& o) {
    Result r;
    const auto a = analysed(context, name, o.compound, r);
    if (!a) {
        return r;
    }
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
        w.beginObject("pairing")
            .value("found", meaning.pairing.found)
            .value("verdict", meaning.pairing.verdict)
            .value("text", meaning.pairing.text)
            .value("name", meaning.pairingName);
        writePairingKey(w, meaning.pairingKey);
        w.endObject();
        w.value("personality", meaning.personality);
        w.value("text", lineFeeds(r.text));
    });
    return r;
}

// --- business and look-ups ---

Result businessOf(AppContext& context, const QString& name) {
    const BusinessAnalysis result = AnalyzeBusinessName(context.tables(), name);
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
    if (!lookup.ok()) {
        return refused(lookup.message, kRefused);
    }
    Result r;
    r.text = lookup.text;
    r.json = jsonMembers([&](JsonWriter& w) { w.value("text", lineFeeds(lookup.text)); });
    return r;
}

// --- naming ---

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

// --- the character dictionary ---

Result characterOf(AppContext& context, const QString& typed) {
    const CharDetail detail = ComposeCharDetail(context.tables(), typed, DetailForm::Lookup);
    if (!detail.ok()) {
        return refused(detail.message, detail.message == kEmptyLookupMessage ? kRefused : kMissing);
    }
    Result r;
    r.text = detail.text + kCrLf;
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
    if (o.all == !o.strokes.isEmpty()) {
        return refused(QStringLiteral("veyra-cli: chars takes --strokes N or --all"), kUsage);
    }
    if (o.all) {
        r.text = ListAllCharacters(context.reference());
    } else {
        const auto n = strokeCountOf(o.strokes);
        if (!n) {
            return refused(strokeRangeMessage(), kRefused);
        }
        if (o.element.isEmpty()) {
            r.text = ListByStrokes(context.tables(), QString::number(*n));
        } else if (!IsElementName(o.element)) {
            return refused(QStringLiteral("五行只能是金、木、水、火、土之一"), kRefused);
        } else {
            r.text = CandidateBlock(context.tables(), *n, o.element, QString());
        }
    }
    r.json = jsonMembers([&](JsonWriter& w) { w.value("text", lineFeeds(r.text)); });
    return r;
}

// --- idioms and knowledge ---

// The idioms of a search code: number, idiom, pinyin, meaning and source, one idiom a line.
Result idiomsOf(AppContext& context, const QString& code) {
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
    r.json = jsonMembers([&](JsonWriter& j) { j.value("code", code); });
    r.json.chop(1);
    r.json += QStringLiteral(",\"idioms\":") + w.text() + QLatin1Char('}');
    return r;
}

// One knowledge text: table zhishi or qmjqsave, and the text's number.
Result knowledgeOf(AppContext& context, const QString& tableName, const QString& idText) {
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
    if (!r.text.endsWith(kCrLf)) {
        r.text += kCrLf;
    }
    r.json = jsonMembers([&](JsonWriter& w) {
        w.value("table", tableName).value("id", id).value("text", lineFeeds(read.text));
    });
    return r;
}

// --- birth charts (bazi) ---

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
        w.value(nullptr, ElementName(e));
    }
    w.endArray();
}

// A birth date and time ("2024-02-04T16:27") with the options --tz, --longitude and
// --day-at-23; an unusable one becomes the failure's message.
std::optional<BirthInput> birthInputOf(const QString& when, const Options& o, Result& failure) {
    const auto moment = ParseBirthDateTime(when);
    if (!moment) {
        failure = refused(BirthDateTimeProblem(when), kRefused);
        return std::nullopt;
    }
    BirthInput input;
    input.date = moment->date();
    input.time = moment->time();
    if (o.zone) {
        const auto zone = ParseZoneOffset(*o.zone);
        if (!zone) {
            failure = refused(kZoneMessage, kRefused);
            return std::nullopt;
        }
        input.zoneMinutes = *zone;
    }
    if (o.longitude) {
        bool ok = false;
        input.longitude = o.longitude->toDouble(&ok);
        if (!ok) {
            failure = refused(kLongitudeMessage, kRefused);
            return std::nullopt;
        }
    }
    input.dayChange = o.day23 ? DayChange::At23 : DayChange::Midnight;
    failure.warning = ZoneLongitudeWarning(input);
    return input;
}

// The four pillars of a birth date and time ("2024-02-04T16:27").
Result baziOf(const QString& when, const Options& o) {
    Result failure;
    const auto input = birthInputOf(when, o, failure);
    if (!input) {
        return failure;
    }
    const BaZi b = ComputeBaZi(*input);
    if (!b.ok()) {
        return refused(b.message, kRefused);
    }
    Result r;
    r.text = b.text();
    r.warning = failure.warning;
    if (!o.json) {
        return r;
    }
    r.json = jsonMembers([&](JsonWriter& w) {
        w.value("input", when).value("zoneMinutes", std::int64_t{input->zoneMinutes});
        if (input->longitude) {
            w.value("solarTime", b.reckoning.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
                .value("correctionSeconds", std::int64_t{std::llround(b.correctionMinutes * 60)});
        }
        w.value("dayChange", o.day23 ? QStringLiteral("23:00") : QStringLiteral("00:00"));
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
        if (!r.warning.isEmpty()) {
            w.value("warning", r.warning);
        }
        w.value("note", kTraditionNote);
        w.value("text", lineFeeds(r.text));
    });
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
// suggestion asks for them.
struct RunContext {
    AppContext app;
    std::optional<SuggestionData> suggestionData;

    const SuggestionData& suggestions() {
        if (!suggestionData) {
            suggestionData.emplace(SuggestionData::Load(app.tables()));
        }
        return *suggestionData;
    }
};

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
    std::vector<SuggestionView> views;
    views.reserve(found.names.size());
    for (const Suggestion& s : found.names) {
        views.push_back(ViewOf(context.suggestions(), tables, found, s));
    }
    Result r;
    for (std::size_t i = 0; i < found.names.size(); ++i) {
        const Suggestion& s = found.names[i];
        const SuggestionView& v = views[i];
        r.text += QStringLiteral("%1. %2%3  %4分  %5  五行 %6  笔画 %7")
                      .arg(i + 1)
                      .arg(found.surname, s.given)
                      .arg(s.score)
                      .arg(v.pinyin, v.elements, v.strokes);
        r.text += kCrLf;
        if (!v.sourceText.isEmpty()) {
            r.text += QStringLiteral("    出自") + v.sourceText + kCrLf;
        }
        if (!v.glossText.isEmpty()) {
            r.text += QStringLiteral("    释义：") + v.glossText + kCrLf;
        }
        if (!v.meaningText.isEmpty()) {
            r.text += QStringLiteral("    字义：") + v.meaningText + kCrLf;
        }
        for (const QString& line : ScoreBreakdown(s)) {
            r.text += QStringLiteral("    ") + line + kCrLf;
        }
        if (!o.explain.isEmpty()) {
            r.text += QStringLiteral("    ") +
                      (s.refusal.isEmpty() ? QStringLiteral("在当前条件下排第%1名。").arg(s.rank)
                                           : QStringLiteral("不推荐：") + s.refusal) +
                      kCrLf;
        }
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
            const Suggestion& s = found.names[i];
            const SuggestionView& v = views[i];
            w.beginObject()
                .value("name", found.surname + s.given)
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
            if (!o.explain.isEmpty()) {
                w.value("refusal", s.refusal).value("rank", std::int64_t{s.rank});
            }
            w.endObject();
        }
        w.endArray();
    });
    return r;
}

// --- name cards ---

// A name's card painted into a PNG picture and/or a one-page PDF.
Result cardOf(AppContext& context, const QString& name, const Options& o) {
    if (o.pdf.isEmpty() && o.png.isEmpty()) {
        return refused(QStringLiteral("veyra-cli: card takes --png FILE, --pdf FILE or both"),
                       kUsage);
    }
    int width = kCardPictureWidthDefault;
    if (!o.width.isEmpty()) {
        bool ok = false;
        width = o.width.toInt(&ok);
        if (!ok || width < kCardPictureWidthMin || width > kCardPictureWidthMax) {
            return refused(
                QStringLiteral("veyra-cli: --width takes a number of pixels from %1 to %2")
                    .arg(kCardPictureWidthMin)
                    .arg(kCardPictureWidthMax),
                kUsage);
        }
    }
    Result r;
    std::optional<BirthInput> birth;
    if (!o.birth.isEmpty()) {
        birth = birthInputOf(o.birth, o, r);
        if (!birth) {
            return r;
        }
    }
    const auto a = analysed(context, name, o.compound, r, birth);
    if (!a) {
        return r;
    }
    const NameCard card = NameCardFrom(context.tables(), *a);
    // A file that could not be written wholly is never reported as made.
    auto cannotWrite = [](const QString& failure) {
        return refused(QStringLiteral("veyra-cli: ") + failure, kOutputFailed);
    };
    QSize picture;
    if (!o.png.isEmpty()) {
        const QString failure = WriteNameCardPng(card, width, o.png, &picture);
        if (!failure.isEmpty()) {
            return cannotWrite(failure);
        }
        r.text += o.png + QLatin1Char('\n');
    }
    if (!o.pdf.isEmpty()) {
        const QString failure = WriteNameCardPdf(card, o.pdf);
        if (!failure.isEmpty()) {
            return cannotWrite(failure);
        }
        r.text += o.pdf + QLatin1Char('\n');
    }
    r.json = jsonMembers([&](JsonWriter& w) {
        w.value("name", card.name);
        if (!o.png.isEmpty()) {
            w.value("png", o.png)
                .value("width", std::int64_t{picture.width()})
                .value("height", std::int64_t{picture.height()});
        }
        if (!o.pdf.isEmpty()) {
            w.value("pdf", o.pdf);
        }
    });
    return r;
}

// --- running commands ---

struct Command {
    int arguments;  // positional arguments after the command name (at least)
    bool batch;     // "-" reads one input per line from standard input
    std::function<Result(RunContext&, const QStringList&, const Options&)> run;
    int optional = 0;     // further positional arguments it may take
    QStringList options;  // the options it takes, besides --home and --json
};

const QStringList kBirthOptions = {QStringLiteral("tz"), QStringLiteral("longitude"),
                                   QStringLiteral("day-at-23")};

const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> table = {
        {QStringLiteral("strokes"),
         {1,
          true,
          [](RunContext& c, const QStringList& a, const Options&) {
              return strokesOf(c.app, a[0]);
          },
          0,
          {}}},
        {QStringLiteral("grids"),
         {1,
          true,
          [](RunContext& c, const QStringList& a, const Options& o) {
              return gridsOf(c.app, a[0], o);
          },
          0,
          {QStringLiteral("compound")}}},
        {QStringLiteral("analyze"),
         {1,
          true,
          [](RunContext& c, const QStringList& a, const Options& o) {
              return analysisOf(c.app, a[0], o);
          },
          0,
          {QStringLiteral("compound")}}},
        {QStringLiteral("business"),
         {1,
          false,
          [](RunContext& c, const QStringList& a, const Options&) {
              return businessOf(c.app, a[0]);
          },
          0,
          {}}},
        {QStringLiteral("lookup81"),
         {1,
          false,
          [](RunContext& c, const QStringList& a, const Options& o) {
              return lookupResult(
                  LookUp81(c.app.tables(), a[0],
                           o.business ? NumberTable::Business : NumberTable::Personal));
          },
          0,
          {QStringLiteral("business")}}},
        {QStringLiteral("lookup3cai"),
         {3,
          false,
          [](RunContext& c, const QStringList& a, const Options&) {
              return lookupResult(LookUpThreeTalent(c.app.tables(), a[0], a[1], a[2]));
          },
          0,
          {}}},
        {QStringLiteral("combos"),
         {1,
          false,
          [](RunContext& c, const QStringList& a, const Options& o) {
              return combosOf(c.app, a[0], o);
          },
          0,
          {QStringLiteral("one"), QStringLiteral("two")}}},
        {QStringLiteral("candidates"),
         {2,
          false,
          [](RunContext& c, const QStringList& a, const Options& o) {
              return candidatesOf(c.app, a, o);
          },
          1,
          {QStringLiteral("pinyin"), QStringLiteral("first"), QStringLiteral("second"),
           QStringLiteral("all")}}},
        {QStringLiteral("lookuprw"),
         {2,
          false,
          [](RunContext& c, const QStringList& a, const Options&) {
              return lookupResult(LookUpPairing(c.app.tables(), a[0], a[1]));
          },
          0,
          {}}},
        {QStringLiteral("idiom"),
         {1,
          false,
          [](RunContext& c, const QStringList& a, const Options&) { return idiomsOf(c.app, a[0]); },
          0,
          {}}},
        {QStringLiteral("char"),
         {1,
          false,
          [](RunContext& c, const QStringList& a, const Options&) {
              return characterOf(c.app, a[0]);
          },
          0,
          {}}},
        {QStringLiteral("chars"),
         {0,
          false,
          [](RunContext& c, const QStringList&, const Options& o) {
              return charactersOf(c.app, o);
          },
          0,
          {QStringLiteral("strokes"), QStringLiteral("element"), QStringLiteral("all")}}},
        {QStringLiteral("knowledge"),
         {2,
          false,
          [](RunContext& c, const QStringList& a, const Options&) {
              return knowledgeOf(c.app, a[0], a[1]);
          },
          0,
          {}}},
        {QStringLiteral("bazi"),
         {1, true,
          [](RunContext&, const QStringList& a, const Options& o) { return baziOf(a[0], o); }, 0,
          kBirthOptions}},
        {kCardCommand,
         {1, false,
          [](RunContext& c, const QStringList& a, const Options& o) {
              return cardOf(c.app, a[0], o);
          },
          0,
          kBirthOptions + QStringList{QStringLiteral("compound"), QStringLiteral("birth"),
                                      QStringLiteral("pdf"), QStringLiteral("png"),
                                      QStringLiteral("width")}}},
        {QStringLiteral("suggest"),
         {1,
          false,
          [](RunContext& c, const QStringList& a, const Options& o) {
              return suggestionsOf(c, a[0], o);
          },
          0,
          {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("gender"),
           QStringLiteral("style"), QStringLiteral("first"), QStringLiteral("second"),
           QStringLiteral("element"), QStringLiteral("avoid"), QStringLiteral("classics"),
           QStringLiteral("all-characters"), QStringLiteral("top"), QStringLiteral("min-score"),
           QStringLiteral("explain")}}},
    };
    return table;
}

const char* kUsageText =
    "Commands:\n"
    "  strokes TEXT|-                 stroke count of every character\n"
    "  grids NAME|- [--compound]      the five grids of a full name\n"
    "  analyze NAME|- [--compound]    diagram and interpretation report\n"
    "  business NAME                  business-name analysis\n"
    "  lookup81 N [--business]        meaning of one of the 81 numbers\n"
    "  lookup3cai T R D               three-talent configuration of three grid numbers\n"
    "  lookuprw R W                   pairing of a person and an outer grid number\n"
    "  combos SURNAME [--one|--two]   best stroke combinations of the given name, in list order\n"
    "  candidates SURNAME G1 [G2] [--pinyin PY ...] [--first C | --second C] [--all]\n"
    "                                 candidate characters of a combination by element: those\n"
    "                                 not unsuitable in names, the suitable first; --all: every "
    "one\n"
    "  char C                         one character's details and meaning\n"
    "  chars --strokes N [--element X] | --all   characters by stroke count, or the whole table\n"
    "  idiom CODE                     idioms of a search code (first letters of the syllables)\n"
    "  knowledge zhishi|qmjqsave ID   one knowledge text\n"
    "  bazi YYYY-MM-DDTHH:MM[:SS]|- [--tz +8] [--longitude E] [--day-at-23]\n"
    "                                 four pillars and five elements of a birth time\n"
    "  suggest SURNAME [--one|--two] [--gender m|f] [--style classical|modern]\n"
    "          [--first C|--second C] [--element X ...]\n"
    "          [--avoid TEXT] [--classics] [--all-characters] [--top N] [--min-score N]\n"
    "          [--explain GIVEN]      whole names ranked by score, with the breakdown\n"
    "  card NAME [--compound] [--birth YYYY-MM-DDTHH:MM] [--png FILE] [--pdf FILE] [--width PX]\n"
    "                                 the name card as a picture (PX wide, 1200) and/or an A4 PDF\n"
    "\n"
    "With - instead of a name (or a birth time), one is read per line from standard input\n"
    "and one result is written per line (JSON Lines with --json); the options apply to all.\n"
    "\n"
    "Exit codes: 0 done, 1 a character is missing from the character table, 2 input\n"
    "refused with the program's message (or nothing found for it), 3 database failure,\n"
    "64 wrong command line (also an option the command does not take),\n"
    "74 the output could not be written. In a batch, the code of the first failed line.";

// One result of a single input, printed as the command always has: text on stdout,
// messages on stderr.
int printSingle(const Result& r, const Options& o, Output& out) {
    if (!r.warning.isEmpty()) {
        err(QStringLiteral("veyra-cli: 注意：") + r.warning);
    }
    if (r.code != kDone) {
        if (!r.text.isEmpty() && !o.json) {
            out.write(lineFeeds(r.text));
        }
        err(r.message);
        return r.code;
    }
    if (!r.note.isEmpty()) {
        err(r.note.trimmed());
    }
    if (o.json) {
        // A single result is printed indented, for reading.
        out.write(QString::fromUtf8(
            QJsonDocument::fromJson(r.json.toUtf8()).toJson(QJsonDocument::Indented)));
    } else {
        out.write(lineFeeds(r.text));
    }
    return kDone;
}

// The text form of one batch line: the input, a tab, then the result on one line.
QString batchLine(const QString& input, const Result& r) {
    if (r.code != kDone) {
        return input + QStringLiteral("\t错误：") + r.message + QLatin1Char('\n');
    }
    QString text = lineFeeds(r.text);
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return input + QLatin1Char('\t') + text + QLatin1Char('\n');
}

QString batchJson(const QString& input, const Result& r) {
    JsonWriter w;
    w.beginObject().value("input", input);
    if (r.code != kDone) {
        w.value("error", r.message).value("code", std::int64_t{r.code});
        w.endObject();
        return w.text() + QLatin1Char('\n');
    }
    // The result's own members follow the input (a birth chart names its input itself).
    if (r.json.startsWith(QStringLiteral("{\"input\":"))) {
        return r.json + QLatin1Char('\n');
    }
    QString line;
    line.reserve(w.text().size() + r.json.size() + 2);
    line.append(w.text());
    line.append(QLatin1Char(','));
    line.append(QStringView(r.json).mid(1));
    line.append(QLatin1Char('\n'));
    return line;
}

int runBatch(RunContext& context, const Command& command, const Options& o, Output& out) {
    LineReader in(stdin);
    int code = kDone;
    LineReader::Line line;
    while (in.next(line)) {
        const QString input = line.text.trimmed();
        const Result r = line.tooLong
                             ? refused(QStringLiteral("这一行太长（超过 %1 字节），没有处理")
                                           .arg(LineReader::kMaxLineBytes),
                                       kRefused)
                             : command.run(context, {input}, o);
        if (r.code != kDone && code == kDone) {
            code = r.code;
        }
        if (!r.warning.isEmpty() && !o.json) {
            err(QStringLiteral("veyra-cli: ") + input + QStringLiteral("：注意：") + r.warning);
        }
        out.write(o.json ? batchJson(input, r) : batchLine(input, r));
        if (out.failed()) {
            break;  // the output is gone (a closed pipe, a full disk): stop at once
        }
    }
    if (in.failed()) {
        err(QStringLiteral("veyra-cli: 无法读入：%1")
                .arg(QString::fromLocal8Bit(std::strerror(in.error()))));
        return kOutputFailed;
    }
    return code;
}

}  // namespace

int Run(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Veyra from the command line.\n\n") +
                                     QString::fromLatin1(kUsageText));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Use DIR as the program folder."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption compound(QStringLiteral("compound"),
                                      QStringLiteral("The first two characters are the surname."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Write JSON."));
    const QCommandLineOption business(QStringLiteral("business"),
                                      QStringLiteral("Read the business table (lookup81)."));
    const QCommandLineOption strokesOption(QStringLiteral("strokes"),
                                           QStringLiteral("The stroke count (chars)."),
                                           QStringLiteral("N"));
    const QCommandLineOption elementOption(QStringLiteral("element"),
                                           QStringLiteral("Only this element (chars)."),
                                           QStringLiteral("X"));
    const QCommandLineOption allOption(
        QStringLiteral("all"),
        QStringLiteral("The whole character table (chars); also the characters unsuitable in "
                       "names (candidates)."));
    const QCommandLineOption one(QStringLiteral("one"),
                                 QStringLiteral("A one-character given name (combos)."));
    const QCommandLineOption two(QStringLiteral("two"),
                                 QStringLiteral("A two-character given name (combos)."));
    const QCommandLineOption pinyin(
        QStringLiteral("pinyin"),
        QStringLiteral("Keep this reading, first then second character (candidates)."),
        QStringLiteral("PY"));
    const QCommandLineOption first(QStringLiteral("first"),
                                   QStringLiteral("Fix the first character (candidates)."),
                                   QStringLiteral("C"));
    const QCommandLineOption second(QStringLiteral("second"),
                                    QStringLiteral("Fix the second character (candidates)."),
                                    QStringLiteral("C"));
    const QCommandLineOption tzOption(
        QStringLiteral("tz"), QStringLiteral("Time zone of the birth time, e.g. +8 (bazi)."),
        QStringLiteral("OFFSET"));
    const QCommandLineOption longitudeOption(
        QStringLiteral("longitude"),
        QStringLiteral("Longitude of the birthplace, east positive: true solar time (bazi)."),
        QStringLiteral("E"));
    const QCommandLineOption day23Option(QStringLiteral("day-at-23"),
                                         QStringLiteral("The day changes at 23:00 (bazi)."));
    const QCommandLineOption genderOption(QStringLiteral("gender"),
                                          QStringLiteral("m or f (suggest)."), QStringLiteral("G"));
    const QCommandLineOption styleOption(QStringLiteral("style"),
                                         QStringLiteral("classical or modern (suggest)."),
                                         QStringLiteral("S"));
    const QCommandLineOption avoidOption(
        QStringLiteral("avoid"),
        QStringLiteral("Characters and toneless readings to avoid (suggest)."),
        QStringLiteral("TEXT"));
    const QCommandLineOption classicsOption(
        QStringLiteral("classics"),
        QStringLiteral("Only names from one line of the classics (suggest)."));
    const QCommandLineOption allCharactersOption(
        QStringLiteral("all-characters"),
        QStringLiteral("Also the rarer name characters beyond the standard list (suggest)."));
    const QCommandLineOption topOption(QStringLiteral("top"),
                                       QStringLiteral("How many names (suggest; 100)."),
                                       QStringLiteral("N"));
    const QCommandLineOption minScoreOption(QStringLiteral("min-score"),
                                            QStringLiteral("The lowest score shown (suggest)."),
                                            QStringLiteral("N"));
    const QCommandLineOption explainOption(
        QStringLiteral("explain"),
        QStringLiteral("Score this given name: its rank, or why it is left out (suggest)."),
        QStringLiteral("GIVEN"));
    const QCommandLineOption birthOption(
        QStringLiteral("birth"),
        QStringLiteral("Birth date and time: the eight characters join the elements (card)."),
        QStringLiteral("DATETIME"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"),
                                       QStringLiteral("Write the card as a PDF file (card)."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption pngOption(QStringLiteral("png"),
                                       QStringLiteral("Write the card as a PNG picture (card)."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption widthOption(
        QStringLiteral("width"), QStringLiteral("Width of the PNG picture in pixels (card; 1200)."),
        QStringLiteral("PX"));
    parser.addOptions({birthOption, pdfOption, pngOption, widthOption});
    parser.addOptions(
        {home,          compound,       json,         business,        one,
         two,           pinyin,         first,        second,          strokesOption,
         elementOption, allOption,      tzOption,     longitudeOption, day23Option,
         genderOption,  styleOption,    avoidOption,  classicsOption,  allCharactersOption,
         topOption,     minScoreOption, explainOption});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("What to do (see above)."));

    if (!parser.parse(arguments)) {
        err(QStringLiteral("veyra-cli: ") + parser.errorText());
        return kUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return kDone;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("veyra-cli %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return kDone;
    }
    const QStringList positional = parser.positionalArguments();
    const auto command =
        positional.isEmpty() ? commands().end() : commands().find(positional.first());
    const qsizetype given = positional.size() - 1;
    if (command == commands().end() || given < command->second.arguments ||
        given > command->second.arguments + command->second.optional ||
        (parser.isSet(one) && parser.isSet(two)) || (parser.isSet(first) && parser.isSet(second))) {
        err(positional.isEmpty()
                ? QStringLiteral("veyra-cli: no command given")
                : QStringLiteral("veyra-cli: wrong command or number of arguments: ") +
                      positional.join(QLatin1Char(' ')));
        err(QStringLiteral("Run veyra-cli --help for the commands."));
        return kUsage;
    }
    for (const QString& name : parser.optionNames()) {
        if (name != QLatin1String("home") && name != QLatin1String("json") &&
            !command->second.options.contains(name)) {
            err(QStringLiteral("veyra-cli: --%1 does not apply to %2").arg(name, command->first));
            err(QStringLiteral("Run veyra-cli --help for the commands."));
            return kUsage;
        }
    }
    if (command->first == kCardCommand &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return kNeedsGuiApplication;  // painting needs fonts: the caller starts one and asks again
    }
    if (parser.isSet(home)) {
        SetProgramFolder(parser.value(home));
    }
    RunContext context;
    context.app.setNoticeHandler(
        [](const QString& text) { err(QStringLiteral("veyra-cli: ") + text); });
    // An option's value when it was given (also an empty one), nothing when it was not.
    auto valueIfSet = [&](const QCommandLineOption& option) {
        return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
    };
    const Options o{positional.mid(1),
                    parser.isSet(compound),
                    parser.isSet(json),
                    parser.isSet(business),
                    parser.isSet(one) ? 1 : 2,
                    parser.values(pinyin),
                    parser.value(first),
                    parser.value(second),
                    parser.value(strokesOption),
                    parser.value(elementOption),
                    parser.isSet(allOption),
                    valueIfSet(tzOption),
                    valueIfSet(longitudeOption),
                    parser.isSet(day23Option),
                    parser.values(elementOption),
                    parser.value(genderOption),
                    parser.value(styleOption),
                    parser.value(avoidOption),
                    parser.isSet(classicsOption),
                    parser.isSet(allCharactersOption),
                    parser.value(topOption),
                    parser.value(minScoreOption),
                    parser.value(explainOption),
                    parser.value(birthOption),
                    parser.value(pdfOption),
                    parser.value(pngOption),
                    parser.value(widthOption)};
    const bool batch = command->second.batch && !o.positional.isEmpty() &&
                       o.positional.first() == QLatin1String("-");

    Output out;
    int code = kDone;
    try {
        code = batch ? runBatch(context, command->second, o, out)
                     : printSingle(command->second.run(context, o.positional, o), o, out);
    } catch (const DbError& e) {
        err(QStringLiteral("veyra-cli: ") + e.description());
        code = kFailure;
    } catch (const std::exception& e) {
        err(QStringLiteral("veyra-cli: ") + QString::fromUtf8(e.what()));
        code = kFailure;
    }
    if (!out.finish()) {
        return kOutputFailed;
    }
    return code;
}

}  // namespace veyra::cli
