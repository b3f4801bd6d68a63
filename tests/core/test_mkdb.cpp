// veyra-mkdb refuses reference sources that would make wrong numbers, naming file and line.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/testfolder.h"

namespace {

struct MkdbRun {
    int code;
    QString err;
    bool built;
};

// Builds a database from a data folder holding only the given files.
MkdbRun build(const QList<std::pair<QString, QString>>& files) {
    QTemporaryDir dir;
    for (const auto& [name, content] : files) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
    }
    const QString out = dir.filePath(QStringLiteral("textlib.mdb"));
    QProcess p;
    p.start(veyra::test::BuiltProgramFolder() + QStringLiteral("/veyra-mkdb"),
            {QStringLiteral("--data"), dir.path(), QStringLiteral("--out"), out});
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()), QFile::exists(out)};
}

// A data folder holding only word.tsv with the given rows.
MkdbRun buildWords(const QString& rows) {
    return build(
        {{QStringLiteral("word.tsv"),
          QStringLiteral("# header\nid\tzi\tbh\tpinyin\tzhenpinyin\tfanti\tyongtu\taltbh\n") +
              rows}});
}

void expectRefusal(const MkdbRun& r, const QString& what, const QString& message) {
    if (message.isEmpty()) {
        EXPECT_EQ(r.code, 0) << what.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.built);
    } else {
        EXPECT_NE(r.code, 0) << what.toStdString();
        EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
        EXPECT_FALSE(r.built);  // nothing half-built is left in place
    }
}

}  // namespace

TEST(Mkdb, RefusesStrokeCountsAndElementsOutsideTheirRange) {
    struct Case {
        QString row;
        QString message;  // empty: the row is accepted
    };
    const Case cases[] = {
        {QStringLiteral("1\t张\t11\tzhang\tzhāng\t張\t火\t0\n"), {}},
        {QStringLiteral("1\t张\t64\tzhang\tzhāng\t張\t火\t0\n"), {}},
        {QStringLiteral("1\t张\t70000\tzhang\tzhāng\t張\t火\t0\n"),
         QStringLiteral("word.tsv:3: stroke count 70000")},
        {QStringLiteral("1\t张\t-5\tzhang\tzhāng\t張\t火\t0\n"),
         QStringLiteral("word.tsv:3: stroke count -5")},
        {QStringLiteral("1\t张\t0\tzhang\tzhāng\t張\t火\t0\n"),
         QStringLiteral("word.tsv:3: stroke count 0")},
        {QStringLiteral("1\t张\tabc\tzhang\tzhāng\t張\t火\t0\n"),
         QStringLiteral("word.tsv:3: 'abc' is not a whole number")},
        {QStringLiteral("1\t张\t11\tzhang\tzhāng\t張\t石\t0\n"),
         QStringLiteral("word.tsv:3: element '石'")},
    };
    for (const Case& c : cases) {
        expectRefusal(buildWords(c.row), c.row, c.message);
    }
}

// The marks of the name characters and the reviewed word lists: an unknown value is refused,
// naming file and line (the header comment is line 1).
TEST(Mkdb, RefusesUnknownMarksAndWords) {
    const QString words = QStringLiteral(
        "1\t张\t11\tzhang\tzhāng\t張\t火\t0\n"
        "2\t雅\t12\tya\tyǎ\t雅\t木\t0\n");
    struct Case {
        const char* file;
        const char* content;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {"namemarks.tsv", "雅\t宜\t女\t古雅\n张\t忌\t中\t-\n", ""},
        {"namemarks.tsv", "雅\t宜\t女\t新潮\n", "namemarks.tsv:2: style '新潮'"},
        {"namemarks.tsv", "张\t忌\t中\t现代\n", "namemarks.tsv:2: style of a character marked 忌"},
        {"namemarks.tsv", "雅\t好\t女\t古雅\n", "namemarks.tsv:2: suit '好'"},
        {"namemarks.tsv", "雅\t宜\t女\t古雅\n雅\t宜\t女\t古雅\n",
         "namemarks.tsv:3: \"雅\" is marked twice"},
        {"namemarks.tsv", "婷\t宜\t女\t现代\n",
         "namemarks.tsv:2: \"婷\" is not in the character table"},
        {"sound-words.tsv", "送终\tsong4 zhong1\t丧葬\t谐音\n", ""},
        {"sound-words.tsv", "送终\tsong zhong\t丧葬\t谐音\n", "sound-words.tsv:2: \"song zhong\""},
        {"sound-words.tsv", "送终\tsong4 zhong1\t坏词\t谐音\n", "sound-words.tsv:2: kind '坏词'"},
        {"name-words.tsv", "雅张\tya3 zhang1\t女\t旧时\t释义\n", "name-words.tsv:2: style '旧时'"},
        {"classics-words.tsv", "思齐\t诗经\t大雅·思齐\t思媚周姜\t释义\n",
         "classics-words.tsv:2: \"思齐\" is not two neighbouring characters"},
    };
    for (const Case& c : cases) {
        const QString file = QString::fromUtf8(c.file);
        expectRefusal(build({{QStringLiteral("word.tsv"), words},
                             {file, QStringLiteral("# header\n") + QString::fromUtf8(c.content)}}),
                      file + QLatin1Char(' ') + QString::fromUtf8(c.content),
                      QString::fromUtf8(c.message));
    }
}
