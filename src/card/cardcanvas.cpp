/*
 * Paints the parts of a name card in design units scaled onto a device. Every text goes through
 * text(), which shrinks and then truncates it to fit its box and, when a record is given, notes
 * the drawn string, its part name, its box and its glyph bounds. font() turns design pixels into
 * device points, and badge, rule and sectionTitle build on at(), point(), rect() and text().
 */
#include "card/cardcanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "card/cardlayout.h"
#include "card/cardpainter.h"
#include "card/cardstyle.h"
#include "rtf/documentfont.h"

namespace veyra::cardpaint {

// u_ is device units per design unit: a width equal to kCardDesignWidth gives 1, and twice that
// width gives 2.
CardCanvas::CardCanvas(QPainter& painter, QPointF origin, double width, CardRecord* record)
    : p_(painter), origin_(origin), u_(width / kCardDesignWidth), record_(record) {}

QFont CardCanvas::font(double px, Face face, QFont::Weight weight) const {
    QFont f;
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString document = QString::fromUtf8(kDocumentFont);
    f.setFamilies(face == Face::Serif ? QStringList{serif, sans, document}
                                      : QStringList{sans, document});
    // Pixel sizes of the design, in points of the device this painter paints on.
    const int dpi = p_.device() ? p_.device()->logicalDpiY() : 96;
    // Example: 14 design px at u_ 1 on a 96 dpi device gives 14 × 72 / 96 = 10.5 pt. Without a
    // device, 96 dpi is assumed, and the 0.5 floor keeps a very small card's font size positive.
    f.setPointSizeF(std::max(0.5, px * u_ * 72.0 / dpi));
    f.setWeight(weight);
    // Unshaped: shaping gives Latin digits after letters alternate glyphs that the PDF
    // writer cannot map back to characters, so "5.3.0" would not copy out of the file.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
    return f;
}

double CardCanvas::advance(const QString& text, const QFont& font) const {
    return QFontMetricsF(font, p_.device()).horizontalAdvance(text);
}

QRectF CardCanvas::text(const QRectF& box, int flags, const QString& text, QFont font,
                        const QColor& color, const QString& part) {
    if (text.isEmpty() || box.isEmpty()) {
        return {};
    }
    // The slack keeps rounding in the metrics, up to a hundredth of a design unit, from counting
    // as overflow.
    const double slack = 0.01 * u_;
    auto fits = [&](const QString& t, const QFont& f) {
        const QRectF need = QFontMetricsF(f, p_.device()).boundingRect(box, flags, t);
        return need.width() <= box.width() + slack && need.height() <= box.height() + slack;
    };
    QString shown = text;
    const double size = font.pointSizeF();
    // Tries at most six sizes, each 5% of the original size smaller (95%, 90%, down to 70%), and
    // stops at the first one that fits.
    for (int step = 1; step <= 6 && !fits(shown, font); ++step) {
        font.setPointSizeF(size * (1.0 - 0.05 * step));
    }
    // Then cuts from the end, one character at a time, and appends an ellipsis. The previous
    // ellipsis goes with each cut, and a trailing high surrogate is dropped so half a pair is
    // never left. When shown is down to one character it is drawn even if it still does not fit.
    while (!fits(shown, font) && shown.size() > 1) {
        shown.chop(shown.endsWith(QChar(0x2026)) ? 2 : 1);
        if (shown.size() > 0 && shown.back().isHighSurrogate()) {
            shown.chop(1);
        }
        shown += QChar(0x2026);
    }
    p_.setFont(font);
    p_.setPen(color);
    QRectF bounds;
    p_.drawText(box, flags, shown, &bounds);
    if (record_) {
        record_->texts.push_back({shown, part, box, bounds});
    }
    return bounds;
}

void CardCanvas::badge(double right, double centreY, const QString& text, const QColor& colour,
                       const QString& part) {
    if (text.isEmpty()) {
        return;
    }
    const QFont f = font(11, Face::Sans, QFont::Medium);
    // The pill is 12 design units wider than the text, 6 on each side since the text is centred.
    // It is 18 units tall, with ends rounded at half that height.
    const double w = advance(text, f) + at(12);
    const double h = at(18);
    const QRectF pill(origin_.x() + at(right) - w, origin_.y() + at(centreY) - h / 2, w, h);
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour);
    p_.drawRoundedRect(pill, h / 2, h / 2);
    p_.setBrush(Qt::NoBrush);
    // The pill is as wide as the text; its height holds a line of the small font.
    const QRectF box = pill.adjusted(0, -at(2), 0, at(2));
    this->text(box, Qt::AlignCenter, text, f, Qt::white, part);
}

void CardCanvas::rule(double y) {
    p_.setPen(QPen(kRule, at(1)));
    p_.drawLine(point(kMargin, y), point(kCardDesignWidth - kMargin, y));
}

void CardCanvas::sectionTitle(double x, double y, double w, const QString& title) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(kSeal);
    p_.drawRect(rect(x, y + 6, 3, 14));
    p_.setBrush(Qt::NoBrush);
    text(rect(x + 10, y, w - 10, 14 * kLine + 4), Qt::AlignLeft | Qt::AlignVCenter, title,
         font(14, Face::Sans, QFont::Bold), kInk, QStringLiteral("title"));
}

}  // namespace veyra::cardpaint
