#pragma once

// What the command groups of veyra-cli share: the options of one run, the result of one
// input, the context the commands run in, and the table each group registers its commands in.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "cli/commands.h"
#include "cli/json.h"
#include "core/data/appcontext.h"
#include "core/naming/suggest.h"

namespace veyra::cli {

// The options of one run, read from the command line.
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

// One command of veyra-cli.
struct Command {
    int arguments = 0;   // positional arguments after the command name (at least)
    bool batch = false;  // "-" reads one input per line from standard input
    std::function<Result(RunContext&, const QStringList&, const Options&)> run;
    int optional = 0;          // further positional arguments it may take
    QStringList options = {};  // the options it takes, besides --home and --json
    bool paints = false;       // draws with fonts, which need a QGuiApplication
};

// The commands by name; each command group adds its own.
using CommandTable = std::map<QString, Command>;

void AddAnalysisCommands(CommandTable& table);   // strokes, grids, analyze, business, look-ups
void AddNamingCommands(CommandTable& table);     // combos, candidates, suggest
void AddReferenceCommands(CommandTable& table);  // char, chars, idiom, knowledge
void AddBirthCommands(CommandTable& table);      // bazi
void AddCardCommands(CommandTable& table);       // card

// Writes a line to standard error.
void err(const QString& text);

// A result that is a message with its exit code.
Result refused(const QString& message, int code);

// The text with its line ends written as LF.
QString lineFeeds(const QString& text);

// The object whose members `write` writes.
template <typename Write>
QString jsonMembers(Write&& write) {
    JsonWriter w;
    w.beginObject();
    write(w);
    w.endObject();
    return w.text();
}

}  // namespace veyra::cli
