#pragma once
// A filled vector shape (circle, star, heart, ...) drawn from an outline in a 48 × 48 box and
// scaled to the item. Shared by every game that shows shape faces; new shapes are one line
// in the outline table. `angle` and `shapeScale` turn and size the outline inside the box
// (turned about the box centre, then scaled about it), painted at full resolution so a
// turned or enlarged shape stays crisp; a shape scaled past 1 draws beyond the box edge only
// as far as the item allows, so give such items room.

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QTransform>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class ShapeGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString shape READ shape WRITE setShape NOTIFY shapeChanged)
    Q_PROPERTY(QString pathData READ pathData WRITE setPathData NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY colorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY colorChanged)
    Q_PROPERTY(bool known READ known NOTIFY shapeChanged)
    Q_PROPERTY(qreal angle READ angle WRITE setAngle NOTIFY placementChanged)
    Q_PROPERTY(qreal shapeScale READ shapeScale WRITE setShapeScale NOTIFY placementChanged)

public:
    explicit ShapeGlyph(QQuickItem* parent = nullptr);

    QString shape() const { return shape_; }
    void setShape(const QString& shape);
    /// An outline of its own (M, L, Q, C, Z in 48 × 48 units); wins over `shape` when set.
    QString pathData() const { return pathData_; }
    void setPathData(const QString& data);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor strokeColor() const { return strokeColor_; }
    void setStrokeColor(const QColor& color);
    qreal strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(qreal width);
    /// True when the item has an outline to draw.
    bool known() const { return !path_.isEmpty(); }
    /// Degrees clockwise about the box centre (0: as outlined).
    qreal angle() const { return angle_; }
    void setAngle(qreal degrees);
    /// Size of the outline relative to the box, about its centre (1: as outlined).
    qreal shapeScale() const { return shapeScale_; }
    void setShapeScale(qreal scale);

    void paint(QPainter* painter) override;

    /// The names of the built-in shapes.
    Q_INVOKABLE static QStringList shapeNames();
    /// The outline text of a built-in shape, or empty.
    static QString outlineOf(const QString& shape);
    /// Parses outline text (absolute M, L, Q, C and Z commands); empty on malformed input.
    static QPainterPath parseOutline(const QString& data);
    /// The box transform of `angle` and `shapeScale`: turned about (24, 24), then scaled about it.
    static QTransform placement(qreal angle, qreal shapeScale);

signals:
    void shapeChanged();
    void colorChanged();
    void placementChanged();

private:
    void rebuild();

    QString shape_;
    QString pathData_;
    QColor color_ = QColor(QStringLiteral("#a855f7"));
    QColor strokeColor_ = Qt::transparent;
    qreal strokeWidth_ = 0;
    qreal angle_ = 0;
    qreal shapeScale_ = 1;
    QPainterPath path_;
};

}  // namespace quorvy
