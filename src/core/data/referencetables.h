#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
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
// numbers, three talents, pairings, personalities, classic names and advice) are read into
// memory together the first time one of them is asked for, the variant forms the first
// time a character is looked up: a command that looks up strokes reads nothing else.
// Stroke counts are read through one prepared statement and remembered per character.
class ReferenceTables {
public:
    // The tables of `textlib`, which must outlive this object; nothing is read yet.
    explicit ReferenceTables(Database& textlib);
    ~ReferenceTables();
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
    const QString& namingAdvice() const;
    // The advice of table abjx for a one-character surname: the first entry that begins
    // with it, or null.
    const QString* surnameAdvice(const QString& surname) const;

    // The classic-name lines as stored, in id order.
    const QStringList& classicNames() const;

    // Whole tables in id order, for the combination search.
    const std::vector<NumberRow>& numberRows(NumberTable table) const;
    const std::vector<TalentRow>& talentRows() const;
    const std::vector<PairingRow>& pairingRows() const;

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
    // The rows of many characters as character() finds them, those with a row of their own
    // read in one query; a character with no row is left out.
    QHash<QString, CharacterRow> characters(const QStringList& zis) const;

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

    // Reads the small tables now (the interpretation tables and the lists) if nothing has
    // read them yet, so that another thread that only reads them touches no database.
    void readSmallTables() const { small(); }

private:
    struct SmallTables;
    // The small tables, read on first use (once, also when two threads ask at once).
    const SmallTables& small() const;
    // Variant form → the character it stands for, read on first use.
    const QHash<QString, QString>& variants() const;

    Database* db_;
    mutable std::unique_ptr<SmallTables> small_;
    mutable std::once_flag smallRead_;
    mutable QHash<QString, QString> variants_;
    mutable std::once_flag variantsRead_;
    // By Zi, then by fanti.
    mutable std::array<std::optional<Statement>, 2> bySmallestStrokes_;
    mutable std::array<std::optional<Statement>, 2> bySmallestId_;
    mutable std::optional<Statement> byStrokesAndElement_;
    mutable std::optional<Statement> byStrokesElementAndPinyin_;
    mutable std::array<std::optional<Statement>, 2> characterRow_;
    mutable std::optional<Statement> nameMark_;
    mutable std::optional<bool> hasNameMarks_;
    mutable std::array<QHash<QString, std::optional<std::int16_t>>, 2> strokeMemo_;
};

}  // namespace veyra
