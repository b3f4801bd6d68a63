#include "core/data/charactertable.h"

#include <QMetaType>
#include <QRegularExpression>

#include "core/data/database.h"
#include "core/data/hanzi.h"
#include "core/data/schema.h"

namespace veyra {

namespace {

bool hasOwnCopy(Database& textlib) {
    Statement st =
        textlib.prepare("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = 'word'");
    return st.next();
}

void takeOwnCopy(Database& textlib) {
    CreateCharacterTable(textlib, "temp");
    textlib.exec(
        "INSERT INTO temp.word (id, Zi, bh, pinyin, zhenpinyin, fanti, yisi, YongTu, altbh) "
        "SELECT id, Zi, bh, pinyin, zhenpinyin, fanti, yisi, YongTu, altbh FROM main.word");
}

// Changes the row of the record, or adds it when there is none (the other columns of an
// existing row, such as its meaning, stay).
void overlayRow(Database& textlib, const CharacterRecord& r) {
    textlib.prepare("UPDATE temp.word SET Zi = ?, bh = ?, pinyin = ?, YongTu = ? WHERE id = ?")
        .bind(1, r.zi)
        .bind(2, r.strokes)
        .bind(3, r.pinyin)
        .bind(4, r.element)
        .bind(5, r.id)
        .run();
    if (textlib.changes() == 0) {
        textlib.prepare("INSERT INTO temp.word (id, Zi, bh, pinyin, YongTu) VALUES (?, ?, ?, ?, ?)")
            .bind(1, r.id)
            .bind(2, r.zi)
            .bind(3, r.strokes)
            .bind(4, r.pinyin)
            .bind(5, r.element)
            .run();
    }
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
    if (!hasOwnCopy(textlib)) {
        takeOwnCopy(textlib);
    }
    for (const CharacterEdit& e : edits) {
        if (e.deleted) {
            textlib.prepare("DELETE FROM temp.word WHERE id = ?").bind(1, e.record.id).run();
        } else {
            overlayRow(textlib, e.record);
        }
    }
    all.release();
}

}  // namespace veyra
