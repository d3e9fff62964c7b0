/*
 * Paints a cartoon head in layers, working in 80-unit coordinates that an opening transform maps
 * onto the item. The order of drawing gives the depth: disc, long hair, neck and shoulders, ears,
 * head, top hair, face, then the accessory over all of it. The style and accessory strings choose
 * the branches, and a value that matches no branch leaves that layer out. The pen and brush stay
 * set on the painter between shapes, so moving a block can change the colours of the next one.
 */
#include "games/memory/face-name/FaceNameFace.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorvy {

namespace {
constexpr double kBox = 80;
const QPointF kHead(40, 44);
constexpr double kHeadRadius = 21;

// Degrees run counter-clockwise from the right. The sine is subtracted because y grows downwards:
// radius 20 at 90 degrees around kHead gives (40, 24), straight above the centre.
QPointF onCircle(QPointF centre, double radius, double degrees) {
    const double a = degrees * M_PI / 180.0;
    return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

// The hair over the top of the head, ending in a curved fringe above the eyes.
QPainterPath topCap(double radius, double fringeY) {
    QPainterPath path;
    const QRectF circle(kHead.x() - radius, kHead.y() - radius, 2 * radius, 2 * radius);
    path.moveTo(kHead.x() - radius, kHead.y() - 2);
    // The negative sweep runs clockwise on screen, from 185.5 degrees on the left over the top to
    // -5.5 on the right. The two curves after it then come back across the forehead through the
    // fringe point.
    path.arcTo(circle, 180 + 5.5, -191);
    path.quadTo(QPointF(kHead.x() + 8, fringeY - 9), QPointF(kHead.x(), fringeY));
    path.quadTo(QPointF(kHead.x() - 10, fringeY + 2), QPointF(kHead.x() - radius, kHead.y() - 2));
    path.closeSubpath();
    return path;
}
}  // namespace

FaceNameFace::FaceNameFace(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void FaceNameFace::paint(QPainter* painter) {
    QPainter& p = *painter;
    const double side = std::min(width(), height());
    // Without an area there is nothing to paint, and the scale below would be zero.
    if (side <= 0) return;
    p.setRenderHint(QPainter::Antialiasing, true);
    // The shift comes before the scale, so it is in item units. A 200 by 100 item has side 100,
    // moves right by 50 and is scaled by 1.25.
    p.translate((width() - side) / 2, (height() - side) / 2);
    p.scale(side / kBox, side / kBox);

    // Outlines are derived from the fill colours, so they follow whatever colour is set.
    const QColor hairOutline = hair_.darker(130);
    const QColor skinOutline = skin_.darker(125);

    // Background disc.
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    p.drawEllipse(QPointF(40, 40), 38, 38);

    // Long hair falls behind the head down to the shoulders.
    if (style_ == QLatin1String("long")) {
        p.setPen(QPen(hairOutline, 0.8));
        p.setBrush(hair_);
        // The sides bulge beyond the head's span of x 19 to 61, so they stay in view once the head
        // covers the middle.
        QPainterPath back;
        back.moveTo(16, 70);
        back.quadTo(12, 44, 20, 30);
        back.quadTo(40, 10, 60, 30);
        back.quadTo(68, 44, 64, 70);
        back.quadTo(40, 76, 16, 70);
        p.drawPath(back);
    }

    // Neck, shoulders and ears.
    p.setPen(Qt::NoPen);
    p.setBrush(skin_.darker(108));
    // The neck runs from y 60 to 68, so its ends tuck under the head, which reaches 65, and the
    // shoulders, which start there.
    p.drawRect(QRectF(35, 60, 10, 8));
    p.setBrush(background_.darker(135));
    QPainterPath shoulders;
    shoulders.moveTo(18, 78);
    shoulders.quadTo(22, 66, 40, 65);
    shoulders.quadTo(58, 66, 62, 78);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    // This pen and brush also serve the head. The ears sit on its edge, so the head must come
    // after them to hide their inner halves.
    p.setPen(QPen(skinOutline, 0.8));
    p.setBrush(skin_);
    p.drawEllipse(QPointF(19.5, 46), 3.6, 4.4);
    p.drawEllipse(QPointF(60.5, 46), 3.6, 4.4);

    // Head.
    p.drawEllipse(kHead, kHeadRadius, kHeadRadius);

    // Hair on top.
    p.setPen(QPen(hairOutline, 0.8));
    p.setBrush(hair_);
    if (style_ == QLatin1String("short") || style_ == QLatin1String("long")) {
        // Radius 22 is one unit more than the head, so the hair covers the head's outline. The
        // fringe at y 33 stays clear of the eyes, whose tops are at 40.4.
        p.drawPath(topCap(22, 33));
        // Sideburns keep the hair colour in view under a cap too.
        if (style_ == QLatin1String("short")) {
            p.drawRoundedRect(QRectF(18.6, 35, 4.6, 12), 2.2, 2.2);
            p.drawRoundedRect(QRectF(56.8, 35, 4.6, 12), 2.2, 2.2);
        }
    } else if (style_ == QLatin1String("curly")) {
        // The angles mirror each other around 90 degrees, and the curl drawn next fills the gap at
        // the top.
        for (double a : {168.0, 140.0, 112.0, 68.0, 40.0, 12.0}) p.drawEllipse(onCircle(kHead, 20, a), 7.2, 7.2);
        p.drawEllipse(onCircle(kHead, 21, 90), 7.6, 7.0);
    } else if (style_ == QLatin1String("spiky")) {
        QPainterPath crown;
        crown.moveTo(onCircle(kHead, 20, 178));
        const int spikes = 7;
        for (int i = 0; i <= 2 * spikes; ++i) {
            // Fifteen points run from 178 down to 2 degrees in steps of about 12.6. Odd ones are
            // the seven tips at radius 30, even ones the valleys at 19; i = 7 is the middle tip at
            // 90 degrees.
            const double a = 178 - i * (176.0 / (2 * spikes));
            crown.lineTo(onCircle(kHead, i % 2 == 1 ? 30 : 19, a));
        }
        // The hairline dips back over the forehead to about y 36, still above the eyes.
        crown.quadTo(QPointF(40, 28), onCircle(kHead, 20, 178));
        crown.closeSubpath();
        p.drawPath(crown);
    }

    // Cheeks, eyes and smile.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 72, 153, 55));
    p.drawEllipse(QPointF(28, 51), 3.6, 2.4);
    p.drawEllipse(QPointF(52, 51), 3.6, 2.4);
    p.setBrush(QColor(QStringLiteral("#2b2b2b")));
    p.drawEllipse(QPointF(32.5, 43), 2.6, 2.6);
    p.drawEllipse(QPointF(47.5, 43), 2.6, 2.6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(33.3, 42.1), 0.8, 0.8);
    p.drawEllipse(QPointF(48.3, 42.1), 0.8, 0.8);
    QPen smile(QColor(QStringLiteral("#7c2d12")), 1.9);
    smile.setCapStyle(Qt::RoundCap);
    p.setPen(smile);
    // An open path is filled as if it were closed, so without this the mouth would be filled with
    // the white of the eye highlights.
    p.setBrush(Qt::NoBrush);
    QPainterPath mouth;
    mouth.moveTo(34, 51.5);
    mouth.quadTo(40, 57.5, 46, 51.5);
    p.drawPath(mouth);

    if (accessory_ == QLatin1String("glasses")) {
        QPen frame(QColor(QStringLiteral("#1f2937")), 1.6);
        frame.setCapStyle(Qt::RoundCap);
        p.setPen(frame);
        p.setBrush(QColor(255, 255, 255, 40));
        // The lenses share the eyes' centres. With radius 6.5 their inner edges are at x 39 and
        // 41, which is where the bridge starts and ends.
        p.drawEllipse(QPointF(32.5, 43), 6.5, 6.5);
        p.drawEllipse(QPointF(47.5, 43), 6.5, 6.5);
        p.drawLine(QPointF(39, 42.5), QPointF(41, 42.5));
        p.drawLine(QPointF(26, 42), QPointF(20.5, 40.5));
        p.drawLine(QPointF(54, 42), QPointF(59.5, 40.5));
    } else if (accessory_ == QLatin1String("bow")) {
        const QPointF knot(49, 24);
        p.setPen(QPen(QColor(QStringLiteral("#be185d")), 0.8));
        p.setBrush(QColor(QStringLiteral("#ec4899")));
        QPainterPath bow;
        bow.moveTo(knot);
        bow.lineTo(knot + QPointF(-9, -6));
        bow.quadTo(knot + QPointF(-11, 0), knot + QPointF(-9, 6));
        bow.closeSubpath();
        bow.moveTo(knot);
        bow.lineTo(knot + QPointF(9, -6));
        bow.quadTo(knot + QPointF(11, 0), knot + QPointF(9, 6));
        bow.closeSubpath();
        p.drawPath(bow);
        p.setBrush(QColor(QStringLiteral("#db2777")));
        // Drawn last to cover the point where both wings meet.
        p.drawEllipse(knot, 2.6, 2.6);
    } else if (accessory_ == QLatin1String("cap")) {
        p.setPen(QPen(QColor(QStringLiteral("#1d4ed8")), 0.8));
        p.setBrush(QColor(QStringLiteral("#2563eb")));
        // The peak points to the right.
        QPainterPath peak;
        peak.moveTo(50, 33);
        peak.quadTo(66, 30, 73, 35);
        peak.quadTo(64, 38.5, 50, 37);
        peak.closeSubpath();
        // Drawn before the crown, which then overlaps the peak's left end.
        p.drawPath(peak);
        p.setBrush(QColor(QStringLiteral("#3b82f6")));
        QPainterPath crown;
        const QRectF circle(kHead.x() - 22, kHead.y() - 22, 44, 44);
        crown.moveTo(kHead.x() - 22, 36);
        crown.arcTo(circle, 180 - 20, -140);
        crown.quadTo(QPointF(40, 32), QPointF(kHead.x() - 21, 36.5));
        crown.closeSubpath();
        p.drawPath(crown);
        p.setBrush(QColor(QStringLiteral("#1d4ed8")));
        p.drawEllipse(QPointF(40, 22.4), 1.8, 1.4);
    }
}

}  // namespace quorvy
