#pragma once

#include <QString>

namespace veyra {

// The message for a character missing from the character table; the business analysis
// and the name entry end it with "!".
QString MissingCharacterMessage(const QString& character, bool withBang);

inline const QString kNotChineseMessage = QStringLiteral("请输入中文");

}  // namespace veyra
