#include "app/icons/SvgImageProvider.h"

#include <QColor>
#include <QFile>
#include <QRegularExpression>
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

QByteArray SvgImageProvider::darkTile(QByteArray svg) {
    // The emblems sit on a light tile (the gradient "bg"). In the dark theme the tile keeps its
    // hue but turns to a mid tone, so it does not shine like a white square on a dark card
    // while the dark lines of the drawings stay visible.
    const int start = svg.indexOf("<linearGradient id=\"bg\"");
    const int end = start < 0 ? -1 : svg.indexOf("</linearGradient>", start);
    if (end < 0) return svg;
    QString gradient = QString::fromUtf8(svg.mid(start, end - start));
    static const QRegularExpression stop(QStringLiteral("stop-color=\"(#[0-9a-fA-F]{6})\""));
    QString out;
    int last = 0;
    int index = 0;
    auto it = stop.globalMatch(gradient);
    while (it.hasNext()) {
        const auto m = it.next();
        const QColor light(m.captured(1));
        const QColor deep = QColor::fromHslF(std::max(0.f, light.hslHueF()), std::min(1.f, light.hslSaturationF() * 0.5f),
                                             index == 0 ? 0.44f : 0.38f);
        out += gradient.mid(last, m.capturedStart(1) - last) + deep.name();
        last = m.capturedEnd(1);
        ++index;
    }
    out += gradient.mid(last);
    return svg.left(start) + out.toUtf8() + svg.mid(end);
}

QImage SvgImageProvider::grain(QSize size) {
    // A fixed pattern of faint light and dark specks, about one step of 8-bit colour either
    // way: laid over the soft background gradients it breaks up their visible bands.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    quint32 state = 0x9e3779b9u;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            state ^= state << 13; state ^= state >> 17; state ^= state << 5;  // xorshift
            const int alpha = 3 + static_cast<int>(state % 3);
            line[x] = (state >> 8) & 1 ? qPremultiply(qRgba(255, 255, 255, alpha)) : qPremultiply(qRgba(0, 0, 0, alpha));
        }
    }
    return image;
}

QImage SvgImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const QSize target(requestedSize.width() > 0 ? requestedSize.width() : 64,
                       requestedSize.height() > 0 ? requestedSize.height() : 64);
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size) *size = target;

    if (id == QLatin1String("noise")) return grain(target);
    const QString file = resourceFor(id);
    if (file.isEmpty()) return image;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return image;
    QByteArray svg = f.readAll();
    const QString color = QUrlQuery(id.section(u'?', 1)).queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded);
    if (!color.isEmpty()) svg.replace("currentColor", color.toLatin1());
    if (QUrlQuery(id.section(u'?', 1)).queryItemValue(QStringLiteral("tile")) == QLatin1String("dark")) svg = darkTile(std::move(svg));

    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    return image;
}

}  // namespace quorvy
