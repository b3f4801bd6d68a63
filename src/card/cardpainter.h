#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

class QPagedPaintDevice;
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
// The resolution of the card's PDF files (dots per inch of their coordinates).
inline constexpr int kCardPdfResolution = 600;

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

// The card as a picture `width` pixels wide.
QImage NameCardImage(const NameCard& card, int width, CardRecord* record = nullptr);
// Writes the card as a PNG picture `width` pixels wide (its size into `size`). Like
// WriteNameCardPdf, it returns an empty text when the file is written, else why not.
QString WriteNameCardPng(const NameCard& card, int width, const QString& path,
                         QSize* size = nullptr);

// Paints the card on one page of a printer or PDF writer, top-centred inside a margin of
// 12 mm; false when the device cannot be painted on (a file that cannot be written).
bool PaintNameCardPage(QPagedPaintDevice& device, const NameCard& card,
                       CardRecord* record = nullptr);

// Writes the card as a one-page A4 PDF whose texts stay text. Returns an empty text when
// every byte is written, else what went wrong; the file is written through WriteWholeFile,
// so a failed write leaves what was there before and no broken file.
QString WriteNameCardPdf(const NameCard& card, const QString& path, CardRecord* record = nullptr);

}  // namespace veyra
