#pragma once
// A filled vector shape (circle, star, heart, ...) drawn from an outline in a 48 × 48 box and
// scaled to the item. Shared by every game that shows shape faces; new shapes are one line
// in the outline table.

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QStringList>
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

    void paint(QPainter* painter) override;

    /// The names of the built-in shapes.
    Q_INVOKABLE static QStringList shapeNames();
    /// The outline text of a built-in shape, or empty.
    static QString outlineOf(const QString& shape);
    /// Parses outline text (absolute M, L, Q, C and Z commands); empty on malformed input.
    static QPainterPath parseOutline(const QString& data);

signals:
    void shapeChanged();
    void colorChanged();

private:
    void rebuild();

    QString shape_;
    QString pathData_;
    QColor color_ = QColor(QStringLiteral("#a855f7"));
    QColor strokeColor_ = Qt::transparent;
    qreal strokeWidth_ = 0;
    QPainterPath path_;
};

}  // namespace quorvy
