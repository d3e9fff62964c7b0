#pragma once
// The window's width as the screens need it: the small-screen test and the breakpoints
// where layouts change. The main window feeds it.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class Viewport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(bool smallScreen READ smallScreen NOTIFY widthChanged)   // ≤ 640: options that do not fit are disabled
    Q_PROPERTY(bool narrow READ narrow NOTIFY widthChanged)             // ≤ 480: menus become sheets
    Q_PROPERTY(bool stacked READ stacked NOTIFY widthChanged)           // ≤ 860: side columns go below
    Q_PROPERTY(bool compactToolbar READ compactToolbar NOTIFY widthChanged)  // ≤ 900: filters in a pop-over
public:
    using QObject::QObject;
    int width() const { return width_; }
    void setWidth(int w) { if (w != width_) { width_ = w; emit widthChanged(); } }
    bool smallScreen() const { return width_ <= 640; }
    bool narrow() const { return width_ <= 480; }
    bool stacked() const { return width_ <= 860; }
    bool compactToolbar() const { return width_ <= 900; }
signals:
    void widthChanged();
private:
    int width_ = 1280;
};

}  // namespace quorvy
