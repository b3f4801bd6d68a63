#pragma once

#include "card/cardpainter.h"

// The card's layout, in design units of a card kCardDesignWidth wide. Internal to the
// card's painting.
namespace veyra::cardpaint {

constexpr double kMargin = 34;  // left and right edge of the content
constexpr double kContentWidth = kCardDesignWidth - 2 * kMargin;
constexpr double kLine = 1.45;  // line height of the CJK faces, per pixel of font size

// Name block: pinyin, the character, its strokes and element, its meaning.
constexpr double kNameTop = 60;
constexpr double kNameHeight = 196;
// Grid diagram (left) beside three talents, pairing and element balance (right).
constexpr double kSlotHeight = 62;
constexpr double kGridBoxHeight = 54;
constexpr double kLeftWidth = 318;
constexpr double kRightX = kMargin + kLeftWidth + 26;
constexpr double kRightWidth = kCardDesignWidth - kMargin - kRightX;
constexpr double kElementRow = 24;
constexpr double kOwnElementsRow = 24;
constexpr double kScoreRow = 24;
constexpr double kClassicHeight = 30 + 56 + 22;
constexpr double kFooterHeight = 62;

// Where each part of the card starts; the same for every width.
struct Sections {
    double main = 0;     // section titles of the diagram and the right column
    double diagram = 0;  // top of the first character slot
    double mainEnd = 0;
    double score = 0;    // 0: no score
    double classic = 0;  // 0: no classic line
    double footer = 0;
    double height = 0;
};

// Where the parts of `card` start, from its content (a birth, a score, a classic line).
Sections SectionsOf(const NameCard& card);

}  // namespace veyra::cardpaint
