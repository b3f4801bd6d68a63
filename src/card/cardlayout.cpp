/*
 * Works out the vertical positions of a card's sections in design units from what the card holds,
 * then scales the resulting height to a width and places the card in an area. SectionsOf stacks
 * the main block, the optional score and classic sections, and the footer; the other functions
 * only use its total height.
 */
#include "card/cardlayout.h"

#include <algorithm>

#include "core/card/namecard.h"

namespace veyra {

namespace cardpaint {

namespace {

double RightColumnHeight(const NameCard& card) {
    // Two panels, the chart's title, the birth line, five rows, the characters' own elements.
    return 64 + 12 + 64 + 20 + 28 + (card.birth ? 24 : 0) + kElementRow * kElementCount +
           kOwnElementsRow;
}

double ScoreHeight(const CardScore& score) {
    // A score keeps room for at least two rows, even with fewer parts.
    const double rows =
        kScoreRow * static_cast<double>(std::max<std::size_t>(score.parts.size(), 2));
    return 30 + rows + 6;
}

}  // namespace

Sections SectionsOf(const NameCard& card) {
    Sections s;
    s.main = kNameTop + kNameHeight + 16;
    s.diagram = s.main + 34;
    const double left = 4 * kSlotHeight + 14 + kGridBoxHeight;
    // The main block is as tall as the taller of its two columns: the left diagram (four cells, a
    // 14-unit gap and the total grid's box) or the right column.
    s.mainEnd = s.diagram + std::max(left, RightColumnHeight(card));
    double y = s.mainEnd + 18;
    if (card.score) {
        s.score = y + 14;
        y = s.score + ScoreHeight(*card.score);
    }
    if (card.classic) {
        s.classic = y + 14;
        y = s.classic + kClassicHeight;
    }
    s.footer = y + 10;
    s.height = s.footer + kFooterHeight;
    return s;
}

}  // namespace cardpaint

double NameCardHeight(const NameCard& card, double width) {
    return cardpaint::SectionsOf(card).height * width / kCardDesignWidth;
}

QRectF NameCardPlacement(const NameCard& card, const QRectF& area, Qt::Alignment alignment) {
    const double designHeight = NameCardHeight(card, kCardDesignWidth);
    // The width is the area's width unless the card would then be taller than the area. Example: a
    // design height twice the design width in a 400 × 600 area gives min(400, 300) = 300.
    const double width =
        std::max(0.0, std::min(area.width(), area.height() * kCardDesignWidth / designHeight));
    const QSizeF size(width, NameCardHeight(card, width));
    double x = area.left();
    if (alignment & Qt::AlignHCenter) {
        x += (area.width() - size.width()) / 2;
    } else if (alignment & Qt::AlignRight) {
        x += area.width() - size.width();
    }
    double y = area.top();
    if (alignment & Qt::AlignVCenter) {
        y += (area.height() - size.height()) / 2;
    } else if (alignment & Qt::AlignBottom) {
        y += area.height() - size.height();
    }
    return {QPointF(x, y), size};
}

}  // namespace veyra
