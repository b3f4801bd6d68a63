// The reference content that the build loads from data/: complete keys, verdicts that follow
// their sources and stated rules, texts that agree with the tables, and no empty or repeated text.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "support/testfolder.h"

using namespace veyra;

namespace {

class Content : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(test::BuiltProgramFolder());
        db_.emplace(OpenTextlib());
    }
    void TearDown() override {
        db_.reset();
        SetProgramFolder({});
    }

    // The values of one column, in id order.
    QStringList column(const char* sql, const char* name) {
        QStringList values;
        Statement st = db_->prepare(sql);
        while (st.next()) {
            values << st.text(name);
        }
        return values;
    }

    // Every text present, none repeated.
    void expectDistinctTexts(const QStringList& texts, const char* table) {
        QSet<QString> seen;
        for (const QString& t : texts) {
            EXPECT_FALSE(t.trimmed().isEmpty()) << table;
            EXPECT_FALSE(seen.contains(t)) << table << ": repeated " << t.toStdString();
            seen.insert(t);
        }
    }

    std::optional<Database> db_;
};

const QSet<QString> kVerdicts = {QStringLiteral("吉"), QStringLiteral("半吉"),
                                 QStringLiteral("凶")};

}  // namespace

TEST_F(Content, EightyOneNumbersWithTheSettledVerdicts) {
    // Where the published tables disagree, the majority reading; every number not listed is 凶.
    const QList<int> good = {1,  3,  5,  6,  7,  8,  11, 13, 15, 16, 18, 21, 23, 24, 25, 29, 31,
                             32, 33, 35, 37, 39, 41, 45, 47, 48, 52, 57, 61, 63, 65, 67, 68, 81};
    const QList<int> half = {17, 27, 30, 38, 42, 49, 51, 55, 58, 71, 73, 75, 77, 78};
    for (const char* table : {"81gr", "81gs"}) {
        const std::string quoted = std::string("\"") + table + "\"";
        const QStringList ids = column(("SELECT id FROM " + quoted + " ORDER BY id").c_str(), "id");
        QStringList expected;
        for (int i = 1; i <= 81; ++i) {
            expected << QString::number(i);
        }
        EXPECT_EQ(ids, expected) << table;
        const QStringList verdicts =
            column(("SELECT jixiong FROM " + quoted + " ORDER BY id").c_str(), "jixiong");
        ASSERT_EQ(verdicts.size(), 81);
        for (int i = 1; i <= 81; ++i) {
            const QString v = verdicts[i - 1];
            const QString want = good.contains(i)   ? QStringLiteral("吉")
                                 : half.contains(i) ? QStringLiteral("半吉")
                                                    : QStringLiteral("凶");
            EXPECT_EQ(v, want) << table << " " << i;
        }
    }
    QStringList both = column("SELECT text FROM \"81gr\" ORDER BY id", "text");
    both += column("SELECT text FROM \"81gs\" ORDER BY id", "text");
    expectDistinctTexts(both, "81gr+81gs");
}

TEST_F(Content, EveryThreeTalentConfigurationOnce) {
    const QStringList keys = column("SELECT fivegwx FROM \"3cai\" ORDER BY id", "fivegwx");
    QSet<QString> expected;
    const QString elements = QStringLiteral("木火土金水");
    for (const QChar a : elements) {
        for (const QChar b : elements) {
            for (const QChar c : elements) {
                expected.insert(QString(a) + b + c);
            }
        }
    }
    EXPECT_EQ(keys.size(), 125);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), expected);
    for (const QString& v : column("SELECT jixiong FROM \"3cai\"", "jixiong")) {
        EXPECT_TRUE(kVerdicts.contains(v));
    }
    expectDistinctTexts(column("SELECT text FROM \"3cai\" ORDER BY id", "text"), "3cai");
}

// The handbook table beside the repository (key, grade, verdict) decides every 三才 verdict.
TEST_F(Content, ThreeTalentVerdictsFollowTheHandbook) {
    QFile file(QStringLiteral(VEYRA_THREE_TALENT_VERDICTS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QHash<QString, QString> handbook;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList f = line.trimmed().split(QLatin1Char('\t'));
        if (f.size() == 3 && !line.startsWith(QLatin1Char('#')) && f[0] != QLatin1String("key")) {
            handbook.insert(f[0], f[2]);
        }
    }
    ASSERT_EQ(handbook.size(), 125);
    Statement st = db_->prepare("SELECT fivegwx, jixiong FROM \"3cai\"");
    int rows = 0;
    while (st.next()) {
        ++rows;
        const QString key = st.text("fivegwx");
        EXPECT_EQ(st.text("jixiong"), handbook.value(key)) << key.toStdString();
    }
    EXPECT_EQ(rows, 125);
}

TEST_F(Content, EveryPersonOuterPairingOnce) {
    QSet<QString> pairs;
    Statement st = db_->prepare("SELECT rens, wais, rwgeshu, jixiong FROM renandwai");
    while (st.next()) {
        const qint64 r = st.integer("rens");
        const qint64 w = st.integer("wais");
        EXPECT_TRUE(r >= 1 && r <= 10 && w >= 1 && w <= 10);
        EXPECT_FALSE(st.text("rwgeshu").isEmpty());
        EXPECT_TRUE(kVerdicts.contains(st.text("jixiong")));
        pairs.insert(QStringLiteral("%1/%2").arg(r).arg(w));
    }
    EXPECT_EQ(pairs.size(), 100);
    expectDistinctTexts(column("SELECT text FROM renandwai ORDER BY id", "text"), "renandwai");
    EXPECT_EQ(column("SELECT id FROM renyxg ORDER BY id", "id"),
              QStringLiteral("1 2 3 4 5 6 7 8 9 10").split(QLatin1Char(' ')));
    expectDistinctTexts(column("SELECT content FROM renyxg ORDER BY id", "content"), "renyxg");
}

// Codes 1..10 are 阳木 阴木 阳火 … 阴水. Score: 外格生人格 2, 比和 2, 人格生外格 1, 人格克外格 -1,
// 外格克人格 -2, plus 1 for one yin and one yang; 2 and above 吉, 0 or 1 半吉, below 0 凶.
TEST_F(Content, PersonOuterVerdictsFollowTheScore) {
    const auto score = [](int rens, int wais) {
        const int person = (rens - 1) / 2;  // 木 火 土 金 水 as 0..4; each gives birth to the next
        const int outer = (wais - 1) / 2;  // and overcomes the one after that
        const int relation = person == outer             ? 2
                             : (outer + 1) % 5 == person ? 2
                             : (person + 1) % 5 == outer ? 1
                             : (person + 2) % 5 == outer ? -1
                                                         : -2;
        return relation + (rens % 2 != wais % 2 ? 1 : 0);
    };
    Statement st = db_->prepare("SELECT rens, wais, jixiong FROM renandwai");
    while (st.next()) {
        const int r = static_cast<int>(st.integer("rens"));
        const int w = static_cast<int>(st.integer("wais"));
        const int s = score(r, w);
        const QString want = s >= 2   ? QStringLiteral("吉")
                             : s >= 0 ? QStringLiteral("半吉")
                                      : QStringLiteral("凶");
        EXPECT_EQ(st.text("jixiong"), want) << r << "/" << w;
    }
}

TEST_F(Content, ClassicNamesAdviceAndSurnames) {
    const QStringList names = column("SELECT text FROM diang ORDER BY id", "text");
    EXPECT_GE(names.size(), 300);
    QSet<QString> given;
    for (const QString& stored : names) {
        EXPECT_FALSE(stored.isEmpty() || stored.at(0).isSpace())
            << "indented: " << stored.toStdString();
        const QString name = stored.trimmed().left(2);
        EXPECT_EQ(name.size(), 2);
        const qsizetype open = stored.lastIndexOf(QStringLiteral("“"));
        const QString quoted = stored.mid(open + 1).section(QStringLiteral("”"), 0, 0);
        EXPECT_TRUE(open > 0 && quoted.contains(name.at(0)) && quoted.contains(name.at(1)))
            << "the quoted line lacks the name: " << stored.toStdString();
        for (const QChar c : name) {
            EXPECT_TRUE(
                ReferenceTables(*db_).strokes(QString(c), StrokeOrder::SmallestId).has_value())
                << stored.toStdString();
        }
        EXPECT_FALSE(given.contains(name)) << "repeated " << name.toStdString();
        given.insert(name);
    }
    const QStringList advice = column("SELECT zy FROM zuyi", "zy");
    ASSERT_EQ(advice.size(), 1);
    EXPECT_GT(advice.first().size(), 200);

    const QStringList surnames = column("SELECT text FROM abjx ORDER BY id", "text");
    EXPECT_GE(surnames.size(), 100);
    expectDistinctTexts(surnames, "abjx");
    QSet<QChar> first;
    for (const QString& text : surnames) {
        first.insert(text.trimmed().at(0));
    }
    for (const QChar common : QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗")) {
        EXPECT_TRUE(first.contains(common)) << QString(common).toStdString();
    }
}

// Each surname's advice states 天格 = its strokes + 1 (a compound surname: the sum of both),
// with the strokes the character table gives, and names the surname's own stroke count.
TEST_F(Content, SurnameAdviceStatesTheHeavenGridOfItsStrokes) {
    const ReferenceTables tables(*db_);
    const QRegularExpression heaven(QStringLiteral("天格(\\d+)"));
    for (const QString& text : column("SELECT text FROM abjx ORDER BY id", "text")) {
        const QString surname = text.left(text.indexOf(QStringLiteral("姓")));
        ASSERT_TRUE(surname.size() == 1 || surname.size() == 2) << text.toStdString();
        int sum = 0;
        for (const QChar c : surname) {
            const auto bh = tables.strokes(QString(c), StrokeOrder::SmallestStrokes);
            ASSERT_TRUE(bh.has_value()) << text.toStdString();
            sum += *bh;
        }
        const int want = surname.size() == 1 ? sum + 1 : sum;
        int stated = 0;
        for (auto it = heaven.globalMatch(text); it.hasNext(); ++stated) {
            EXPECT_EQ(it.next().captured(1).toInt(), want) << text.toStdString();
        }
        EXPECT_GT(stated, 0) << "no 天格 stated: " << text.toStdString();
        if (surname.size() == 1) {
            const QRegularExpression own(QStringLiteral("(?<!\\d)%1画").arg(sum));
            EXPECT_TRUE(own.match(text).hasMatch()) << text.toStdString();
        }
    }
}
