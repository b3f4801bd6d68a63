#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace veyra {

class Database;

// Which row wins when a character has several rows in the character table.
enum class StrokeOrder {
    SmallestStrokes,  // the analyses
    SmallestId,       // the name entry: the earliest entered row
};

// The stroke count of one character from table `word`, or nothing when it is missing.
std::optional<std::int16_t> LookUpStrokes(Database& textlib, QChar character, StrokeOrder order);

// The message for a character missing from the character table; the business analysis
// and the name entry end it with "!".
QString MissingCharacterMessage(QChar character, bool withBang);

inline const QString kNotChineseMessage = QStringLiteral("请输入中文");

}  // namespace veyra
