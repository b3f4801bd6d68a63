// The reference content that the build loads from data/: complete keys, settled verdicts,
// and no empty or repeated text.

#include <gtest/gtest.h>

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

const QSet<QString> kVerdicts = {QStringLiteral("吉"), QStringLiteral("半吉"), QStringLiteral("凶")};

}  // namespace

TEST_F(Content, EightyOneNumbersWithTheSettledVerdicts) {
    const QList<int> good = {1, 3, 5, 6, 11, 13, 15, 16, 21, 23, 24, 31, 32, 33, 41, 45, 47, 48,
                             52, 63, 65, 67, 68, 81};
    const QList<int> bad = {2, 4, 9, 10, 12, 14, 19, 20, 22, 28, 34, 43, 44, 46,
                            54, 56, 59, 60, 62, 64, 66, 69, 70, 74, 76, 79, 80};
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
            EXPECT_TRUE(kVerdicts.contains(v)) << table << " " << i;
            if (good.contains(i)) {
                EXPECT_EQ(v, QStringLiteral("吉")) << table << " " << i;
            }
            if (bad.contains(i)) {
                EXPECT_EQ(v, QStringLiteral("凶")) << table << " " << i;
            }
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

TEST_F(Content, ClassicNamesAdviceAndSurnames) {
    const QStringList names = column("SELECT text FROM diang ORDER BY id", "text");
    EXPECT_GE(names.size(), 300);
    QSet<QString> given;
    for (const QString& stored : names) {
        const QString name = stored.trimmed().left(2);
        EXPECT_EQ(name.size(), 2);
        for (const QChar c : name) {
            EXPECT_TRUE(ReferenceTables(*db_).strokes(QString(c), StrokeOrder::SmallestId).has_value())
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
