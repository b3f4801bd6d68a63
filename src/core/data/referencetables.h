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
    std::int32_t rens = 0;  // digit code of 人格
    std::int32_t wais = 0;  // digit code of 外格
    QString name;           // rwgeshu
    VerdictText meaning;
};

// One row of the three-talent table.
struct TalentRow {
    QString key;  // fivegwx: elements of 天格, 人格, 地格, such as 木火土
    VerdictText meaning;
};

// One row of an 81-number table.
struct NumberRow {
    std::int32_t id = 0;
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
    // The advice shown when the naming window opens (table zuyi), CRLF line ends.
    const QString& namingAdvice() const { return namingAdvice_; }
    // The advice of table abjx for a one-character surname: the first entry that begins
    // with it, or null.
    const QString* surnameAdvice(const QString& surname) const;

    // The classic-name lines as stored, in id order.
    const QStringList& classicNames() const { return classicNames_; }

    // Whole tables in id order, for the combination search.
    const std::vector<NumberRow>& numberRows(NumberTable table) const {
        return numberRows_[table == NumberTable::Personal ? 0 : 1];
    }
    const std::vector<TalentRow>& talentRows() const { return talentRows_; }
    const std::vector<PairingRow>& pairingRows() const { return pairingRows_; }

    // The stroke count of one character (a one- or two-unit text), or nothing when the
    // character table has no row for it. A character without a row of its own counts by
    // the row whose traditional form it is, or as the character a variant form stands for.
    std::optional<std::int16_t> strokes(const QString& character, StrokeOrder order) const;
    // Forgets remembered stroke counts (after the character table was edited).
    void forgetStrokes() const;

    // The characters of the character table with `strokes` strokes and element `element`
    // (金 木 水 火 土), in id order; with a pinyin, only those read exactly so.
    QStringList charactersWith(std::int16_t strokes, const QString& element,
                               const QString& pinyin = {}) const;

    // The first row (by id) of one character of the character table; a character without
    // a row of its own finds the row whose traditional form it is.
    struct CharacterRow {
        QString zi;
        std::int16_t strokes = 0;
        QString element;      // yongtu
        QString pinyin;       // plain reading
        QString reading;      // zhenpinyin: the reading with tone marks
        QString traditional;  // fanti
        QString meaning;      // yisi, unscrambled; empty when the table has none
        // altbh: the count most numerology tables give where the table follows the
        // dictionary's page order instead (妍 9 beside 7); 0 when there is no other count.
        std::int16_t otherStrokes = 0;
    };
    std::optional<CharacterRow> character(const QString& zi) const;

    // How a character suits given names (table namemark), or nothing when unmarked.
    struct NameMark {
        QString suit;     // 宜, 可 or 忌
        QString gender;   // 男, 女 or 中
        QString style;    // 古雅, 现代, 旧式, 流行, or - for a character marked 忌
        QString reading;  // the reading names take, tone-marked; empty when the table's own
    };
    std::optional<NameMark> nameMark(const QString& zi) const;
    // Whether the table of name marks holds any row.
    bool hasNameMarks() const;

    // The tone-marked reading of each character of a surname as a surname (卜 bǔ, 尉迟
    // yù chí), or empty when the surname list does not hold it.
    QStringList surnameReadings(const QString& surname) const;

private:
    Database* db_;
    std::array<std::vector<NumberRow>, 2> numberRows_;
    std::vector<TalentRow> talentRows_;
    std::vector<PairingRow> pairingRows_;
    // Indexes into the rows: the first row of each number, key and pair.
    std::array<QHash<std::int32_t, std::size_t>, 2> numberIndex_;
    QHash<QString, std::size_t> talentIndex_;
    QHash<std::int32_t, std::size_t> pairingIndex_;
    QHash<std::int32_t, QString> personalities_;
    QStringList classicNames_;
    QString namingAdvice_;
    QStringList surnameAdvice_;
    mutable std::optional<Statement> bySmallestStrokes_;
    mutable std::optional<Statement> bySmallestId_;
    mutable std::optional<Statement> byStrokesAndElement_;
    mutable std::optional<Statement> byStrokesElementAndPinyin_;
    mutable std::optional<Statement> characterRow_;
    mutable std::optional<Statement> nameMark_;
    mutable std::optional<bool> hasNameMarks_;
    QHash<QString, QStringList> surnameReadings_;
    QHash<QString, QString> variants_;  // a variant form → the character it stands for
    mutable std::array<QHash<QString, std::optional<std::int16_t>>, 2> strokeMemo_;
};

}  // namespace veyra
