/*
 * Registers the embedded .ttf files and sets the application font; a QGuiApplication must exist
 * first.
 */
#include "app/core/Fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace quorvy {

void loadFonts() {
    static bool loaded = false;
    // Later calls return here, so no file is registered twice.
    if (loaded) return;
    loaded = true;
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    QFont body(QStringLiteral("Nunito"));
    body.setPixelSize(16);
    QGuiApplication::setFont(body);
}

}  // namespace quorvy
