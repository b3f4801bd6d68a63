// The right column's upper part: the three talents and the person/outer pairing.
#include <QPainter>

#include "card/cardcanvas.h"
#include "card/cardlayout.h"
#include "card/cardsections.h"
#include "card/cardstyle.h"
#include "core/card/namecard.h"

namespace veyra::cardpaint {

namespace {

const QString kPart = QStringLiteral("talents");
constexpr double kPanelHeight = 64;

// A tinted panel at `top` with its label and its verdict as a badge.
void PaintPanel(CardCanvas& canvas, double top, const QString& label, const QString& verdict) {
    QPainter& p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(kPanel);
    p.drawRoundedRect(canvas.rect(kRightX, top, kRightWidth, kPanelHeight), canvas.at(6),
                      canvas.at(6));
    p.setBrush(Qt::NoBrush);
    canvas.text(canvas.rect(kRightX + 10, top + 4, kRightWidth * 0.6, 11 * kLine + 2),
                Qt::AlignLeft | Qt::AlignVCenter, label, canvas.font(11), kSoftInk, kPart);
    canvas.badge(kRightX + kRightWidth - 8, top + 4 + (11 * kLine + 2) / 2, verdict,
                 VerdictColor(verdict), kPart);
}

// "三才 · 天人地" with the key's characters, each in its element's colour.
void PaintThreeTalents(CardCanvas& canvas, const NameCard& card, double top) {
    PaintPanel(canvas, top, QStringLiteral("三才 · 天人地"), card.threeTalentVerdict);
    const QFont keyFont = canvas.font(22, Face::Serif, QFont::Bold);
    double x = kRightX + 10;
    for (const QChar c : card.threeTalentKey) {
        const auto element = ElementNamed(QString(c));
        canvas.text(canvas.rect(x, top + 24, 30, 22 * kLine), Qt::AlignLeft | Qt::AlignVCenter,
                    QString(c), keyFont, ElementColor(element), kPart);
        x += 30;
    }
}

// "人格 · 外格" with the name of the pairing.
void PaintPairing(CardCanvas& canvas, const NameCard& card, double top) {
    PaintPanel(canvas, top, QStringLiteral("人格 · 外格"), card.pairingVerdict);
    canvas.text(canvas.rect(kRightX + 10, top + 26, kRightWidth - 20, 17 * kLine + 2),
                Qt::AlignLeft | Qt::AlignVCenter, card.pairingName,
                canvas.font(17, Face::Serif, QFont::Medium), kInk, kPart);
}

}  // namespace

void PaintTalents(CardCanvas& canvas, const NameCard& card, const Sections& sections) {
    canvas.sectionTitle(kRightX, sections.main, kRightWidth, QStringLiteral("三才与搭配"));
    double y = sections.diagram;
    PaintThreeTalents(canvas, card, y);
    y += 76;
    PaintPairing(canvas, card, y);
    y += kPanelHeight + 20;
    PaintElements(canvas, card, y);
}

}  // namespace veyra::cardpaint
