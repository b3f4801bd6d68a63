#pragma once

#include <QChar>
#include <QString>

namespace veyra {

// The message for a character missing from the character table; the business analysis
// and the name entry end it with "!".
QString MissingCharacterMessage(QChar character, bool withBang);

inline const QString kNotChineseMessage = QStringLiteral("请输入中文");

}  // namespace veyra
