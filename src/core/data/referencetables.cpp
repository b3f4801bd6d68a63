/*
 * Answers lookups against the reference database through a ReferenceTables object that keeps only
 * a pointer to it. The small interpretation tables are loaded all at once into a SmallTables on
 * the first call of small(), and the variant map on the first call of variants(), each guarded by
 * its own once_flag. Later table lookups go through hash indexes into those in-memory vectors.
 * Character lookups (strokes, character, charactersWith, nameMark) prepare their statement on
 * first use, keep it in a mutable optional, and bind, step and reset it on every call. Stroke
 * counts are also memoised per StrokeOrder until forgetStrokes() clears them.
 */
#include "core/data/referencetables.h"

#include "core/data/hanzi.h"
#include "core/data/scramble.h"

namespace veyra {

namespace {

// Packs two digit codes into one hash key, for example rens 12 and wais 7 give 1207. The key is
// distinct only while both codes lie in 0..99, which is the range pairing() checks before it looks
// up.
std::int32_t pairingIndexOf(std::int32_t rens, std::int32_t wais) {
    return rens * 100 + wais;
}

}  // namespace

// Slot 0 of numberRows and numberIndex holds table 81gr and slot 1 holds 81gs, the same mapping
// numberRows() and number() use when they pick a slot from a NumberTable.
struct ReferenceTables::SmallTables {
    std::array<std::vector<NumberRow>, 2> numberRows;
    std::vector<TalentRow> talentRows;
    std::vector<PairingRow> pairingRows;
    // Indexes into the rows: the first row of each number, key and pair.
    std::array<QHash<std::int32_t, std::size_t>, 2> numberIndex;
    QHash<QString, std::size_t> talentIndex;
    QHash<std::int32_t, std::size_t> pairingIndex;
    QHash<std::int32_t, QString> personalities;
    QStringList classicNames;
    QString namingAdvice;
    QStringList surnameAdvice;
    QHash<QString, QStringList> surnameReadings;

    explicit SmallTables(Database& db);
};

// Each table is read in id order, so every vector keeps id order for the combination search. The
// talent and pairing indexes record only the first row of each key or pair, while all rows stay in
// the vectors.
ReferenceTables::SmallTables::SmallTables(Database& db) {
    const char* numberQueries[2] = {"SELECT id, text, jixiong FROM \"81gr\" ORDER BY id",
                                    "SELECT id, text, jixiong FROM \"81gs\" ORDER BY id"};
    for (std::size_t t = 0; t < 2; ++t) {
        Statement st = db.prepare(numberQueries[t]);
        while (st.next()) {
            const auto id = static_cast<std::int32_t>(st.integer("id"));
            // The index is taken before push_back, so it is the position the row is about to
            // occupy.
            numberIndex[t].insert(id, numberRows[t].size());
            numberRows[t].push_back({id, {st.text("text"), st.text("jixiong")}});
        }
    }
    Statement talents = db.prepare("SELECT fivegwx, text, jixiong FROM \"3cai\" ORDER BY id");
    while (talents.next()) {
        const QString key = talents.text("fivegwx");
        // A later row with the same fivegwx is kept in talentRows but never becomes the row that
        // threeTalent() returns.
        if (!talentIndex.contains(key)) {
            talentIndex.insert(key, talentRows.size());
        }
        talentRows.push_back({key, {talents.text("text"), talents.text("jixiong")}});
    }
    Statement pairings =
        db.prepare("SELECT rens, wais, rwgeshu, text, jixiong FROM renandwai ORDER BY id");
    while (pairings.next()) {
        PairingRow row{static_cast<std::int32_t>(pairings.integer("rens")),
                       static_cast<std::int32_t>(pairings.integer("wais")),
                       pairings.text("rwgeshu"),
                       {pairings.text("text"), pairings.text("jixiong")}};
        const std::int32_t index = pairingIndexOf(row.rens, row.wais);
        if (!pairingIndex.contains(index)) {
            pairingIndex.insert(index, pairingRows.size());
        }
        pairingRows.push_back(std::move(row));
    }
    Statement personalityRows = db.prepare("SELECT id, content FROM renyxg ORDER BY id");
    while (personalityRows.next()) {
        personalities.insert(static_cast<std::int32_t>(personalityRows.integer("id")),
                             personalityRows.text("content"));
    }
    Statement classics = db.prepare("SELECT text FROM diang ORDER BY id");
    while (classics.next()) {
        classicNames.append(classics.text("text"));
    }
    // The surnamereading table is optional; without it the map stays empty and surnameReadings()
    // returns an empty list. Readings are split on single spaces, so "yù chí" becomes ["yù",
    // "chí"].
    if (db.tableExists(QStringLiteral("surnamereading"))) {
        Statement readings = db.prepare("SELECT surname, reading FROM surnamereading");
        while (readings.next()) {
            surnameReadings.insert(readings.text("surname"),
                                   readings.text("reading").split(QLatin1Char(' ')));
        }
    }
    // Only the first advice row by id is kept; an empty zuyi table leaves namingAdvice empty.
    Statement advice = db.prepare("SELECT zy FROM zuyi ORDER BY id LIMIT 1");
    if (advice.next()) {
        namingAdvice = advice.text("zy");
    }
    Statement surnames = db.prepare("SELECT text FROM abjx ORDER BY id");
    while (surnames.next()) {
        surnameAdvice.append(surnames.text("text"));
    }
}

// Nothing is read here, so building the object costs no query.
ReferenceTables::ReferenceTables(Database& textlib) : db_(&textlib) {}

ReferenceTables::~ReferenceTables() = default;

const ReferenceTables::SmallTables& ReferenceTables::small() const {
    // call_once makes threads that arrive at the same time wait for a single load. If the
    // SmallTables constructor throws, the flag is left unset and a later call tries again. small_
    // is never replaced, so references and pointers into it stay valid for the object's lifetime.
    std::call_once(smallRead_, [this] { small_ = std::make_unique<SmallTables>(*db_); });
    return *small_;
}

const QHash<QString, QString>& ReferenceTables::variants() const {
    std::call_once(variantsRead_, [this] {
        // The variant table is optional; when it is missing, the map stays empty and lookups
        // simply find no variant.
        if (db_->tableExists(QStringLiteral("variant"))) {
            Statement st = db_->prepare("SELECT form, zi FROM variant");
            while (st.next()) {
                variants_.insert(st.text("form"), st.text("zi"));
            }
        }
    });
    return variants_;
}

const QString& ReferenceTables::namingAdvice() const {
    return small().namingAdvice;
}

const QStringList& ReferenceTables::classicNames() const {
    return small().classicNames;
}

const std::vector<NumberRow>& ReferenceTables::numberRows(NumberTable table) const {
    // Personal picks slot 0 (81gr); any other value picks slot 1 (81gs).
    return small().numberRows[table == NumberTable::Personal ? 0 : 1];
}

const std::vector<TalentRow>& ReferenceTables::talentRows() const {
    return small().talentRows;
}

const std::vector<PairingRow>& ReferenceTables::pairingRows() const {
    return small().pairingRows;
}

const QString* ReferenceTables::surnameAdvice(const QString& surname) const {
    // Entries are found by their first character, so a compound surname finds none.
    if (CharacterCount(surname) != 1) {
        return nullptr;
    }
    // The returned entry is the first in id order whose trimmed text starts with the surname, for
    // example 张 matches an entry that reads " 张姓…".
    for (const QString& entry : small().surnameAdvice) {
        if (entry.trimmed().startsWith(surname)) {
            return &entry;
        }
    }
    return nullptr;
}

const VerdictText* ReferenceTables::number(std::int32_t n, NumberTable table) const {
    const std::size_t t = table == NumberTable::Personal ? 0 : 1;
    const SmallTables& small = this->small();
    const auto it = small.numberIndex[t].constFind(n);
    return it == small.numberIndex[t].constEnd() ? nullptr : &small.numberRows[t][*it].meaning;
}

const VerdictText* ReferenceTables::threeTalent(const QString& key) const {
    const SmallTables& small = this->small();
    const auto it = small.talentIndex.constFind(key);
    return it == small.talentIndex.constEnd() ? nullptr : &small.talentRows[*it].meaning;
}

const PairingRow* ReferenceTables::pairing(std::int32_t rens, std::int32_t wais) const {
    // This range check keeps the packed key unambiguous. Without it, rens 1 with wais 107 and rens
    // 2 with wais 7 would both pack to 207.
    if (rens < 0 || rens > 99 || wais < 0 || wais > 99) {
        return nullptr;
    }
    const SmallTables& small = this->small();
    const auto it = small.pairingIndex.constFind(pairingIndexOf(rens, wais));
    return it == small.pairingIndex.constEnd() ? nullptr : &small.pairingRows[*it];
}

const QString* ReferenceTables::personality(std::int32_t code) const {
    const SmallTables& small = this->small();
    const auto it = small.personalities.constFind(code);
    return it == small.personalities.constEnd() ? nullptr : &*it;
}

std::optional<std::int16_t> ReferenceTables::strokes(const QString& character,
                                                     StrokeOrder order) const {
    const std::size_t which = order == StrokeOrder::SmallestStrokes ? 0 : 1;
    auto& memo = strokeMemo_[which];
    // Misses are memoised as well, stored as an empty optional, so a character with no row is not
    // queried a second time until forgetStrokes().
    const auto known = memo.constFind(character);
    if (known != memo.constEnd()) {
        return *known;
    }
    // By the character itself; else a traditional character typed by the user counts by
    // the row whose traditional form it is (張 by 张). Two queries, not one with OR: each
    // reads one index, also through the view that carries the user's edits.
    auto& statements = which == 0 ? bySmallestStrokes_ : bySmallestId_;
    const char* sorted = which == 0 ? " ORDER BY CAST(bh AS INTEGER), id LIMIT 1"
                                    : " ORDER BY CAST(id AS INTEGER) LIMIT 1";
    std::optional<std::int16_t> bh;
    // The loop stops at the first query that yields a row, so the fanti statement runs only when
    // no row has that Zi.
    for (std::size_t by = 0; by < 2 && !bh; ++by) {
        std::optional<Statement>& st = statements[by];
        if (!st) {
            st.emplace(db_->prepare(std::string(by == 0 ? "SELECT bh FROM word WHERE Zi = ?"
                                                        : "SELECT bh FROM word WHERE fanti = ?") +
                                    sorted));
        }
        st->bind(1, character);
        if (st->next()) {
            bh = static_cast<std::int16_t>(st->integer("bh"));
        }
        // Resetting after each use leaves the kept statement ready for the next call's bind.
        st->reset();
    }
    // A variant form (裏, 郞) counts as the character it stands for.
    const auto variant = variants().constFind(character);
    if (!bh && variant != variants().constEnd()) {
        // The recursive call memoises the variant's target under its own key. The result is then
        // also stored below under the character that was asked for.
        bh = strokes(*variant, order);
    }
    memo.insert(character, bh);
    return bh;
}

QStringList ReferenceTables::charactersWith(std::int16_t strokes, const QString& element,
                                            const QString& pinyin) const {
    // A null pinyin, the default argument, selects the two-parameter statement. An empty but
    // non-null pinyin selects the three-parameter one and matches only rows whose pinyin is ''.
    std::optional<Statement>& st =
        pinyin.isNull() ? byStrokesAndElement_ : byStrokesElementAndPinyin_;
    if (!st) {
        st.emplace(db_->prepare(
            pinyin.isNull() ? "SELECT Zi FROM word WHERE bh = ? AND YongTu = ? ORDER BY id"
                            : "SELECT Zi FROM word WHERE bh = ? AND YongTu = ? AND pinyin = ? "
                              "ORDER BY id"));
    }
    st->bind(1, strokes).bind(2, element);
    if (!pinyin.isNull()) {
        st->bind(3, pinyin);
    }
    QStringList out;
    while (st->next()) {
        out.append(st->text("zi"));
    }
    st->reset();
    return out;
}

namespace {

constexpr const char* kCharacterColumns =
    "SELECT Zi, bh, YongTu, pinyin, zhenpinyin, fanti, yisi, altbh FROM word ";

// yisi is stored scrambled and is passed through ScrambleText. A NULL yisi gives an empty meaning
// and a NULL altbh gives otherStrokes 0.
ReferenceTables::CharacterRow characterRowOf(const Statement& r) {
    return {r.text("zi"),
            static_cast<std::int16_t>(r.integer("bh")),
            r.text("yongtu"),
            r.text("pinyin"),
            r.text("zhenpinyin"),
            r.text("fanti"),
            r.isNull("yisi") ? QString() : ScrambleText(r.text("yisi")),
            static_cast<std::int16_t>(r.isNull("altbh") ? 0 : r.integer("altbh"))};
}

}  // namespace

QHash<QString, ReferenceTables::CharacterRow> ReferenceTables::characters(
    const QStringList& zis) const {
    QHash<QString, CharacterRow> rows;
    QStringList wanted = zis;
    // Removing duplicates binds each character once and lets the fallback loop below look up each
    // missing one only once.
    wanted.removeDuplicates();
    // A few hundred parameters a statement, well inside SQLite's limit.
    constexpr qsizetype kPerQuery = 500;
    // The list is queried in slices of 500: 1200 characters take three queries of 500, 500 and
    // 200. An empty list builds no query at all.
    for (qsizetype from = 0; from < wanted.size(); from += kPerQuery) {
        const QStringList part = wanted.mid(from, kPerQuery);
        std::string sql = std::string(kCharacterColumns) + "WHERE Zi IN (?";
        for (qsizetype i = 1; i < part.size(); ++i) {
            sql += ", ?";
        }
        sql += ") ORDER BY id";
        Statement st = db_->prepare(sql);
        for (qsizetype i = 0; i < part.size(); ++i) {
            st.bind(static_cast<int>(i + 1), part[i]);
        }
        while (st.next()) {
            CharacterRow row = characterRowOf(st);
            if (!rows.contains(row.zi)) {  // the first row by id, as character() reads
                rows.insert(row.zi, std::move(row));
            }
        }
    }
    // The rare character without a row of its own: its traditional form or variant.
    for (const QString& zi : wanted) {
        if (!rows.contains(zi)) {
            // character() tries the fanti row and then the variant map, which costs separate
            // queries for each character left over.
            if (auto row = character(zi)) {
                rows.insert(zi, std::move(*row));
            }
        }
    }
    return rows;
}

std::optional<ReferenceTables::CharacterRow> ReferenceTables::character(const QString& zi) const {
    std::optional<CharacterRow> row;
    // Same two steps as strokes(): first the row with this Zi, then the row with this fanti, each
    // the first by id.
    for (std::size_t by = 0; by < 2 && !row; ++by) {
        std::optional<Statement>& st = characterRow_[by];
        if (!st) {
            st.emplace(db_->prepare(std::string(kCharacterColumns) +
                                    (by == 0 ? "WHERE Zi = ? ORDER BY id LIMIT 1"
                                             : "WHERE fanti = ? ORDER BY id LIMIT 1")));
        }
        st->bind(1, zi);
        if (st->next()) {
            row = characterRowOf(*st);
        }
        st->reset();
    }
    const auto variant = variants().constFind(zi);
    if (!row && variant != variants().constEnd()) {
        // The row returned is the variant target's row, so its zi field names the target and not
        // the form that was asked for. characters() still files it under the asked-for form.
        return character(*variant);
    }
    return row;
}

std::optional<ReferenceTables::NameMark> ReferenceTables::nameMark(const QString& zi) const {
    // The statement is prepared only once the table is known to exist. While the table is missing,
    // every call checks for it again and returns nothing.
    if (!nameMark_) {
        if (!db_->tableExists(QStringLiteral("namemark"))) {
            return std::nullopt;
        }
        nameMark_.emplace(
            db_->prepare("SELECT suit, gender, style, reading FROM namemark WHERE zi = ?"));
    }
    nameMark_->bind(1, zi);
    std::optional<NameMark> mark;
    if (nameMark_->next()) {
        const Statement& r = *nameMark_;
        mark = NameMark{r.text("suit"), r.text("gender"), r.text("style"),
                        r.isNull("reading") ? QString() : r.text("reading")};
    }
    nameMark_->reset();
    return mark;
}

bool ReferenceTables::hasNameMarks() const {
    if (!hasNameMarks_) {
        // The answer is cached after the first call; a missing table or an empty one both give
        // false.
        hasNameMarks_ = db_->tableExists(QStringLiteral("namemark")) &&
                        db_->prepare("SELECT 1 FROM namemark LIMIT 1").next();
    }
    return *hasNameMarks_;
}

QStringList ReferenceTables::surnameReadings(const QString& surname) const {
    return small().surnameReadings.value(surname);
}

void ReferenceTables::forgetStrokes() const {
    // Only the stroke memos are cleared. The small tables and the variant map stay as first read,
    // and character rows are never cached.
    for (auto& memo : strokeMemo_) {
        memo.clear();
    }
}

}  // namespace veyra
