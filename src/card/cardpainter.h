#pragma once

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace veyra {

struct NameCard;

// One text the card drew: the box the layout gave it and the rectangle its glyphs took.
struct CardText {
    QString text;
    QString part;  // where on the card: "name", "grid 天格", "elements", "footer" …
    QRectF box;
    QRectF bounds;
};

// What one painting of the card drew, in the painter's coordinates.
struct CardRecord {
    QRectF card;
    std::vector<CardText> texts;
};

// The width the card is laid out for; any other width scales the whole card.
inline constexpr double kCardDesignWidth = 600;

// The card's height at `width`: its proportions never change with the width.
double NameCardHeight(const NameCard& card, double width);

// Paints the card `width` wide with its top-left corner at `origin`. Every text goes
// through one routine that fits it into its box (smaller, then cut with "…") and, with a
// `record`, notes where it went.
void PaintNameCard(QPainter& painter, const NameCard& card, QPointF origin, double width,
                   CardRecord* record = nullptr);

// Where the card goes when it is made as large as it fits into `area`, placed by `alignment`.
QRectF NameCardPlacement(const NameCard& card, const QRectF& area, Qt::Alignment alignment);
// Paints the card at NameCardPlacement; returns its rectangle.
QRectF PaintNameCardInto(QPainter& painter, const NameCard& card, const QRectF& area,
                         Qt::Alignment alignment, CardRecord* record = nullptr);

}  // namespace veyra
