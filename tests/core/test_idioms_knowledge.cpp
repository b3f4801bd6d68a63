// Idioms (search by code, detail, writing edited rows back) and the knowledge texts.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <tuple>

#include "core/data/database.h"
#include "core/data/hanzi.h"
#include "core/data/programfolder.h"
#include "core/data/schema.h"
#include "core/data/scramble.h"
#include "core/idioms/idioms.h"
#include "core/knowledge/knowledge.h"
#include "support/testfolder.h"

using namespace veyra;

namespace {

// The first letter of a tone-marked syllable, without its tone mark (ā gives a, ē gives e).
QChar initialOf(const QString& syllable) {
    return syllable.normalized(QString::NormalizationForm_D).at(0).toLower();
}

// A reference database with the schema and three idioms, the last without a source.
Database fixture() {
    Database db = Database::open(TextlibPath(), kConnectText, Database::Missing::Create);
    CreateTextlibSchema(db);
    db.exec(
        "INSERT INTO chy (id, c, py, text, lz, ww) VALUES "
        "(1, '安步当车', 'ān bù dàng chē', '步行代车', '《战国策》', 'abdc'),"
        "(2, '阿其所好', 'ē qí suǒ hào', '迎合喜好', '《孟子》', 'eqsh'),"
        "(3, '安然无恙', 'ān rán wú yàng', '平安无事', '', 'arwy');");
    return db;
}

std::vector<std::int64_t> idsOf(const std::vector<Idiom>& idioms) {
    std::vector<std::int64_t> ids;
    for (const Idiom& i : idioms)
        ids.push_back(i.id);
    return ids;
}

}  // namespace

// Every stored code is the first letters of the syllables (first, second, third and last
// for an idiom longer than four characters); no idiom or meaning is stored twice.
TEST(Idioms, StoredCodesFollowTheSyllables) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    const std::vector<Idiom> all = AllIdioms(db);
    ASSERT_EQ(all.size(), 1178u);
    QSet<QString> idioms;
    QSet<QString> meanings;
    for (const Idiom& i : all) {
        const QStringList characters = SplitCharacters(i.idiom);
        const QStringList syllables = i.pinyin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(syllables.size(), characters.size()) << i.idiom.toStdString();
        QString code;
        for (const qsizetype k : characters.size() <= 4
                                     ? QList<qsizetype>{0, 1, 2, 3}
                                     : QList<qsizetype>{0, 1, 2, characters.size() - 1}) {
            if (k < syllables.size())
                code += initialOf(syllables[k]);
        }
        EXPECT_EQ(i.code, code) << i.idiom.toStdString();
        EXPECT_FALSE(i.meaning.isEmpty()) << i.idiom.toStdString();
        EXPECT_FALSE(idioms.contains(i.idiom)) << i.idiom.toStdString();
        EXPECT_FALSE(meanings.contains(i.meaning)) << i.idiom.toStdString();
        idioms.insert(i.idiom);
        meanings.insert(i.meaning);
    }
}

TEST(Idioms, SearchByCode) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    struct Case {
        const char* code;
        const char* expected;  // an idiom the search must find; null: nothing is found
    };
    const Case cases[] = {
        {"abdc", "安步当车"},
        {"eqsh", "阿其所好"},
        {"dpsd", "打破沙锅问到底"},
        {"ABDC", "安步当车"},  // letters without regard to case
        {"abd", nullptr},
        {"abdc ", nullptr},
        {"abdc' OR '1'='1", nullptr},  // a quote is an ordinary character of the code
        {"'", nullptr},
        {"%", nullptr},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        const std::vector<Idiom> found = IdiomsByCode(db, code);
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.code;
            continue;
        }
        ASSERT_FALSE(found.empty()) << c.code;
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const Idiom& i) {
            return i.idiom == QString::fromUtf8(c.expected);
        })) << c.code;
        for (const Idiom& i : found)
            EXPECT_EQ(i.code.compare(code, Qt::CaseInsensitive), 0) << c.code;
    }
    // A code shared by several idioms finds them all in stored order.
    const std::vector<Idiom> shared = IdiomsByCode(db, QStringLiteral("czyh"));
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_LT(shared[0].id, shared[1].id);
    EXPECT_EQ(AllIdioms(db).size(), 1178u);
}

TEST(Idioms, DetailOfACellText) {
    test::TempProgramFolder folder(false);
    Database db = fixture();
    EXPECT_EQ(IdiomDetailFor(db, QStringLiteral("1")),
              QStringLiteral(
                  "成语：安步当车\r\n拼音：ān bù dàng chē\r\n意义：步行代车\r\n出处：《战国策》\r\n"
                  "查询代码：abdc\r\n"));
    // An idiom without a source keeps the label with nothing after it.
    EXPECT_TRUE(IdiomDetailFor(db, QStringLiteral("3"))
                    ->contains(QStringLiteral("\r\n出处：\r\n查询代码：arwy\r\n")));
    // Any other cell's text names no idiom.
    for (const char* cell : {"安步当车", "abdc", "", "4", "1 OR 1=1", "1.5"}) {
        EXPECT_FALSE(IdiomDetailFor(db, QString::fromUtf8(cell)).has_value()) << cell;
    }
}

TEST(Idioms, EditedRowsAreWrittenBack) {
    test::TempProgramFolder folder(false);
    Database db = fixture();
    Idiom edited = *IdiomById(db, 2);
    edited.meaning = QStringLiteral("他说'好'; DROP TABLE chy;--");
    UpdateIdiom(db, edited);
    EXPECT_EQ(IdiomById(db, 2), edited);
    EXPECT_EQ(IdiomById(db, 1)->meaning, QStringLiteral("步行代车"));  // no other row changed

    Idiom added;
    added.idiom = QStringLiteral("一帆风顺");
    added.code = QStringLiteral("yffs");
    added.id = InsertIdiom(db, added);
    EXPECT_EQ(added.id, 4);
    EXPECT_EQ(idsOf(IdiomsByCode(db, QStringLiteral("yffs"))), std::vector<std::int64_t>{4});
    EXPECT_EQ(AllIdioms(db).back(), added);  // new rows come last

    DeleteIdioms(db, {1, 4, 99});
    EXPECT_EQ(idsOf(AllIdioms(db)), (std::vector<std::int64_t>{2, 3}));

    // A delete that fails part of the way leaves every row in place.
    db.exec(
        "CREATE TRIGGER keep3 BEFORE DELETE ON chy WHEN old.id = 3 BEGIN SELECT RAISE(ABORT, "
        "'kept'); END;");
    EXPECT_THROW(DeleteIdioms(db, {2, 3}), DbError);
    EXPECT_EQ(idsOf(AllIdioms(db)), (std::vector<std::int64_t>{2, 3}));
}

// Every menu item reads its row: plain from zhishi, unscrambled from qmjqsave.
TEST(Knowledge, EveryItemReadsItsText) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    QSet<QString> rows;
    for (const KnowledgeItem& item : KnowledgeItems()) {
        const QString name = QString::fromLatin1(item.objectName);
        rows.insert(QStringLiteral("%1 %2")
                        .arg(QLatin1String(KnowledgeTableName(item.table)))
                        .arg(item.id));
        const KnowledgeText read = ReadKnowledgeText(db, item.table, item.id);
        ASSERT_TRUE(read.ok()) << name.toStdString();
        // Readable Chinese prose: a scrambled text would show neither the full stop nor the comma.
        EXPECT_TRUE(read.text.contains(QStringLiteral("。")) &&
                    read.text.contains(QStringLiteral("，")))
            << name.toStdString();
        Statement raw = db.prepare(std::string("SELECT content FROM ") +
                                   KnowledgeTableName(item.table) + " WHERE id = ?");
        raw.bind(1, item.id);
        ASSERT_TRUE(raw.next());
        EXPECT_EQ(read.text == raw.text("content"), item.table == KnowledgeTable::Zhishi)
            << name.toStdString();
    }
    // The 23 items show 23 different rows: zhishi 1 to 6 and qmjqsave 1 to 17.
    EXPECT_EQ(rows.size(), 23);
    EXPECT_TRUE(
        ReadKnowledgeText(db, KnowledgeTable::Zhishi, 6).text.startsWith(QStringLiteral("第一章")));
    EXPECT_TRUE(ReadKnowledgeText(db, KnowledgeTable::Qmjqsave, 6)
                    .text.contains(QStringLiteral("借用成语构思法")));
}

TEST(Knowledge, MissingRowGivesAMessage) {
    test::TempProgramFolder folder(false);
    Database db = fixture();
    db.exec("INSERT INTO zhishi (id, content) VALUES (1, '')");
    struct Case {
        KnowledgeTable table;
        std::int64_t id;
        bool present;
    };
    for (const Case& c :
         {Case{KnowledgeTable::Zhishi, 1, true}, Case{KnowledgeTable::Zhishi, 2, false},
          Case{KnowledgeTable::Qmjqsave, 6, false}}) {
        const KnowledgeText read = ReadKnowledgeText(db, c.table, c.id);
        EXPECT_EQ(read.ok(), c.present) << c.id;
        EXPECT_EQ(read.shown(), c.present ? QString() : MissingKnowledgeMessage(c.table, c.id))
            << c.id;
    }
    EXPECT_TRUE(MissingKnowledgeMessage(KnowledgeTable::Qmjqsave, 6)
                    .contains(QStringLiteral("qmjqsave 第 6 篇")));
}

// veyra-cli idiom and knowledge: output, messages and exit codes.
TEST(Knowledge, CommandLine) {
    auto cli = [](const QStringList& args) {
        QProcess p;
        p.start(test::BuiltProgramFolder() + QStringLiteral("/veyra-cli"),
                QStringList{QStringLiteral("--home"), test::BuiltProgramFolder()} + args);
        p.waitForFinished(30000);
        return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                          QString::fromUtf8(p.readAllStandardError()).trimmed()};
    };
    struct Case {
        QStringList args;
        int code;
        QString out;  // a part of standard output; empty: nothing is written
        QString err;  // standard error, when given
    };
    const Case cases[] = {
        {{QStringLiteral("idiom"), QStringLiteral("dpsd")},
         0,
         QStringLiteral("\t打破沙锅问到底\tdǎ pò shā guō wèn dào dǐ\t"),
         {}},
        {{QStringLiteral("idiom"), QStringLiteral("zzzz")},
         2,
         {},
         QStringLiteral("没有查询代码为“zzzz”的成语")},
        {{QStringLiteral("idiom"), QString()}, 2, {}, kEmptyIdiomCodeMessage},
        {{QStringLiteral("knowledge"), QStringLiteral("zhishi"), QStringLiteral("6")},
         0,
         QStringLiteral("第一章\n"),
         {}},
        {{QStringLiteral("knowledge"), QStringLiteral("qmjqsave"), QStringLiteral("99")},
         2,
         {},
         MissingKnowledgeMessage(KnowledgeTable::Qmjqsave, 99)},
        {{QStringLiteral("knowledge"), QStringLiteral("word"), QStringLiteral("1")}, 64, {}, {}},
    };
    for (const Case& c : cases) {
        const auto [code, out, err] = cli(c.args);
        const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(code, c.code) << what;
        EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.contains(c.out)) << what << "\n"
                                                                           << out.toStdString();
        if (!c.err.isEmpty()) {
            EXPECT_EQ(err, c.err) << what;
        }
        EXPECT_FALSE(out.contains(QLatin1Char('\r'))) << what;
    }
    const auto [code, out, err] =
        cli({QStringLiteral("idiom"), QStringLiteral("abdc"), QStringLiteral("--json")});
    const QJsonObject json = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(json[QStringLiteral("code")].toString(), QStringLiteral("abdc"));
    EXPECT_EQ(json[QStringLiteral("idioms")][0][QStringLiteral("idiom")].toString(),
              QStringLiteral("安步当车"));
}
