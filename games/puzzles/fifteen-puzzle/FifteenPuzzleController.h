#pragma once
// The 15 Puzzle screen: menu → playing → over. Owns the board and the move count; the
// base owns the session, the clock and the end-of-round record. The view draws this state
// and forwards taps and keys.

#include "framework/session/GameController.h"
#include "games/puzzles/fifteen-puzzle/fifteen_puzzle_rules.h"

#include <QVariantList>

namespace quorvy {

class FifteenPuzzleController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sizeId READ sizeId WRITE setSizeId NOTIFY changed)
    Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
    Q_PROPERTY(int size READ size NOTIFY changed)
    Q_PROPERTY(int par READ par NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(int moves READ moves NOTIFY changed)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)

public:
    explicit FifteenPuzzleController(QObject* parent = nullptr);

    QString sizeId() const { return text(option_->id); }
    void setSizeId(const QString& id);
    QVariantList sizeOptions() const { return optionList(fifteen::sizeOptions()); }
    int size() const { return option_->size; }
    int par() const { return option_->par; }
    QVariantList tiles() const;
    int moves() const { return moves_; }
    int focusCell() const { return focusCell_; }
    QString variant() const { return sizeId(); }
    QString bestText() const override;

    /// Scrambles a board of the chosen size and starts the clock.
    Q_INVOKABLE void start();
    /// A tap on the tile at `cell` while playing: it slides when it is next to the gap.
    Q_INVOKABLE void tap(int cell);
    /// Keyboard: slides the tile that moves in `direction` ("up", "down", "left", "right") into the gap.
    Q_INVOKABLE void slideToward(const QString& direction);
    /// Keyboard: moves the focus cell, stopping at the edges.
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: taps the focus cell.
    Q_INVOKABLE void activateFocus() { tap(focusCell_); }
    /// Back to the menu; the clock stops.
    Q_INVOKABLE void toMenu();

    /// For tests: the board in play.
    const fifteen::Board& board() const { return board_; }

signals:
    void changed();

private:
    void finish();

    const fifteen::SizeOption* option_ = &fifteen::sizeOptions()[0];
    fifteen::Board board_ = fifteen::solvedBoard(3);
    int moves_ = 0;
    int focusCell_ = 0;
};

}  // namespace quorvy
