#include "core/naming/positioning.h"

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/naming/candidates.h"

namespace veyra {

PositionMenu NextMenu(PositionMenu m, PositionEvent event) {
    switch (event) {
        case PositionEvent::Opened:
            return PositionMenu{};
        case PositionEvent::PinyinConfirmed:
            m.cancelPinyin = true;
            m.first = m.second = false;
            break;
        case PositionEvent::PinyinCancelled:
            m.first = m.second = true;
            m.cancelPinyin = false;
            break;
        case PositionEvent::FirstFixed:
            m.cancelFirst = true;
            m.pinyin = m.cancelPinyin = m.cancelSecond = m.second = false;
            break;
        case PositionEvent::FirstReleased:
            m.second = m.pinyin = true;
            m.cancelFirst = m.cancelSecond = false;
            break;
        case PositionEvent::SecondFixed:
            m.cancelSecond = true;
            m.pinyin = m.cancelPinyin = m.cancelFirst = m.first = false;
            break;
        case PositionEvent::SecondReleased:
            m.first = m.pinyin = true;
            m.cancelSecond = m.cancelFirst = false;
            break;
    }
    return m;
}

void ApplyPosition(PosState& pos, PositionEvent event, const QString& character) {
    switch (event) {
        case PositionEvent::Opened:
            pos.clearFlags();
            break;
        case PositionEvent::PinyinConfirmed:
            pos.pinyinFixed = true;
            break;
        case PositionEvent::PinyinCancelled:
            pos.pinyinFixed = false;
            break;
        case PositionEvent::FirstFixed:
            pos.firstFixed = true;
            pos.secondFixed = false;
            pos.firstCharacter = character;
            break;
        case PositionEvent::FirstReleased:
            pos.firstFixed = false;
            break;
        case PositionEvent::SecondFixed:
            pos.secondFixed = true;
            pos.firstFixed = false;
            pos.secondCharacter = character;
            break;
        case PositionEvent::SecondReleased:
            pos.secondFixed = false;
            break;
    }
}

PinyinPositioning SetPinyinPositioning(const ReferenceTables& tables, PosState& pos,
                                       const QString& typed, int givenLength) {
    const QStringList chars = SplitCharacters(typed);
    if (chars.size() != 1 && chars.size() != 2) {
        return {false, kPinyinCountMessage};
    }
    if (givenLength == 2 && chars.size() != 2) {
        return {false, kPinyinTwoMessage};
    }
    if (givenLength == 1 && chars.size() != 1) {
        return {false, kPinyinOneMessage};
    }
    pos.pinyinFixed = false;
    if (NormalizeTyped(typed).isEmpty()) {
        return {};
    }
    QString* readings[2] = {&pos.firstPinyin, &pos.secondPinyin};
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const auto row = tables.character(chars[i]);
        if (!row) {
            return {false, MissingCharacterMessage(chars[i], true)};
        }
        *readings[i] = row->pinyin;
    }
    pos.pinyinFixed = true;
    return {true, {}};
}

}  // namespace veyra
