#pragma once

#include <QString>

namespace veyra {

class Database;
class ReferenceTables;

// "列字库": every character of the character table grouped by stroke count, after
// "字库中的字：", each group under "[N]画的字". CRLF line ends.
QString ListAllCharacters(Database& textlib);

inline const QString kEmptyStrokesMessage = QStringLiteral("请填入要查的笔画？！");

// "笔画查字": the characters of a typed stroke count in five blocks 金 木 水 火 土, after
// the heading "笔画数为N的字： ********************". A text that is not a whole number
// finds no characters (the five headings stay).
QString ListByStrokes(const ReferenceTables& tables, const QString& typed);

}  // namespace veyra
