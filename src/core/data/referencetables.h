#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/data/database.h"

namespace veyra {

// Which of the 81-number tables: personal names (81gr) or business names (81gs).
enum class NumberTable { Personal, Business };

// Which row wins when a character has several rows in the character table.
enum class StrokeOrder {
    SmallestStrokes,  // the analyses
    SmallestId,       // the name entry and the classic names: the earliest entered row
};

// A meaning text of a verdict table with its verdict (吉, 半吉 or 凶 as stored).
struct VerdictText {
    QString text;
    QString verdict;
};

// One row of the person/outer pairing table.
struct PairingRow {
    QString name;  // rwgeshu
    VerdictText meaning;
};

// Every query of the reference database, each written once. The small tables (the 81
// numbers, three talents, pairings, personalities and classic names) are read into memory
// when the object is made; stroke counts are read through one prepared statement and
// remembered per character.
class ReferenceTables {
public:
    // Reads the small tables of `textlib`, which must outlive this object.
    explicit ReferenceTables(Database& textlib);
    ReferenceTables(const ReferenceTables&) = delete;
    ReferenceTables& operator=(const ReferenceTables&) = delete;

    Database& database() const { return *db_; }

    // The row of number `n` (1..81 when present), or null.
    const VerdictText* number(std::int32_t n, NumberTable table) const;
    // The first row (by id) of a three-talent key such as 木火土, or null.
    const VerdictText* threeTalent(const QString& key) const;
    // The first row (by id) of a pairing of digit codes, or null.
    const PairingRow* pairing(std::int32_t rens, std::int32_t wais) const;
    // The personality text of a person-grid digit code, or null.
    const QString* personality(std::int32_t code) const;
    // The classic-name lines as stored, in id order.
    const QStringList& classicNames() const { return classicNames_; }

    // The stroke count of one character (a one- or two-unit text), or nothing when the
    // character table has no row for it. A character without a row of its own counts by
    // the row whose traditional form it is.
    std::optional<std::int16_t> strokes(const QString& character, StrokeOrder order) const;
    // Forgets remembered stroke counts (after the character table was edited).
    void forgetStrokes() const;

private:
    Database* db_;
    std::array<std::vector<std::optional<VerdictText>>, 2> numbers_;
    QHash<QString, VerdictText> talents_;
    QHash<std::int32_t, PairingRow> pairings_;
    QHash<std::int32_t, QString> personalities_;
    QStringList classicNames_;
    mutable std::optional<Statement> bySmallestStrokes_;
    mutable std::optional<Statement> bySmallestId_;
    mutable std::array<QHash<QString, std::optional<std::int16_t>>, 2> strokeMemo_;
};

}  // namespace veyra
