// veyra-cli as scripts use it: output, messages on stderr and exit codes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "core/birth/bazi.h"
#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/numerology/analysis.h"
#include "core/numerology/report.h"
#include "support/testfolder.h"

namespace {

// Collects what one run leaves behind: the exit code and both output streams, each decoded from
// UTF-8 and read only after the process has ended.
struct CliRun {
    int code;
    QString out;
    QString err;
};

// Runs the built veyra-cli with --home set to the built program folder, so every run reads the
// tables the build produced. The caller's arguments come after those two, and the optional input
// becomes the program's standard input.
CliRun cli(const QStringList& args, const QString& input = {}) {
    QProcess p;
    p.start(veyra::test::BuiltProgramFolder() + QStringLiteral("/veyra-cli"),
            QStringList{QStringLiteral("--home"), veyra::test::BuiltProgramFolder()} + args);
    p.write(input.toUtf8());
    // Closing the write channel gives the child end of input. Without it, a command reading names
    // from "-" would keep waiting for more lines, even when the input is empty, until the wait
    // below runs out.
    p.closeWriteChannel();
    // The wait gives up after 30 000 ms, so a run that hangs cannot stall the test beyond that
    // bound.
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

// Plain output is one item per line, with a tab between fields. For strokes, that is each
// character and its stroke count. For grids, it is each grid's number and yin/yang element, then
// the 三才 line, which joins the elements of 天格, 人格 and 地格 (木, 火, 火 here).
TEST(Cli, StrokesAndGrids) {
    const CliRun strokes = cli({QStringLiteral("strokes"), QStringLiteral("张三诸葛亮")});
    EXPECT_EQ(strokes.code, 0);
    EXPECT_EQ(strokes.out, QStringLiteral("张\t11\n三\t3\n诸\t16\n葛\t15\n亮\t9\n"));
    const CliRun grids = cli({QStringLiteral("grids"), QStringLiteral("张三")});
    EXPECT_EQ(grids.out, QStringLiteral("天格\t12\t阴木\n人格\t14\t阴火\n地格\t4\t阴火\n"
                                        "总格\t14\t阴火\n外格\t2\t阴木\n三才\t木火火\n"));
}

// Each refusal is checked by its exit code and its stderr text. As the cases show, input the user
// must restate gives 2: a name too short, non-Chinese text, a badly formed number, or the same
// character given as 字辈 and as one to avoid. A character absent from the table gives 1.
TEST(Cli, MessagesGoToStderrWithTheirExitCodes) {
    struct Case {
        QStringList args;
        int code;
        QString err;
    };
    // The one message for a character missing from the table. analyze shows it as it is, and
    // business adds a '!' after it.
    const QString missing = QStringLiteral("字库中尚无“丂”字，请到作者网站更新字库，或自己添加");
    // The two quote-laden strokes inputs are refused as non-Chinese. The check after the loop then
    // confirms that strokes still answers 张 with 11.
    const Case cases[] = {
        {{QStringLiteral("analyze"), QStringLiteral("张")}, 2, QStringLiteral("请填好姓名")},
        {{QStringLiteral("analyze"), QStringLiteral("张丂")}, 1, missing},
        {{QStringLiteral("strokes"), QStringLiteral("';DROP TABLE word;--")},
         2,
         QStringLiteral("请输入中文")},
        {{QStringLiteral("strokes"), QStringLiteral("' OR '1'='1")},
         2,
         QStringLiteral("请输入中文")},
        {{QStringLiteral("business"), QStringLiteral("华丂")}, 1, missing + QLatin1Char('!')},
        {{QStringLiteral("lookup81"), QStringLiteral("1.2.3")},
         2,
         QStringLiteral("请输入整数，不要带小数点")},
        {{QStringLiteral("lookup81"), QStringLiteral("99999999999")},
         2,
         QStringLiteral("数字最多八位")},
        {{QStringLiteral("lookuprw"), QStringLiteral("12"), QStringLiteral("abc")},
         2,
         QStringLiteral("请您输入数字")},
        {{QStringLiteral("candidates"), QStringLiteral("张"), QStringLiteral("0")},
         2,
         QStringLiteral("笔画数应是 1 到 64 之间的整数")},
        {{QStringLiteral("chars"), QStringLiteral("--strokes"), QStringLiteral("0")},
         2,
         QStringLiteral("笔画数应是 1 到 64 之间的整数")},
        {{QStringLiteral("suggest"), QStringLiteral("张"), QStringLiteral("--second"),
          QStringLiteral("张"), QStringLiteral("--avoid"), QStringLiteral("张")},
         2,
         QStringLiteral("字辈“张”也在要避开的字里，请去掉其中一处。")},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
        // stderr is trimmed, so a trailing line end does not count. The joined arguments label any
        // failure.
        EXPECT_EQ(r.err.trimmed(), c.err) << c.args.join(QLatin1Char(' ')).toStdString();
    }
    // The character table is intact after the hostile inputs.
    EXPECT_EQ(cli({QStringLiteral("strokes"), QStringLiteral("张")}).out,
              QStringLiteral("张\t11\n"));
}

// The fragments keep their exact spacing, so any change to the column widths of the analysis
// layout fails here. The last check requires line feeds only, never a carriage return.
TEST(Cli, AnalysisBusinessAndLookUps) {
    const CliRun zs = cli({QStringLiteral("analyze"), QStringLiteral("张三")});
    EXPECT_EQ(zs.code, 0);
    EXPECT_TRUE(zs.out.contains(QStringLiteral("\n      外格  2        三3\n")));
    EXPECT_TRUE(zs.out.contains(QStringLiteral("\n三才数理(木火火)解说：\n")));
    EXPECT_TRUE(zs.out.contains(QStringLiteral("\n人格数[14]性格为：")));
    EXPECT_FALSE(zs.out.contains(QLatin1Char('\r')));

    // With --compound, 欧阳 is read as the surname. The expected 地格 20 fits the two 娜 of 10 strokes
    // each.
    const CliRun compound =
        cli({QStringLiteral("analyze"), QStringLiteral("欧阳娜娜"), QStringLiteral("--compound")});
    EXPECT_TRUE(
        compound.out.contains(QStringLiteral("\n                     娜10       地格 20  阴水\n")));

    EXPECT_TRUE(cli({QStringLiteral("business"), QStringLiteral("华为技术")})
                    .out.startsWith(QStringLiteral("华为技术：\n\n数[45]意义为：\n\n")));
    EXPECT_TRUE(
        cli({QStringLiteral("lookup3cai"), QStringLiteral("12"), QStringLiteral("14"),
             QStringLiteral("4")})
            .out.startsWith(QStringLiteral("天、人、地[12、14、4]五行为[木火火]  ...意义为：\n")));
    // The expected text shows 160 answered as 数[80].
    EXPECT_TRUE(
        cli({QStringLiteral("lookup81"), QStringLiteral("160"), QStringLiteral("--business")})
            .out.startsWith(QStringLiteral("数[80]意义为：\n")));

    // With --json the analysis is a single object. threeTalentKey holds the three elements as
    // text, and grids maps each grid's name to its number and to a meaning whose verdict is a word
    // such as 吉. Here 天格 31 is 诸 16 plus 葛 15, the strokes the first test reports.
    const CliRun json = cli({QStringLiteral("analyze"), QStringLiteral("诸葛亮"),
                             QStringLiteral("--compound"), QStringLiteral("--json")});
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(o[QStringLiteral("threeTalentKey")].toString(), QStringLiteral("木火水"));
    const QJsonObject tian =
        o[QStringLiteral("grids")].toObject()[QStringLiteral("天格")].toObject();
    EXPECT_EQ(tian[QStringLiteral("number")].toInt(), 31);
    EXPECT_EQ(tian[QStringLiteral("meaning")].toObject()[QStringLiteral("verdict")].toString(),
              QStringLiteral("吉"));
}

// Usage errors exit with 64 and name the offender on stderr. These include an unknown option or
// command, too few arguments, or an option that belongs to another command. Help and version go to
// stdout with 0. The stream field chooses which of the two texts the contains check searches.
TEST(Cli, CommandLineErrorsAndHelp) {
    struct Case {
        QStringList args;
        int code;
        QString stream;  // text expected on stdout ("out") or stderr ("err")
        QString contains;
    };
    const Case cases[] = {
        {{QStringLiteral("analyze"), QStringLiteral("--foo"), QStringLiteral("张三")},
         64,
         QStringLiteral("err"),
         QStringLiteral("foo")},
        {{QStringLiteral("analyze")}, 64, QStringLiteral("err"), QStringLiteral("--help")},
        {{QStringLiteral("frobnicate"), QStringLiteral("张三")},
         64,
         QStringLiteral("err"),
         QStringLiteral("frobnicate")},
        {{QStringLiteral("lookup3cai"), QStringLiteral("12")},
         64,
         QStringLiteral("err"),
         QStringLiteral("lookup3cai")},
        {{QStringLiteral("suggest"), QStringLiteral("张"), QStringLiteral("--birth"),
          QStringLiteral("x")},
         64,
         QStringLiteral("err"),
         QStringLiteral("--birth does not apply to suggest")},
        {{QStringLiteral("strokes"), QStringLiteral("张"), QStringLiteral("--compound")},
         64,
         QStringLiteral("err"),
         QStringLiteral("--compound does not apply to strokes")},
        {{QStringLiteral("--help")}, 0, QStringLiteral("out"), QStringLiteral("Exit codes")},
        {{QStringLiteral("--help-all")}, 0, QStringLiteral("out"), QStringLiteral("Exit codes")},
        {{QStringLiteral("--version")}, 0, QStringLiteral("out"), QStringLiteral("veyra-cli 5.")},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args);
        const QString text = c.stream == QLatin1String("out") ? r.out : r.err;
        EXPECT_EQ(r.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(text.contains(c.contains)) << text.toStdString();
    }
}

// The window, a single command and a batch line all show the core's one analysis.
TEST(Cli, SingleAndBatchAnalysesAreTheCoresAnalysis) {
    // Each name is paired with whether it has a compound surname. The same flag goes to the core
    // and, as --compound, to both command lines.
    struct Name {
        QString text;
        bool compound;
    };
    const Name names[] = {{QStringLiteral("张三"), false},
                          {QStringLiteral("李小龙"), false},
                          {QStringLiteral("诸葛亮"), true},
                          {QStringLiteral("欧阳娜娜"), true}};
    // The in-process context must read the same tables the child reads through --home. So the
    // program folder is set before the context is built, and it is cleared after the context is
    // closed, leaving no folder set for later tests.
    veyra::SetProgramFolder(veyra::test::BuiltProgramFolder());
    veyra::AppContext context;
    for (const Name& n : names) {
        const veyra::Analysis core = veyra::AnalyseName(context.tables(), n.text, n.compound);
        ASSERT_TRUE(core.ok());
        // The single command must print exactly the core's text once WithLineFeeds has rewritten
        // its line ends. The batch line must carry that same text in its JSON text field.
        const QString expected = veyra::WithLineFeeds(core.text());
        QStringList args{QStringLiteral("analyze"), n.text};
        // "-" makes analyze read one name per line from standard input. With --json, each answer
        // is one object that also echoes its input.
        QStringList batch{QStringLiteral("analyze"), QStringLiteral("-"), QStringLiteral("--json")};
        if (n.compound) {
            args << QStringLiteral("--compound");
            batch << QStringLiteral("--compound");
        }
        EXPECT_EQ(cli(args).out, expected);
        const CliRun line = cli(batch, n.text + QLatin1Char('\n'));
        const QJsonObject o = QJsonDocument::fromJson(line.out.toUtf8()).object();
        EXPECT_EQ(o[QStringLiteral("text")].toString(), expected);
        EXPECT_EQ(o[QStringLiteral("input")].toString(), n.text);
    }
    context.close();
    veyra::SetProgramFolder({});
}

// The five lines cover a good name, a missing character, an empty line, a CRLF line end, and
// surrounding spaces. Each line gets its own object, even the empty one, which fails. The recorded
// inputs show the carriage return and the spaces stripped.
TEST(Cli, BatchGoesOnPastABadLine) {
    const QString input = QStringLiteral("张三\n张丂\n\n李四\r\n  王五  \n");
    const CliRun json =
        cli({QStringLiteral("grids"), QStringLiteral("-"), QStringLiteral("--json")}, input);
    EXPECT_EQ(json.code, 1);  // the first failed line's code: a missing character
    // Empty parts are skipped, so the final line feed adds no sixth entry.
    const QStringList lines = json.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    const QString inputs[] = {QStringLiteral("张三"), QStringLiteral("张丂"), QString(),
                              QStringLiteral("李四"), QStringLiteral("王五")};
    const bool failed[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i) {
        const QJsonObject o = QJsonDocument::fromJson(lines[i].toUtf8()).object();
        EXPECT_EQ(o[QStringLiteral("input")].toString(), inputs[i]) << i;
        // An object holds either error or grids, never both, so these two checks must always
        // disagree.
        EXPECT_EQ(o.contains(QStringLiteral("error")), failed[i]) << i;
        EXPECT_EQ(o.contains(QStringLiteral("grids")), !failed[i]) << i;
    }

    // In plain text, abc is refused as non-Chinese, giving exit code 2, while the names before and
    // after it are still answered. Each result's line ends are written as a backslash and n, so
    // every input stays on one output line.
    const CliRun text =
        cli({QStringLiteral("strokes"), QStringLiteral("-")}, QStringLiteral("张三\nabc\n诸葛\n"));
    EXPECT_EQ(text.code, 2);
    // One line per input: the input, a tab, the result with its line ends written as \n.
    EXPECT_EQ(text.out,
              QStringLiteral("张三\t张 11\\n三 3\nabc\t错误：请输入中文\n诸葛\t诸 16\\n葛 15\n"));
}

// Batch input is read in bounded memory: a line over 4 KB is refused on its own (a 50 MB
// one with memory capped), the lines around it go on. A UTF-16 byte-order mark makes the
// input UTF-16 only when it is UTF-16.
TEST(Cli, BatchLinesAreBoundedAndTheirEncodingIsTold) {
    // Input here is raw bytes, so byte-order marks and invalid text reach the program exactly as
    // written.
    struct Case {
        const char* what;
        QByteArray input;
        QString out;
        int code;
    };
    const QString zhangLi = QStringLiteral("张三\t张 11\\n三 3\n李四\t李 7\\n四 4\n");
    // 张三, 李四 and two line feeds make six 16-bit units, hence the 12 bytes taken from the u""
    // literal, leaving out its terminating zero. An FF FE pair before UTF-8 bytes is not taken as
    // UTF-16: each byte becomes U+FFFD, so the first line fails as non-Chinese with 2. The
    // 5000-byte line is answered with its first 32 characters and an ellipsis. 李四 after it lacks a
    // final line end and is still read.
    const Case cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + QStringLiteral("张三\n李四\n").toUtf8(), zhangLi,
         0},
        {"UTF-16LE", "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(u"张三\n李四\n"), 12),
         zhangLi, 0},
        {"a UTF-16 mark before UTF-8", "\xFF\xFE" + QStringLiteral("张三\n李四\n").toUtf8(),
         QStringLiteral("\uFFFD\uFFFD张三\t错误：请输入中文\n李四\t李 7\\n四 4\n"), 2},
        {"a line of 5000 bytes",
         QStringLiteral("张三\n").toUtf8() + QByteArray(5000, 'a') +
             QStringLiteral("\n李四").toUtf8(),
         QStringLiteral("张三\t张 11\\n三 3\n") + QString(32, QLatin1Char('a')) +
             QStringLiteral("…\t错误：这一行太长（超过 4096 字节），没有处理\n李四\t李 7\\n四 4\n"),
         2},
    };
    // QProcess is driven directly because cli() takes a QString and would encode it as UTF-8,
    // which these byte sequences must not pass through.
    for (const Case& c : cases) {
        QProcess p;
        p.start(veyra::test::BuiltProgramFolder() + QStringLiteral("/veyra-cli"),
                {QStringLiteral("--home"), veyra::test::BuiltProgramFolder(),
                 QStringLiteral("strokes"), QStringLiteral("-")});
        p.write(c.input);
        p.closeWriteChannel();
        p.waitForFinished(30000);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), c.out) << c.what;
        EXPECT_EQ(p.exitCode(), c.code) << c.what;
    }

#if defined(__SANITIZE_ADDRESS__)
    const QString memory;
#else
    // ulimit -v counts kilobytes, so the program runs with about 1 GB of address space.
    const QString memory = QStringLiteral("ulimit -v 1000000; ");
#endif
    // The shell builds the input: 张三, then a line of 50 000 000 bytes (zeros from /dev/zero turned
    // into 'a' by tr), then 李四. The cap is set in the subshell that execs veyra-cli, so head and
    // tr are not limited. $0 and $1 are the program path and home folder passed after the script.
    QProcess huge;
    huge.start(QStringLiteral("/bin/sh"),
               {QStringLiteral("-c"),
                QStringLiteral("(echo 张三; head -c 50000000 /dev/zero | tr '\\000' a; echo; "
                               "echo 李四) | (") +
                    memory + QStringLiteral("exec \"$0\" --home \"$1\" grids - --json)"),
                veyra::test::BuiltProgramFolder() + QStringLiteral("/veyra-cli"),
                veyra::test::BuiltProgramFolder()});
    // Finishing within 60 seconds with three answers under the cap shows the long line was passed
    // over without being held whole.
    ASSERT_TRUE(huge.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(huge.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // stderr is printed with a wrong count, so the cause of a failed run is visible.
    ASSERT_EQ(lines.size(), 3) << huge.readAllStandardError().toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("这一行太长")));
    // Each JSON object opens with its input key, so the 李四 line can be matched by its opening
    // text.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("{\"input\":\"李四\",")));
    EXPECT_EQ(huge.exitCode(), 2);
}

// A batch whose output is gone (a closed pipe, a full disk) stops at once with 74.
TEST(Cli, BatchStopsWhenItsOutputIsGone) {
    // Twenty thousand analyses give far more output than any pipe buffer holds, so writing keeps
    // failing instead of vanishing into a buffer.
    QString names;
    for (int i = 0; i < 20000; ++i) {
        names += QStringLiteral("张三\n");
    }
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("names.txt"));
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(names.toUtf8());
    }
    const QString cli = veyra::test::BuiltProgramFolder() + QStringLiteral("/veyra-cli");
    // The shell sees the program path as $0, the home folder as $1 and the names file as $2, taken
    // from the arguments that follow the script.
    const QString run = QStringLiteral("\"$0\" --home \"$1\" analyze - < \"$2\"");
    // There are two ways the output disappears. /dev/full refuses every write, and head -c 1 takes
    // one byte and exits, closing the pipe. PIPESTATUS needs bash, hence /bin/bash, and it reports
    // veyra-cli's status rather than head's. A process killed by SIGPIPE would show 128 + 13 =
    // 141, so 74 requires the program to notice the failed write and exit on its own.
    for (const QString& into :
         {QStringLiteral(" > /dev/full; echo $?"),
          QStringLiteral(" | head -c 1 > /dev/null; echo ${PIPESTATUS[0]}")}) {
        QProcess p;
        p.start(QStringLiteral("/bin/bash"),
                {QStringLiteral("-c"), run + into, cli, veyra::test::BuiltProgramFolder(), input});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("74"))
            << into.toStdString();
        EXPECT_TRUE(
            QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("无法写出结果")));
    }
}

// A single command writing to /dev/full must fail as well. Here only a nonzero code and the
// message are required, not 74 in particular.
TEST(Cli, OutputThatCannotBeWrittenFails) {
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(veyra::test::BuiltProgramFolder() + QStringLiteral("/veyra-cli"),
            {QStringLiteral("--home"), veyra::test::BuiltProgramFolder(), QStringLiteral("analyze"),
             QStringLiteral("张三")});
    p.waitForFinished(30000);
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(
        QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("无法写出结果")));
}

// --two lists two-character given names. Each line starts with a six-digit, zero-padded number and
// has three tab-separated fields.
TEST(Cli, CombosAndCandidates) {
    const CliRun two =
        cli({QStringLiteral("combos"), QStringLiteral("张"), QStringLiteral("--two")});
    EXPECT_EQ(two.code, 0);
    const QStringList lines = two.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("000001\t")));
    EXPECT_EQ(lines.first().split(QLatin1Char('\t')).size(), 3);
    // 公冶 is taken as a compound surname and echoed whole. When no combination passes, JSON gives
    // an empty list and a message. Plain text writes nothing to stdout and puts the reason on
    // stderr. Both exit with 0.
    const CliRun json = cli({QStringLiteral("combos"), QStringLiteral("公冶"),
                             QStringLiteral("--one"), QStringLiteral("--json")});
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(o[QStringLiteral("surname")].toString(),
              QStringLiteral("公冶"));  // recognised as compound
    EXPECT_EQ(o[QStringLiteral("givenLength")].toInt(), 1);
    EXPECT_TRUE(o[QStringLiteral("combinations")].toArray().isEmpty());
    // An empty list is not an error, but it says why.
    EXPECT_TRUE(o[QStringLiteral("message")].toString().startsWith(
        QStringLiteral("“公冶”姓取单字名，没有一种笔画组合能通过全部检验")));
    const CliRun none =
        cli({QStringLiteral("combos"), QStringLiteral("欧阳"), QStringLiteral("--one")});
    EXPECT_EQ(none.code, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(QStringLiteral("可以改起双字名试一下。")));
    // Asking for --one and --two together is a usage error, 64.
    EXPECT_EQ(cli({QStringLiteral("combos"), QStringLiteral("张"), QStringLiteral("--one"),
                   QStringLiteral("--two")})
                  .code,
              64);

    const CliRun candidates =
        cli({QStringLiteral("candidates"), QStringLiteral("张"), QStringLiteral("8")});
    EXPECT_TRUE(candidates.out.startsWith(
        QStringLiteral("★名的字(笔画数为8)：********************\n\n五行为金的有：\n")));
    // --all also lists what does not suit a name, which the default leaves out.
    const CliRun all = cli({QStringLiteral("candidates"), QStringLiteral("张"), QStringLiteral("8"),
                            QStringLiteral("--all")});
    EXPECT_TRUE(candidates.out.contains(QStringLiteral("没有列出")));
    EXPECT_FALSE(all.out.contains(QStringLiteral("没有列出")));
    EXPECT_GT(all.out.size(), candidates.out.size());
    // 学 has 16 strokes, as the char test below shows. With it fixed as the first given character,
    // the output opens by calling the combination invalid.
    const CliRun fixed =
        cli({QStringLiteral("candidates"), QStringLiteral("张"), QStringLiteral("8"),
             QStringLiteral("16"), QStringLiteral("--first"), QStringLiteral("学")});
    EXPECT_TRUE(
        fixed.out.startsWith(QStringLiteral("注意：该组合无效。所定位的名的第一字的笔画数为16")));
}

// Traditional input is answered under its simplified form, with the traditional form shown. U+9FFF
// gives 1, the code of a missing character seen above. chars with no selection at all is a usage
// error, 64.
TEST(Cli, CharacterAndListings) {
    const CliRun one = cli({QStringLiteral("char"), QStringLiteral("學")});  // traditional input
    EXPECT_EQ(one.code, 0);
    EXPECT_TRUE(one.out.startsWith(QStringLiteral("“学”繁体写法：學  笔画数：16  五行为：")));
    EXPECT_EQ(cli({QStringLiteral("char"), QStringLiteral("\u9FFF")}).code, 1);
    const CliRun twelve =
        cli({QStringLiteral("chars"), QStringLiteral("--strokes"), QStringLiteral("12")});
    EXPECT_TRUE(twelve.out.startsWith(
        QStringLiteral("笔画数为12的字： ********************\n\n五行为金的有：\n")));
    const CliRun water =
        cli({QStringLiteral("chars"), QStringLiteral("--strokes"), QStringLiteral("12"),
             QStringLiteral("--element"), QStringLiteral("水")});
    EXPECT_TRUE(water.out.startsWith(QStringLiteral("五行为水的有：\n")));
    EXPECT_TRUE(cli({QStringLiteral("chars"), QStringLiteral("--all")})
                    .out.startsWith(QStringLiteral("字库中的字：\n")));
    EXPECT_EQ(cli({QStringLiteral("chars")}).code, 64);
}

TEST(Cli, BirthChart) {
    // 16:35 falls after 立春 2024, so the year is 甲辰. 1850 lies outside the charts' range and gives
    // 2.
    const CliRun chart = cli({QStringLiteral("bazi"), QStringLiteral("2024-02-04T16:35")});
    EXPECT_EQ(chart.code, 0);
    EXPECT_TRUE(chart.out.contains(QStringLiteral("四柱：甲辰 丙寅 戊戌 庚申")));
    const CliRun json =
        cli({QStringLiteral("bazi"), QStringLiteral("2024-02-04T16:20"), QStringLiteral("--json")});
    EXPECT_TRUE(json.out.contains(QStringLiteral("癸卯")));  // before 立春: still the year 癸卯
    EXPECT_EQ(cli({QStringLiteral("bazi"), QStringLiteral("1850-01-01T12:00")}).code, 2);
    // A batch: one birth a line, one JSON object a line, the options applying to every line.
    const CliRun batch =
        cli({QStringLiteral("bazi"), QStringLiteral("-"), QStringLiteral("--json"),
             QStringLiteral("--day-at-23")},
            QStringLiteral("2024-02-04T16:35\n2024-02-30T10:00\n1990-05-17 23:30\n"));
    // The impossible 30 February on the middle line gives 2, and the lines around it are still
    // answered.
    EXPECT_EQ(batch.code, 2);
    const QStringList lines = batch.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(first[QStringLiteral("input")].toString(), QStringLiteral("2024-02-04T16:35"));
    EXPECT_EQ(first[QStringLiteral("pillars")][0][QStringLiteral("pillar")].toString(),
              QStringLiteral("甲辰"));
    // The input appears only once in each object.
    EXPECT_EQ(lines[0].count(QStringLiteral("\"input\"")), 1);
    EXPECT_TRUE(QJsonDocument::fromJson(lines[1].toUtf8())
                    .object()[QStringLiteral("error")]
                    .toString()
                    .startsWith(QStringLiteral("没有这一天")));
    // --day-at-23 applies to every line, so the third birth reports its day change at 23:00.
    EXPECT_EQ(QJsonDocument::fromJson(lines[2].toUtf8()).object()[QStringLiteral("dayChange")],
              QStringLiteral("23:00"));
    // An empty zone is refused, not taken for +8; a zone far from the longitude is warned of.
    const CliRun empty = cli({QStringLiteral("bazi"), QStringLiteral("2024-02-04T10:00"),
                              QStringLiteral("--tz"), QString()});
    EXPECT_EQ(empty.code, 2);
    EXPECT_EQ(empty.err.trimmed(), veyra::kZoneMessage);
    const CliRun far =
        cli({QStringLiteral("bazi"), QStringLiteral("2024-02-04T10:00"),
             QStringLiteral("--longitude"), QStringLiteral("-74"), QStringLiteral("--json")});
    // With no --tz the zone is UTC+8, as the warning text shows. -74° is far from that zone, yet
    // the chart is still made with exit code 0, and the warning goes both to stderr and into the
    // JSON.
    EXPECT_EQ(far.code, 0);
    EXPECT_TRUE(far.err.contains(QStringLiteral("注意：经度 -74°"))) << far.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(far.out.toUtf8())
                    .object()[QStringLiteral("warning")]
                    .toString()
                    .contains(QStringLiteral("UTC+8")));
}

// The card paints offscreen, so it needs no display; the other commands start no GUI at all.
// Both run here with a platform that would need a display, and none.
TEST(Cli, CardPaintsWithoutADisplay) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each run forces the xcb platform and removes DISPLAY and WAYLAND_DISPLAY, so any attempt to
    // reach a window system fails. Success therefore shows that card paints offscreen and that
    // strokes starts no GUI.
    auto run = [](const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(veyra::test::BuiltProgramFolder() + QStringLiteral("/veyra-cli"),
                QStringList{QStringLiteral("--home"), veyra::test::BuiltProgramFolder()} + args);
        p.waitForFinished(60000);
        return CliRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                      QString::fromUtf8(p.readAllStandardError())};
    };
    const QString png = dir.filePath(QStringLiteral("诸葛亮.png"));
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    // One run writes both a PNG 800 wide and a PDF, and --json reports the name and the picture's
    // size. A height above 800 means this card is taller than it is wide.
    const CliRun card =
        run({QStringLiteral("card"), QStringLiteral("诸葛亮"), QStringLiteral("--compound"),
             QStringLiteral("--png"), png, QStringLiteral("--width"), QStringLiteral("800"),
             QStringLiteral("--pdf"), pdf, QStringLiteral("--json")});
    ASSERT_EQ(card.code, 0) << card.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(card.out.toUtf8()).object();
    EXPECT_EQ(o[QStringLiteral("name")].toString(), QStringLiteral("诸葛亮"));
    EXPECT_EQ(o[QStringLiteral("width")].toInt(), 800);
    EXPECT_GT(o[QStringLiteral("height")].toInt(), 800);
    QFile picture(png);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray header = picture.read(24);
    EXPECT_TRUE(header.startsWith("\x89PNG\r\n\x1a\n"));
    // Bytes 16 to 19 of a PNG are the IHDR width, big-endian: 0x00000320 is 3 × 256 + 2 × 16 =
    // 800.
    EXPECT_EQ(header.mid(16, 4), QByteArray::fromHex("00000320"));  // IHDR width 800
    QFile document(pdf);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    EXPECT_EQ(document.read(5), QByteArray("%PDF-"));

    EXPECT_EQ(run({QStringLiteral("strokes"), QStringLiteral("张")}).out,
              QStringLiteral("张\t11\n"));
}

// The card refusals and their codes: 64 for no output option or a bad --width (both 20 and text),
// 2 for an unusable birth or name, 1 for a missing character, and 74 when the target folder does
// not exist.
TEST(Cli, CardRefusalsAndTheirExitCodes) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("card.png"));
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/card"));
    struct Case {
        QStringList args;
        int code;
        QString err;  // part of the message
    };
    const Case cases[] = {
        {{QStringLiteral("张三")}, 64, QStringLiteral("--png FILE, --pdf FILE")},
        {{QStringLiteral("张三"), QStringLiteral("--png"), png, QStringLiteral("--width"),
          QStringLiteral("20")},
         64,
         QStringLiteral("--width")},
        {{QStringLiteral("张三"), QStringLiteral("--png"), png, QStringLiteral("--width"),
          QStringLiteral("wide")},
         64,
         QStringLiteral("--width")},
        {{QStringLiteral("张三"), QStringLiteral("--png"), png, QStringLiteral("--birth"),
          QStringLiteral("yesterday")},
         2,
         veyra::kBirthFormatMessage},
        {{QStringLiteral("张"), QStringLiteral("--png"), png}, 2, QStringLiteral("请填好姓名")},
        {{QStringLiteral("张丂"), QStringLiteral("--png"), png}, 1, QStringLiteral("“丂”")},
        {{QStringLiteral("张三"), QStringLiteral("--png"), nowhere + QStringLiteral(".png")},
         74,
         QStringLiteral("无法写入文件")},
        {{QStringLiteral("张三"), QStringLiteral("--pdf"), nowhere + QStringLiteral(".pdf")},
         74,
         QStringLiteral("无法写入文件")},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(QStringList{QStringLiteral("card")} + c.args);
        const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.code, c.code) << what;
        EXPECT_TRUE(r.err.contains(c.err)) << what << ": " << r.err.toStdString();
    }
    // None of the refused runs leaves card.png behind, though several of them named it.
    EXPECT_FALSE(QFile::exists(png));
}

// A card that cannot be written wholly is never reported as made. A device that takes
// nothing (a full disk) fails at once within bounded memory, and a file that outgrows what
// may be written leaves the file that was there as it was, with no half-written file beside.
TEST(Cli, CardThatCannotBeWrittenFailsAndKeepsTheOldFile) {
    // A file already sits at the target path, and the failed write must leave it untouched.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the card saved before");
    }
    // Memory is capped (not under AddressSanitizer, which reserves far more address space),
    // file size is capped at 8 KB, and the signal of an oversized write is ignored so that
    // the write fails as it does on a full disk.
#if defined(__SANITIZE_ADDRESS__)
    const QString memory;
#else
    // ulimit -v counts kilobytes, so this is about 4 GB of address space.
    const QString memory = QStringLiteral("ulimit -v 4000000; ");
#endif
    // Runs card 张三 --json through sh under the given limits. exec replaces the shell, so the
    // limits and the exit code are the program's own, with $0 as the program and "$@" as the rest.
    auto run = [&](const QString& limits, const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("/bin/sh"),
                QStringList{
                    QStringLiteral("-c"), memory + limits + QStringLiteral("exec \"$0\" \"$@\""),
                    veyra::test::BuiltProgramFolder() + QStringLiteral("/veyra-cli"),
                    QStringLiteral("--home"), veyra::test::BuiltProgramFolder(),
                    QStringLiteral("card"), QStringLiteral("张三"), QStringLiteral("--json")} +
                    args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return CliRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                      QString::fromUtf8(p.readAllStandardError())};
    };
    for (const char* option : {"--pdf", "--png"}) {
        // Both outputs to /dev/full must fail with 74 and name the path. They must print no JSON,
        // since that is written only for a card that was made.
        const CliRun full = run({}, {QString::fromLatin1(option), QStringLiteral("/dev/full")});
        EXPECT_EQ(full.code, 74) << option << full.err.toStdString();
        EXPECT_TRUE(full.err.contains(QStringLiteral("无法写入文件“/dev/full”"))) << option;
        EXPECT_TRUE(full.out.isEmpty()) << option;
    }
    // With writes capped at 8 KB, the PDF cannot be written in full, so the run must fail with 74.
    const CliRun big =
        run(QStringLiteral("ulimit -f 16; trap '' XFSZ; "), {QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(big.code, 74) << big.err.toStdString();
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old file keeps its content, and the folder holds only card.pdf, so no partial or
    // temporary file was left beside it.
    EXPECT_EQ(old.readAll(), QByteArray("the card saved before"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("card.pdf")});
}
