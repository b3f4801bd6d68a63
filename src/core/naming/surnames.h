#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/numerology/grids.h"

namespace veyra {

class ReferenceTables;

// The compound surnames that a typed surname is recognised as (诸葛, 欧阳, 司马 …).
const QStringList& CompoundSurnames();
bool IsCompoundSurname(const QString& surname);

inline const QString kSurnameTooLongMessage =
    QStringLiteral("姓最多两个字，复姓请输入两个字（如：诸葛）");

// A surname typed to start a naming run: its characters and stroke counts (the earliest
// row of each character) in a grid state with the given-name length, or the message to show.
struct SurnameLookup {
    GridState state;  // xingLen, xingZi1/2, xingBh1/2 and mingLen
    std::optional<QString> missing;
    QString message;
    bool ok() const { return message.isEmpty(); }
};
// A surname of two characters is a compound surname.
SurnameLookup LookUpSurname(const ReferenceTables& tables, const QString& typed, int givenLength);

// What the "忠告" box shows for a typed surname: its advice entry, or one line saying why
// there is none (the advice covers the hundred commonest single surnames only).
QString SurnameAdviceText(const ReferenceTables& tables, const QString& typed);

}  // namespace veyra
