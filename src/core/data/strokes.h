#pragma once

#include <QString>

namespace veyra {

// The message for a character missing from the character table; the business analysis
// and the name entry end it with "!".
QString MissingCharacterMessage(const QString& character, bool withBang);

// The line said of a count that most numerology tables give otherwise than the dictionary's
// placement: "“妍”另有按部首计9画之说".
inline QString OtherStrokesNote(const QString& zi, int otherStrokes) {
    return QStringLiteral("“%1”另有按部首计%2画之说").arg(zi).arg(otherStrokes);
}

inline const QString kNotChineseMessage = QStringLiteral("请输入中文");

}  // namespace veyra
