#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace veyra {
struct CardRecord;
}

// Internal to the card's painting.
namespace veyra::cardpaint {

enum class Face { Sans, Serif };

// What one card is painted on: the painter, with the card's design units scaled to its
// width and placed at its origin, the card's fonts, and the one routine every text goes
// through (which, with a record, notes where each text went).
class CardCanvas {
public:
    CardCanvas(QPainter& painter, QPointF origin, double width, CardRecord* record);

    QPainter& painter() const { return p_; }
    CardRecord* record() const { return record_; }
    QPointF origin() const { return origin_; }
    // Device units per design unit.
    double unit() const { return u_; }
    // A length, a point and a rectangle of the design, on the device.
    double at(double v) const { return v * u_; }
    QPointF point(double x, double y) const { return {origin_.x() + x * u_, origin_.y() + y * u_}; }
    QRectF rect(double x, double y, double w, double h) const {
        return {origin_.x() + x * u_, origin_.y() + y * u_, w * u_, h * u_};
    }

    // A font of `px` design pixels, in points of the device painted on.
    QFont font(double px, Face face = Face::Sans, QFont::Weight weight = QFont::Normal) const;
    // The width of `text` in `font`, on the device.
    double advance(const QString& text, const QFont& font) const;
    // Draws `text` inside `box`: smaller (down to 70%) while it does not fit, then cut.
    // Returns the rectangle its glyphs took.
    QRectF text(const QRectF& box, int flags, const QString& text, QFont font, const QColor& color,
                const QString& part);
    // A rounded label with white text, its right edge at `right`, vertically centred on `y`.
    void badge(double right, double centreY, const QString& text, const QColor& colour,
               const QString& part);
    // A thin line across the content at `y`.
    void rule(double y);
    // A section's title with the small seal-coloured bar before it.
    void sectionTitle(double x, double y, double w, const QString& title);

private:
    QPainter& p_;
    QPointF origin_;
    double u_;
    CardRecord* record_;
};

}  // namespace veyra::cardpaint
