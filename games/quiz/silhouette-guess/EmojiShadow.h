#pragma once
// An emoji drawn from the colour emoji font, either in colour or as its solid shadow: the
// glyph's own alpha filled with one colour, so the outline is exact and nothing else shows.

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class EmojiShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString emoji READ emoji WRITE setEmoji NOTIFY changed)
    Q_PROPERTY(bool shadow READ shadow WRITE setShadow NOTIFY changed)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY changed)

public:
    explicit EmojiShadow(QQuickItem* parent = nullptr);

    QString emoji() const { return emoji_; }
    void setEmoji(const QString& emoji);
    bool shadow() const { return shadow_; }
    void setShadow(bool shadow);
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& color);
    void paint(QPainter* painter) override;

    /// The emoji drawn into a square image of `side` pixels, in colour or as a shadow of `color`.
    static QImage render(const QString& emoji, int side, bool shadow, const QColor& color);

signals:
    void changed();

private:
    QString emoji_;
    bool shadow_ = true;
    QColor shadowColor_ = Qt::black;
};

}  // namespace quorvy
