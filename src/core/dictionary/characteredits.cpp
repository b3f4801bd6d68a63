#include "core/dictionary/characteredits.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "core/data/csv.h"
#include "core/data/database.h"
#include "core/data/hanzi.h"
#include "core/data/wholefile.h"

namespace veyra {

std::vector<CharacterRecord> LoadCharacters(Database& textlib) {
    std::vector<CharacterRecord> rows;
    rows.reserve(8400);
    Statement st = textlib.prepare(
        "SELECT id, Zi, pinyin, bh, YongTu FROM word ORDER BY CAST(bh AS INTEGER), id");
    while (st.next()) {
        rows.push_back({st.integer("id"), st.text("zi"), st.text("pinyin"), st.integer("bh"),
                        st.text("yongtu")});
    }
    return rows;
}

namespace {

// Keeps `edit` in the user database and lays it over the reference connection's table:
// both or neither. The user database's transaction is committed last; until then the
// connection's change can still be taken back.
void storeEdit(Database& textlib, Database& user, const CharacterEdit& edit,
               const std::function<void(Database&)>& write) {
    Transaction userTx(user);
    write(user);
    Savepoint overlay(textlib);
    OverlayCharacterEdits(textlib, {edit});
    userTx.commit();
    overlay.release();
}

}  // namespace

void SaveCharacter(Database& textlib, Database& user, CharacterRecord& r) {
    const QString problem = CheckCharacter(r);
    if (!problem.isEmpty()) {
        throw std::invalid_argument(problem.toStdString());
    }
    CharacterEdit edit{r, false};
    storeEdit(textlib, user, edit, [&](Database& db) {
        if (edit.record.id == 0) {
            Statement last = textlib.prepare("SELECT max(id) AS m FROM word");
            last.next();
            Statement lastEdit = db.prepare("SELECT max(id) AS m FROM wordedit");
            lastEdit.next();
            edit.record.id = std::max({kFirstUserCharacterId, qint64{last.integer("m") + 1},
                                       qint64{lastEdit.integer("m") + 1}});
        }
        db.prepare(
              "INSERT OR REPLACE INTO wordedit (id, Zi, pinyin, bh, YongTu, deleted) "
              "VALUES (?, ?, ?, ?, ?, 0)")
            .bind(1, edit.record.id)
            .bind(2, edit.record.zi)
            .bind(3, edit.record.pinyin)
            .bind(4, edit.record.strokes)
            .bind(5, edit.record.element)
            .run();
    });
    r.id = edit.record.id;
}

void DeleteCharacter(Database& textlib, Database& user, qint64 id) {
    CharacterEdit edit{{id, {}, {}, 0, {}}, true};
    storeEdit(textlib, user, edit, [&](Database& db) {
        db.prepare("INSERT OR REPLACE INTO wordedit (id, deleted) VALUES (?, 1)").bind(1, id).run();
    });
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
