#include "core/data/referencetables.h"

#include "core/data/hanzi.h"
#include "core/data/scramble.h"

namespace veyra {

namespace {

std::int32_t pairingIndex(std::int32_t rens, std::int32_t wais) {
    return rens * 100 + wais;
}

}  // namespace

ReferenceTables::ReferenceTables(Database& textlib) : db_(&textlib) {
    const char* numberQueries[2] = {"SELECT id, text, jixiong FROM \"81gr\" ORDER BY id",
                                    "SELECT id, text, jixiong FROM \"81gs\" ORDER BY id"};
    for (std::size_t t = 0; t < 2; ++t) {
        Statement st = db_->prepare(numberQueries[t]);
        while (st.next()) {
            const auto id = static_cast<std::int32_t>(st.integer("id"));
            numberIndex_[t].insert(id, numberRows_[t].size());
            numberRows_[t].push_back({id, {st.text("text"), st.text("jixiong")}});
        }
    }
    Statement talents = db_->prepare("SELECT fivegwx, text, jixiong FROM \"3cai\" ORDER BY id");
    while (talents.next()) {
        const QString key = talents.text("fivegwx");
        if (!talentIndex_.contains(key)) {
            talentIndex_.insert(key, talentRows_.size());
        }
        talentRows_.push_back({key, {talents.text("text"), talents.text("jixiong")}});
    }
    Statement pairings =
        db_->prepare("SELECT rens, wais, rwgeshu, text, jixiong FROM renandwai ORDER BY id");
    while (pairings.next()) {
        PairingRow row{static_cast<std::int32_t>(pairings.integer("rens")),
                       static_cast<std::int32_t>(pairings.integer("wais")),
                       pairings.text("rwgeshu"),
                       {pairings.text("text"), pairings.text("jixiong")}};
        const std::int32_t index = pairingIndex(row.rens, row.wais);
        if (!pairingIndex_.contains(index)) {
            pairingIndex_.insert(index, pairingRows_.size());
        }
        pairingRows_.push_back(std::move(row));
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
    if (db_->tableExists(QStringLiteral("variant"))) {
        Statement variants = db_->prepare("SELECT form, zi FROM variant");
        while (variants.next()) {
            variants_.insert(variants.text("form"), variants.text("zi"));
        }
    }
    if (db_->tableExists(QStringLiteral("surnamereading"))) {
        Statement readings = db_->prepare("SELECT surname, reading FROM surnamereading");
        while (readings.next()) {
            surnameReadings_.insert(readings.text("surname"),
                                    readings.text("reading").split(QLatin1Char(' ')));
        }
    }
    Statement advice = db_->prepare("SELECT zy FROM zuyi ORDER BY id LIMIT 1");
    if (advice.next()) {
        namingAdvice_ = advice.text("zy");
    }
    Statement surnames = db_->prepare("SELECT text FROM abjx ORDER BY id");
    while (surnames.next()) {
        surnameAdvice_.append(surnames.text("text"));
    }
}

const QString* ReferenceTables::surnameAdvice(const QString& surname) const {
    // Entries are found by their first character, so a compound surname finds none.
    if (CharacterCount(surname) != 1) {
        return nullptr;
    }
    for (const QString& entry : surnameAdvice_) {
        if (entry.trimmed().startsWith(surname)) {
            return &entry;
        }
    }
    return nullptr;
}

const VerdictText* ReferenceTables::number(std::int32_t n, NumberTable table) const {
    const std::size_t t = table == NumberTable::Personal ? 0 : 1;
    const auto it = numberIndex_[t].constFind(n);
    return it == numberIndex_[t].constEnd() ? nullptr : &numberRows_[t][*it].meaning;
}

const VerdictText* ReferenceTables::threeTalent(const QString& key) const {
    const auto it = talentIndex_.constFind(key);
    return it == talentIndex_.constEnd() ? nullptr : &talentRows_[*it].meaning;
}

const PairingRow* ReferenceTables::pairing(std::int32_t rens, std::int32_t wais) const {
    if (rens < 0 || rens > 99 || wais < 0 || wais > 99) {
        return nullptr;
    }
    const auto it = pairingIndex_.constFind(pairingIndex(rens, wais));
    return it == pairingIndex_.constEnd() ? nullptr : &pairingRows_[*it];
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
    // A variant form (裏, 郞) counts as the character it stands for.
    const auto variant = variants_.constFind(character);
    if (!bh && variant != variants_.constEnd()) {
        bh = strokes(*variant, order);
    }
    memo.insert(character, bh);
    return bh;
}

QStringList ReferenceTables::charactersWith(std::int16_t strokes, const QString& element,
                                            const QString& pinyin) const {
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

std::optional<ReferenceTables::CharacterRow> ReferenceTables::character(const QString& zi) const {
    if (!characterRow_) {
        characterRow_.emplace(db_->prepare(
            "SELECT Zi, bh, YongTu, pinyin, zhenpinyin, fanti, yisi, altbh FROM word WHERE Zi = ?1 "
            "OR "
            "(fanti = ?1 AND NOT EXISTS (SELECT 1 FROM word WHERE Zi = ?1)) ORDER BY id LIMIT 1"));
    }
    characterRow_->bind(1, zi);
    std::optional<CharacterRow> row;
    if (characterRow_->next()) {
        const Statement& r = *characterRow_;
        row = CharacterRow{r.text("zi"),
                           static_cast<std::int16_t>(r.integer("bh")),
                           r.text("yongtu"),
                           r.text("pinyin"),
                           r.text("zhenpinyin"),
                           r.text("fanti"),
                           r.isNull("yisi") ? QString() : ScrambleText(r.text("yisi")),
                           static_cast<std::int16_t>(r.isNull("altbh") ? 0 : r.integer("altbh"))};
    }
    characterRow_->reset();
    const auto variant = variants_.constFind(zi);
    if (!row && variant != variants_.constEnd()) {
        return character(*variant);
    }
    return row;
}

std::optional<ReferenceTables::NameMark> ReferenceTables::nameMark(const QString& zi) const {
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
        hasNameMarks_ = db_->tableExists(QStringLiteral("namemark")) &&
                        db_->prepare("SELECT 1 FROM namemark LIMIT 1").next();
    }
    return *hasNameMarks_;
}

QStringList ReferenceTables::surnameReadings(const QString& surname) const {
    return surnameReadings_.value(surname);
}

void ReferenceTables::forgetStrokes() const {
    for (auto& memo : strokeMemo_) {
        memo.clear();
    }
}

}  // namespace veyra
