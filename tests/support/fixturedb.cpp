#include "support/fixturedb.h"

#include "core/data/programfolder.h"
#include "core/data/schema.h"
#include "core/numerology/grids.h"

namespace veyra::test {

Database MakeFixtureTextlib() {
    Database db = Database::open(TextlibPath(), kConnectText, Database::Missing::Create);
    CreateTextlibSchema(db);
    Transaction tx(db);
    struct Word {
        const char* zi;
        int bh;
    };
    const Word words[] = {{"张", 11}, {"三", 3},  {"诸", 16}, {"葛", 15}, {"亮", 9}, {"欧", 15},
                          {"阳", 17}, {"娜", 10}, {"华", 14}, {"为", 12}, {"技", 7}, {"术", 11},
                          {"甲", 8},  {"甲", 7},  {"子", 3},  {"衿", 9}};
    Statement word = db.prepare("INSERT INTO word (Zi, bh, pinyin, YongTu) VALUES (?, ?, '', '')");
    for (const Word& w : words) {
        word.bind(1, QString::fromUtf8(w.zi)).bind(2, w.bh).run();
        word.reset();
    }
    const QString verdicts[] = {QStringLiteral("吉"), QStringLiteral("半吉"), QStringLiteral("凶")};
    for (const char* table : {"81gr", "81gs"}) {
        Statement st = db.prepare(std::string("INSERT INTO \"") + table +
                                  "\" (id, text, jixiong) VALUES (?, ?, ?)");
        for (int id = 1; id <= 81; ++id) {
            st.bind(1, id)
                .bind(2, QStringLiteral("%1 %2").arg(QString::fromUtf8(table)).arg(id))
                .bind(3, verdicts[id % 3])
                .run();
            st.reset();
        }
    }
    const QString elements = QStringLiteral("木火土金水");
    Statement cai = db.prepare("INSERT INTO \"3cai\" (fivegwx, text, jixiong) VALUES (?, ?, ?)");
    for (const QChar a : elements) {
        for (const QChar b : elements) {
            for (const QChar c : elements) {
                const QString key = QString(a) + b + c;
                cai.bind(1, key).bind(2, QStringLiteral("3cai ") + key).bind(3, verdicts[0]).run();
                cai.reset();
            }
        }
    }
    Statement rw = db.prepare(
        "INSERT INTO renandwai (rens, wais, rwgeshu, text, jixiong) VALUES (?, ?, ?, ?, ?)");
    for (int r = 1; r <= 10; ++r) {
        for (int w = 1; w <= 10; ++w) {
            rw.bind(1, r)
                .bind(2, w)
                .bind(3, DigitElement(static_cast<std::int16_t>(r)) + QStringLiteral("配") +
                             DigitElement(static_cast<std::int16_t>(w)))
                .bind(4, QStringLiteral("rw %1 %2").arg(r).arg(w))
                .bind(5, verdicts[1])
                .run();
            rw.reset();
        }
    }
    Statement yxg = db.prepare("INSERT INTO renyxg (id, content) VALUES (?, ?)");
    for (int id = 1; id <= 10; ++id) {
        yxg.bind(1, id).bind(2, QStringLiteral("性格 %1").arg(id)).run();
        yxg.reset();
    }
    Statement diang = db.prepare("INSERT INTO diang (text) VALUES (?)");
    for (const char* name : {"子衿  出处：诗经", "  子衿", "亮", "", "子龘", "三子"}) {
        diang.bind(1, QString::fromUtf8(name)).run();
        diang.reset();
    }
    tx.commit();
    return db;
}

}  // namespace veyra::test
