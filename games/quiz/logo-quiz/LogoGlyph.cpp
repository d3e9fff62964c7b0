/*
 * Draws the logo of a given id from SVG text, which is parsed when the id changes and then reused
 * by each paint.
 */
#include "games/quiz/logo-quiz/LogoGlyph.h"

#include "app/core/Log.h"
#include "games/quiz/logo-quiz/logo_quiz_data.h"

#include <QPainter>

namespace quorvy {

LogoGlyph::LogoGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setImplicitSize(120, 120);
    setAntialiasing(true);
}

void LogoGlyph::setLogoId(const QString& id) {
    if (id == logoId_) return;
    logoId_ = id;
    const std::string svg = logoquiz::svgDocument(id.toStdString());
    if (svg.empty()) {
        // Loading empty data drops the previous logo, so paint() draws nothing. An empty id is a
        // plain reset and is not logged.
        renderer_.load(QByteArray());
        if (!id.isEmpty()) logFailure(QStringLiteral("Unknown logo id: %1").arg(id));
    } else {
        renderer_.load(QByteArray::fromStdString(svg));
    }
    emit logoIdChanged();
    update();
}

void LogoGlyph::paint(QPainter* painter) {
    if (!renderer_.isValid()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Fits a centred square: 200 by 120 gives a side of 120, starting at x = 40.
    const qreal side = std::min(width(), height());
    renderer_.render(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

bool LogoGlyph::drawable(const QString& id) {
    const std::string svg = logoquiz::svgDocument(id.toStdString());
    // Parses the document afresh, without needing an item on screen.
    return !svg.empty() && QSvgRenderer(QByteArray::fromStdString(svg)).isValid();
}

}  // namespace quorvy
