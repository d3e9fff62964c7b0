#pragma once
// The jigsaw's landscape, painted from its shapes at the item's own size (so it stays crisp
// at any scale): the whole picture, or one piece of it when `piece` is set.

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "games/puzzles/jigsaw/JigsawController.h"

class QPainter;

namespace quorvy {

class JigsawPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(JigsawController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(int piece READ piece WRITE setPiece NOTIFY pieceChanged)  // -1: the whole picture

public:
    explicit JigsawPicture(QQuickItem* parent = nullptr);

    JigsawController* controller() const { return controller_; }
    void setController(JigsawController* controller);
    int piece() const { return piece_; }
    void setPiece(int piece);

    void paint(QPainter* painter) override;

    /// Paints `picture` into the 100 × 100 box at the painter's origin.
    static void paintLandscape(QPainter& painter, const jigsaw::Landscape& picture);

signals:
    void controllerChanged();
    void pieceChanged();

private:
    QPointer<JigsawController> controller_;
    QMetaObject::Connection pictureConnection_;
    int piece_ = -1;
};

}  // namespace quorvy
