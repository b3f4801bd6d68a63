// The element balance in the right column: one bar per element for the five grid numbers
// (and, with a birth, one for the eight characters), not for the name's characters, which
// the last line names on their own.
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "card/cardcanvas.h"
#include "card/cardlayout.h"
#include "card/cardsections.h"
#include "card/cardstyle.h"
#include "core/card/namecard.h"

namespace veyra::cardpaint {

namespace {

const QString kPart = QStringLiteral("elements");
constexpr double kTrackX = kRightX + 28;
constexpr double kCountWidth = 46;
constexpr double kTrackWidth = kRightWidth - 28 - kCountWidth - 4;

// Legend at the title's right: solid bar the grids, light bar the eight characters.
void PaintLegend(CardCanvas& canvas, bool birth, double legendY) {
    QPainter& p = canvas.painter();
    const QFont f = canvas.font(10);
    double x = kRightX + kRightWidth;
    std::vector<std::pair<QString, bool>> entries;
    if (birth) {
        entries.emplace_back(QStringLiteral("八字"), true);
    }
    entries.emplace_back(birth ? QStringLiteral("五格") : QStringLiteral("按五格数计"), false);
    for (const auto& [label, light] : entries) {
        const double w = canvas.advance(label, f) / canvas.unit() + 2;
        x -= w;
        canvas.text(canvas.rect(x, legendY, w, 10 * kLine + 2), Qt::AlignLeft | Qt::AlignVCenter,
                    label, f, kMuted, kPart);
        x -= 14;
        p.setPen(Qt::NoPen);
        p.setBrush(light ? kMuted.lighter(150) : kMuted);
        p.drawRoundedRect(canvas.rect(x, legendY + 6, 10, 6), canvas.at(2), canvas.at(2));
        p.setBrush(Qt::NoBrush);
        x -= 8;
    }
}

// The element's name in a dot of its colour; a dashed ring when the element is missing.
void PaintElementDot(CardCanvas& canvas, Element element, bool missing, double y) {
    QPainter& p = canvas.painter();
    const QColor colour = ElementColor(element);
    const QRectF dot = canvas.rect(kRightX + 2, y + 3, 18, 18);
    if (missing) {
        p.setPen(QPen(colour, canvas.at(1.2), Qt::DashLine));
        p.setBrush(kPaper);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
    }
    p.drawEllipse(dot);
    p.setBrush(Qt::NoBrush);
    canvas.text(dot.adjusted(-canvas.at(2), -canvas.at(4), canvas.at(2), canvas.at(4)),
                Qt::AlignCenter, ElementName(element), canvas.font(11, Face::Sans, QFont::Bold),
                missing ? colour : QColor(Qt::white), kPart);
}

// The element's bars on their track: solid for the grids, with a birth a light one below
// it for the eight characters. The longest bar is all five grids, or all eight characters.
void PaintElementBars(CardCanvas& canvas, const NameCard& card, Element element, double y) {
    QPainter& p = canvas.painter();
    const auto i = static_cast<std::size_t>(element);
    const bool birth = card.birth.has_value();
    const double scale = birth ? 8 : 5;
    const QColor colour = ElementColor(element);
    const QRectF track = canvas.rect(kTrackX, y + 6, kTrackWidth, birth ? 12 : 10);
    p.setPen(Qt::NoPen);
    p.setBrush(kTrack);
    p.drawRoundedRect(track, canvas.at(3), canvas.at(3));
    const int grids = card.gridElements[i];
    const double gridBarHeight = birth ? 6 : 10;
    if (grids > 0) {
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * grids / scale,
                                 canvas.at(gridBarHeight)),
                          canvas.at(3), canvas.at(3));
    }
    if (birth) {
        const int chars = card.birth->counts[i];
        if (chars > 0) {
            QColor light = colour;
            light.setAlphaF(0.45);
            p.setBrush(light);
            p.drawRoundedRect(QRectF(track.left(), track.top() + canvas.at(gridBarHeight),
                                     track.width() * chars / scale, canvas.at(12 - gridBarHeight)),
                              canvas.at(2), canvas.at(2));
        }
    }
    p.setBrush(Qt::NoBrush);
}

// The count beside the bars: the grids, and with a birth " · " the eight characters.
QString CountText(const NameCard& card, Element element) {
    const auto i = static_cast<std::size_t>(element);
    QString count = QString::number(card.gridElements[i]);
    if (card.birth) {
        count += QStringLiteral(" · ") + QString::number(card.birth->counts[i]);
    }
    return count;
}

// One element's row: its dot, its bars and its count, or "缺" when it is missing.
void PaintElementRow(CardCanvas& canvas, const NameCard& card, Element element, double y) {
    const bool missing =
        std::find(card.missing.begin(), card.missing.end(), element) != card.missing.end();
    PaintElementDot(canvas, element, missing, y);
    PaintElementBars(canvas, card, element, y);
    if (missing) {
        canvas.badge(kRightX + kRightWidth, y + 12, QStringLiteral("缺"), VerdictColor({}), kPart);
    } else {
        const QRectF countBox =
            canvas.rect(kTrackX + kTrackWidth + 4, y, kCountWidth, 11 * kLine + 4);
        canvas.text(countBox, Qt::AlignRight | Qt::AlignVCenter, CountText(card, element),
                    canvas.font(11), kSoftInk, kPart);
    }
}

// The name's characters with their own elements, apart from the counts above.
void PaintOwnElements(CardCanvas& canvas, const NameCard& card, double y) {
    QStringList own;
    for (const CardCharacter& c : card.characters) {
        own.append(c.zi + QLatin1Char(' ') +
                   (c.element ? ElementName(*c.element) : QStringLiteral("—")));
    }
    canvas.text(canvas.rect(kRightX, y + 2, kRightWidth, 11 * kLine + 4),
                Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("用字五行  ") + own.join(QStringLiteral(" · ")), canvas.font(11),
                kSoftInk, kPart);
}

}  // namespace

void PaintElements(CardCanvas& canvas, const NameCard& card, double top) {
    canvas.sectionTitle(kRightX, top, kRightWidth * 0.55, QStringLiteral("五行"));
    const bool birth = card.birth.has_value();
    PaintLegend(canvas, birth, top + 3);
    double y = top + 28;
    if (birth) {
        canvas.text(
            canvas.rect(kRightX, y, kRightWidth, 12 * kLine + 2), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("八字  ") + card.birth->pillars, canvas.font(12), kSoftInk, kPart);
        y += 24;
    }
    for (int e = 0; e < kElementCount; ++e) {
        PaintElementRow(canvas, card, static_cast<Element>(e), y);
        y += kElementRow;
    }
    PaintOwnElements(canvas, card, y);
}

}  // namespace veyra::cardpaint
