#include "core/data/charactertable.h"

#include <QMetaType>
#include <QRegularExpression>

#include "core/data/database.h"
#include "core/data/hanzi.h"

namespace veyra {

namespace {

bool hasOverlay(Database& textlib) {
    Statement st =
        textlib.prepare("SELECT 1 FROM sqlite_temp_master WHERE type = 'view' AND name = 'word'");
    return st.next();
}

// The connection's own edit table and, over it, the view named word that from now on every
// query of this connection reads instead of the file's table: the file's rows without the
// edited ones, then the edited rows that are not deleted, with the other columns (reading
// with tone marks, traditional form, meaning) of the row they change. Nothing is copied, so
// the view costs nothing to make, and a query on one character (Zi = ?, fanti = ?, bh = ?)
// still reads the file's indexes.
void makeOverlay(Database& textlib) {
    textlib.exec(
        "CREATE TEMP TABLE characteredit (id INTEGER PRIMARY KEY, Zi TEXT, pinyin TEXT, "
        "bh INTEGER, YongTu TEXT, deleted INTEGER NOT NULL);"
        "CREATE TEMP VIEW word AS "
        "SELECT id, Zi, bh, pinyin, zhenpinyin, fanti, yisi, YongTu, altbh FROM main.word "
        "WHERE id NOT IN (SELECT id FROM temp.characteredit) "
        "UNION ALL "
        "SELECT e.id, e.Zi, e.bh, e.pinyin, o.zhenpinyin, o.fanti, o.yisi, e.YongTu, o.altbh "
        "FROM temp.characteredit e LEFT JOIN main.word o ON o.id = e.id WHERE e.deleted = 0;");
}

}  // namespace

bool IsElementName(const QString& text) {
    static const QStringList kElements = {QStringLiteral("金"), QStringLiteral("木"),
                                          QStringLiteral("水"), QStringLiteral("火"),
                                          QStringLiteral("土")};
    return kElements.contains(text);
}

QString CheckCharacter(const CharacterRecord& r) {
    if (CharacterCount(r.zi) != 1 || !IsHanText(r.zi)) {
        return QStringLiteral("“汉字”一栏请填一个汉字");
    }
    // The longest syllables (zhuang, shuang) have six letters; ü may be written v.
    static const QRegularExpression kReading(QStringLiteral("\\A[a-zü]{0,6}\\z"));
    if (!kReading.match(r.pinyin).hasMatch()) {
        return QStringLiteral("读音请填不带声调的小写拼音，如 zhang");
    }
    if (r.strokes < kFewestStrokes || r.strokes > kMostStrokes) {
        return QStringLiteral("笔画数应在 %1 到 %2 之间").arg(kFewestStrokes).arg(kMostStrokes);
    }
    if (!IsElementName(r.element)) {
        return QStringLiteral("五行只能是金、木、水、火、土之一");
    }
    return {};
}

StoredCharacterEdits ReadCharacterEdits(Database& user) {
    StoredCharacterEdits out;
    if (!user.tableExists(QStringLiteral("wordedit"))) {
        return out;
    }
    Statement st =
        user.prepare("SELECT id, Zi, pinyin, bh, YongTu, deleted FROM wordedit ORDER BY id");
    while (st.next()) {
        CharacterEdit e;
        e.record = {st.integer("id"), st.text("zi"), st.text("pinyin"), st.integer("bh"),
                    st.text("yongtu")};
        e.deleted = st.integer("deleted") != 0;
        QString problem;
        if (e.record.id < 1) {
            problem = QStringLiteral("编号不对");
        } else if (!e.deleted) {
            const QVariant strokes = st.value("bh");
            problem = strokes.typeId() == QMetaType::LongLong
                          ? CheckCharacter(e.record)
                          : QStringLiteral("笔画数“%1”不是整数").arg(strokes.toString().left(20));
        }
        if (problem.isEmpty()) {
            out.edits.push_back(std::move(e));
        } else {
            out.skipped.append(QStringLiteral("第 %1 号“%2”：%3")
                                   .arg(e.record.id)
                                   .arg(e.record.zi.left(4), problem));
        }
    }
    return out;
}

void OverlayCharacterEdits(Database& textlib, const std::vector<CharacterEdit>& edits) {
    if (edits.empty()) {
        return;
    }
    Savepoint all(textlib);
    if (!hasOverlay(textlib)) {
        makeOverlay(textlib);
    }
    Statement put = textlib.prepare(
        "INSERT OR REPLACE INTO temp.characteredit (id, Zi, pinyin, bh, YongTu, deleted) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    for (const CharacterEdit& e : edits) {
        put.bind(1, e.record.id);
        if (e.deleted) {
            put.bindNull(2).bindNull(3).bindNull(4).bindNull(5).bind(6, 1);
        } else {
            put.bind(2, e.record.zi)
                .bind(3, e.record.pinyin)
                .bind(4, e.record.strokes)
                .bind(5, e.record.element)
                .bind(6, 0);
        }
        put.run();
        put.reset();
    }
    all.release();
}

}  // namespace veyra
