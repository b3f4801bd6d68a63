// The five grids as a diagram: the characters in four cells top to bottom (a single
// surname in the second, a one-character given name leaves the fourth to the added 1),
// 天格 人格 地格 on the right between the cells they sum, 外格 on the left, 总格 below.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <vector>

#include "card/cardcanvas.h"
#include "card/cardlayout.h"
#include "card/cardsections.h"
#include "card/cardstyle.h"
#include "core/card/namecard.h"

namespace veyra::cardpaint {

namespace {

constexpr double kSlotX = kMargin + 118;  // the character squares
constexpr double kSquare = 42;
constexpr double kCentreX = kSlotX + kSquare / 2;

// One cell of the diagram's column.
struct Slot {
    QString zi;
    QString strokes;
    bool added = false;  // the 1 a single surname or a single given character adds
};

std::array<Slot, 4> SlotsOf(const NameCard& card) {
    std::array<Slot, 4> cells;
    std::vector<const CardCharacter*> surname;
    std::vector<const CardCharacter*> given;
    for (const CardCharacter& c : card.characters) {
        (c.surname ? surname : given).push_back(&c);
    }
    auto put = [&](std::size_t i, const CardCharacter* c) {
        cells[i] = {c->zi, QString::number(c->strokes), false};
    };
    if (surname.size() >= 2) {
        put(0, surname[0]);
        put(1, surname[1]);
    } else {
        cells[0] = {QStringLiteral("1"), QString(), true};
        if (!surname.empty()) {
            put(1, surname[0]);
        }
    }
    if (!given.empty()) {
        put(2, given[0]);
    }
    if (given.size() >= 2) {
        put(3, given[1]);
    } else {
        cells[3] = {QStringLiteral("1"), QString(), true};
    }
    return cells;
}

// The vertical centre of cell `i` of a diagram whose first cell starts at `top`.
double SlotCentre(double top, int i) {
    return top + kSlotHeight * (i + 0.5);
}

// The pen of the brackets and of the lines that join them to the grids.
QPen LinkPen(const CardCanvas& canvas) {
    return QPen(kFrame.darker(115), canvas.at(1.2));
}

// A bracket at `x` from the centre of cell `from` to that of cell `to`, its two ticks
// reaching `tick` to the left (to the right when `tick` is negative).
void PaintBracket(CardCanvas& canvas, double top, double x, int from, int to, double tick) {
    QPainterPath path;
    path.moveTo(canvas.point(x - tick, SlotCentre(top, from)));
    path.lineTo(canvas.point(x, SlotCentre(top, from)));
    path.lineTo(canvas.point(x, SlotCentre(top, to)));
    path.lineTo(canvas.point(x - tick, SlotCentre(top, to)));
    canvas.painter().strokePath(path, LinkPen(canvas));
}

// A grid's box: its element's tint with a stripe of its colour down the left edge.
void PaintGridTint(CardCanvas& canvas, const QRectF& box, const CardGrid& grid) {
    QPainter& p = canvas.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(ElementTint(grid.element));
    p.drawRoundedRect(box, canvas.at(6), canvas.at(6));
    QPainterPath stripe;
    stripe.addRoundedRect(QRectF(box.left(), box.top(), canvas.at(10), box.height()), canvas.at(5),
                          canvas.at(5));
    QPainterPath keep;
    keep.addRect(QRectF(box.left(), box.top(), canvas.at(4), box.height()));
    p.setBrush(ElementColor(grid.element));
    p.drawPath(stripe.intersected(keep));
    p.setBrush(Qt::NoBrush);
}

// One grid: its label and verdict above, its number and element below, on its tint.
void PaintGridBox(CardCanvas& canvas, const QRectF& box, const CardGrid& grid) {
    const QString part = QStringLiteral("grid ") + grid.label;
    PaintGridTint(canvas, box, grid);

    const double x = box.left() + canvas.at(11);
    const double inner = box.right() - canvas.at(6) - x;
    canvas.text(QRectF(x, box.top() + canvas.at(3), inner * 0.5, canvas.at(11 * kLine + 2)),
                Qt::AlignLeft | Qt::AlignVCenter, grid.label, canvas.font(11), kSoftInk, part);
    const double right = (box.right() - canvas.origin().x()) / canvas.unit() - 6;
    canvas.badge(right,
                 (box.top() - canvas.origin().y()) / canvas.unit() + 3 + (11 * kLine + 2) / 2,
                 grid.verdict, VerdictColor(grid.verdict), part);

    const QFont numberFont = canvas.font(21, Face::Sans, QFont::Bold);
    const QString number = QString::number(grid.number);
    const double numberWidth = std::min(canvas.advance(number, numberFont), inner * 0.55);
    const QRectF numberBox(x, box.bottom() - canvas.at(21 * kLine + 1), numberWidth + canvas.at(1),
                           canvas.at(21 * kLine));
    canvas.text(numberBox, Qt::AlignLeft | Qt::AlignVCenter, number, numberFont, kInk, part);
    const QRectF elementBox(numberBox.right() + canvas.at(5), numberBox.top() + canvas.at(4),
                            box.right() - canvas.at(6) - numberBox.right() - canvas.at(5),
                            numberBox.height());
    canvas.text(elementBox, Qt::AlignLeft | Qt::AlignVCenter, grid.elementText, canvas.font(12),
                ElementColor(grid.element).darker(110), part);
}

// 天格, 人格 and 地格 on the right, each joined to the bracket over the cells it sums.
void PaintRightGrids(CardCanvas& canvas, const NameCard& card, double top) {
    const double bracketX = kSlotX + kSquare + 26;
    const double boxX = bracketX + 26;
    const double boxWidth = kMargin + kLeftWidth - boxX;
    const int rightGrids[3] = {kTianGrid, kRenGrid, kDiGrid};
    for (int k = 0; k < 3; ++k) {
        const double x = bracketX + (k == 1 ? 10 : 0);
        PaintBracket(canvas, top, x, k, k + 1, k == 1 ? 16 : 6);
        const double mid = top + kSlotHeight * (k + 1);
        canvas.painter().setPen(LinkPen(canvas));
        canvas.painter().drawLine(canvas.point(x, mid), canvas.point(boxX, mid));
        PaintGridBox(canvas, canvas.rect(boxX, mid - kGridBoxHeight / 2, boxWidth, kGridBoxHeight),
                     card.grids[static_cast<std::size_t>(rightGrids[k])]);
    }
}

// 外格 on the left, joined to the bracket over the outer two cells.
void PaintOuterGrid(CardCanvas& canvas, const NameCard& card, double top) {
    const double outerWidth = 98;
    const double outerBracket = kSlotX - 10;
    PaintBracket(canvas, top, outerBracket, 0, 3, -6);
    const double mid = top + kSlotHeight * 2;
    canvas.painter().setPen(LinkPen(canvas));
    canvas.painter().drawLine(canvas.point(kMargin + outerWidth, mid),
                              canvas.point(outerBracket, mid));
    PaintGridBox(canvas, canvas.rect(kMargin, mid - kGridBoxHeight / 2, outerWidth, kGridBoxHeight),
                 card.grids[kWaiGrid]);
}

// 总格 below the column, joined to it.
void PaintTotalGrid(CardCanvas& canvas, const NameCard& card, double top) {
    const double totalTop = top + 4 * kSlotHeight + 14;
    canvas.painter().setPen(LinkPen(canvas));
    canvas.painter().drawLine(canvas.point(kCentreX, SlotCentre(top, 3) + kSquare / 2),
                              canvas.point(kCentreX, totalTop));
    PaintGridBox(canvas, canvas.rect(kCentreX - 62, totalTop, 124, kGridBoxHeight),
                 card.grids[kZongGrid]);
}

// Cell `i`: a character in its square with its strokes beside it, or the added 1 in a
// small dashed circle.
void PaintSlot(CardCanvas& canvas, const Slot& s, double top, int i) {
    QPainter& p = canvas.painter();
    const QRectF sq = canvas.rect(kSlotX, SlotCentre(top, i) - kSquare / 2, kSquare, kSquare);
    const QString part = QStringLiteral("diagram");
    if (s.added) {
        const QRectF small = sq.adjusted(canvas.at(9), canvas.at(9), -canvas.at(9), -canvas.at(9));
        p.setPen(QPen(kMuted, canvas.at(1), Qt::DashLine));
        p.setBrush(kPaper);
        p.drawEllipse(small);
        p.setBrush(Qt::NoBrush);
        canvas.text(small, Qt::AlignCenter, s.zi, canvas.font(11), kMuted, part);
        return;
    }
    if (s.zi.isEmpty()) {
        return;
    }
    p.setPen(QPen(kFrame, canvas.at(1)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sq, canvas.at(5), canvas.at(5));
    p.setBrush(Qt::NoBrush);
    canvas.text(sq, Qt::AlignCenter, s.zi, canvas.font(25, Face::Serif, QFont::DemiBold), kInk,
                part);
    canvas.text(canvas.rect(kSlotX + kSquare + 3, SlotCentre(top, i) + 2, 22, 11 * kLine + 2),
                Qt::AlignLeft | Qt::AlignVCenter, s.strokes, canvas.font(11), kMuted, part);
}

}  // namespace

void PaintDiagram(CardCanvas& canvas, const NameCard& card, const Sections& sections) {
    canvas.sectionTitle(kMargin, sections.main, kLeftWidth, QStringLiteral("五格"));
    const double top = sections.diagram;
    PaintRightGrids(canvas, card, top);
    PaintOuterGrid(canvas, card, top);
    PaintTotalGrid(canvas, card, top);
    // The character squares over the lines.
    const std::array<Slot, 4> cells = SlotsOf(card);
    for (int i = 0; i < 4; ++i) {
        PaintSlot(canvas, cells[static_cast<std::size_t>(i)], top, i);
    }
}

}  // namespace veyra::cardpaint
