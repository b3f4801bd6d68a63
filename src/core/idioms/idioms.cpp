#include "core/idioms/idioms.h"

#include "core/data/database.h"
#include "core/numerology/report.h"

namespace veyra {

namespace {

// The columns in the order the idiom window's grid shows them.
constexpr const char* kSelect = "SELECT lz, text, py, c, id, ww FROM chy";

Idiom readIdiom(const Statement& st) {
    Idiom i;
    i.id = st.integer("id");
    i.idiom = st.text("c");
    i.pinyin = st.text("py");
    i.meaning = st.text("text");
    i.source = st.text("lz");
    i.code = st.text("ww");
    return i;
}

std::vector<Idiom> readAll(Statement& st) {
    std::vector<Idiom> rows;
    while (st.next()) {
        rows.push_back(readIdiom(st));
    }
    return rows;
}

std::string sql(const char* tail) {
    return std::string(kSelect) + tail;
}

}  // namespace

std::vector<Idiom> AllIdioms(Database& db) {
    Statement st = db.prepare(sql(" ORDER BY rowid"));
    return readAll(st);
}

std::vector<Idiom> IdiomsByCode(Database& db, const QString& code) {
    Statement st = db.prepare(sql(" WHERE ww = ?1 COLLATE NOCASE ORDER BY rowid"));
    st.bind(1, code);
    return readAll(st);
}

std::optional<Idiom> IdiomById(Database& db, std::int64_t id) {
    Statement st = db.prepare(sql(" WHERE id = ?1"));
    st.bind(1, id);
    if (!st.next()) {
        return std::nullopt;
    }
    return readIdiom(st);
}

QString IdiomDetail(const Idiom& idiom) {
    return QStringLiteral("成语：") + idiom.idiom + kCrLf + QStringLiteral("拼音：") +
           idiom.pinyin + kCrLf + QStringLiteral("意义：") + idiom.meaning + kCrLf +
           QStringLiteral("出处：") + idiom.source + kCrLf + QStringLiteral("查询代码：") +
           idiom.code + kCrLf;
}

std::optional<QString> IdiomDetailFor(Database& db, const QString& numberText) {
    bool ok = false;
    const std::int64_t id = numberText.trimmed().toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    const auto idiom = IdiomById(db, id);
    if (!idiom) {
        return std::nullopt;
    }
    return IdiomDetail(*idiom);
}

void UpdateIdiom(Database& db, const Idiom& idiom) {
    Transaction tx(db);
    db.prepare("UPDATE chy SET c = ?1, py = ?2, text = ?3, lz = ?4, ww = ?5 WHERE id = ?6")
        .bind(1, idiom.idiom)
        .bind(2, idiom.pinyin)
        .bind(3, idiom.meaning)
        .bind(4, idiom.source)
        .bind(5, idiom.code)
        .bind(6, idiom.id)
        .run();
    tx.commit();
}

std::int64_t InsertIdiom(Database& db, const Idiom& idiom) {
    Transaction tx(db);
    db.prepare("INSERT INTO chy (c, py, text, lz, ww) VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, idiom.idiom)
        .bind(2, idiom.pinyin)
        .bind(3, idiom.meaning)
        .bind(4, idiom.source)
        .bind(5, idiom.code)
        .run();
    const std::int64_t id = db.lastInsertId();
    tx.commit();
    return id;
}

void DeleteIdioms(Database& db, const std::vector<std::int64_t>& ids) {
    Transaction tx(db);
    Statement st = db.prepare("DELETE FROM chy WHERE id = ?1");
    for (const std::int64_t id : ids) {
        st.bind(1, id).run();
        st.reset();
    }
    tx.commit();
}

}  // namespace veyra
