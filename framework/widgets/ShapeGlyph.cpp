/*
 * Turns outline text into a QPainterPath and paints it scaled to the item. Changing the shape name
 * or the custom outline goes through rebuild, which parses the text once and keeps the path, so
 * painting does no parsing. Colour, stroke, angle and scale leave that path alone and only ask for
 * a repaint. An unknown name or malformed text gives an empty path, and then nothing is drawn.
 */
#include "framework/widgets/ShapeGlyph.h"

#include <QPainter>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace quorvy {

namespace {

constexpr qreal kBox = 48;

// Outlines in a 48 × 48 box. Curves are cubic; circles are four quarter arcs.
const std::vector<std::pair<const char*, const char*>>& outlines() {
    // Built on the first call and kept. The order of the rows is also the order shapeNames
    // returns.
    static const std::vector<std::pair<const char*, const char*>> table{
        {"circle", "M24 6 C33.94 6 42 14.06 42 24 C42 33.94 33.94 42 24 42 C14.06 42 6 33.94 6 24 C6 14.06 14.06 6 24 6 Z"},
        {"square", "M9 9 L39 9 L39 39 L9 39 Z"},
        {"triangle", "M24 7 L43 41 L5 41 Z"},
        {"star", "M24 4 L28.7 17.53 L43 17.9 L31.61 26.47 L35.8 40.1 L24 32 L12.2 40.1 L16.39 26.47 L5 17.9 L19.3 17.53 Z"},
        {"heart", "M24 42 C10 32.5 6 25 6 16.5 C6 10.5 10.5 6 16 6 C19.6 6 22.4 8 24 11 C25.6 8 28.4 6 32 6 C37.5 6 42 10.5 42 16.5 C42 25 38 32.5 24 42 Z"},
        {"diamond", "M24 4 L40 24 L24 44 L8 24 Z"},
        {"hexagon", "M14 6 L34 6 L44 24 L34 42 L14 42 L4 24 Z"},
        {"pentagon", "M24 4 L43 18 L35.7 40 L12.3 40 L5 18 Z"},
        {"cross", "M17 5 L31 5 L31 17 L43 17 L43 31 L31 31 L31 43 L17 43 L17 31 L5 31 L5 17 L17 17 Z"},
        {"drop", "M24 4 C30 13 39 20 39 30 C39 38.28 32.28 45 24 45 C15.72 45 9 38.28 9 30 C9 20 18 13 24 4 Z"},
    };
    return table;
}

}  // namespace

ShapeGlyph::ShapeGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(kBox, kBox);
}

QStringList ShapeGlyph::shapeNames() {
    QStringList out;
    for (const auto& [name, outline] : outlines()) out << QString::fromLatin1(name);
    return out;
}

QString ShapeGlyph::outlineOf(const QString& shape) {
    for (const auto& [name, outline] : outlines())
        if (shape == QLatin1String(name)) return QString::fromLatin1(outline);
    return {};
}

// Collects numbers until the next command letter, then flush draws them with the command before
// it. Any failure returns a fresh empty path, so a half-built outline never gets out.
QPainterPath ShapeGlyph::parseOutline(const QString& data) {
    static const QRegularExpression token(QStringLiteral("[MLQCZmlqcz]|-?\\d*\\.?\\d+(?:[eE][-+]?\\d+)?"));
    QPainterPath path;
    QChar command;
    std::vector<qreal> numbers;
    auto flush = [&]() -> bool {
        // Coordinates needed per segment; 0 stands for Z, which takes none.
        const int need = command == u'M' || command == u'L' ? 2 : command == u'Q' ? 4 : command == u'C' ? 6 : 0;
        if (command.isNull()) return numbers.empty();
        if (need == 0) return numbers.empty();
        // A drawing command needs at least one full set of numbers, and further sets repeat it: C
        // with 12 numbers draws two curves, with 8 it is malformed.
        if (numbers.empty() || numbers.size() % need != 0) return false;
        for (size_t i = 0; i < numbers.size(); i += need) {
            const qreal* n = &numbers[i];
            // Only the first pair after M moves the pen, and later pairs are lines: "M0 0 10 0 10
            // 10" moves to (0, 0), then draws to (10, 0) and (10, 10).
            if (command == u'M' && i == 0) path.moveTo(n[0], n[1]);
            else if (command == u'M' || command == u'L') path.lineTo(n[0], n[1]);
            else if (command == u'Q') path.quadTo(n[0], n[1], n[2], n[3]);
            else path.cubicTo(n[0], n[1], n[2], n[3], n[4], n[5]);
        }
        numbers.clear();
        return true;
    };
    auto it = token.globalMatch(data);
    while (it.hasNext()) {
        const QString t = it.next().captured();
        if (t.size() == 1 && t.at(0).isLetter()) {
            if (!flush()) return {};
            command = t.at(0).toUpper();
            if (command == u'Z') path.closeSubpath();
        } else {
            // Numbers need a command to belong to, and after Z a new letter must come first.
            if (command.isNull() || command == u'Z') return {};
            numbers.push_back(t.toDouble());
        }
    }
    // No letter follows the last command, so its numbers are still waiting here.
    if (!flush()) return {};
    // A QPainterPath fills by the odd-even rule unless told otherwise, which can leave holes where
    // an outline crosses itself.
    path.setFillRule(Qt::WindingFill);
    return path;
}

void ShapeGlyph::setShape(const QString& shape) {
    if (shape == shape_) return;
    shape_ = shape;
    rebuild();
}

void ShapeGlyph::setPathData(const QString& data) {
    if (data == pathData_) return;
    pathData_ = data;
    rebuild();
}

void ShapeGlyph::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    emit colorChanged();
    update();
}

void ShapeGlyph::setStrokeColor(const QColor& color) {
    if (color == strokeColor_) return;
    strokeColor_ = color;
    emit colorChanged();
    update();
}

void ShapeGlyph::setStrokeWidth(qreal width) {
    if (qFuzzyCompare(width, strokeWidth_)) return;
    strokeWidth_ = width;
    // The stroke width has no signal of its own; its property is declared with colorChanged.
    emit colorChanged();
    update();
}

void ShapeGlyph::setAngle(qreal degrees) {
    // qFuzzyCompare does not work well against 0, the usual angle, so both sides are moved up by
    // 1.
    if (qFuzzyCompare(degrees + 1, angle_ + 1)) return;
    angle_ = degrees;
    emit placementChanged();
    update();
}

void ShapeGlyph::setShapeScale(qreal scale) {
    if (qFuzzyCompare(scale, shapeScale_)) return;
    shapeScale_ = scale;
    emit placementChanged();
    update();
}

// QTransform applies the last call to a point first, so the steps read from the bottom up: centre
// to origin, turn, scale, move back. With angle 90 and scale 2, the point (24, 4) becomes (0,
// -20), then (20, 0), then (40, 0), and ends at (64, 24).
QTransform ShapeGlyph::placement(qreal angle, qreal shapeScale) {
    QTransform t;
    t.translate(kBox / 2, kBox / 2);
    t.scale(shapeScale, shapeScale);
    t.rotate(angle);
    t.translate(-kBox / 2, -kBox / 2);
    return t;
}

void ShapeGlyph::rebuild() {
    path_ = parseOutline(pathData_.isEmpty() ? outlineOf(shape_) : pathData_);
    emit shapeChanged();
    update();
}

void ShapeGlyph::paint(QPainter* painter) {
    // Besides skipping needless work, this keeps side above 0 for the division in the pen width.
    if (path_.isEmpty() || width() <= 0 || height() <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Keep the box square and centred whatever the item's proportions.
    const qreal side = std::min(width(), height());
    // An item of 200 × 96 has side 96, so the box is shifted right by 52 and drawn at twice its
    // size.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    painter->scale(side / kBox, side / kBox);
    // The true argument combines the placement with the shift and scale already set; without it
    // they would be replaced.
    if (!qFuzzyIsNull(angle_) || !qFuzzyCompare(shapeScale_, 1.0)) painter->setTransform(placement(angle_, shapeScale_), true);
    if (strokeWidth_ > 0 && strokeColor_.alpha() > 0) {
        // Divides out the box scale so that the stroke width is in item units: width 2 at side 96
        // gives a pen of 1, which the painter doubles again. The shape scale is not divided out,
        // so the stroke grows with it.
        QPen pen(strokeColor_, strokeWidth_ * kBox / side);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
    } else {
        painter->setPen(Qt::NoPen);
    }
    painter->setBrush(color_);
    painter->drawPath(path_);
}

}  // namespace quorvy
