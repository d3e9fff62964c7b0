/*
 * A QML item whose look is held in five properties that share one change signal. The setters all
 * go through one helper that stores the value, signals and schedules a repaint, while paint() only
 * reads the fields. Callers therefore just set properties and need not ask for painting
 * themselves.
 */
#pragma once
// A cartoon face of Face-Name Recall, painted from its features in an 80 × 80 box scaled to
// the item, so it stays crisp at any size.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace quorvy {

class FaceNameFace : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor skin READ skin WRITE setSkin NOTIFY faceChanged)
    Q_PROPERTY(QColor hairColor READ hairColor WRITE setHairColor NOTIFY faceChanged)
    Q_PROPERTY(QString hairStyle READ hairStyle WRITE setHairStyle NOTIFY faceChanged)
    Q_PROPERTY(QString accessory READ accessory WRITE setAccessory NOTIFY faceChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY faceChanged)

public:
    explicit FaceNameFace(QQuickItem* parent = nullptr);

    QColor skin() const { return skin_; }
    void setSkin(const QColor& c) { set(skin_, c); }
    QColor hairColor() const { return hair_; }
    void setHairColor(const QColor& c) { set(hair_, c); }
    QString hairStyle() const { return style_; }
    void setHairStyle(const QString& s) { set(style_, s); }
    QString accessory() const { return accessory_; }
    void setAccessory(const QString& a) { set(accessory_, a); }
    QColor background() const { return background_; }
    void setBackground(const QColor& c) { set(background_, c); }

    void paint(QPainter* painter) override;

signals:
    void faceChanged();

private:
    // An equal value returns early, which saves a repaint and stops bindings from signalling in
    // circles. The field is stored before the signal so that handlers read the new value; update()
    // only schedules the painting.
    template <class T>
    void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        emit faceChanged();
        update();
    }

    QColor skin_ = QColor(QStringLiteral("#fcd9b8"));
    QColor hair_ = QColor(QStringLiteral("#2f2a26"));
    // paint() compares these strings exactly. "none" matches no accessory branch, so nothing extra
    // is drawn.
    QString style_ = QStringLiteral("short");
    QString accessory_ = QStringLiteral("none");
    QColor background_ = QColor(QStringLiteral("#ddd6fe"));
};

}  // namespace quorvy
