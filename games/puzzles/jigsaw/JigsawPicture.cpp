/*
 * Paints a landscape in picture units and lets the painter's transform fit it to the item. paint()
 * scales the whole picture, or shifts and enlarges it so that one piece fills the item, then hands
 * over to paintLandscape(). That method works from back to front, so later shapes cover earlier
 * ones, and each helper sets its own pen and brush instead of relying on what the previous one
 * left. A new controller, piece or picture only requests a repaint; the board's grid and the
 * landscape are read when painting happens.
 */
#include "games/puzzles/jigsaw/JigsawPicture.h"

#include <QLinearGradient>
#include <cmath>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace quorvy {

namespace {
QColor colour(const std::string& hex) { return QColor(QString::fromStdString(hex)); }

// Uses whatever pen and brush the caller has set.
void triangle(QPainter& p, QPointF a, QPointF b, QPointF c) {
    const QPointF pts[] = {a, b, c};
    p.drawPolygon(pts, 3);
}

void paintMountain(QPainter& p, const jigsaw::Mountain& m, double horizon) {
    const double half = m.baseWidth / 2.0, top = horizon - m.height;
    const QColor body = colour(m.colour);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    // The foot reaches one unit below the horizon. The field is painted later from the horizon
    // down and covers that strip, so no gap shows between them.
    triangle(p, {m.centreX - half, horizon + 1}, {double(m.centreX), top}, {m.centreX + half, horizon + 1});
    // A shaded right flank gives the peak some depth.
    p.setBrush(body.darker(112));
    triangle(p, {double(m.centreX), top}, {m.centreX + half, horizon + 1}, {m.centreX + half * 0.35, horizon + 1});
    // The snow cap over the top quarter, with a wavy lower edge.
    const double capY = top + m.height / 4.0, capHalf = half / 4.0;
    QPainterPath cap;
    cap.moveTo(m.centreX, top);
    cap.lineTo(m.centreX + capHalf, capY);
    cap.lineTo(m.centreX + capHalf * 0.4, capY - 1.2);
    cap.lineTo(m.centreX, capY + 0.6);
    cap.lineTo(m.centreX - capHalf * 0.45, capY - 1.1);
    cap.lineTo(m.centreX - capHalf, capY);
    cap.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(cap);
}

void paintCloud(QPainter& p, const jigsaw::Cloud& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(QPointF(c.x - 4.5, c.y + 0.8), 4.5, 3.0);
    p.drawEllipse(QPointF(c.x, c.y - 0.8), 5.5, 4.0);
    p.drawEllipse(QPointF(c.x + 4.8, c.y + 0.8), 4.2, 2.8);
}

void paintHouse(QPainter& p, const jigsaw::House& h) {
    // The house stands on its bottom edge and y grows downwards, so the top is found by
    // subtracting the height.
    const double x = h.x, bottom = h.bottom, top = bottom - jigsaw::kHouseHeight, w = jigsaw::kHouseWidth;
    QPen outline(QColor(QStringLiteral("#7c5a3a")), 0.4);
    p.setPen(outline);
    p.setBrush(QColor(QStringLiteral("#fff7ed")));
    p.drawRect(QRectF(x, top, w, jigsaw::kHouseHeight));
    // Chimney, then the roof over it.
    p.setBrush(QColor(QStringLiteral("#a8a29e")));
    p.drawRect(QRectF(x + 11.5, top - 6.5, 2.2, 4.5));
    const QColor roof = colour(h.roof);
    p.setPen(QPen(roof.darker(125), 0.4));
    p.setBrush(roof);
    triangle(p, {x - 2, top + 0.2}, {x + w / 2, top - 8}, {x + w + 2, top + 0.2});
    // Door and two windows.
    p.setPen(QPen(QColor(QStringLiteral("#78350f")), 0.35));
    p.setBrush(QColor(QStringLiteral("#b45309")));
    p.drawRoundedRect(QRectF(x + 6.4, bottom - 7, 3.2, 7), 0.8, 0.8);
    p.setBrush(QColor(QStringLiteral("#bae6fd")));
    for (double wx : {x + 1.8, x + 10.6}) {
        const QRectF win(wx, top + 2.6, 3.6, 3.6);
        p.drawRect(win);
        p.drawLine(QPointF(win.center().x(), win.top()), QPointF(win.center().x(), win.bottom()));
        p.drawLine(QPointF(win.left(), win.center().y()), QPointF(win.right(), win.center().y()));
    }
}

void paintTree(QPainter& p, const jigsaw::Tree& t) {
    // For a height of 10 the trunk takes 2.8 and the crown spans the remaining 7.2, with 3.6 to
    // each side at its foot.
    const double h = t.height, trunk = h * 0.28;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#78350f")));
    p.drawRect(QRectF(t.x - 0.8, t.base - trunk, 1.6, trunk));
    const QColor leaves = colour(t.colour);
    p.setBrush(leaves);
    triangle(p, {t.x - h * 0.36, t.base - trunk}, {double(t.x), t.base - h}, {t.x + h * 0.36, t.base - trunk});
    p.setBrush(leaves.lighter(118));
    // The lighter patch starts another 28% up. At height 10 that is 5.6 above the ground, where it
    // reaches 2.6 to the left while the crown is only 2.2 wide, so it juts out a little.
    triangle(p, {t.x - h * 0.26, t.base - trunk - h * 0.28}, {double(t.x), t.base - h}, {t.x - h * 0.02, t.base - trunk - h * 0.28});
}

void paintBalloon(QPainter& p, const jigsaw::Dot& b) {
    const QColor c = colour(b.colour);
    p.setPen(QPen(QColor(QStringLiteral("#57534e")), 0.3));
    // The ropes come before the envelope because their upper ends lie inside it and are hidden by
    // it. Their lower ends run 0.1 into the basket, which is painted last.
    p.drawLine(QPointF(b.x - 1.6, b.y + 3), QPointF(b.x - 0.7, b.y + 6.2));
    p.drawLine(QPointF(b.x + 1.6, b.y + 3), QPointF(b.x + 0.7, b.y + 6.2));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(b.x, b.y), 3.2, 3.8);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QPointF(b.x - 1.1, b.y - 1.4), 0.9, 1.3);
    p.setBrush(QColor(QStringLiteral("#92400e")));
    p.drawRect(QRectF(b.x - 1, b.y + 6.1, 2, 1.5));
}

// Only the position of the Cloud is used here. The blades take a darker shade of the ground, so
// they stand out whatever its colour.
void paintTuft(QPainter& p, const jigsaw::Cloud& t, const QColor& ground) {
    QPen pen(ground.darker(122), 0.45);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(t.x - 0.9, t.y), QPointF(t.x - 1.5, t.y - 1.6));
    p.drawLine(QPointF(t.x, t.y), QPointF(t.x, t.y - 2.1));
    p.drawLine(QPointF(t.x + 0.9, t.y), QPointF(t.x + 1.5, t.y - 1.6));
}

void paintFlower(QPainter& p, const jigsaw::Dot& f) {
    p.setPen(QPen(QColor(QStringLiteral("#15803d")), 0.45));
    p.drawLine(QPointF(f.x, f.y), QPointF(f.x, f.y + 3.2));
    p.setPen(Qt::NoPen);
    p.setBrush(colour(f.colour));
    for (int i = 0; i < 5; ++i) {
        // Petals sit 72 degrees apart. Subtracting a quarter turn puts the first one straight
        // above the centre, as negative y points up.
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        p.drawEllipse(QPointF(f.x + 1.15 * std::cos(a), f.y + 1.15 * std::sin(a)), 0.95, 0.95);
    }
    p.setBrush(QColor(QStringLiteral("#fde047")));
    p.drawEllipse(QPointF(f.x, f.y), 0.65, 0.65);
}
}  // namespace

JigsawPicture::JigsawPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Opaque painting relies on the picture covering the whole item, which the sky and the field
    // do between them. A landscape that left part of the box unpainted would break this.
    setOpaquePainting(true);
}

void JigsawPicture::setController(JigsawController* controller) {
    if (controller_ == controller) return;
    // The old controller is disconnected first, otherwise its new pictures would keep triggering
    // repaints here.
    disconnect(pictureConnection_);
    controller_ = controller;
    if (controller_) pictureConnection_ = connect(controller_, &JigsawController::pictureChanged, this, [this] { update(); });
    emit controllerChanged();
    update();
}

void JigsawPicture::setPiece(int piece) {
    if (piece_ == piece) return;
    piece_ = piece;
    emit pieceChanged();
    update();
}

void JigsawPicture::paint(QPainter* painter) {
    // The controller is held in a QPointer, which turns null when the object is destroyed, so this
    // also covers a controller that went away before the item did.
    if (!controller_ || width() <= 0 || height() <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Set before scaling, so the rectangle is in item pixels. When one piece is shown, this is
    // what cuts off the rest of the landscape.
    painter->setClipRect(QRectF(0, 0, width(), height()));
    // At least 1, because the grid is used below as a divisor and for the remainder.
    const int grid = std::max(1, controller_->board().grid);
    if (piece_ < 0) {
        painter->scale(width() / jigsaw::kPictureSize, height() / jigsaw::kPictureSize);
    } else {
        const double side = double(jigsaw::kPictureSize) / grid;
        painter->scale(width() / side, height() / side);
        // Comes after the scale, so the shift is in picture units. Pieces are numbered row by row:
        // with a grid of 3 and a size of 100, piece 5 is column 2, row 1, and the picture moves by
        // -66.7 and -33.3.
        painter->translate(-(piece_ % grid) * side, -(piece_ / grid) * side);
    }
    paintLandscape(*painter, controller_->picture());
}

void JigsawPicture::paintLandscape(QPainter& p, const jigsaw::Landscape& s) {
    const double size = jigsaw::kPictureSize, horizon = s.horizon;
    // Tilted a little, so plain sky pieces side by side are not quite the same.
    QLinearGradient sky(0, 0, 22, horizon);
    sky.setColorAt(0, colour(s.skyTop));
    sky.setColorAt(1, colour(s.skyBottom));
    // Runs one unit past the horizon so that the field overlaps it and no seam shows.
    p.fillRect(QRectF(0, 0, size, horizon + 1), sky);

    // The sun with a soft glow.
    QRadialGradient glow(QPointF(s.sun.x, s.sun.y), s.sun.radius * 1.9);
    // The glow stays even up to half its radius and then fades out. For a sun of radius 10 it
    // fades from 9.5 to 19, so the disc drawn on top hides nearly all of the even part.
    glow.setColorAt(0.5, QColor(253, 224, 71, 120));
    glow.setColorAt(1, QColor(253, 224, 71, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(s.sun.x, s.sun.y), s.sun.radius * 1.9, s.sun.radius * 1.9);
    // The length is passed along, so the constant needs no terminating zero.
    p.setBrush(QColor(QString::fromUtf8(jigsaw::kSunColour.data(), jigsaw::kSunColour.size())));
    p.drawEllipse(QPointF(s.sun.x, s.sun.y), s.sun.radius, s.sun.radius);

    for (const auto& m : s.mountains) paintMountain(p, m, horizon);

    const QColor ground = colour(s.ground);
    QLinearGradient field(0, horizon, 18, size);
    field.setColorAt(0, ground.lighter(106));
    field.setColorAt(1, ground.darker(112));
    p.fillRect(QRectF(0, horizon, size, size - horizon), field);

    for (const auto& t : s.tufts) paintTuft(p, t, ground);
    for (const auto& c : s.clouds) paintCloud(p, c);
    for (const auto& b : s.balloons) paintBalloon(p, b);
    // Trees behind the house's foot first, then the house, then the nearer trees and the flowers.
    for (const auto& t : s.trees)
        if (t.base <= s.house.bottom) paintTree(p, t);
    paintHouse(p, s.house);
    // The exact opposite of the first test, so each tree is painted once. A tree whose foot is
    // level with the house counts as behind it.
    for (const auto& t : s.trees)
        if (t.base > s.house.bottom) paintTree(p, t);
    for (const auto& f : s.flowers) paintFlower(p, f);
}

}  // namespace quorvy
