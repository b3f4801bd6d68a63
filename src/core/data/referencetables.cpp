#include "core/data/referencetables.h"

namespace veyra {

namespace {

std::int32_t pairingIndex(std::int32_t rens, std::int32_t wais) { return rens * 100 + wais; }

}  // namespace

ReferenceTables::ReferenceTables(Database& textlib) : db_(&textlib) {
    const char* numberQueries[2] = {"SELECT id, text, jixiong FROM \"81gr\" ORDER BY id",
                                    "SELECT id, text, jixiong FROM \"81gs\" ORDER BY id"};
    for (std::size_t t = 0; t < 2; ++t) {
        Statement st = db_->prepare(numberQueries[t]);
        while (st.next()) {
            const std::int64_t id = st.integer("id");
            if (id < 0 || id > 1000) {
                continue;  // numbers are looked up from 1 to 81 only
            }
            auto& rows = numbers_[t];
            if (rows.size() <= static_cast<std::size_t>(id)) {
                rows.resize(static_cast<std::size_t>(id) + 1);
            }
            rows[static_cast<std::size_t>(id)] = VerdictText{st.text("text"), st.text("jixiong")};
        }
    }
    Statement talents = db_->prepare("SELECT fivegwx, text, jixiong FROM \"3cai\" ORDER BY id");
    while (talents.next()) {
        const QString key = talents.text("fivegwx");
        if (!talents_.contains(key)) {
            talents_.insert(key, {talents.text("text"), talents.text("jixiong")});
        }
    }
    Statement pairings =
        db_->prepare("SELECT rens, wais, rwgeshu, text, jixiong FROM renandwai ORDER BY id");
    while (pairings.next()) {
        const std::int32_t index = pairingIndex(static_cast<std::int32_t>(pairings.integer("rens")),
                                                static_cast<std::int32_t>(pairings.integer("wais")));
        if (!pairings_.contains(index)) {
            pairings_.insert(index, {pairings.text("rwgeshu"),
                                     {pairings.text("text"), pairings.text("jixiong")}});
        }
    }
    Statement personalities = db_->prepare("SELECT id, content FROM renyxg ORDER BY id");
    while (personalities.next()) {
        personalities_.insert(static_cast<std::int32_t>(personalities.integer("id")),
                              personalities.text("content"));
    }
    Statement classics = db_->prepare("SELECT text FROM diang ORDER BY id");
    while (classics.next()) {
        classicNames_.append(classics.text("text"));
    }
}

const VerdictText* ReferenceTables::number(std::int32_t n, NumberTable table) const {
    const auto& rows = numbers_[table == NumberTable::Personal ? 0 : 1];
    if (n < 0 || static_cast<std::size_t>(n) >= rows.size() || !rows[static_cast<std::size_t>(n)]) {
        return nullptr;
    }
    return &*rows[static_cast<std::size_t>(n)];
}

const VerdictText* ReferenceTables::threeTalent(const QString& key) const {
    const auto it = talents_.constFind(key);
    return it == talents_.constEnd() ? nullptr : &*it;
}

const PairingRow* ReferenceTables::pairing(std::int32_t rens, std::int32_t wais) const {
    if (rens < 0 || rens > 99 || wais < 0 || wais > 99) {
        return nullptr;
    }
    const auto it = pairings_.constFind(pairingIndex(rens, wais));
    return it == pairings_.constEnd() ? nullptr : &*it;
}

const QString* ReferenceTables::personality(std::int32_t code) const {
    const auto it = personalities_.constFind(code);
    return it == personalities_.constEnd() ? nullptr : &*it;
}

std::optional<std::int16_t> ReferenceTables::strokes(const QString& character,
                                                     StrokeOrder order) const {
    const std::size_t which = order == StrokeOrder::SmallestStrokes ? 0 : 1;
    auto& memo = strokeMemo_[which];
    const auto known = memo.constFind(character);
    if (known != memo.constEnd()) {
        return *known;
    }
    // By the character itself; else a traditional character typed by the user counts by
    // the row whose traditional form it is (張 by 张).
    std::optional<Statement>& st = which == 0 ? bySmallestStrokes_ : bySmallestId_;
    if (!st) {
        st.emplace(db_->prepare(
            which == 0
                ? "SELECT bh FROM word WHERE Zi = ?1 OR (fanti = ?1 AND NOT EXISTS "
                  "(SELECT 1 FROM word WHERE Zi = ?1)) ORDER BY CAST(bh AS INTEGER), id LIMIT 1"
                : "SELECT bh FROM word WHERE Zi = ?1 OR (fanti = ?1 AND NOT EXISTS "
                  "(SELECT 1 FROM word WHERE Zi = ?1)) ORDER BY CAST(id AS INTEGER) LIMIT 1"));
    }
    st->bind(1, character);
    std::optional<std::int16_t> bh;
    if (st->next()) {
        bh = static_cast<std::int16_t>(st->integer("bh"));
    }
    st->reset();
    memo.insert(character, bh);
    return bh;
}

void ReferenceTables::forgetStrokes() const {
    for (auto& memo : strokeMemo_) {
        memo.clear();
    }
}

}  // namespace veyra
