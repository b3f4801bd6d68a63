#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

// The simplified-Chinese ANSI code page 936: byte lengths and codes of characters.
namespace veyra::cp936 {

// The code of one UTF-16 unit: its byte for a single-byte character, lead byte * 256 +
// trail byte for a double-byte one; nothing when the code page has no such character.
std::optional<std::uint16_t> Encode(QChar c);
// The character of a code as Encode gives it; nothing when the code names no character.
std::optional<QChar> Decode(std::uint16_t code);
// 1 or 2; 0 when the character is not in the code page.
int ByteLength(QChar c);

}  // namespace veyra::cp936

namespace veyra {

// A character counts as Chinese when it is two bytes long in code page 936.
bool IsChineseChar(QChar c);
// Every character of the text is Chinese (an empty text passes).
bool IsChineseText(const QString& text);

}  // namespace veyra
