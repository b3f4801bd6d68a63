#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "core/birth/bazi.h"

// The name card's colours. Internal to the card's painting.
namespace veyra::cardpaint {

inline const QColor kPaper(0xFB, 0xF8, 0xF2);
inline const QColor kFrame(0xDC, 0xCF, 0xB8);
inline const QColor kRule(0xE6, 0xDC, 0xCB);
inline const QColor kInk(0x2B, 0x26, 0x22);
inline const QColor kSoftInk(0x5A, 0x51, 0x48);
inline const QColor kMuted(0x8A, 0x7F, 0x72);
inline const QColor kPanel(0xF3, 0xEE, 0xE4);
inline const QColor kTrack(0xEA, 0xE3, 0xD6);
inline const QColor kSeal(0xA8, 0x32, 0x26);

// 金 gold, 木 green, 水 blue, 火 red, 土 brown: strong for marks (ElementColor), tint for
// fills (ElementTint); no element: muted, or the panel's colour.
QColor ElementColor(std::optional<Element> e);
QColor ElementTint(std::optional<Element> e);

// 吉 red, 半吉 amber, 凶 grey.
QColor VerdictColor(const QString& verdict);

}  // namespace veyra::cardpaint
