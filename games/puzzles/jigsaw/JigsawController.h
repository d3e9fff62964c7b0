#pragma once
// The Jigsaw Puzzle screen: menu → preview → playing → over. Owns the picture and the
// board; the base owns the session, the clock and the end-of-round record. The view draws
// this state (the picture through JigsawPicture) and forwards taps and keys.

#include "framework/session/GameController.h"
#include "games/puzzles/jigsaw/jigsaw_rules.h"

#include <QVariantList>

namespace quorvy {

class JigsawController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sizeId READ sizeId WRITE setSizeId NOTIFY changed)
    Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
    Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY changed)
    Q_PROPERTY(int grid READ grid NOTIFY changed)
    Q_PROPERTY(int pieceCount READ pieceCount NOTIFY changed)
    Q_PROPERTY(QVariantList placement READ placement NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(int swaps READ swaps NOTIFY changed)
    Q_PROPERTY(int placed READ placed NOTIFY changed)
    Q_PROPERTY(int focusSlot READ focusSlot NOTIFY changed)
    Q_PROPERTY(int pictureVersion READ pictureVersion NOTIFY pictureChanged)

public:
    explicit JigsawController(QObject* parent = nullptr);

    QString sizeId() const { return text(option_->id); }
    void setSizeId(const QString& id);
    QVariantList sizeOptions() const { return optionList(jigsaw::sizeOptions()); }
    QString sizeLabel() const { return text(option_->label); }
    int grid() const { return board_.grid; }
    int pieceCount() const { return board_.pieceCount(); }
    QVariantList placement() const;
    int selected() const { return board_.selected; }
    int swaps() const { return board_.swaps; }
    int placed() const { return board_.placed(); }
    int focusSlot() const { return focusSlot_; }
    int pictureVersion() const { return pictureVersion_; }
    QString bestText() const override;

    /// "Make my puzzle" / play again: a fresh picture, scrambled, shown whole first.
    Q_INVOKABLE void start();
    /// "Scramble it!": from the preview to play; the clock starts.
    Q_INVOKABLE void scramble();
    /// A tap on `slot` while playing.
    Q_INVOKABLE void tap(int slot);
    /// Keyboard: moves the focus ring ("up", "down", "left", "right"), stopping at the edges.
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: taps the ringed slot.
    Q_INVOKABLE void activateFocus() { tap(focusSlot_); }
    Q_INVOKABLE void toMenu();

    const jigsaw::Landscape& picture() const { return picture_; }
    const jigsaw::Board& board() const { return board_; }

signals:
    void changed();
    void pictureChanged();

private:
    void finish();

    const jigsaw::SizeOption* option_ = &jigsaw::sizeOptions()[0];
    jigsaw::Landscape picture_;
    jigsaw::Board board_ = jigsaw::scramble(3, seededRandom(1));
    int focusSlot_ = 0;
    int pictureVersion_ = 0;
};

}  // namespace quorvy
