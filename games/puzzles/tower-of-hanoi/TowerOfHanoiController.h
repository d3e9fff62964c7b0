#pragma once
// The Tower of Hanoi screen: menu → playing → over. Owns the round (pegs, selection,
// moves), the clock and the calls to the game session; the view draws this state and
// forwards taps and keys.

#include "framework/session/GameSession.h"
#include "framework/widgets/GameClock.h"
#include "games/puzzles/tower-of-hanoi/tower_of_hanoi_rules.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class TowerOfHanoiController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GameSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(int disks READ disks WRITE setDisks NOTIFY changed)
    Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
    Q_PROPERTY(int minimum READ minimum NOTIFY changed)
    Q_PROPERTY(QVariantList pegs READ pegs NOTIFY changed)
    Q_PROPERTY(int selectedPeg READ selectedPeg NOTIFY changed)
    Q_PROPERTY(int focusPeg READ focusPeg NOTIFY changed)
    Q_PROPERTY(int moves READ moves NOTIFY changed)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY elapsedChanged)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QString bestText READ bestText NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int stars READ stars NOTIFY changed)
    Q_PROPERTY(bool isNewBest READ isNewBest NOTIFY changed)
    Q_PROPERTY(QString overTitle READ overTitle NOTIFY changed)
    Q_PROPERTY(QString overSubtitle READ overSubtitle NOTIFY changed)
    Q_PROPERTY(QVariantList overStats READ overStats NOTIFY changed)

public:
    explicit TowerOfHanoiController(QObject* parent = nullptr);

    GameSession* session() const { return session_; }
    void setSession(GameSession* session);
    QString phase() const { return phase_; }
    int disks() const { return disks_; }
    void setDisks(int disks);
    QVariantList sizeOptions() const;
    int minimum() const { return hanoi::minimumMoves(disks_); }
    QVariantList pegs() const;
    int selectedPeg() const { return round_.selected.value_or(-1); }
    int focusPeg() const { return focusPeg_; }
    int moves() const { return round_.moves; }
    int elapsed() const { return ticks_.count(); }
    QString timeText() const;
    QString variant() const { return QString::fromStdString(hanoi::variantKey(disks_)); }
    QString bestText() const;
    int score() const { return score_; }
    int stars() const { return stars_; }
    bool isNewBest() const { return isNewBest_; }
    QString overTitle() const;
    QString overSubtitle() const;
    QVariantList overStats() const;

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
    void sessionChanged();
    void elapsedChanged();

private:
    void finish();

    QPointer<GameSession> session_;
    int disks_ = hanoi::kMinDisks;
    QString phase_ = QStringLiteral("menu");
    hanoi::Round round_ = hanoi::newRound(hanoi::kMinDisks);
    int focusPeg_ = 0;
    int score_ = 0;
    int stars_ = 0;
    bool isNewBest_ = false;
    double best_ = 0;
    bool hasBest_ = false;
    TickCounter ticks_;
};

}  // namespace quorvy
