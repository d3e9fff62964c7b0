/*
 * Draws embedded SVG files into images for QML. An id is first mapped to a resource file, then the
 * colour from its query is put into the SVG text, and the result is rendered at the target size.
 * Each failure on the way returns the transparent image prepared at the start.
 */
#include "app/icons/SvgImageProvider.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace quorvy {

SvgImageProvider::SvgImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString SvgImageProvider::resourceFor(const QString& id) {
    const QString path = id.section(u'?', 0, 0);
    static const QStringList kinds{QStringLiteral("icons"), QStringLiteral("games"), QStringLiteral("avatars")};
    const QString kind = path.section(u'/', 0, 0);
    // For "icons/check?color=%23ff0000" the kind is "icons" and the name "check". Refusing slashes
    // and dots in the name keeps the lookup inside the three folders.
    const QString name = path.section(u'/', 1);
    QString file;
    if (path == QLatin1String("favicon"))
        file = QStringLiteral(":/assets/favicon.svg");
    else if (kinds.contains(kind) && !name.isEmpty() && !name.contains(u'/') && !name.contains(u'.'))
        file = QStringLiteral(":/assets/%1/%2.svg").arg(kind, name);
    return !file.isEmpty() && QFile::exists(file) ? file : QString();
}

QImage SvgImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // Each side falls back to 64 by itself, so a request for 32 x 0 gives 32 x 64.
    const QSize target(requestedSize.width() > 0 ? requestedSize.width() : 64,
                       requestedSize.height() > 0 ? requestedSize.height() : 64);
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before any early return.
    image.fill(Qt::transparent);
    if (size) *size = target;

    const QString file = resourceFor(id);
    if (file.isEmpty()) return image;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return image;
    QByteArray svg = f.readAll();
    const QString color = QUrlQuery(id.section(u'?', 1)).queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded);
    // Done on the text before parsing, since the renderer reads the colours from it.
    if (!color.isEmpty()) svg.replace("currentColor", color.toLatin1());

    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    return image;
}

}  // namespace quorvy
