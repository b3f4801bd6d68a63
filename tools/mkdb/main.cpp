// veyra-mkdb: builds the reference database textlib.mdb from the text sources in data/.
//
//   veyra-mkdb --data DIR --out FILE
//
// The database is written next to FILE and moved into place only when complete, so a
// failed build never leaves a half-filled database behind.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "core/data/charactertable.h"
#include "core/data/database.h"
#include "core/data/hanzi.h"
#include "core/data/programfolder.h"
#include "core/data/schema.h"
#include "core/data/scramble.h"

using namespace veyra;

namespace {

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lines of a source file, without the comment header and without blank lines unless
// `keepBlank`. A missing file yields no lines: its table stays empty.
struct Line {
    int number;
    QString text;
};

QList<Line> readLines(const QString& path, bool keepBlank = false) {
    QList<Line> lines;
    QFile file(path);
    if (!file.exists()) {
        std::fprintf(stderr, "veyra-mkdb: %s not found, its table stays empty\n",
                     qPrintable(QFileInfo(path).fileName()));
        return lines;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw SourceError(QStringLiteral("cannot read %1").arg(path).toStdString());
    }
    const QString content = QString::fromUtf8(file.readAll());
    const QStringList raw = content.split(QLatin1Char('\n'));
    bool inHeader = true;
    for (int i = 0; i < raw.size(); ++i) {
        QString text = raw[i];
        if (text.endsWith(QLatin1Char('\r'))) {
            text.chop(1);
        }
        if (inHeader && (text.startsWith(QLatin1Char('#')) || text.trimmed().isEmpty())) {
            continue;
        }
        // A first line that names the columns ("word<TAB>pinyin…") is part of the header.
        static const QRegularExpression kColumnNames(QStringLiteral("^[a-z]+\t"));
        if (inHeader && kColumnNames.match(text).hasMatch()) {
            inHeader = false;
            continue;
        }
        inHeader = false;
        if (text.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (!keepBlank && text.trimmed().isEmpty()) {
            continue;
        }
        lines.append({i + 1, text});
    }
    while (keepBlank && !lines.isEmpty() && lines.last().text.trimmed().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// The `count` tab-separated fields of a line; only the fields listed in `mayBeEmpty` may be empty.
QStringList fields(const QString& file, const Line& line, int count,
                   const QList<int>& mayBeEmpty = {}) {
    QStringList parts = line.text.split(QLatin1Char('\t'));
    if (parts.size() != count) {
        throw SourceError(QStringLiteral("%1:%2: expected %3 tab-separated fields, found %4")
                              .arg(file)
                              .arg(line.number)
                              .arg(count)
                              .arg(parts.size())
                              .toStdString());
    }
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].trimmed().isEmpty() && !mayBeEmpty.contains(i)) {
            throw SourceError(
                QStringLiteral("%1:%2: empty field").arg(file).arg(line.number).toStdString());
        }
    }
    return parts;
}

qint64 number(const QString& file, const Line& line, const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) {
        throw SourceError(QStringLiteral("%1:%2: '%3' is not a whole number")
                              .arg(file)
                              .arg(line.number)
                              .arg(text)
                              .toStdString());
    }
    return value;
}

// A stroke count of the character table: a whole number in the range the program holds
// every row to, the user's stored edits as well (CheckCharacter).
qint64 strokeCount(const QString& file, const Line& line, const QString& text) {
    const qint64 value = number(file, line, text);
    if (value < kFewestStrokes || value > kMostStrokes) {
        throw SourceError(QStringLiteral("%1:%2: stroke count %3 is outside %4 to %5")
                              .arg(file)
                              .arg(line.number)
                              .arg(value)
                              .arg(kFewestStrokes)
                              .arg(kMostStrokes)
                              .toStdString());
    }
    return value;
}

// Binds the fields of a line to a statement's parameters in order and runs it.
void insertRow(Statement& insert, const QStringList& f) {
    for (int i = 0; i < f.size(); ++i) {
        insert.bind(i + 1, f[i]);
    }
    insert.run();
    insert.reset();
}

// A field that must be one of a few fixed texts.
void requireOneOf(const QString& file, const Line& line, const QString& what, const QString& text,
                  const QStringList& allowed) {
    if (!allowed.contains(text)) {
        throw SourceError(QStringLiteral("%1:%2: %3 '%4' is not one of %5")
                              .arg(file)
                              .arg(line.number)
                              .arg(what, text, allowed.join(QLatin1Char(' ')))
                              .toStdString());
    }
}

// An element of the character table: one of the five.
void requireElement(const QString& file, const Line& line, const QString& text) {
    if (!IsElementName(text)) {
        requireOneOf(file, line, QStringLiteral("element"), text,
                     {QStringLiteral("金"), QStringLiteral("木"), QStringLiteral("水"),
                      QStringLiteral("火"), QStringLiteral("土")});
    }
}

const QStringList kGenders = {QStringLiteral("男"), QStringLiteral("女"), QStringLiteral("中")};
const QStringList kStyles = {QStringLiteral("古雅"), QStringLiteral("现代"), QStringLiteral("旧式"),
                             QStringLiteral("流行")};
const QStringList kSoundKinds = {
    QStringLiteral("丧葬"), QStringLiteral("疾病"), QStringLiteral("身体"), QStringLiteral("粗俗"),
    QStringLiteral("贬义"), QStringLiteral("犯罪"), QStringLiteral("贫穷"), QStringLiteral("失败"),
    QStringLiteral("滑稽"), QStringLiteral("商业"), QStringLiteral("政治")};

class Builder {
public:
    Builder(Database& db, QString dataDir) : db_(db), dir_(std::move(dataDir)) {}

    void build() {
        Transaction tx(db_);
        loadWords();
        loadNumbers(QStringLiteral("81gr.tsv"),
                    "INSERT INTO \"81gr\" (id, jixiong, text) VALUES (?, ?, ?)");
        loadNumbers(QStringLiteral("81gs.tsv"),
                    "INSERT INTO \"81gs\" (id, jixiong, text) VALUES (?, ?, ?)");
        loadRows(QStringLiteral("3cai.tsv"), 3,
                 "INSERT INTO \"3cai\" (fivegwx, jixiong, text) VALUES (?, ?, ?)", {});
        loadRows(
            QStringLiteral("renandwai.tsv"), 5,
            "INSERT INTO renandwai (rens, wais, rwgeshu, jixiong, text) VALUES (?, ?, ?, ?, ?)",
            {0, 1});
        loadRows(QStringLiteral("renyxg.tsv"), 2, "INSERT INTO renyxg (id, content) VALUES (?, ?)",
                 {0});
        loadTextRows(QStringLiteral("diang.txt"), "INSERT INTO diang (text) VALUES (?)");
        loadTextRows(QStringLiteral("abjx.tsv"), "INSERT INTO abjx (text) VALUES (?)");
        loadWholeText(QStringLiteral("zuyi.txt"), "INSERT INTO zuyi (zy) VALUES (?)");
        // An idiom without a classical source has an empty lz.
        loadRows(QStringLiteral("chy.tsv"), 5,
                 "INSERT INTO chy (c, py, ww, lz, text) VALUES (?, ?, ?, ?, ?)", {}, {3});
        loadKnowledge(QStringLiteral("qmjqsave"),
                      "INSERT INTO qmjqsave (id, content) VALUES (?, ?)", true);
        loadKnowledge(QStringLiteral("zhishi"), "INSERT INTO zhishi (id, content) VALUES (?, ?)",
                      false);
        loadNameMarks();
        loadSoundBlocks();
        loadSoundWords(QStringLiteral("sound-words.tsv"),
                       "INSERT INTO soundword (word, pinyin, kind, why) VALUES (?, ?, ?, ?)",
                       kSoundKinds);
        loadSoundWords(
            QStringLiteral("famous-names.tsv"),
            "INSERT INTO famousname (name, pinyin, kind, why) VALUES (?, ?, ?, ?)",
            {QStringLiteral("名人"), QStringLiteral("品牌"), QStringLiteral("反面人物")});
        loadRows(QStringLiteral("classics.tsv"), 3,
                 "INSERT INTO classics (book, title, line) VALUES (?, ?, ?)", {});
        loadClassicReview();
        loadNameWords();
        loadRows(QStringLiteral("vocabulary.tsv"), 3,
                 "INSERT INTO vocabulary (word, freq, pos) VALUES (?, ?, ?)", {1});
        loadSurnameReadings();
        loadRows(QStringLiteral("variants.tsv"), 2, "INSERT INTO variant (form, zi) VALUES (?, ?)",
                 {});
        tx.commit();
    }

private:
    QString path(const QString& name) const { return dir_ + QLatin1Char('/') + name; }

    void loadWords() {
        const QString file = QStringLiteral("word.tsv");
        QHash<QString, QString> meanings;
        const QString meaningFile = QStringLiteral("yisi.tsv");
        for (const Line& line : readLines(path(meaningFile))) {
            const QStringList f = fields(meaningFile, line, 2);
            meanings.insert(f[0], f[1]);
        }
        Statement insert = db_.prepare(
            "INSERT INTO word (id, Zi, bh, pinyin, zhenpinyin, fanti, YongTu, yisi, altbh) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const Line& line : readLines(path(file))) {
            const QStringList f = fields(file, line, 8);
            const qint64 id = number(file, line, f[0]);
            const qint64 strokes = strokeCount(file, line, f[2]);
            requireElement(file, line, f[6]);
            // The rules a user's edit of the row is held to as well.
            const QString problem = CheckCharacter({id, f[1], f[3], strokes, f[6]});
            if (!problem.isEmpty()) {
                throw SourceError(QStringLiteral("%1:%2: %3")
                                      .arg(file)
                                      .arg(line.number)
                                      .arg(problem)
                                      .toStdString());
            }
            insert.bind(1, id);
            insert.bind(2, f[1]);
            insert.bind(3, strokes);
            for (int i = 3; i < 7; ++i) {
                insert.bind(i + 1, f[i]);
            }
            const auto meaning = meanings.constFind(f[1]);
            if (meaning != meanings.constEnd()) {
                insert.bind(8, ScrambleText(*meaning));
            } else {
                insert.bindNull(8);
            }
            if (f[7] == QLatin1String("0")) {
                insert.bindNull(9);
            } else {
                insert.bind(9, strokeCount(file, line, f[7]));
            }
            insert.run();
            insert.reset();
            characters_.insert(f[1]);
        }
    }

    // A field that must be a character of the character table.
    void requireCharacter(const QString& file, const Line& line, const QString& zi) const {
        if (!characters_.contains(zi)) {
            throw SourceError(QStringLiteral("%1:%2: \"%3\" is not in the character table")
                                  .arg(file)
                                  .arg(line.number)
                                  .arg(zi)
                                  .toStdString());
        }
    }

    // Tone-numbered pinyin of a written word: one syllable per character ("song4 zhong1").
    static void requireNumberedPinyin(const QString& file, const Line& line, const QString& word,
                                      const QString& pinyin) {
        static const QRegularExpression kToned(QStringLiteral("^[a-z]+[1-5]( [a-z]+[1-5])*$"));
        if (!kToned.match(pinyin).hasMatch() ||
            pinyin.count(QLatin1Char(' ')) + 1 != CharacterCount(word)) {
            throw SourceError(QStringLiteral("%1:%2: \"%3\" is not tone-numbered pinyin of \"%4\"")
                                  .arg(file)
                                  .arg(line.number)
                                  .arg(pinyin, word)
                                  .toStdString());
        }
    }

    // A word list with readings (sound-words.tsv, famous-names.tsv): word, pinyin, kind, why.
    void loadSoundWords(const QString& file, const char* sql, const QStringList& kinds) {
        Statement insert = db_.prepare(sql);
        for (const Line& line : readLines(path(file))) {
            const QStringList f = fields(file, line, 4);
            requireNumberedPinyin(file, line, f[0], f[1]);
            requireOneOf(file, line, QStringLiteral("kind"), f[2], kinds);
            insertRow(insert, f);
        }
    }

    // classics-review.tsv: every poem with 可 or a refusal "不用：…"; classics-words.tsv: a
    // word of two neighbouring characters of a line of a poem marked 可.
    void loadClassicReview() {
        const QString poemFile = QStringLiteral("classics-review.tsv");
        QHash<QString, QString> verdicts;  // book/title → verdict
        Statement poems = db_.prepare(
            "INSERT INTO classicpoem (book, title, verdict, gloss) VALUES (?, ?, ?, ?)");
        for (const Line& line : readLines(path(poemFile))) {
            const QStringList f = fields(poemFile, line, 4);
            if (f[2] != u"可" && !f[2].startsWith(QStringLiteral("不用："))) {
                throw SourceError(QStringLiteral("%1:%2: verdict '%3' is neither 可 nor 不用：…")
                                      .arg(poemFile)
                                      .arg(line.number)
                                      .arg(f[2])
                                      .toStdString());
            }
            verdicts.insert(f[0] + QLatin1Char('/') + f[1], f[2]);
            insertRow(poems, f);
        }
        const QString wordFile = QStringLiteral("classics-words.tsv");
        Statement words = db_.prepare(
            "INSERT INTO classicword (word, book, title, line, gloss) VALUES (?, ?, ?, ?, ?)");
        for (const Line& line : readLines(path(wordFile))) {
            const QStringList f = fields(wordFile, line, 5);
            auto refuse = [&](const QString& why) {
                return SourceError(QStringLiteral("%1:%2: \"%3\" %4")
                                       .arg(wordFile)
                                       .arg(line.number)
                                       .arg(f[0], why)
                                       .toStdString());
            };
            if (CharacterCount(f[0]) != 2 || !f[3].contains(f[0])) {
                throw refuse(QStringLiteral("is not two neighbouring characters of its line"));
            }
            if (verdicts.value(f[1] + QLatin1Char('/') + f[2]) != u"可") {
                throw refuse(QStringLiteral("comes from a poem not marked 可"));
            }
            insertRow(words, f);
        }
    }

    // name-words.tsv: word, pinyin, gender, style, gloss.
    void loadNameWords() {
        const QString file = QStringLiteral("name-words.tsv");
        Statement insert = db_.prepare(
            "INSERT INTO nameword (word, pinyin, gender, style, gloss) VALUES (?, ?, ?, ?, ?)");
        for (const Line& line : readLines(path(file))) {
            const QStringList f = fields(file, line, 5);
            requireNumberedPinyin(file, line, f[0], f[1]);
            requireOneOf(file, line, QStringLiteral("gender"), f[2], kGenders);
            requireOneOf(file, line, QStringLiteral("style"), f[3], kStyles);
            for (const QString& zi : SplitCharacters(f[0])) {
                requireCharacter(file, line, zi);
            }
            insertRow(insert, f);
        }
    }

    // surname-readings.tsv: surname, tone-marked reading of each character, why.
    void loadSurnameReadings() {
        const QString file = QStringLiteral("surname-readings.tsv");
        Statement insert =
            db_.prepare("INSERT INTO surnamereading (surname, reading) VALUES (?, ?)");
        for (const Line& line : readLines(path(file))) {
            const QStringList f = fields(file, line, 3, {2});
            if (f[1].count(QLatin1Char(' ')) + 1 != CharacterCount(f[0])) {
                throw SourceError(QStringLiteral("%1:%2: want one reading per character of %3")
                                      .arg(file)
                                      .arg(line.number)
                                      .arg(f[0])
                                      .toStdString());
            }
            insert.bind(1, f[0]);
            insert.bind(2, f[1]);
            insert.run();
            insert.reset();
        }
    }

    // namemarks.tsv (suitability and gender lean) joined with radicals.tsv and
    // name-readings.tsv.
    void loadNameMarks() {
        const QString readingFile = QStringLiteral("name-readings.tsv");
        QHash<QString, QString> readings;
        for (const Line& line : readLines(path(readingFile))) {
            const QStringList f = fields(readingFile, line, 3);
            readings.insert(f[0], f[1]);
        }
        const QString radicalFile = QStringLiteral("radicals.tsv");
        QHash<QString, qint64> radicals;
        for (const Line& line : readLines(path(radicalFile))) {
            const QStringList f = fields(radicalFile, line, 2);
            const qint64 radical = number(radicalFile, line, f[1]);
            if (radical < 1 || radical > 214) {
                throw SourceError(QStringLiteral("%1:%2: radical %3 is not 1-214")
                                      .arg(radicalFile)
                                      .arg(line.number)
                                      .arg(f[1])
                                      .toStdString());
            }
            radicals.insert(f[0], radical);
        }
        const QString file = QStringLiteral("namemarks.tsv");
        Statement insert = db_.prepare(
            "INSERT INTO namemark (zi, suit, gender, style, radical, reading) "
            "VALUES (?, ?, ?, ?, ?, ?)");
        QSet<QString> marked;
        for (const Line& line : readLines(path(file))) {
            const QStringList f = fields(file, line, 4);
            requireCharacter(file, line, f[0]);
            requireOneOf(file, line, QStringLiteral("suit"), f[1],
                         {QStringLiteral("宜"), QStringLiteral("可"), QStringLiteral("忌")});
            requireOneOf(file, line, QStringLiteral("gender"), f[2], kGenders);
            // A character marked 忌 has no style; every other one has one.
            if (f[1] == u"忌") {
                requireOneOf(file, line, QStringLiteral("style of a character marked 忌"), f[3],
                             {QStringLiteral("-")});
            } else {
                requireOneOf(file, line, QStringLiteral("style"), f[3], kStyles);
            }
            if (marked.contains(f[0])) {
                throw SourceError(QStringLiteral("%1:%2: \"%3\" is marked twice")
                                      .arg(file)
                                      .arg(line.number)
                                      .arg(f[0])
                                      .toStdString());
            }
            marked.insert(f[0]);
            insert.bind(1, f[0]);
            insert.bind(2, f[1]);
            insert.bind(3, f[2]);
            insert.bind(4, f[3]);
            const auto radical = radicals.constFind(f[0]);
            if (radical != radicals.constEnd()) {
                insert.bind(5, *radical);
            } else {
                insert.bindNull(5);
            }
            const auto reading = readings.constFind(f[0]);
            if (reading != readings.constEnd()) {
                insert.bind(6, *reading);
            } else {
                insert.bindNull(6);
            }
            insert.run();
            insert.reset();
        }
    }

    // sound-blocklist.tsv: pinyin with tone digits on every syllable or on none.
    void loadSoundBlocks() {
        static const QRegularExpression kToneless(QStringLiteral("^[a-z]+( [a-z]+)*$"));
        static const QRegularExpression kToned(QStringLiteral("^[a-z]+[1-5]( [a-z]+[1-5])*$"));
        const QString file = QStringLiteral("sound-blocklist.tsv");
        Statement insert =
            db_.prepare("INSERT INTO soundblock (pinyin, scope, why) VALUES (?, ?, ?)");
        for (const Line& line : readLines(path(file))) {
            const QStringList f = fields(file, line, 3);
            if (!kToneless.match(f[0]).hasMatch() && !kToned.match(f[0]).hasMatch()) {
                throw SourceError(QStringLiteral("%1:%2: \"%3\" is not plain pinyin")
                                      .arg(file)
                                      .arg(line.number)
                                      .arg(f[0])
                                      .toStdString());
            }
            requireOneOf(file, line, QStringLiteral("scope"), f[1],
                         {QStringLiteral("full"), QStringLiteral("given")});
            insertRow(insert, f);
        }
    }

    void loadNumbers(const QString& file, const char* sql) { loadRows(file, 3, sql, {0}); }

    // Rows of `count` tab-separated fields; the fields listed in `numeric` are whole numbers.
    void loadRows(const QString& file, int count, const char* sql, QList<int> numeric,
                  const QList<int>& mayBeEmpty = {}) {
        Statement insert = db_.prepare(sql);
        for (const Line& line : readLines(path(file))) {
            const QStringList f = fields(file, line, count, mayBeEmpty);
            for (int i = 0; i < count; ++i) {
                if (numeric.contains(i)) {
                    insert.bind(i + 1, number(file, line, f[i]));
                } else {
                    insert.bind(i + 1, f[i]);
                }
            }
            insert.run();
            insert.reset();
        }
    }

    // One row per line, stored as written (leading blanks included).
    void loadTextRows(const QString& file, const char* sql) {
        Statement insert = db_.prepare(sql);
        for (const Line& line : readLines(path(file))) {
            insert.bind(1, line.text);
            insert.run();
            insert.reset();
        }
    }

    // The whole file (after its header) as one row, lines joined with CRLF.
    void loadWholeText(const QString& file, const char* sql) {
        QStringList text;
        for (const Line& line : readLines(path(file), true)) {
            text.append(line.text);
        }
        if (text.isEmpty()) {
            return;
        }
        Statement insert = db_.prepare(sql);
        insert.bind(1, text.join(QStringLiteral("\r\n")));
        insert.run();
    }

    // Knowledge texts: data/<table>/NN.txt, one file per id, the whole file one text.
    void loadKnowledge(const QString& table, const char* sql, bool scrambled) {
        const QDir dir(path(table));
        if (!dir.exists()) {
            return;
        }
        Statement insert = db_.prepare(sql);
        for (const QString& name :
             dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            bool ok = false;
            const int id = QFileInfo(name).baseName().toInt(&ok);
            if (!ok) {
                throw SourceError(QStringLiteral("%1/%2: file name is not a number")
                                      .arg(table, name)
                                      .toStdString());
            }
            QStringList text;
            for (const Line& line : readLines(dir.filePath(name), true)) {
                text.append(line.text);
            }
            const QString content = text.join(QStringLiteral("\r\n"));
            insert.bind(1, id);
            insert.bind(2, scrambled ? ScrambleText(content) : content);
            insert.run();
            insert.reset();
        }
    }

    Database& db_;
    QString dir_;
    QSet<QString> characters_;  // every character of word.tsv, once it is read
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QString dataDir;
    QString out;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--data")) {
            dataDir = args[++i];
        } else if (args[i] == QLatin1String("--out")) {
            out = args[++i];
        }
    }
    if (dataDir.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: veyra-mkdb --data DIR --out FILE\n");
        return 2;
    }
    const QString partial = out + QStringLiteral(".partial");
    QFile::remove(partial);
    try {
        {
            Database db = Database::open(partial, kConnectText, Database::Missing::Create);
            CreateTextlibSchema(db);
            Builder(db, dataDir).build();
        }
        QFile::remove(out);
        if (!QFile::rename(partial, out)) {
            throw std::runtime_error("cannot move the database into place");
        }
    } catch (const DbError& e) {
        QFile::remove(partial);
        std::fprintf(stderr, "veyra-mkdb: %s\n", qPrintable(e.description()));
        return 1;
    } catch (const std::exception& e) {
        QFile::remove(partial);
        std::fprintf(stderr, "veyra-mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
