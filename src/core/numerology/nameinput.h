#pragma once

#include <QString>
#include <optional>

#include "core/numerology/grids.h"

namespace veyra {

class ReferenceTables;

inline const QString kFillInNameMessage = QStringLiteral("请填好姓名");
inline const QString kAtMostFourMessage = QStringLiteral("请不要超过四个汉字");
inline const QString kCompoundHintMessage =
    QStringLiteral("最多支持双字名，如果您是复姓，请选中下面的选择框。");

struct NameSplit {
    QString surname;
    QString given;
};

// The checks of a typed full name, after trimming surrounding blanks, in order: empty, not
// Chinese (every Han ideograph counts, in and outside code page 936), too short, too long.
// Lengths count characters, so one outside the Basic Multilingual Plane counts once.
// Either the split into surname and given name, or the message to show.
struct NameCheck {
    std::optional<NameSplit> split;
    QString message;
};
NameCheck CheckFullName(const QString& typed, bool compoundSurname);

// A name whose characters were all found, with lengths, stroke counts, characters and the
// five grids filled in; or the first character missing from the character table.
struct NameLookup {
    GridState state;
    std::optional<QString> missing;
};
NameLookup LookUpName(const ReferenceTables& tables, const NameSplit& name);

}  // namespace veyra
