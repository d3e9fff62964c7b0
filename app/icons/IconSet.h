#pragma once
// The 42 named single-colour icons every screen draws its small symbols from.

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class IconSet : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Icons)
    QML_SINGLETON
    Q_PROPERTY(QStringList names READ names CONSTANT)
public:
    using QObject::QObject;
    static const QStringList& allNames();
    QStringList names() const { return allNames(); }
    /// True for a known icon; an unknown name logs "Icon not found: {name}".
    Q_INVOKABLE bool has(const QString& name) const;
    /// The image source of an icon in a colour ("" for an unknown name).
    Q_INVOKABLE QString source(const QString& name, const QString& color) const;
};

}  // namespace quorvy
