#pragma once
// One brand mark drawn from its vector picture, scaled to the item (120 px by default).
// An unknown id is logged and draws nothing.

#include <QQuickPaintedItem>
#include <QSvgRenderer>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class LogoGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString logoId READ logoId WRITE setLogoId NOTIFY logoIdChanged)
    Q_PROPERTY(bool known READ known NOTIFY logoIdChanged)

public:
    explicit LogoGlyph(QQuickItem* parent = nullptr);

    QString logoId() const { return logoId_; }
    void setLogoId(const QString& id);
    bool known() const { return renderer_.isValid(); }
    void paint(QPainter* painter) override;

    /// Whether the picture of `id` parses as a drawing (for the content checks).
    static bool drawable(const QString& id);

signals:
    void logoIdChanged();

private:
    QString logoId_;
    QSvgRenderer renderer_;
};

}  // namespace quorvy
