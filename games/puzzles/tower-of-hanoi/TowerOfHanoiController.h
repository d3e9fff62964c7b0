#pragma once
// The Tower of Hanoi screen: menu → playing → over. Owns the round (pegs, selection,
// moves), the clock and the calls to the game session; the view draws this state and
// forwards taps and keys.

#include "framework/session/GameController.h"
#include "games/puzzles/tower-of-hanoi/tower_of_hanoi_rules.h"

#include <QVariantList>

namespace quorvy {

class TowerOfHanoiController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int disks READ disks WRITE setDisks NOTIFY changed)
    Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
    Q_PROPERTY(int minimum READ minimum NOTIFY changed)
    Q_PROPERTY(QVariantList pegs READ pegs NOTIFY changed)
    Q_PROPERTY(int selectedPeg READ selectedPeg NOTIFY changed)
    Q_PROPERTY(int focusPeg READ focusPeg NOTIFY changed)
    Q_PROPERTY(int moves READ moves NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)

public:
    explicit TowerOfHanoiController(QObject* parent = nullptr);

    int disks() const { return disks_; }
    void setDisks(int disks);
    QVariantList sizeOptions() const;
    int minimum() const { return hanoi::minimumMoves(disks_); }
    QVariantList pegs() const;
    int selectedPeg() const { return round_.selected.value_or(-1); }
    int focusPeg() const { return focusPeg_; }
    int moves() const { return round_.moves; }
    QString variant() const { return QString::fromStdString(hanoi::variantKey(disks_)); }
    QString bestText() const override;

    /// The colour of disk `n` (1 = smallest).
    Q_INVOKABLE QString diskColor(int n) const;
    /// The width of disk `n` as a share of the peg's width.
    Q_INVOKABLE double diskWidthShare(int n) const { return hanoi::diskWidthShare(n, round_.tower.disks); }

    /// Builds the tower of the chosen size and starts the clock.
    Q_INVOKABLE void start();
    /// A tap on peg `peg` (0-based) while playing: pick up, put back or drop.
    Q_INVOKABLE void tapPeg(int peg);
    /// Keyboard: moves the focus peg one step ("left" or "right"), stopping at the ends.
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: taps the focus peg.
    Q_INVOKABLE void activateFocus() { tapPeg(focusPeg_); }
    /// Back to the menu; the clock stops.
    Q_INVOKABLE void toMenu();

signals:
    void changed();

private:
    void finish();

    int disks_ = hanoi::kMinDisks;
    hanoi::Round round_ = hanoi::newRound(hanoi::kMinDisks);
    int focusPeg_ = 0;
};

}  // namespace quorvy
