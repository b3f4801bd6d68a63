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

// Builds a database from a data folder holding only word.tsv with the given rows.
MkdbRun buildWords(const QString& rows) {
    QTemporaryDir dir;
    QFile words(dir.filePath(QStringLiteral("word.tsv")));
    EXPECT_TRUE(words.open(QIODevice::WriteOnly));
    words.write(("# header\nid\tzi\tbh\tpinyin\tzhenpinyin\tfanti\tyongtu\n" + rows).toUtf8());
    words.close();
    const QString out = dir.filePath(QStringLiteral("textlib.mdb"));
    QProcess p;
    p.start(veyra::test::BuiltProgramFolder() + QStringLiteral("/veyra-mkdb"),
            {QStringLiteral("--data"), dir.path(), QStringLiteral("--out"), out});
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()), QFile::exists(out)};
}

}  // namespace

TEST(Mkdb, RefusesStrokeCountsAndElementsOutsideTheirRange) {
    struct Case {
        QString row;
        QString message;  // empty: the row is accepted
    };
    const Case cases[] = {
        {QStringLiteral("1\t张\t11\tzhang\tzhāng\t張\t火\n"), {}},
        {QStringLiteral("1\t张\t64\tzhang\tzhāng\t張\t火\n"), {}},
        {QStringLiteral("1\t张\t70000\tzhang\tzhāng\t張\t火\n"),
         QStringLiteral("word.tsv:3: stroke count 70000")},
        {QStringLiteral("1\t张\t-5\tzhang\tzhāng\t張\t火\n"),
         QStringLiteral("word.tsv:3: stroke count -5")},
        {QStringLiteral("1\t张\t0\tzhang\tzhāng\t張\t火\n"),
         QStringLiteral("word.tsv:3: stroke count 0")},
        {QStringLiteral("1\t张\tabc\tzhang\tzhāng\t張\t火\n"),
         QStringLiteral("word.tsv:3: 'abc' is not a whole number")},
        {QStringLiteral("1\t张\t11\tzhang\tzhāng\t張\t石\n"),
         QStringLiteral("word.tsv:3: element '石'")},
    };
    for (const Case& c : cases) {
        const MkdbRun r = buildWords(c.row);
        if (c.message.isEmpty()) {
            EXPECT_EQ(r.code, 0) << c.row.toStdString() << r.err.toStdString();
            EXPECT_TRUE(r.built);
        } else {
            EXPECT_NE(r.code, 0) << c.row.toStdString();
            EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
            EXPECT_FALSE(r.built);  // nothing half-built is left in place
        }
    }
}
