/*
 * Paints the whole card. SectionsOf lays out its sections once, and every part painter reads that
 * layout through one CardCanvas built for the origin and width, in top-to-bottom order.
 * PaintNameCardInto first fits the card into an area and then paints it there.
 */
#include "card/cardpainter.h"

#include <QPainter>

#include "card/cardcanvas.h"
#include "card/cardlayout.h"
#include "card/cardsections.h"
#include "core/card/namecard.h"

namespace veyra {

void PaintNameCard(QPainter& painter, const NameCard& card, QPointF origin, double width,
                   CardRecord* record) {
    using namespace cardpaint;
    const Sections sections = SectionsOf(card);
    CardCanvas canvas(painter, origin, width, record);
    // The save and restore keep the antialiasing hints set here from staying on the caller's
    // painter after the card is painted.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintFrame(canvas, card, sections);
    PaintName(canvas, card);
    canvas.rule(sections.main - 16);
    PaintDiagram(canvas, card, sections);
    PaintTalents(canvas, card, sections);
    // Score and classic are optional. Each rule sits 14 units above its section's top, so it is
    // drawn only together with its part.
    if (card.score) {
        canvas.rule(sections.score - 14);
        PaintScore(canvas, card, sections);
    }
    if (card.classic) {
        canvas.rule(sections.classic - 14);
        PaintClassic(canvas, card, sections);
    }
    PaintFooter(canvas, card, sections);
    painter.restore();
}

QRectF PaintNameCardInto(QPainter& painter, const NameCard& card, const QRectF& area,
                         Qt::Alignment alignment, CardRecord* record) {
    const QRectF placed = NameCardPlacement(card, area, alignment);
    PaintNameCard(painter, card, placed.topLeft(), placed.width(), record);
    return placed;
}

}  // namespace veyra
