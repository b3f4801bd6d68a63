#include "card/cardoutput.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "card/cardstyle.h"
#include "card/pdftext.h"
#include "core/card/namecard.h"
#include "core/data/wholefile.h"

namespace veyra {

namespace {

// Where the card goes on a page: inside 12 mm of the paper's edge, or the printer's own
// margin where that is larger, in the painter's coordinates (whose origin is the corner of
// the printable area).
QRectF PageArea(const QPagedPaintDevice& device) {
    const int dpi = device.logicalDpiX();
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = QRectF(layout.fullRectPixels(dpi))
                             .translated(-QPointF(layout.paintRectPixels(dpi).topLeft()));
    const double margin = 12.0 / 25.4 * dpi;
    return paper.adjusted(margin, margin, -margin, -margin)
        .intersected(QRectF(0, 0, device.width(), device.height()));
}

// Paints the card as a one-page A4 PDF into `pdf`, made whole in memory (a few hundred
// kilobytes); false when it could not be painted.
bool MakeNameCardPdf(const NameCard& card, CardRecord* record, QByteArray& pdf) {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kCardPdfResolution);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(card.name + QStringLiteral(" · 名片"));
    writer.setCreator(QStringLiteral("Veyra ") + card.version);
    return PaintNameCardPage(writer, card, record);
}

}  // namespace

QImage NameCardImage(const NameCard& card, int width, CardRecord* record) {
    const int height = static_cast<int>(std::ceil(NameCardHeight(card, width)));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(cardpaint::kPaper);
    QPainter painter(&image);
    PaintNameCard(painter, card, QPointF(0, 0), width, record);
    painter.end();
    return image;
}

QString WriteNameCardPng(const NameCard& card, int width, const QString& path, QSize* size) {
    const QImage picture = NameCardImage(card, width);
    if (size) {
        *size = picture.size();
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        return QStringLiteral("无法把名片画成 PNG 图片");
    }
    return WriteWholeFile(path, png);
}

bool PaintNameCardPage(QPagedPaintDevice& device, const NameCard& card, CardRecord* record) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    PaintNameCardInto(painter, card, PageArea(device), Qt::AlignHCenter | Qt::AlignTop, record);
    return painter.end();
}

QString WriteNameCardPdf(const NameCard& card, const QString& path, CardRecord* record) {
    QByteArray pdf;
    if (!MakeNameCardPdf(card, record, pdf)) {
        return QStringLiteral("无法把名片画成 PDF");
    }
    // Copied and searched text reads 人 and 一, not the radical and the stroke that share
    // their glyphs. The edit keeps every byte offset, so the file stays whole.
    UnifyIdeographsInPdfText(pdf);
    return WriteWholeFile(path, pdf);
}

}  // namespace veyra
