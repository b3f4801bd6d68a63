#include "core/numerology/nameinput.h"

#include "core/data/codepage.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"

namespace veyra {

NameCheck CheckFullName(const QString& fullName, bool compoundSurname) {
    const qsizetype length = fullName.size();
    if (length == 0) {
        return {std::nullopt, kFillInNameMessage};
    }
    if (!IsChineseText(fullName)) {
        return {std::nullopt, kNotChineseMessage};
    }
    if (length == 1) {
        return {std::nullopt, kFillInNameMessage};
    }
    if (compoundSurname) {
        if (length < 3) {
            return {std::nullopt, kFillInNameMessage};
        }
        if (length >= 5) {
            return {std::nullopt, kAtMostFourMessage};
        }
        return {NameSplit{fullName.left(2), fullName.mid(2)}, {}};
    }
    if (length > 4) {
        return {std::nullopt, kAtMostFourMessage};
    }
    if (length == 4) {
        return {std::nullopt, kCompoundHintMessage};
    }
    return {NameSplit{fullName.left(1), fullName.mid(1)}, {}};
}

NameLookup LookUpName(const ReferenceTables& tables, const NameSplit& name) {
    NameLookup result;
    GridState& s = result.state;
    s.xingLen = static_cast<std::int16_t>(name.surname.size());
    s.mingLen = static_cast<std::int16_t>(name.given.size());
    struct Slot {
        const QString& text;
        qsizetype index;
        std::int16_t* strokes;
        QString* character;
    };
    const Slot places[] = {{name.surname, 0, &s.xingBh1, &s.xingZi1},
                          {name.surname, 1, &s.xingBh2, &s.xingZi2},
                          {name.given, 0, &s.mingBh1, &s.mingZi1},
                          {name.given, 1, &s.mingBh2, &s.mingZi2}};
    for (const Slot& slot : places) {
        if (slot.index >= slot.text.size()) {
            continue;
        }
        const QChar c = slot.text.at(slot.index);
        const auto strokes = tables.strokes(QString(c), StrokeOrder::SmallestStrokes);
        if (!strokes) {
            result.missing = c;
            return result;
        }
        *slot.strokes = *strokes;
        *slot.character = QString(c);
    }
    ComputeGrids(s);
    return result;
}

}  // namespace veyra
