#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace veyra {

class Database;

// One row of the idiom table chy.
struct Idiom {
    std::int64_t id = 0;  // id: the idiom's number; 0 for a row not stored yet
    QString idiom;        // c
    QString pinyin;       // py: one tone-marked syllable per character
    QString meaning;      // text
    QString source;       // lz: empty when the idiom has no known classical source
    QString code;         // ww: the search code (see kIdiomSearchHelp)
    bool operator==(const Idiom&) const = default;
};

// The idiom window's text box before an idiom is shown: how to search (CRLF line ends).
inline const QString kIdiomSearchHelp = QStringLiteral(
    "双击表格中编号，将在这里显示便于浏览\r\n"
    "查询成语时请在右侧文本框输入拼音代码。（四字以内是每个字的声母，如：“阿其所好”\r\n"
    "的拼音代码为“eqsh”，四字以上是一、二、三、末四个字的声母，如“打破沙锅问到底”\r\n"
    "的拼音代码为“dpsd”\r\n");
// Shown when a search is started without a code.
inline const QString kEmptyIdiomCodeMessage = QStringLiteral(
    "查询时请输入拼音代码。（四字以内是每个字的声母，如：“安步当车”的拼音代码为“abdc”，"
    "四字以上是一、二、三、末四个字的声母，如“打破沙锅问到底”的拼音代码为“dpsd”）。");

// Every idiom in the table's stored order.
std::vector<Idiom> AllIdioms(Database& db);
// The idioms whose search code is `code` (letters compared without regard to case), in
// stored order. The code is only ever a value: quotes and other characters match literally.
std::vector<Idiom> IdiomsByCode(Database& db, const QString& code);
// The idiom with number `id`, or nothing.
std::optional<Idiom> IdiomById(Database& db, std::int64_t id);

// The five labelled lines that show one idiom ("成语：…", "拼音：…", "意义：…", "出处：…",
// "查询代码：…"), each ending with CRLF.
QString IdiomDetail(const Idiom& idiom);
// The detail of the idiom whose number is `numberText` (a grid cell's text), or nothing
// when the text is not a whole number or no idiom has that number.
std::optional<QString> IdiomDetailFor(Database& db, const QString& numberText);

// Writing edited rows back, each in its own transaction; a failure throws DbError and
// leaves the table as it was.
// Writes the five text columns of the row `idiom.id`.
void UpdateIdiom(Database& db, const Idiom& idiom);
// Adds the idiom as a new row at the end of the table and returns its new number.
std::int64_t InsertIdiom(Database& db, const Idiom& idiom);
// Deletes the rows with these numbers (numbers without a row are skipped).
void DeleteIdioms(Database& db, const std::vector<std::int64_t>& ids);

}  // namespace veyra
