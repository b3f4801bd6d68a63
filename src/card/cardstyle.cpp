/*
 * Maps an element or a verdict to a colour. ElementColor gives the strong colour for marks and
 * ElementTint the pale fill, each with its own fallback when there is no element. VerdictColor
 * chooses by which characters a verdict text contains.
 */
#include "card/cardstyle.h"

namespace veyra::cardpaint {

QColor ElementColor(std::optional<Element> e) {
    if (!e) {
        return kMuted;
    }
    switch (*e) {
        case Element::Metal:
            return {0xB0, 0x8A, 0x24};
        case Element::Wood:
            return {0x3D, 0x8B, 0x4A};
        case Element::Water:
            return {0x2E, 0x6A, 0xA8};
        case Element::Fire:
            return {0xC2, 0x41, 0x2D};
        case Element::Earth:
            return {0x8F, 0x6A, 0x3E};
    }
    // Reached only for an Element value outside the five cases, which falls back like an empty
    // optional.
    return kMuted;
}

QColor ElementTint(std::optional<Element> e) {
    if (!e) {
        return kPanel;
    }
    switch (*e) {
        case Element::Metal:
            return {0xF5, 0xED, 0xD5};
        case Element::Wood:
            return {0xE2, 0xEF, 0xDF};
        case Element::Water:
            return {0xDE, 0xE8, 0xF4};
        case Element::Fire:
            return {0xF7, 0xE0, 0xDA};
        case Element::Earth:
            return {0xEF, 0xE5, 0xD6};
    }
    return kPanel;
}

// The order matters because 半吉 also contains 吉: testing 吉 first would paint it red instead of
// amber. A text containing both 凶 and 吉 gets grey, and one with none of the three gets kMuted.
QColor VerdictColor(const QString& verdict) {
    if (verdict.contains(QStringLiteral("半"))) {
        return {0xC4, 0x85, 0x1C};
    }
    if (verdict.contains(QStringLiteral("凶"))) {
        return {0x6E, 0x6A, 0x66};
    }
    if (verdict.contains(QStringLiteral("吉"))) {
        return {0xB8, 0x34, 0x2A};
    }
    return kMuted;
}

}  // namespace veyra::cardpaint
