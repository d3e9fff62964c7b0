#pragma once
// Draws the embedded SVG pictures at the size QML asks for: icons (in any colour, for
// "currentColor"), game emblems, avatars and the application badge.
//   image://svg/icons/<name>?color=#rrggbb   image://svg/games/<id>[?tile=dark]
//   image://svg/avatars/<key>                image://svg/favicon   image://svg/noise
// A picture that does not exist is drawn as an empty (transparent) picture.

#include <QQuickImageProvider>

namespace quorvy {

class SvgImageProvider : public QQuickImageProvider {
public:
    SvgImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    /// The resource path for an id without its query, or empty when there is none.
    static QString resourceFor(const QString& id);
    /// Faint fixed noise ("image://svg/noise") that hides the bands of soft gradients.
    static QImage grain(QSize size);
    /// The emblem with its light tile gradient ("bg") turned deep, keeping each stop's hue.
    static QByteArray darkTile(QByteArray svg);
};

}  // namespace quorvy
