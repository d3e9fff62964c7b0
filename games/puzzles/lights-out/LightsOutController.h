#pragma once
// The Lights Out screen: menu → playing → over. Owns the board and the move count; the
// base owns the session, the clock and the end-of-round record. The view draws this
// state and forwards presses and keys.

#include "framework/session/GameController.h"
#include "games/puzzles/lights-out/lights_out_rules.h"

#include <QVariantList>

namespace quorvy {

class LightsOutController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sizeId READ sizeId WRITE setSizeId NOTIFY changed)
    Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
    Q_PROPERTY(int size READ size NOTIFY changed)
    Q_PROPERTY(int par READ par NOTIFY changed)
    Q_PROPERTY(QVariantList lights READ lights NOTIFY changed)
    Q_PROPERTY(int moves READ moves NOTIFY changed)
    Q_PROPERTY(int lit READ lit NOTIFY changed)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)

public:
    explicit LightsOutController(QObject* parent = nullptr);

    QString sizeId() const { return text(option_->id); }
    void setSizeId(const QString& id);
    QVariantList sizeOptions() const { return optionList(lightsout::sizeOptions()); }
    int size() const { return option_->size; }
    int par() const { return option_->par; }
    QVariantList lights() const;
    int moves() const { return moves_; }
    int lit() const { return board_.litCount(); }
    int focusCell() const { return focusCell_; }
    QString variant() const { return sizeId(); }
    QString bestText() const override;

    /// Scrambles a board of the chosen size and starts the clock.
    Q_INVOKABLE void start();
    /// A press on a light while playing.
    Q_INVOKABLE void press(int cell);
    /// Back to the menu; the clock stops.
    Q_INVOKABLE void toMenu();
    /// Keyboard: moves the focus cell ("up", "down", "left", "right"), stopping at the edges.
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: presses the focus cell.
    Q_INVOKABLE void activateFocus() { press(focusCell_); }

    /// For tests: the presses that made the current board.
    const std::vector<int>& scramblePresses() const { return scramble_; }

signals:
    void changed();

private:
    void finish();

    const lightsout::SizeOption* option_ = &lightsout::sizeOptions()[0];
    lightsout::Board board_ = lightsout::darkBoard(3);
    std::vector<int> scramble_;
    int moves_ = 0;
    int focusCell_ = 0;
};

}  // namespace quorvy
