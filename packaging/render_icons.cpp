// Renders the application badge (an SVG) into the PNG sizes of the hicolor icon theme:
//   quorvy-render-icons BADGE.svg OUTDIR SIZE...
// writes OUTDIR/<size>x<size>/apps/com.nemlark.quorvy.png for each size.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    // Must be set before the application object is built, which is when Qt picks its platform;
    // this way no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name, the badge, the folder and at least one size make four.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: quorvy-render-icons BADGE.svg OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer badge(args.at(1));
    if (!badge.isValid()) {
        std::fprintf(stderr, "quorvy-render-icons: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    for (int i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        // Sizes before a bad one have already been written by now. Exit code 2 means wrong
        // arguments, 1 a failed read or write.
        if (!ok || size < 8 || size > 4096) {
            std::fprintf(stderr, "quorvy-render-icons: %s is not an icon size\n", qPrintable(args.at(i)));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it is cleared before painting.
        image.fill(Qt::transparent);
        {
            // The block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            badge.render(&painter, QRectF(0, 0, size, size));
        }
        // Both %2 marks take the size, so 48 gives OUTDIR/48x48/apps.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        const QString file = folder + QStringLiteral("/com.nemlark.quorvy.png");
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "quorvy-render-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
