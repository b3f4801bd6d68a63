// The name block at the top of the card: one column per character.
#include <QPainter>
#include <algorithm>

#include "card/cardcanvas.h"
#include "card/cardlayout.h"
#include "card/cardsections.h"
#include "card/cardstyle.h"
#include "core/card/namecard.h"

namespace veyra::cardpaint {

namespace {

const QString kPart = QStringLiteral("name");

// The strokes and element of a character in a small label tinted with its element, centred
// in the column at `x`.
void PaintStrokeChip(CardCanvas& canvas, const CardCharacter& c, double x, double column) {
    QPainter& p = canvas.painter();
    const QString element = c.element ? ElementName(*c.element) : QString();
    const QString chip = element.isEmpty()
                             ? QStringLiteral("%1画").arg(c.strokes)
                             : QStringLiteral("%1 · %2画").arg(element).arg(c.strokes);
    const QFont chipFont = canvas.font(12);
    const double chipWidth =
        std::min(canvas.at(column - 8), canvas.advance(chip, chipFont) + canvas.at(16));
    const QRectF pill(canvas.origin().x() + canvas.at(x + column / 2) - chipWidth / 2,
                      canvas.origin().y() + canvas.at(kNameTop + 118), chipWidth, canvas.at(20));
    p.setPen(Qt::NoPen);
    p.setBrush(ElementTint(c.element));
    p.drawRoundedRect(pill, canvas.at(10), canvas.at(10));
    p.setBrush(Qt::NoBrush);
    canvas.text(pill.adjusted(canvas.at(4), 0, -canvas.at(4), 0), Qt::AlignCenter, chip, chipFont,
                ElementColor(c.element).darker(115), kPart);
}

// One character's column: its reading, the character, the chip and its meaning.
void PaintNameColumn(CardCanvas& canvas, const CardCharacter& c, double x, double column) {
    canvas.text(canvas.rect(x, kNameTop, column, 15 * kLine + 2), Qt::AlignCenter, c.reading,
                canvas.font(15), kSoftInk, kPart);
    canvas.text(canvas.rect(x, kNameTop + 24, column, 62 * kLine + 2), Qt::AlignCenter, c.zi,
                canvas.font(62, Face::Serif, QFont::DemiBold), kInk, kPart);
    PaintStrokeChip(canvas, c, x, column);
    canvas.text(canvas.rect(x + 6, kNameTop + 144, column - 12, 2 * 12 * kLine + 2),
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, c.meaning, canvas.font(12),
                kSoftInk, kPart);
}

}  // namespace

void PaintName(CardCanvas& canvas, const NameCard& card) {
    const auto n = static_cast<double>(std::max<std::size_t>(card.characters.size(), 1));
    const double column = std::min(132.0, kContentWidth / n);
    double x = (kCardDesignWidth - column * n) / 2;
    for (const CardCharacter& c : card.characters) {
        PaintNameColumn(canvas, c, x, column);
        x += column;
    }
}

}  // namespace veyra::cardpaint
