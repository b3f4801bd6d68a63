// The card's frame: paper, border, header line and seal; and its footer.
#include <QPainter>

#include "card/cardcanvas.h"
#include "card/cardlayout.h"
#include "card/cardsections.h"
#include "card/cardstyle.h"
#include "core/card/namecard.h"

namespace veyra::cardpaint {

namespace {

// "姓名名片 · 张三", with the birth when there is one.
void PaintHeader(CardCanvas& canvas, const NameCard& card) {
    // The birth clause is added only when the card has one. The box is 420 design units wide, so a
    // long header is shrunk or cut by text().
    QString header = QStringLiteral("姓名名片 · ") + card.name;
    if (card.birth) {
        header += QStringLiteral(" · 生于 ") + card.birth->when;
    }
    canvas.text(canvas.rect(kMargin, 24, 420, 12 * kLine + 4), Qt::AlignLeft | Qt::AlignVCenter,
                header, canvas.font(12), kMuted, QStringLiteral("header"));
}

// A small seal in the corner.
void PaintSeal(CardCanvas& canvas) {
    QPainter& p = canvas.painter();
    // The seal is 26 design units square, its right edge on the right margin and its top 22 units
    // down.
    const QRectF seal = canvas.rect(kCardDesignWidth - kMargin - 26, 22, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(kSeal);
    p.drawRoundedRect(seal, canvas.at(4), canvas.at(4));
    p.setBrush(Qt::NoBrush);
    canvas.text(seal, Qt::AlignCenter, QStringLiteral("名"),
                canvas.font(15, Face::Serif, QFont::Bold), Qt::white, QStringLiteral("header"));
}

}  // namespace

void PaintFrame(CardCanvas& canvas, const NameCard& card, const Sections& sections) {
    QPainter& p = canvas.painter();
    const QRectF paper = canvas.rect(0, 0, kCardDesignWidth, sections.height);
    // With a record, the whole paper rectangle is noted as the card's area before anything is
    // painted.
    if (canvas.record()) {
        canvas.record()->card = paper;
    }
    p.fillRect(paper, kPaper);
    p.setPen(QPen(kFrame, canvas.at(1.2)));
    p.setBrush(Qt::NoBrush);
    // The border is inset 12 design units from every edge of the paper.
    p.drawRoundedRect(canvas.rect(12, 12, kCardDesignWidth - 24, sections.height - 24),
                      canvas.at(6), canvas.at(6));
    // Header and seal are painted after the paper fill, so the fill does not cover them.
    PaintHeader(canvas, card);
    PaintSeal(canvas);
}

void PaintFooter(CardCanvas& canvas, const NameCard& card, const Sections& sections) {
    const double top = sections.footer;
    const QString part = QStringLiteral("footer");
    // The footer begins with a rule at sections.footer. The version on the left half and the date
    // on the right half share one line, and the note under them is centred across the full content
    // width.
    canvas.rule(top);
    const QFont f = canvas.font(11);
    canvas.text(canvas.rect(kMargin, top + 8, kContentWidth / 2, 11 * kLine + 2),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veyra ") + card.version, f,
                kMuted, part);
    canvas.text(
        canvas.rect(kMargin + kContentWidth / 2, top + 8, kContentWidth / 2, 11 * kLine + 2),
        Qt::AlignRight | Qt::AlignVCenter, card.date.toString(QStringLiteral("yyyy年M月d日")), f,
        kMuted, part);
    canvas.text(canvas.rect(kMargin, top + 26, kContentWidth, 11 * kLine + 2), Qt::AlignCenter,
                card.note, f, kMuted, part);
}

}  // namespace veyra::cardpaint
