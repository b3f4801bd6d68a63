/*
 * Turns the command line into one run of veyra-cli and gives its exit code. Run describes every
 * option on a QCommandLineParser, lets parseOrAnswer handle parse errors, --help and --version,
 * then has checkedCommand match the first positional argument against the command table and check
 * argument counts and options. A command that paints is sent back when no QGuiApplication exists.
 * Otherwise --home sets the program folder, a RunContext is built, readOptions fills Options, and
 * runCommand runs the command once or per input line, turning thrown failures into exit codes. An
 * unfinished output overrides every other code.
 */
#include "cli/commands.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <cstdio>
#include <exception>
#include <optional>

#include "cli/command.h"
#include "cli/output.h"
#include "core/data/dberror.h"
#include "core/data/programfolder.h"

namespace veyra::cli {

namespace {

// Every command, each group's added by the group.
const CommandTable& commands() {
    // Built once on the first call, thread-safely as a function-local static; each group's Add
    // function inserts its own entries.
    static const CommandTable table = [] {
        CommandTable all;
        AddAnalysisCommands(all);
        AddNamingCommands(all);
        AddReferenceCommands(all);
        AddBirthCommands(all);
        AddCardCommands(all);
        return all;
    }();
    return table;
}

// Appended to the application description in describe, so it is shown under --help ahead of Qt's
// generated option list.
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

// The options veyra-cli knows; which command takes which is said by the command's record.
struct OptionSet {
    // No command lists --home; checkedCommand accepts it, like --json, for every command.
    QCommandLineOption home{QStringLiteral("home"),
                            QStringLiteral("Use DIR as the program folder."),
                            QStringLiteral("DIR")};
    QCommandLineOption compound{QStringLiteral("compound"),
                                QStringLiteral("The first two characters are the surname.")};
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("Write JSON.")};
    QCommandLineOption business{QStringLiteral("business"),
                                QStringLiteral("Read the business table (lookup81).")};
    QCommandLineOption strokes{QStringLiteral("strokes"),
                               QStringLiteral("The stroke count (chars)."), QStringLiteral("N")};
    QCommandLineOption element{QStringLiteral("element"),
                               QStringLiteral("Only this element (chars)."), QStringLiteral("X")};
    // One option shared by two commands with different meanings, as its description says.
    QCommandLineOption all{
        QStringLiteral("all"),
        QStringLiteral("The whole character table (chars); also the characters unsuitable in "
                       "names (candidates).")};
    QCommandLineOption one{QStringLiteral("one"),
                           QStringLiteral("A one-character given name (combos).")};
    QCommandLineOption two{QStringLiteral("two"),
                           QStringLiteral("A two-character given name (combos).")};
    QCommandLineOption pinyin{
        QStringLiteral("pinyin"),
        QStringLiteral("Keep this reading, first then second character (candidates)."),
        QStringLiteral("PY")};
    QCommandLineOption first{QStringLiteral("first"),
                             QStringLiteral("Fix the first character (candidates)."),
                             QStringLiteral("C")};
    QCommandLineOption second{QStringLiteral("second"),
                              QStringLiteral("Fix the second character (candidates)."),
                              QStringLiteral("C")};
    // Read with valueIfSet, so an empty --tz value stays distinct from no --tz at all.
    QCommandLineOption tz{QStringLiteral("tz"),
                          QStringLiteral("Time zone of the birth time, e.g. +8 (bazi)."),
                          QStringLiteral("OFFSET")};
    QCommandLineOption longitude{
        QStringLiteral("longitude"),
        QStringLiteral("Longitude of the birthplace, east positive: true solar time (bazi)."),
        QStringLiteral("E")};
    // The option name "day-at-23" differs from the field day23; any command list that admits it
    // must use the option name.
    QCommandLineOption day23{QStringLiteral("day-at-23"),
                             QStringLiteral("The day changes at 23:00 (bazi).")};
    QCommandLineOption gender{QStringLiteral("gender"), QStringLiteral("m or f (suggest)."),
                              QStringLiteral("G")};
    QCommandLineOption style{QStringLiteral("style"),
                             QStringLiteral("classical or modern (suggest)."), QStringLiteral("S")};
    QCommandLineOption avoid{QStringLiteral("avoid"),
                             QStringLiteral("Characters and toneless readings to avoid (suggest)."),
                             QStringLiteral("TEXT")};
    QCommandLineOption classics{
        QStringLiteral("classics"),
        QStringLiteral("Only names from one line of the classics (suggest).")};
    QCommandLineOption allCharacters{
        QStringLiteral("all-characters"),
        QStringLiteral("Also the rarer name characters beyond the standard list (suggest).")};
    // Kept as text in Options; the command that uses it does its own parsing.
    QCommandLineOption top{QStringLiteral("top"), QStringLiteral("How many names (suggest; 100)."),
                           QStringLiteral("N")};
    // Called "min-score" on the command line, which is the name a command's option list must
    // contain.
    QCommandLineOption minScore{QStringLiteral("min-score"),
                                QStringLiteral("The lowest score shown (suggest)."),
                                QStringLiteral("N")};
    QCommandLineOption explain{
        QStringLiteral("explain"),
        QStringLiteral("Score this given name: its rank, or why it is left out (suggest)."),
        QStringLiteral("GIVEN")};
    QCommandLineOption birth{
        QStringLiteral("birth"),
        QStringLiteral("Birth date and time: the eight characters join the elements (card)."),
        QStringLiteral("DATETIME")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Write the card as a PDF file (card)."),
                           QStringLiteral("FILE")};
    QCommandLineOption png{QStringLiteral("png"),
                           QStringLiteral("Write the card as a PNG picture (card)."),
                           QStringLiteral("FILE")};
    QCommandLineOption width{QStringLiteral("width"),
                             QStringLiteral("Width of the PNG picture in pixels (card; 1200)."),
                             QStringLiteral("PX")};

    // In the order --help lists them.
    QList<QCommandLineOption> inHelpOrder() const {
        // Only options in this list are known to the parser; a new option must also be added here
        // and read in readOptions, or parse fails on it.
        return {birth, pdf,    png,   width,  home,     compound,      json, business, one,
                two,   pinyin, first, second, strokes,  element,       all,  tz,       longitude,
                day23, gender, style, avoid,  classics, allCharacters, top,  minScore, explain};
    }
};

// The parser with the usage text, --help, --version, every option and the command.
void describe(QCommandLineParser& parser, const OptionSet& options) {
    parser.setApplicationDescription(QStringLiteral("Veyra from the command line.\n\n") +
                                     QString::fromLatin1(kUsageText));
    // Adds --help, and the parser also answers --help-all, which parseOrAnswer checks.
    parser.addHelpOption();
    parser.addVersionOption();
    // The parser accepts every option for every command; per-command admission happens later in
    // checkedCommand.
    parser.addOptions(options.inHelpOrder());
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("What to do (see above)."));
}

// Parses the command line and answers --help and --version; the exit code when the run ends
// here, nothing when a command is to run.
std::optional<int> parseOrAnswer(QCommandLineParser& parser, const QStringList& arguments) {
    // Unknown options and options missing their value fail here, with exit code kUsage.
    if (!parser.parse(arguments)) {
        err(QStringLiteral("veyra-cli: ") + parser.errorText());
        return kUsage;
    }
    // --help-all is listed by the help itself; here it says the same.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // Printing helpText lets the help answer return kDone to the caller, where showHelp would
        // end the process itself.
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return kDone;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        // The version is what the application object was given before Run.
        std::printf("veyra-cli %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return kDone;
    }
    return std::nullopt;
}

// The command the command line names, with its arguments and options checked; nothing, after
// saying what is wrong, when the command line does not fit it.
const CommandTable::value_type* checkedCommand(const QCommandLineParser& parser,
                                               const OptionSet& options) {
    // The first positional argument names the command; the rest are its arguments.
    const QStringList positional = parser.positionalArguments();
    const auto command =
        positional.isEmpty() ? commands().end() : commands().find(positional.first());
    // With no positional arguments this is -1, but the end() test above short-circuits first.
    const qsizetype given = positional.size() - 1;
    // Refuses an unknown command, too few or too many arguments, and --one with --two or --first
    // with --second for any command. For example, a command with arguments 1 and optional 0
    // refuses "bazi a b", since given is 2, which is above 1 + 0.
    if (command == commands().end() || given < command->second.arguments ||
        given > command->second.arguments + command->second.optional ||
        (parser.isSet(options.one) && parser.isSet(options.two)) ||
        (parser.isSet(options.first) && parser.isSet(options.second))) {
        err(positional.isEmpty()
                ? QStringLiteral("veyra-cli: no command given")
                : QStringLiteral("veyra-cli: wrong command or number of arguments: ") +
                      positional.join(QLatin1Char(' ')));
        err(QStringLiteral("Run veyra-cli --help for the commands."));
        return nullptr;
    }
    // Every option given besides --home and --json must appear in the command's own list, so an
    // option from another command is refused rather than ignored.
    for (const QString& name : parser.optionNames()) {
        if (name != QLatin1String("home") && name != QLatin1String("json") &&
            !command->second.options.contains(name)) {
            err(QStringLiteral("veyra-cli: --%1 does not apply to %2").arg(name, command->first));
            err(QStringLiteral("Run veyra-cli --help for the commands."));
            return nullptr;
        }
    }
    // Points into the static table, so it stays valid for the whole run.
    return &*command;
}

// The options of the run as the command line gives them.
Options readOptions(const QCommandLineParser& parser, const OptionSet& options) {
    // An option's value when it was given (also an empty one), nothing when it was not.
    auto valueIfSet = [&](const QCommandLineOption& option) {
        return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
    };
    Options o;
    o.positional = parser.positionalArguments().mid(1);
    o.compound = parser.isSet(options.compound);
    o.json = parser.isSet(options.json);
    o.business = parser.isSet(options.business);
    // Neither flag, or --two, gives 2; both flags were refused in checkedCommand.
    o.givenLength = parser.isSet(options.one) ? 1 : 2;
    o.pinyin = parser.values(options.pinyin);
    o.first = parser.value(options.first);
    o.second = parser.value(options.second);
    o.strokes = parser.value(options.strokes);
    o.element = parser.value(options.element);
    o.all = parser.isSet(options.all);
    o.zone = valueIfSet(options.tz);
    o.longitude = valueIfSet(options.longitude);
    o.day23 = parser.isSet(options.day23);
    o.elements = parser.values(options.element);
    o.gender = parser.value(options.gender);
    o.style = parser.value(options.style);
    o.avoid = parser.value(options.avoid);
    o.classics = parser.isSet(options.classics);
    o.allCharacters = parser.isSet(options.allCharacters);
    o.top = parser.value(options.top);
    o.minimumScore = parser.value(options.minScore);
    o.explain = parser.value(options.explain);
    o.birth = parser.value(options.birth);
    o.pdf = parser.value(options.pdf);
    o.png = parser.value(options.png);
    o.width = parser.value(options.width);
    return o;
}

// Runs the command on its one input, or on every line of standard input for "-"; the exit
// code. A database or other failure is said and ends the run.
int runCommand(RunContext& context, const Command& command, const Options& o) {
    // "-" triggers a batch only for commands marked batch; for others it is passed on as an
    // ordinary argument.
    const bool batch =
        command.batch && !o.positional.isEmpty() && o.positional.first() == QLatin1String("-");
    Output out;
    int code = kDone;
    try {
        // A result's own code, such as kRefused or kUsage, is returned as it is; only thrown
        // failures become kFailure below.
        code = batch ? runBatch(context, command, o, out)
                     : printSingle(command.run(context, o.positional, o), o, out);
    } catch (const DbError& e) {
        err(QStringLiteral("veyra-cli: ") + e.description());
        code = kFailure;
    } catch (const std::exception& e) {
        err(QStringLiteral("veyra-cli: ") + QString::fromUtf8(e.what()));
        code = kFailure;
    }
    // Runs after a failure too; if the output cannot be finished, kOutputFailed replaces whatever
    // code the command produced.
    if (!out.finish()) {
        return kOutputFailed;
    }
    return code;
}

}  // namespace

int Run(const QStringList& arguments) {
    const OptionSet options;
    QCommandLineParser parser;
    describe(parser, options);
    // A parse error, --help or --version ends the run here with its code.
    if (const auto answered = parseOrAnswer(parser, arguments)) {
        return *answered;
    }
    const CommandTable::value_type* command = checkedCommand(parser, options);
    if (command == nullptr) {
        return kUsage;
    }
    // Checked only after the command line is validated, so a wrong command line still gets kUsage
    // without a GUI application.
    if (command->second.paints &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return kNeedsGuiApplication;  // painting needs fonts: the caller starts one and asks again
    }
    // Set before RunContext is built, so its AppContext is created after the program folder is
    // chosen.
    if (parser.isSet(options.home)) {
        SetProgramFolder(parser.value(options.home));
    }
    RunContext context;
    // Notices from the databases go to standard error with the program's prefix and do not change
    // the exit code.
    context.app.setNoticeHandler(
        [](const QString& text) { err(QStringLiteral("veyra-cli: ") + text); });
    return runCommand(context, command->second, readOptions(parser, options));
}

}  // namespace veyra::cli
