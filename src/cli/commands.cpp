#include "cli/commands.h"

#include <array>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <functional>
#include <map>

#include "data/codepage.h"
#include "data/database.h"
#include "data/programfolder.h"
#include "data/strokes.h"
#include "numerology/business.h"
#include "numerology/diagram.h"
#include "numerology/grids.h"
#include "numerology/lookups.h"
#include "numerology/nameinput.h"
#include "numerology/report.h"

namespace veyra::cli {

namespace {

constexpr int kMissing = 1;
constexpr int kRefused = 2;
constexpr int kUsage = 64;

// Writes program text to stdout; each CRLF becomes one line end.
void out(const QString& text) {
    std::fputs(WithLineFeeds(text).toUtf8().constData(), stdout);
}

void err(const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

struct Options {
    QStringList positional;
    bool compound = false;
    bool json = false;
    bool business = false;
};

Options parse(const QStringList& args) {
    Options o;
    for (const QString& a : args) {
        if (a == QLatin1String("--compound")) {
            o.compound = true;
        } else if (a == QLatin1String("--json")) {
            o.json = true;
        } else if (a == QLatin1String("--business")) {
            o.business = true;
        } else {
            o.positional.append(a);
        }
    }
    return o;
}

int strokes(const Options& o) {
    if (o.positional.size() != 1) {
        return kUsage;
    }
    const QString text = o.positional.first();
    for (const QChar c : text) {
        if (!IsChineseChar(c)) {
            err(kNotChineseMessage);
            return kRefused;
        }
    }
    Database db = OpenTextlib();
    QString result;
    for (const QChar c : text) {
        const auto bh = LookUpStrokes(db, c, StrokeOrder::SmallestStrokes);
        if (!bh) {
            out(result);
            err(MissingCharacterMessage(c, false));
            return kMissing;
        }
        result += QString(c) + QLatin1Char('\t') + QString::number(*bh) + QLatin1Char('\n');
    }
    out(result);
    return 0;
}

// Splits and looks up a name as the analysis window does; prints its messages.
// Returns the grid state, or sets `code` to the exit code.
std::optional<GridState> analyseName(Database& db, const Options& o, int& code) {
    if (o.positional.size() != 1) {
        code = kUsage;
        return std::nullopt;
    }
    const NameCheck check = CheckFullName(o.positional.first(), o.compound);
    if (!check.split) {
        err(check.message);
        code = kRefused;
        return std::nullopt;
    }
    const NameLookup lookup = LookUpName(db, *check.split);
    if (lookup.missing) {
        err(MissingCharacterMessage(*lookup.missing, false));
        code = kMissing;
        return std::nullopt;
    }
    return lookup.state;
}

// The five grids in report order: name (天格 …) and number.
std::array<std::pair<QString, std::int32_t>, 5> gridRows(const GridState& s) {
    const auto numbers = ReportGridNumbers(s.grids());
    std::array<std::pair<QString, std::int32_t>, 5> rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = {ReportGridLabels()[i].left(2), numbers[i]};
    }
    return rows;
}

QJsonObject gridsJson(const GridState& s) {
    QJsonArray chars;
    const QString zi[] = {s.xingZi1, s.xingZi2, s.mingZi1, s.mingZi2};
    const int bh[] = {s.xingBh1, s.xingBh2, s.mingBh1, s.mingBh2};
    for (int i = 0; i < 4; ++i) {
        if (!zi[i].isEmpty()) {
            chars.append(QJsonObject{{QStringLiteral("character"), zi[i]},
                                     {QStringLiteral("strokes"), bh[i]}});
        }
    }
    QJsonObject grids;
    for (const auto& [name, n] : gridRows(s)) {
        grids.insert(name,
                     QJsonObject{{QStringLiteral("number"), n},
                                 {QStringLiteral("digit"), LastDigit(n)},
                                 {QStringLiteral("element"), GridElement(n)}});
    }
    const PairingKey pair = PairingKeyOf(s.renge, s.waige);
    return QJsonObject{
        {QStringLiteral("surnameLength"), s.xingLen},
        {QStringLiteral("givenLength"), s.mingLen},
        {QStringLiteral("characters"), chars},
        {QStringLiteral("grids"), grids},
        {QStringLiteral("threeTalentKey"), ThreeTalentKey(s.tiange, s.renge, s.dige)},
        {QStringLiteral("pairing"),
         QJsonObject{{QStringLiteral("rens"), pair.rens}, {QStringLiteral("wais"), pair.wais}}},
    };
}

void printJson(const QJsonObject& object) {
    out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
}

int grids(const Options& o) {
    Database db = OpenTextlib();
    int code = 0;
    const auto state = analyseName(db, o, code);
    if (!state) {
        return code;
    }
    if (o.json) {
        printJson(gridsJson(*state));
        return 0;
    }
    QString text;
    for (const auto& [name, n] : gridRows(*state)) {
        text += name + QLatin1Char('\t') + QString::number(n) +
                QLatin1Char('\t') + GridElement(n) + QLatin1Char('\n');
    }
    text += QStringLiteral("三才\t") + ThreeTalentKey(state->tiange, state->renge, state->dige) +
            QLatin1Char('\n');
    out(text);
    return 0;
}

QJsonObject meaningJson(const Meaning& m) {
    return QJsonObject{{QStringLiteral("found"), m.found},
                       {QStringLiteral("verdict"), m.verdict},
                       {QStringLiteral("text"), m.text}};
}

int analyze(const Options& o) {
    Database db = OpenTextlib();
    int code = 0;
    const auto state = analyseName(db, o, code);
    if (!state) {
        return code;
    }
    const Interpretation meaning = Interpret(db, state->grids());
    if (o.json) {
        QJsonObject object = gridsJson(*state);
        QJsonObject grids = object.value(QStringLiteral("grids")).toObject();
        const auto& labels = ReportGridLabels();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QString name = labels[i].left(2);
            QJsonObject grid = grids.value(name).toObject();
            grid.insert(QStringLiteral("meaning"), meaningJson(meaning.gridMeanings[i]));
            grids.insert(name, grid);
        }
        object.insert(QStringLiteral("grids"), grids);
        object.insert(QStringLiteral("threeTalent"), meaningJson(meaning.threeTalent));
        QJsonObject pairing = meaningJson(meaning.pairing);
        pairing.insert(QStringLiteral("name"), meaning.pairingName);
        pairing.insert(QStringLiteral("rens"), meaning.pairingKey.rens);
        pairing.insert(QStringLiteral("wais"), meaning.pairingKey.wais);
        object.insert(QStringLiteral("pairing"), pairing);
        object.insert(QStringLiteral("personality"), meaning.personality);
        printJson(object);
        return 0;
    }
    out(ComposeDiagram(*state) + FormatReport(meaning) + kCrLf);
    return 0;
}

int business(const Options& o) {
    if (o.positional.size() != 1) {
        return kUsage;
    }
    const QString name = o.positional.first();
    if (!IsChineseText(name)) {
        err(kNotChineseMessage);
        return kRefused;
    }
    Database db = OpenTextlib();
    const BusinessAnalysis result = AnalyzeBusinessName(db, name);
    if (result.missing) {
        err(MissingCharacterMessage(*result.missing, true));
        return kMissing;
    }
    if (!result.message.isEmpty()) {
        err(result.message);
        return kRefused;
    }
    out(result.text);
    return 0;
}

int printLookup(const LookupResult& result) {
    if (!result.ok()) {
        err(result.message);
        return kRefused;
    }
    out(result.text);
    return 0;
}

int lookup81(const Options& o) {
    if (o.positional.size() != 1) {
        return kUsage;
    }
    Database db = OpenTextlib();
    return printLookup(LookUp81(db, o.positional[0],
                                o.business ? NumberTable::Business : NumberTable::Personal));
}

int lookup3cai(const Options& o) {
    if (o.positional.size() != 3) {
        return kUsage;
    }
    Database db = OpenTextlib();
    return printLookup(LookUpThreeTalent(db, o.positional[0], o.positional[1], o.positional[2]));
}

int lookuprw(const Options& o) {
    if (o.positional.size() != 2) {
        return kUsage;
    }
    Database db = OpenTextlib();
    return printLookup(LookUpPairing(db, o.positional[0], o.positional[1]));
}

void usage() {
    err(QStringLiteral(
        "usage: veyra-cli [--home DIR] COMMAND ...\n"
        "  strokes TEXT                  stroke count of every character\n"
        "  grids NAME [--compound] [--json]     the five grids of a full name\n"
        "  analyze NAME [--compound] [--json]   diagram and interpretation report\n"
        "  business NAME                 business-name analysis\n"
        "  lookup81 N [--business]       meaning of one of the 81 numbers\n"
        "  lookup3cai T R D              three-talent configuration of three grid numbers\n"
        "  lookuprw R W                  pairing of a person and an outer grid number"));
}

}  // namespace

int Run(const QStringList& args) {
    static const std::map<QString, std::function<int(const Options&)>> commands = {
        {QStringLiteral("strokes"), strokes},
        {QStringLiteral("grids"), grids},
        {QStringLiteral("analyze"), analyze},
        {QStringLiteral("business"), business},
        {QStringLiteral("lookup81"), lookup81},
        {QStringLiteral("lookup3cai"), lookup3cai},
        {QStringLiteral("lookuprw"), lookuprw},
    };
    if (args.isEmpty()) {
        usage();
        return kUsage;
    }
    const auto command = commands.find(args.first());
    if (command == commands.end()) {
        usage();
        return kUsage;
    }
    const int code = command->second(parse(args.mid(1)));
    if (code == kUsage) {
        usage();
    }
    return code;
}

}  // namespace veyra::cli
