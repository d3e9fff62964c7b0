/*
 * Renders one emoji into a square image at device resolution and draws it centred in the item. A
 * setter that really changes a value emits the shared signal and asks for a repaint; paint then
 * passes the stored values to render, which is static and uses no item state.
 */
#include "games/quiz/silhouette-guess/EmojiShadow.h"

#include <QFont>
#include <QPainter>
#include <QQuickWindow>

namespace quorvy {

EmojiShadow::EmojiShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setImplicitSize(160, 160);
    setAntialiasing(true);
}

void EmojiShadow::setEmoji(const QString& emoji) {
    if (emoji == emoji_) return;
    emoji_ = emoji;
    emit changed();
    update();
}

void EmojiShadow::setShadow(bool shadow) {
    if (shadow == shadow_) return;
    shadow_ = shadow;
    emit changed();
    update();
}

void EmojiShadow::setShadowColor(const QColor& color) {
    if (color == shadowColor_) return;
    shadowColor_ = color;
    emit changed();
    update();
}

QImage EmojiShadow::render(const QString& emoji, int side, bool shadow, const QColor& color) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A side of zero makes a null image, which a painter cannot open, so this returns first. An
    // empty emoji gives a fully transparent square.
    if (emoji.isEmpty() || side <= 0) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Noto Color Emoji"));
    // Four fifths of the side leaves a margin around the glyph: side 160 gives 128 pixels. The
    // floor of 1 covers side 1, where the product truncates to 0, a size Qt rejects.
    font.setPixelSize(std::max(1, int(side * 0.8)));
    p.setFont(font);
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, emoji);
    if (shadow) {
        // Keep the glyph's alpha, replace its colours.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    p.end();
    return image;
}

void EmojiShadow::paint(QPainter* painter) {
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The shorter edge sets the square. A 200 by 160 item at ratio 2 renders 320 pixels and draws
    // them into a 160-unit square starting at x 20.
    const qreal side = std::min(width(), height());
    const QImage image = render(emoji_, int(side * dpr), shadow_, shadowColor_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF((width() - side) / 2, (height() - side) / 2, side, side), image);
}

}  // namespace quorvy
