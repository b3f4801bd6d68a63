#pragma once

#include <QImage>
#include <QString>

#include "card/cardpainter.h"

class QPagedPaintDevice;

namespace veyra {

// The resolution of the card's PDF files (dots per inch of their coordinates).
inline constexpr int kCardPdfResolution = 600;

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
