#include "core/dictionary/characteredits.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "core/data/csv.h"
#include "core/data/database.h"
#include "core/data/hanzi.h"
#include "core/data/wholefile.h"

namespace veyra {

namespace {

CharacterRecord recordOf(const Statement& st) {
    return {st.integer("id"), st.text("zi"), st.text("pinyin"), st.integer("bh"),
            st.text("yongtu")};
}

// Updates the reference row of the record, or adds it when there is none (the other
// columns of an existing row, such as its meaning, stay).
void writeReference(Database& textlib, const CharacterRecord& r) {
    textlib.prepare("UPDATE word SET Zi = ?, bh = ?, pinyin = ?, YongTu = ? WHERE id = ?")
        .bind(1, r.zi)
        .bind(2, r.strokes)
        .bind(3, r.pinyin)
        .bind(4, r.element)
        .bind(5, r.id)
        .run();
    if (textlib.changes() == 0) {
        textlib.prepare("INSERT INTO word (id, Zi, bh, pinyin, YongTu) VALUES (?, ?, ?, ?, ?)")
            .bind(1, r.id)
            .bind(2, r.zi)
            .bind(3, r.strokes)
            .bind(4, r.pinyin)
            .bind(5, r.element)
            .run();
    }
}

}  // namespace

std::vector<CharacterRecord> LoadCharacters(Database& textlib) {
    std::vector<CharacterRecord> rows;
    rows.reserve(8400);
    Statement st = textlib.prepare(
        "SELECT id, Zi, pinyin, bh, YongTu FROM word ORDER BY CAST(bh AS INTEGER), id");
    while (st.next()) {
        rows.push_back(recordOf(st));
    }
    return rows;
}

QString CheckCharacter(const CharacterRecord& r) {
    if (CharacterCount(r.zi) != 1 || !IsHanText(r.zi)) {
        return QStringLiteral("“汉字”一栏请填一个汉字");
    }
    if (r.strokes < 1 || r.strokes > 64) {
        return QStringLiteral("笔画数应在 1 到 64 之间");
    }
    static const QStringList kElements = {QStringLiteral("金"), QStringLiteral("木"),
                                          QStringLiteral("水"), QStringLiteral("火"),
                                          QStringLiteral("土")};
    if (!kElements.contains(r.element)) {
        return QStringLiteral("五行只能是金、木、水、火、土之一");
    }
    return {};
}

void SaveCharacter(Database& textlib, Database& user, CharacterRecord& r) {
    const QString problem = CheckCharacter(r);
    if (!problem.isEmpty()) {
        throw std::invalid_argument(problem.toStdString());
    }
    Transaction userTx(user);
    Transaction referenceTx(textlib);
    if (r.id == 0) {
        Statement last = textlib.prepare("SELECT max(id) AS m FROM word");
        last.next();
        Statement lastEdit = user.prepare("SELECT max(id) AS m FROM wordedit");
        lastEdit.next();
        r.id = std::max({kFirstUserCharacterId, qint64{last.integer("m") + 1},
                         qint64{lastEdit.integer("m") + 1}});
    }
    writeReference(textlib, r);
    user.prepare(
            "INSERT OR REPLACE INTO wordedit (id, Zi, pinyin, bh, YongTu, deleted) VALUES (?, ?, "
            "?, ?, ?, 0)")
        .bind(1, r.id)
        .bind(2, r.zi)
        .bind(3, r.pinyin)
        .bind(4, r.strokes)
        .bind(5, r.element)
        .run();
    referenceTx.commit();
    userTx.commit();
}

void DeleteCharacter(Database& textlib, Database& user, qint64 id) {
    Transaction userTx(user);
    Transaction referenceTx(textlib);
    textlib.prepare("DELETE FROM word WHERE id = ?").bind(1, id).run();
    user.prepare("INSERT OR REPLACE INTO wordedit (id, deleted) VALUES (?, 1)").bind(1, id).run();
    referenceTx.commit();
    userTx.commit();
}

int ApplyCharacterEdits(Database& textlib, Database& user) {
    if (!user.tableExists(QStringLiteral("wordedit"))) {
        return 0;
    }
    Statement edits =
        user.prepare("SELECT id, Zi, pinyin, bh, YongTu, deleted FROM wordedit ORDER BY id");
    Transaction tx(textlib);
    int count = 0;
    while (edits.next()) {
        ++count;
        if (edits.integer("deleted") != 0) {
            textlib.prepare("DELETE FROM word WHERE id = ?").bind(1, edits.integer("id")).run();
        } else {
            writeReference(textlib, recordOf(edits));
        }
    }
    tx.commit();
    return count;
}

void ExportCharacters(const QString& path, const std::vector<CharacterRecord>& rows) {
    QList<QStringList> table{{QStringLiteral("汉字"), QStringLiteral("读音"),
                              QStringLiteral("笔画"), QStringLiteral("五行")}};
    for (const CharacterRecord& r : rows) {
        table.append({r.zi, r.pinyin, QString::number(r.strokes), r.element});
    }
    const QString failure =
        WriteWholeFile(path, CsvWithBom(table, CsvQuoting::Always), FileAccess::Private);
    if (!failure.isEmpty()) {
        throw std::runtime_error(failure.toStdString());
    }
}

}  // namespace veyra
