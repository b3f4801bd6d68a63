#include "card/cardpainter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "card/pdftext.h"
#include "core/card/namecard.h"
#include "core/data/wholefile.h"
#include "rtf/documentfont.h"

namespace veyra {

namespace {

// --- colours ---

const QColor kPaper(0xFB, 0xF8, 0xF2);
const QColor kFrame(0xDC, 0xCF, 0xB8);
const QColor kRule(0xE6, 0xDC, 0xCB);
const QColor kInk(0x2B, 0x26, 0x22);
const QColor kSoftInk(0x5A, 0x51, 0x48);
const QColor kMuted(0x8A, 0x7F, 0x72);
const QColor kPanel(0xF3, 0xEE, 0xE4);
const QColor kTrack(0xEA, 0xE3, 0xD6);
const QColor kSeal(0xA8, 0x32, 0x26);

// 金 gold, 木 green, 水 blue, 火 red, 土 brown: strong for marks, tint for fills.
QColor ElementColor(std::optional<Element> e) {
    if (!e) {
        return kMuted;
    }
    switch (*e) {
        case Element::Metal:
            return {0xB0, 0x8A, 0x24};
        case Element::Wood:
            return {0x3D, 0x8B, 0x4A};
        case Element::Water:
            return {0x2E, 0x6A, 0xA8};
        case Element::Fire:
            return {0xC2, 0x41, 0x2D};
        case Element::Earth:
            return {0x8F, 0x6A, 0x3E};
    }
    return kMuted;
}

QColor ElementTint(std::optional<Element> e) {
    if (!e) {
        return kPanel;
    }
    switch (*e) {
        case Element::Metal:
            return {0xF5, 0xED, 0xD5};
        case Element::Wood:
            return {0xE2, 0xEF, 0xDF};
        case Element::Water:
            return {0xDE, 0xE8, 0xF4};
        case Element::Fire:
            return {0xF7, 0xE0, 0xDA};
        case Element::Earth:
            return {0xEF, 0xE5, 0xD6};
    }
    return kPanel;
}

// 吉 red, 半吉 amber, 凶 grey.
QColor VerdictColor(const QString& verdict) {
    if (verdict.contains(QStringLiteral("半"))) {
        return {0xC4, 0x85, 0x1C};
    }
    if (verdict.contains(QStringLiteral("凶"))) {
        return {0x6E, 0x6A, 0x66};
    }
    if (verdict.contains(QStringLiteral("吉"))) {
        return {0xB8, 0x34, 0x2A};
    }
    return kMuted;
}

// --- the layout, in design units of a card kCardDesignWidth wide ---

constexpr double kMargin = 34;  // left and right edge of the content
constexpr double kContentWidth = kCardDesignWidth - 2 * kMargin;
constexpr double kLine = 1.45;  // line height of the CJK faces, per pixel of font size

// Name block: pinyin, the character, its strokes and element, its meaning.
constexpr double kNameTop = 60;
constexpr double kNameHeight = 196;
// Grid diagram (left) beside three talents, pairing and element balance (right).
constexpr double kSlotHeight = 62;
constexpr double kGridBoxHeight = 54;
constexpr double kLeftWidth = 318;
constexpr double kRightX = kMargin + kLeftWidth + 26;
constexpr double kRightWidth = kCardDesignWidth - kMargin - kRightX;
constexpr double kElementRow = 24;
constexpr double kScoreRow = 24;
constexpr double kFooterHeight = 62;

enum class Face { Sans, Serif };

// Where each part of the card starts; the same for every width.
struct Sections {
    double main = 0;     // section titles of the diagram and the right column
    double diagram = 0;  // top of the first character slot
    double mainEnd = 0;
    double score = 0;    // 0: no score
    double classic = 0;  // 0: no classic line
    double footer = 0;
    double height = 0;
};

constexpr double kOwnElementsRow = 24;

double RightColumnHeight(const NameCard& card) {
    // Two panels, the chart's title, the birth line, five rows, the characters' own elements.
    return 64 + 12 + 64 + 20 + 28 + (card.birth ? 24 : 0) + kElementRow * kElementCount +
           kOwnElementsRow;
}

double ScoreHeight(const CardScore& score) {
    const double rows =
        kScoreRow * static_cast<double>(std::max<std::size_t>(score.parts.size(), 2));
    return 30 + rows + 6;
}

constexpr double kClassicHeight = 30 + 56 + 22;

Sections SectionsOf(const NameCard& card) {
    Sections s;
    s.main = kNameTop + kNameHeight + 16;
    s.diagram = s.main + 34;
    const double left = 4 * kSlotHeight + 14 + kGridBoxHeight;
    s.mainEnd = s.diagram + std::max(left, RightColumnHeight(card));
    double y = s.mainEnd + 18;
    if (card.score) {
        s.score = y + 14;
        y = s.score + ScoreHeight(*card.score);
    }
    if (card.classic) {
        s.classic = y + 14;
        y = s.classic + kClassicHeight;
    }
    s.footer = y + 10;
    s.height = s.footer + kFooterHeight;
    return s;
}

// Paints (and records) one card.
class CardPainter {
public:
    CardPainter(QPainter& painter, const NameCard& card, QPointF origin, double width,
                CardRecord* record)
        : p_(painter),
          card_(card),
          origin_(origin),
          u_(width / kCardDesignWidth),
          record_(record),
          sections_(SectionsOf(card)) {}

    void paint();

private:
    QRectF rect(double x, double y, double w, double h) const {
        return {origin_.x() + x * u_, origin_.y() + y * u_, w * u_, h * u_};
    }
    double at(double v) const { return v * u_; }
    QFont font(double px, Face face = Face::Sans, QFont::Weight weight = QFont::Normal) const;
    // Draws `text` inside `box`: smaller (down to 70%) while it does not fit, then cut.
    QRectF text(const QRectF& box, int flags, const QString& text, QFont font, const QColor& color,
                const QString& part);
    double advance(const QString& text, const QFont& font) const;
    // A rounded label with white text, its right edge at `right`, vertically centred on `y`.
    void badge(double right, double centreY, const QString& text, const QColor& colour,
               const QString& part);

    void paintFrame();
    void paintName();
    void paintDiagram();
    void paintGridBox(const QRectF& box, const CardGrid& grid);
    void paintTalents();
    void paintElements(double top);
    void paintScore();
    void paintClassic();
    void paintFooter();
    void rule(double y);
    void sectionTitle(double x, double y, double w, const QString& title);

    QPainter& p_;
    const NameCard& card_;
    QPointF origin_;
    double u_;
    CardRecord* record_;
    Sections sections_;
};

QFont CardPainter::font(double px, Face face, QFont::Weight weight) const {
    QFont f;
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString document = QString::fromUtf8(kDocumentFont);
    f.setFamilies(face == Face::Serif ? QStringList{serif, sans, document}
                                      : QStringList{sans, document});
    // Pixel sizes of the design, in points of the device this painter paints on.
    const int dpi = p_.device() ? p_.device()->logicalDpiY() : 96;
    f.setPointSizeF(std::max(0.5, px * u_ * 72.0 / dpi));
    f.setWeight(weight);
    // Unshaped: shaping gives Latin digits after letters alternate glyphs that the PDF
    // writer cannot map back to characters, so "5.3.0" would not copy out of the file.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
    return f;
}

double CardPainter::advance(const QString& text, const QFont& font) const {
    return QFontMetricsF(font, p_.device()).horizontalAdvance(text);
}

QRectF CardPainter::text(const QRectF& box, int flags, const QString& text, QFont font,
                         const QColor& color, const QString& part) {
    if (text.isEmpty() || box.isEmpty()) {
        return {};
    }
    const double slack = 0.01 * u_;
    auto fits = [&](const QString& t, const QFont& f) {
        const QRectF need = QFontMetricsF(f, p_.device()).boundingRect(box, flags, t);
        return need.width() <= box.width() + slack && need.height() <= box.height() + slack;
    };
    QString shown = text;
    const double size = font.pointSizeF();
    for (int step = 1; step <= 6 && !fits(shown, font); ++step) {
        font.setPointSizeF(size * (1.0 - 0.05 * step));
    }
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

void CardPainter::badge(double right, double centreY, const QString& text, const QColor& colour,
                        const QString& part) {
    if (text.isEmpty()) {
        return;
    }
    const QFont f = font(11, Face::Sans, QFont::Medium);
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

void CardPainter::rule(double y) {
    p_.setPen(QPen(kRule, at(1)));
    p_.drawLine(QPointF(origin_.x() + at(kMargin), origin_.y() + at(y)),
                QPointF(origin_.x() + at(kCardDesignWidth - kMargin), origin_.y() + at(y)));
}

void CardPainter::sectionTitle(double x, double y, double w, const QString& title) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(kSeal);
    p_.drawRect(rect(x, y + 6, 3, 14));
    p_.setBrush(Qt::NoBrush);
    text(rect(x + 10, y, w - 10, 14 * kLine + 4), Qt::AlignLeft | Qt::AlignVCenter, title,
         font(14, Face::Sans, QFont::Bold), kInk, QStringLiteral("title"));
}

void CardPainter::paint() {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
    paintFrame();
    paintName();
    rule(sections_.main - 16);
    paintDiagram();
    paintTalents();
    if (card_.score) {
        rule(sections_.score - 14);
        paintScore();
    }
    if (card_.classic) {
        rule(sections_.classic - 14);
        paintClassic();
    }
    paintFooter();
    p_.restore();
}

void CardPainter::paintFrame() {
    const QRectF card = rect(0, 0, kCardDesignWidth, sections_.height);
    if (record_) {
        record_->card = card;
    }
    p_.fillRect(card, kPaper);
    p_.setPen(QPen(kFrame, at(1.2)));
    p_.setBrush(Qt::NoBrush);
    p_.drawRoundedRect(rect(12, 12, kCardDesignWidth - 24, sections_.height - 24), at(6), at(6));

    QString header = QStringLiteral("姓名名片 · ") + card_.name;
    if (card_.birth) {
        header += QStringLiteral(" · 生于 ") + card_.birth->when;
    }
    text(rect(kMargin, 24, 420, 12 * kLine + 4), Qt::AlignLeft | Qt::AlignVCenter, header, font(12),
         kMuted, QStringLiteral("header"));
    // A small seal in the corner.
    const QRectF seal = rect(kCardDesignWidth - kMargin - 26, 22, 26, 26);
    p_.setPen(Qt::NoPen);
    p_.setBrush(kSeal);
    p_.drawRoundedRect(seal, at(4), at(4));
    p_.setBrush(Qt::NoBrush);
    text(seal, Qt::AlignCenter, QStringLiteral("名"), font(15, Face::Serif, QFont::Bold), Qt::white,
         QStringLiteral("header"));
}

void CardPainter::paintName() {
    const auto n = static_cast<double>(std::max<std::size_t>(card_.characters.size(), 1));
    const double column = std::min(132.0, kContentWidth / n);
    const double left = (kCardDesignWidth - column * n) / 2;
    double x = left;
    for (const CardCharacter& c : card_.characters) {
        const QString part = QStringLiteral("name");
        text(rect(x, kNameTop, column, 15 * kLine + 2), Qt::AlignCenter, c.reading, font(15),
             kSoftInk, part);
        text(rect(x, kNameTop + 24, column, 62 * kLine + 2), Qt::AlignCenter, c.zi,
             font(62, Face::Serif, QFont::DemiBold), kInk, part);

        // Strokes and element in a small tinted label.
        const QString element = c.element ? ElementName(*c.element) : QString();
        const QString chip = element.isEmpty()
                                 ? QStringLiteral("%1画").arg(c.strokes)
                                 : QStringLiteral("%1 · %2画").arg(element).arg(c.strokes);
        const QFont chipFont = font(12);
        const double chipWidth = std::min(at(column - 8), advance(chip, chipFont) + at(16));
        const QRectF pill(origin_.x() + at(x + column / 2) - chipWidth / 2,
                          origin_.y() + at(kNameTop + 118), chipWidth, at(20));
        p_.setPen(Qt::NoPen);
        p_.setBrush(ElementTint(c.element));
        p_.drawRoundedRect(pill, at(10), at(10));
        p_.setBrush(Qt::NoBrush);
        text(pill.adjusted(at(4), 0, -at(4), 0), Qt::AlignCenter, chip, chipFont,
             ElementColor(c.element).darker(115), part);

        text(rect(x + 6, kNameTop + 144, column - 12, 2 * 12 * kLine + 2),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, c.meaning, font(12), kSoftInk,
             part);
        x += column;
    }
}

// The diagram: the characters in four cells top to bottom (a single surname in the second,
// a one-character given name leaves the fourth to the added 1), 天格 人格 地格 on the right
// between the cells they sum, 外格 on the left, 总格 below.
void CardPainter::paintDiagram() {
    sectionTitle(kMargin, sections_.main, kLeftWidth, QStringLiteral("五格"));
    const double top = sections_.diagram;
    const double slotX = kMargin + 118;  // the character squares
    const double square = 42;
    const double centreX = slotX + square / 2;

    struct Slot {
        QString zi;
        QString strokes;
        bool added = false;  // the 1 a single surname or a single given character adds
    };
    std::array<Slot, 4> cells;
    std::vector<const CardCharacter*> surname;
    std::vector<const CardCharacter*> given;
    for (const CardCharacter& c : card_.characters) {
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

    auto slotCentre = [&](int i) { return top + kSlotHeight * (i + 0.5); };
    // Brackets: 天 joins cells 0-1, 人 1-2, 地 2-3 on the right; 外 the outer two on the left.
    const QPen line(kFrame.darker(115), at(1.2));
    auto bracket = [&](double x, int from, int to, double tick) {
        QPainterPath path;
        path.moveTo(origin_.x() + at(x - tick), origin_.y() + at(slotCentre(from)));
        path.lineTo(origin_.x() + at(x), origin_.y() + at(slotCentre(from)));
        path.lineTo(origin_.x() + at(x), origin_.y() + at(slotCentre(to)));
        path.lineTo(origin_.x() + at(x - tick), origin_.y() + at(slotCentre(to)));
        p_.strokePath(path, line);
    };
    const double bracketX = slotX + square + 26;
    const double boxX = bracketX + 26;
    const double boxWidth = kMargin + kLeftWidth - boxX;
    const int rightGrids[3] = {kTianGrid, kRenGrid, kDiGrid};
    for (int k = 0; k < 3; ++k) {
        const double x = bracketX + (k == 1 ? 10 : 0);
        bracket(x, k, k + 1, k == 1 ? 16 : 6);
        const double mid = top + kSlotHeight * (k + 1);
        p_.setPen(line);
        p_.drawLine(QPointF(origin_.x() + at(x), origin_.y() + at(mid)),
                    QPointF(origin_.x() + at(boxX), origin_.y() + at(mid)));
        paintGridBox(rect(boxX, mid - kGridBoxHeight / 2, boxWidth, kGridBoxHeight),
                     card_.grids[static_cast<std::size_t>(rightGrids[k])]);
    }
    const double outerWidth = 98;
    const double outerBracket = slotX - 10;
    {
        QPainterPath path;
        const double t = 6;
        path.moveTo(origin_.x() + at(outerBracket + t), origin_.y() + at(slotCentre(0)));
        path.lineTo(origin_.x() + at(outerBracket), origin_.y() + at(slotCentre(0)));
        path.lineTo(origin_.x() + at(outerBracket), origin_.y() + at(slotCentre(3)));
        path.lineTo(origin_.x() + at(outerBracket + t), origin_.y() + at(slotCentre(3)));
        p_.strokePath(path, line);
        const double mid = top + kSlotHeight * 2;
        p_.setPen(line);
        p_.drawLine(QPointF(origin_.x() + at(kMargin + outerWidth), origin_.y() + at(mid)),
                    QPointF(origin_.x() + at(outerBracket), origin_.y() + at(mid)));
        paintGridBox(rect(kMargin, mid - kGridBoxHeight / 2, outerWidth, kGridBoxHeight),
                     card_.grids[kWaiGrid]);
    }
    // 总格 below the column, joined to it.
    const double totalTop = top + 4 * kSlotHeight + 14;
    p_.setPen(line);
    p_.drawLine(QPointF(origin_.x() + at(centreX), origin_.y() + at(slotCentre(3) + square / 2)),
                QPointF(origin_.x() + at(centreX), origin_.y() + at(totalTop)));
    paintGridBox(rect(centreX - 62, totalTop, 124, kGridBoxHeight), card_.grids[kZongGrid]);

    // The character squares over the lines.
    for (int i = 0; i < 4; ++i) {
        const Slot& s = cells[static_cast<std::size_t>(i)];
        const QRectF sq = rect(slotX, slotCentre(i) - square / 2, square, square);
        const QString part = QStringLiteral("diagram");
        if (s.added) {
            const QRectF small = sq.adjusted(at(9), at(9), -at(9), -at(9));
            p_.setPen(QPen(kMuted, at(1), Qt::DashLine));
            p_.setBrush(kPaper);
            p_.drawEllipse(small);
            p_.setBrush(Qt::NoBrush);
            text(small, Qt::AlignCenter, s.zi, font(11), kMuted, part);
            continue;
        }
        if (s.zi.isEmpty()) {
            continue;
        }
        p_.setPen(QPen(kFrame, at(1)));
        p_.setBrush(Qt::white);
        p_.drawRoundedRect(sq, at(5), at(5));
        p_.setBrush(Qt::NoBrush);
        text(sq, Qt::AlignCenter, s.zi, font(25, Face::Serif, QFont::DemiBold), kInk, part);
        text(rect(slotX + square + 3, slotCentre(i) + 2, 22, 11 * kLine + 2),
             Qt::AlignLeft | Qt::AlignVCenter, s.strokes, font(11), kMuted, part);
    }
}

void CardPainter::paintGridBox(const QRectF& box, const CardGrid& grid) {
    const QString part = QStringLiteral("grid ") + grid.label;
    const QColor strong = ElementColor(grid.element);
    p_.setPen(Qt::NoPen);
    p_.setBrush(ElementTint(grid.element));
    p_.drawRoundedRect(box, at(6), at(6));
    QPainterPath stripe;
    stripe.addRoundedRect(QRectF(box.left(), box.top(), at(10), box.height()), at(5), at(5));
    QPainterPath keep;
    keep.addRect(QRectF(box.left(), box.top(), at(4), box.height()));
    p_.setBrush(strong);
    p_.drawPath(stripe.intersected(keep));
    p_.setBrush(Qt::NoBrush);

    const double x = box.left() + at(11);
    const double inner = box.right() - at(6) - x;
    text(QRectF(x, box.top() + at(3), inner * 0.5, at(11 * kLine + 2)),
         Qt::AlignLeft | Qt::AlignVCenter, grid.label, font(11), kSoftInk, part);
    const double right = (box.right() - origin_.x()) / u_ - 6;
    badge(right, (box.top() - origin_.y()) / u_ + 3 + (11 * kLine + 2) / 2, grid.verdict,
          VerdictColor(grid.verdict), part);

    const QFont numberFont = font(21, Face::Sans, QFont::Bold);
    const QString number = QString::number(grid.number);
    const double numberWidth = std::min(advance(number, numberFont), inner * 0.55);
    const QRectF numberBox(x, box.bottom() - at(21 * kLine + 1), numberWidth + at(1),
                           at(21 * kLine));
    text(numberBox, Qt::AlignLeft | Qt::AlignVCenter, number, numberFont, kInk, part);
    const QRectF elementBox(numberBox.right() + at(5), numberBox.top() + at(4),
                            box.right() - at(6) - numberBox.right() - at(5), numberBox.height());
    text(elementBox, Qt::AlignLeft | Qt::AlignVCenter, grid.elementText, font(12),
         strong.darker(110), part);
}

void CardPainter::paintTalents() {
    sectionTitle(kRightX, sections_.main, kRightWidth, QStringLiteral("三才与搭配"));
    double y = sections_.diagram;
    auto panel = [&](double top, const QString& label, const QString& verdict) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(kPanel);
        p_.drawRoundedRect(rect(kRightX, top, kRightWidth, 64), at(6), at(6));
        p_.setBrush(Qt::NoBrush);
        text(rect(kRightX + 10, top + 4, kRightWidth * 0.6, 11 * kLine + 2),
             Qt::AlignLeft | Qt::AlignVCenter, label, font(11), kSoftInk,
             QStringLiteral("talents"));
        badge(kRightX + kRightWidth - 8, top + 4 + (11 * kLine + 2) / 2, verdict,
              VerdictColor(verdict), QStringLiteral("talents"));
    };

    panel(y, QStringLiteral("三才 · 天人地"), card_.threeTalentVerdict);
    // The key's characters, each in its element's colour.
    const QFont keyFont = font(22, Face::Serif, QFont::Bold);
    double x = kRightX + 10;
    for (const QChar c : card_.threeTalentKey) {
        const auto element = ElementNamed(QString(c));
        text(rect(x, y + 24, 30, 22 * kLine), Qt::AlignLeft | Qt::AlignVCenter, QString(c), keyFont,
             ElementColor(element), QStringLiteral("talents"));
        x += 30;
    }
    y += 76;
    panel(y, QStringLiteral("人格 · 外格"), card_.pairingVerdict);
    text(rect(kRightX + 10, y + 26, kRightWidth - 20, 17 * kLine + 2),
         Qt::AlignLeft | Qt::AlignVCenter, card_.pairingName, font(17, Face::Serif, QFont::Medium),
         kInk, QStringLiteral("talents"));
    y += 64 + 20;
    paintElements(y);
}

void CardPainter::paintElements(double top) {
    // The bars count the elements of the five grid numbers (and of the eight characters of a
    // birth), not those of the name's characters, which the last line names on their own.
    sectionTitle(kRightX, top, kRightWidth * 0.55, QStringLiteral("五行"));
    const QString part = QStringLiteral("elements");
    const bool birth = card_.birth.has_value();
    const double legendY = top + 3;
    {
        // Legend: solid bar the grids, light bar the eight characters.
        const QFont f = font(10);
        double x = kRightX + kRightWidth;
        std::vector<std::pair<QString, bool>> entries;
        if (birth) {
            entries.emplace_back(QStringLiteral("八字"), true);
        }
        entries.emplace_back(birth ? QStringLiteral("五格") : QStringLiteral("按五格数计"), false);
        for (const auto& [label, light] : entries) {
            const double w = advance(label, f) / u_ + 2;
            x -= w;
            text(rect(x, legendY, w, 10 * kLine + 2), Qt::AlignLeft | Qt::AlignVCenter, label, f,
                 kMuted, part);
            x -= 14;
            p_.setPen(Qt::NoPen);
            p_.setBrush(light ? kMuted.lighter(150) : kMuted);
            p_.drawRoundedRect(rect(x, legendY + 6, 10, 6), at(2), at(2));
            p_.setBrush(Qt::NoBrush);
            x -= 8;
        }
    }
    double y = top + 28;
    if (birth) {
        text(rect(kRightX, y, kRightWidth, 12 * kLine + 2), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("八字  ") + card_.birth->pillars, font(12), kSoftInk, part);
        y += 24;
    }
    const double scale = birth ? 8 : 5;  // the longest bar: all eight characters, all five grids
    const double trackX = kRightX + 28;
    const double countWidth = 46;
    const double trackWidth = kRightWidth - 28 - countWidth - 4;
    for (int e = 0; e < kElementCount; ++e) {
        const auto element = static_cast<Element>(e);
        const auto i = static_cast<std::size_t>(e);
        const bool missing =
            std::find(card_.missing.begin(), card_.missing.end(), element) != card_.missing.end();
        const QColor colour = ElementColor(element);
        const QRectF dot = rect(kRightX + 2, y + 3, 18, 18);
        if (missing) {
            p_.setPen(QPen(colour, at(1.2), Qt::DashLine));
            p_.setBrush(kPaper);
        } else {
            p_.setPen(Qt::NoPen);
            p_.setBrush(colour);
        }
        p_.drawEllipse(dot);
        p_.setBrush(Qt::NoBrush);
        text(dot.adjusted(-at(2), -at(4), at(2), at(4)), Qt::AlignCenter, ElementName(element),
             font(11, Face::Sans, QFont::Bold), missing ? colour : QColor(Qt::white), part);

        const QRectF track = rect(trackX, y + 6, trackWidth, birth ? 12 : 10);
        p_.setPen(Qt::NoPen);
        p_.setBrush(kTrack);
        p_.drawRoundedRect(track, at(3), at(3));
        const int grids = card_.gridElements[i];
        const double gridBarHeight = birth ? 6 : 10;
        if (grids > 0) {
            p_.setBrush(colour);
            p_.drawRoundedRect(
                QRectF(track.left(), track.top(), track.width() * grids / scale, at(gridBarHeight)),
                at(3), at(3));
        }
        QString count = QString::number(grids);
        if (birth) {
            const int chars = card_.birth->counts[i];
            if (chars > 0) {
                QColor light = colour;
                light.setAlphaF(0.45);
                p_.setBrush(light);
                p_.drawRoundedRect(QRectF(track.left(), track.top() + at(gridBarHeight),
                                          track.width() * chars / scale, at(12 - gridBarHeight)),
                                   at(2), at(2));
            }
            count += QStringLiteral(" · ") + QString::number(chars);
        }
        p_.setBrush(Qt::NoBrush);
        const QRectF countBox = rect(trackX + trackWidth + 4, y, countWidth, 11 * kLine + 4);
        if (missing) {
            badge(kRightX + kRightWidth, y + 12, QStringLiteral("缺"), VerdictColor({}), part);
        } else {
            text(countBox, Qt::AlignRight | Qt::AlignVCenter, count, font(11), kSoftInk, part);
        }
        y += kElementRow;
    }
    // The name's characters with their own elements, apart from the count above.
    QStringList own;
    for (const CardCharacter& c : card_.characters) {
        own.append(c.zi + QLatin1Char(' ') +
                   (c.element ? ElementName(*c.element) : QStringLiteral("—")));
    }
    text(rect(kRightX, y + 2, kRightWidth, 11 * kLine + 4), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("用字五行  ") + own.join(QStringLiteral(" · ")), font(11), kSoftInk, part);
}

void CardPainter::paintScore() {
    const CardScore& score = *card_.score;
    const double top = sections_.score;
    const QString part = QStringLiteral("score");
    sectionTitle(kMargin, top, 200, QStringLiteral("评分"));
    // The total, large, on the left; the parts as bars on the right.
    const double rowsTop = top + 30;
    text(rect(kMargin + 6, rowsTop, 70, 40 * kLine), Qt::AlignRight | Qt::AlignVCenter,
         QString::number(score.points), font(40, Face::Sans, QFont::Bold), kSeal, part);
    text(rect(kMargin + 78, rowsTop + 27, 50, 13 * kLine + 2), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("/ %1").arg(score.outOf), font(13), kMuted, part);

    const double labelX = kMargin + 140;
    const double labelWidth = 110;
    const double valueWidth = 56;
    const double trackX = labelX + labelWidth + 8;
    const double trackWidth = kCardDesignWidth - kMargin - valueWidth - 8 - trackX;
    double y = rowsTop;
    for (const CardScorePart& s : score.parts) {
        text(rect(labelX, y, labelWidth, 12 * kLine + 2), Qt::AlignLeft | Qt::AlignVCenter, s.label,
             font(12), kSoftInk, part);
        const QRectF track = rect(trackX, y + 6, trackWidth, 8);
        p_.setPen(Qt::NoPen);
        p_.setBrush(kTrack);
        p_.drawRoundedRect(track, at(4), at(4));
        if (s.max > 0 && s.points > 0) {
            p_.setBrush(kSeal.lighter(115));
            p_.drawRoundedRect(
                QRectF(track.left(), track.top(),
                       track.width() * std::min(1.0, double(s.points) / s.max), track.height()),
                at(4), at(4));
        }
        p_.setBrush(Qt::NoBrush);
        text(rect(trackX + trackWidth + 8, y, valueWidth, 12 * kLine + 2),
             Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1/%2").arg(s.points).arg(s.max),
             font(12), kSoftInk, part);
        y += kScoreRow;
    }
}

void CardPainter::paintClassic() {
    const CardClassic& classic = *card_.classic;
    const double top = sections_.classic;
    const QString part = QStringLiteral("classic");
    sectionTitle(kMargin, top, 200, QStringLiteral("出处"));
    text(rect(kMargin + 16, top + 30, kContentWidth - 32, 56),
         Qt::AlignCenter | Qt::TextWrapAnywhere,
         QStringLiteral("“") + classic.line + QStringLiteral("”"), font(17, Face::Serif), kInk,
         part);
    QString source = QStringLiteral("——《%1》").arg(classic.title);
    if (!classic.book.isEmpty()) {
        source += QStringLiteral(" · ") + classic.book;
    }
    // The word the name takes and what the line says, before the source.
    if (!classic.word.isEmpty()) {
        source.prepend(QStringLiteral("取“%1”%2　")
                           .arg(classic.word, classic.gloss.isEmpty()
                                                  ? QString()
                                                  : QStringLiteral("：") + classic.gloss));
    }
    text(rect(kMargin + 16, top + 88, kContentWidth - 32, 12 * kLine + 2),
         Qt::AlignRight | Qt::AlignVCenter, source, font(12), kMuted, part);
}

void CardPainter::paintFooter() {
    const double top = sections_.footer;
    const QString part = QStringLiteral("footer");
    rule(top);
    const QFont f = font(11);
    text(rect(kMargin, top + 8, kContentWidth / 2, 11 * kLine + 2),
         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veyra ") + card_.version, f, kMuted,
         part);
    text(rect(kMargin + kContentWidth / 2, top + 8, kContentWidth / 2, 11 * kLine + 2),
         Qt::AlignRight | Qt::AlignVCenter, card_.date.toString(QStringLiteral("yyyy年M月d日")), f,
         kMuted, part);
    text(rect(kMargin, top + 26, kContentWidth, 11 * kLine + 2), Qt::AlignCenter, card_.note, f,
         kMuted, part);
}

}  // namespace

double NameCardHeight(const NameCard& card, double width) {
    return SectionsOf(card).height * width / kCardDesignWidth;
}

void PaintNameCard(QPainter& painter, const NameCard& card, QPointF origin, double width,
                   CardRecord* record) {
    CardPainter(painter, card, origin, width, record).paint();
}

QRectF NameCardPlacement(const NameCard& card, const QRectF& area, Qt::Alignment alignment) {
    const double designHeight = NameCardHeight(card, kCardDesignWidth);
    const double width =
        std::max(0.0, std::min(area.width(), area.height() * kCardDesignWidth / designHeight));
    const QSizeF size(width, NameCardHeight(card, width));
    double x = area.left();
    if (alignment & Qt::AlignHCenter) {
        x += (area.width() - size.width()) / 2;
    } else if (alignment & Qt::AlignRight) {
        x += area.width() - size.width();
    }
    double y = area.top();
    if (alignment & Qt::AlignVCenter) {
        y += (area.height() - size.height()) / 2;
    } else if (alignment & Qt::AlignBottom) {
        y += area.height() - size.height();
    }
    return {QPointF(x, y), size};
}

QRectF PaintNameCardInto(QPainter& painter, const NameCard& card, const QRectF& area,
                         Qt::Alignment alignment, CardRecord* record) {
    const QRectF placed = NameCardPlacement(card, area, alignment);
    PaintNameCard(painter, card, placed.topLeft(), placed.width(), record);
    return placed;
}

QImage NameCardImage(const NameCard& card, int width, CardRecord* record) {
    const int height = static_cast<int>(std::ceil(NameCardHeight(card, width)));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    PaintNameCard(painter, card, QPointF(0, 0), width, record);
    painter.end();
    return image;
}

bool PaintNameCardPage(QPagedPaintDevice& device, const NameCard& card, CardRecord* record) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // The painter's origin is the corner of the printable area; the card keeps 12 mm from
    // the paper's edge, or the printer's own margin where that is larger.
    const int dpi = device.logicalDpiX();
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = QRectF(layout.fullRectPixels(dpi))
                             .translated(-QPointF(layout.paintRectPixels(dpi).topLeft()));
    const double margin = 12.0 / 25.4 * dpi;
    const QRectF area = paper.adjusted(margin, margin, -margin, -margin)
                            .intersected(QRectF(0, 0, device.width(), device.height()));
    PaintNameCardInto(painter, card, area, Qt::AlignHCenter | Qt::AlignTop, record);
    return painter.end();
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

QString WriteNameCardPdf(const NameCard& card, const QString& path, CardRecord* record) {
    // Made whole in memory (one page: a few hundred kilobytes), then written once.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kCardPdfResolution);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(card.name + QStringLiteral(" · 名片"));
        writer.setCreator(QStringLiteral("Veyra ") + card.version);
        if (!PaintNameCardPage(writer, card, record)) {
            return QStringLiteral("无法把名片画成 PDF");
        }
    }
    // Copied and searched text reads 人 and 一, not the radical and the stroke that share
    // their glyphs. The edit keeps every byte offset, so the file stays whole.
    UnifyIdeographsInPdfText(pdf);
    return WriteWholeFile(path, pdf);
}

}  // namespace veyra
