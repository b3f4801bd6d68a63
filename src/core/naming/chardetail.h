#pragma once

#include <QString>

#include "core/data/referencetables.h"

namespace veyra {

// How a character suits names, in one line: "起名：宜用  多用于女孩  风格：现代  名字中读：hào".
QString NameMarkLine(const ReferenceTables::NameMark& mark, const QString& reading);

// Which window shows a character's detail: the naming window's meaning window (with the
// reading) or the character look-up window (without it).
enum class DetailForm { Naming, Lookup };

// The detail of a character: a line with its traditional form, reading (naming form),
// strokes and element, a line on another common count where there is one, a line on how it
// suits names where it is marked, an empty line, and its meaning. Or the message to show: the
// look-up form takes the whole input as the character, the naming form the first
// character of the selection.
struct CharDetail {
    QString text;     // CRLF line ends
    QString message;  // non-empty when nothing was found
    bool ok() const { return message.isEmpty(); }
};
CharDetail ComposeCharDetail(const ReferenceTables& tables, const QString& input, DetailForm form);

inline const QString kNoMeaningNotice = QStringLiteral("（字库中还没有这个字的字义解释。）");
inline const QString kEmptyLookupMessage = QStringLiteral("请填入要查的字？！");

}  // namespace veyra
