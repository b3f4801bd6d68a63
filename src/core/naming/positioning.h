#pragma once

#include <QString>

namespace veyra {

class ReferenceTables;
struct PosState;

// The enabled state of the naming window's positioning menu items.
struct PositionMenu {
    bool pinyin = true;         // MNUPYDW  用名的拼音定位
    bool cancelPinyin = false;  // MNUQXPY  取消名的拼音定位
    bool first = true;          // MNUONE   定位名字的第一字
    bool cancelFirst = false;   // MNUQXONE 取消定位名字的第一字
    bool second = true;         // MNUTWO   定位名字的第二字
    bool cancelSecond = false;  // MNUQXTWO 取消定位名字的第二字
    bool operator==(const PositionMenu&) const = default;
};

enum class PositionEvent {
    Opened,
    PinyinConfirmed,
    PinyinCancelled,
    FirstFixed,
    FirstReleased,
    SecondFixed,
    SecondReleased,
};

// The menu after an event; items an event does not name keep their state, so that at
// most one kind of constraint is active at a time.
PositionMenu NextMenu(PositionMenu menu, PositionEvent event);

// Applies an event to the constraints themselves (the flags and fixed characters).
void ApplyPosition(PosState& pos, PositionEvent event, const QString& character = {});

inline const QString kPinyinCountMessage =
    QStringLiteral("如果正在取单字名输入单个字，如果正在取双字名输入两个字");
inline const QString kPinyinTwoMessage = QStringLiteral("当前是在取双字名请输入两个字");
inline const QString kPinyinOneMessage = QStringLiteral("当前是在取单字名请输入单个字");
inline const QString kNothingTypedMessage = QStringLiteral("您还没输入！");

// Pinyin positioning: the readings of an existing given name `typed` (as many characters
// as the name being sought, `givenLength`) become the readings the candidates keep. When
// it is not set, `message` says why (empty for a text of blanks only), and the pinyin flag
// stays cleared (a first reading already looked up stays stored).
struct PinyinPositioning {
    bool set = false;
    QString message;
};
PinyinPositioning SetPinyinPositioning(const ReferenceTables& tables, PosState& pos,
                                       const QString& typed, int givenLength);

}  // namespace veyra
