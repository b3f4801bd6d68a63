#include "core/numerology/nameinput.h"

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"

namespace veyra {

NameCheck CheckFullName(const QString& typed, bool compoundSurname) {
    // Blanks around a name are no part of it; a blank inside one is not Chinese.
    const QString fullName = NormalizeTyped(typed);
    const QStringList chars = SplitCharacters(fullName);
    const qsizetype length = chars.size();
    if (length == 0) {
        return {std::nullopt, kFillInNameMessage};
    }
    if (!IsHanText(fullName)) {
        return {std::nullopt, NotHanMessage(fullName)};
    }
    if (length == 1) {
        return {std::nullopt, kFillInNameMessage};
    }
    auto split = [&](qsizetype surnameLength) {
        return NameSplit{chars.mid(0, surnameLength).join(QString()),
                         chars.mid(surnameLength).join(QString())};
    };
    if (compoundSurname) {
        if (length < 3) {
            return {std::nullopt, kFillInNameMessage};
        }
        if (length >= 5) {
            return {std::nullopt, kAtMostFourMessage};
        }
        return {split(2), {}};
    }
    if (length > 4) {
        return {std::nullopt, kAtMostFourMessage};
    }
    if (length == 4) {
        return {std::nullopt, kCompoundHintMessage};
    }
    return {split(1), {}};
}

NameLookup LookUpName(const ReferenceTables& tables, const NameSplit& name) {
    NameLookup result;
    GridState& s = result.state;
    const QStringList surname = SplitCharacters(name.surname);
    const QStringList given = SplitCharacters(name.given);
    s.xingLen = static_cast<std::int16_t>(surname.size());
    s.mingLen = static_cast<std::int16_t>(given.size());
    struct Slot {
        const QStringList& chars;
        qsizetype index;
        std::int16_t* strokes;
        QString* character;
    };
    const Slot places[] = {{surname, 0, &s.xingBh1, &s.xingZi1},
                           {surname, 1, &s.xingBh2, &s.xingZi2},
                           {given, 0, &s.mingBh1, &s.mingZi1},
                           {given, 1, &s.mingBh2, &s.mingZi2}};
    for (const Slot& slot : places) {
        if (slot.index >= slot.chars.size()) {
            continue;
        }
        const QString& c = slot.chars.at(slot.index);
        const auto strokes = tables.strokes(c, StrokeOrder::SmallestStrokes);
        if (!strokes) {
            result.missing = c;
            return result;
        }
        *slot.strokes = *strokes;
        *slot.character = c;
    }
    ComputeGrids(s);
    return result;
}

}  // namespace veyra
