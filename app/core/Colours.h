#pragma once
// The colour rules of colour_contrast.h for QML (the Theme wraps them with the current theme).

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class Colours : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The theme's fixed colours by name (background, surface, surfaceAlt, text, textMuted,
    /// border, primary, darkInk) and strongestTint.
    Q_INVOKABLE static QVariantMap palette(bool dark);
    Q_INVOKABLE static QColor accentFill(const QVariant& accent, bool dark);
    Q_INVOKABLE static QColor accentFillHover(const QVariant& accent, bool dark);
    Q_INVOKABLE static QColor onAccent(const QVariant& accent, bool dark);
    Q_INVOKABLE static QColor accentText(const QVariant& accent, bool dark);
    Q_INVOKABLE static QColor tint(const QVariant& accent, double amount, bool dark);
    Q_INVOKABLE static double contrast(const QVariant& a, const QVariant& b);
};

}  // namespace quorvy
