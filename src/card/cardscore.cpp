// The parts below the main block that only some cards have: a suggested name's score and
// the classic line a name was taken from.
#include <QPainter>
#include <algorithm>

#include "card/cardcanvas.h"
#include "card/cardlayout.h"
#include "card/cardsections.h"
#include "card/cardstyle.h"
#include "core/card/namecard.h"

namespace veyra::cardpaint {

namespace {

const QString kScorePart = QStringLiteral("score");

// The columns of a score part's row.
constexpr double kLabelX = kMargin + 140;
constexpr double kLabelWidth = 110;
constexpr double kValueWidth = 56;
constexpr double kScoreTrackX = kLabelX + kLabelWidth + 8;
constexpr double kScoreTrackWidth = kCardDesignWidth - kMargin - kValueWidth - 8 - kScoreTrackX;

// The total, large, on the left, out of its maximum.
void PaintScoreTotal(CardCanvas& canvas, const CardScore& score, double rowsTop) {
    canvas.text(canvas.rect(kMargin + 6, rowsTop, 70, 40 * kLine),
                Qt::AlignRight | Qt::AlignVCenter, QString::number(score.points),
                canvas.font(40, Face::Sans, QFont::Bold), kSeal, kScorePart);
    canvas.text(canvas.rect(kMargin + 78, rowsTop + 27, 50, 13 * kLine + 2),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("/ %1").arg(score.outOf),
                canvas.font(13), kMuted, kScorePart);
}

// One part of the score as a labelled bar with its points.
void PaintScorePart(CardCanvas& canvas, const CardScorePart& s, double y) {
    QPainter& p = canvas.painter();
    canvas.text(canvas.rect(kLabelX, y, kLabelWidth, 12 * kLine + 2),
                Qt::AlignLeft | Qt::AlignVCenter, s.label, canvas.font(12), kSoftInk, kScorePart);
    const QRectF track = canvas.rect(kScoreTrackX, y + 6, kScoreTrackWidth, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kTrack);
    p.drawRoundedRect(track, canvas.at(4), canvas.at(4));
    if (s.max > 0 && s.points > 0) {
        p.setBrush(kSeal.lighter(115));
        p.drawRoundedRect(
            QRectF(track.left(), track.top(),
                   track.width() * std::min(1.0, double(s.points) / s.max), track.height()),
            canvas.at(4), canvas.at(4));
    }
    p.setBrush(Qt::NoBrush);
    canvas.text(canvas.rect(kScoreTrackX + kScoreTrackWidth + 8, y, kValueWidth, 12 * kLine + 2),
                Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1/%2").arg(s.points).arg(s.max),
                canvas.font(12), kSoftInk, kScorePart);
}

// The source under the line: the word the name takes and what the line says, then the
// poem and its book.
QString ClassicSource(const CardClassic& classic) {
    QString source = QStringLiteral("——《%1》").arg(classic.title);
    if (!classic.book.isEmpty()) {
        source += QStringLiteral(" · ") + classic.book;
    }
    if (!classic.word.isEmpty()) {
        source.prepend(QStringLiteral("取“%1”%2　")
                           .arg(classic.word, classic.gloss.isEmpty()
                                                  ? QString()
                                                  : QStringLiteral("：") + classic.gloss));
    }
    return source;
}

}  // namespace

void PaintScore(CardCanvas& canvas, const NameCard& card, const Sections& sections) {
    const CardScore& score = *card.score;
    const double top = sections.score;
    canvas.sectionTitle(kMargin, top, 200, QStringLiteral("评分"));
    // The total on the left; the parts as bars on the right.
    const double rowsTop = top + 30;
    PaintScoreTotal(canvas, score, rowsTop);
    double y = rowsTop;
    for (const CardScorePart& s : score.parts) {
        PaintScorePart(canvas, s, y);
        y += kScoreRow;
    }
}

void PaintClassic(CardCanvas& canvas, const NameCard& card, const Sections& sections) {
    const CardClassic& classic = *card.classic;
    const double top = sections.classic;
    const QString part = QStringLiteral("classic");
    canvas.sectionTitle(kMargin, top, 200, QStringLiteral("出处"));
    canvas.text(canvas.rect(kMargin + 16, top + 30, kContentWidth - 32, 56),
                Qt::AlignCenter | Qt::TextWrapAnywhere,
                QStringLiteral("“") + classic.line + QStringLiteral("”"),
                canvas.font(17, Face::Serif), kInk, part);
    canvas.text(canvas.rect(kMargin + 16, top + 88, kContentWidth - 32, 12 * kLine + 2),
                Qt::AlignRight | Qt::AlignVCenter, ClassicSource(classic), canvas.font(12), kMuted,
                part);
}

}  // namespace veyra::cardpaint
