#include "cli/commands.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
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
    if (command->second.paints &&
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
