#pragma once
// The Lights Out screen: menu → playing → over. Owns the board, the move count, the
// clock and the calls to the game session; the view draws this state and forwards
// presses and keys.

#include "framework/random/random_source.h"
#include "framework/session/GameSession.h"
#include "framework/widgets/GameClock.h"
#include "games/puzzles/lights-out/lights_out_rules.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class LightsOutController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GameSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString sizeId READ sizeId WRITE setSizeId NOTIFY changed)
    Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
    Q_PROPERTY(int size READ size NOTIFY changed)
    Q_PROPERTY(int par READ par NOTIFY changed)
    Q_PROPERTY(QVariantList lights READ lights NOTIFY changed)
    Q_PROPERTY(int moves READ moves NOTIFY changed)
    Q_PROPERTY(int lit READ lit NOTIFY changed)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY elapsedChanged)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QString bestText READ bestText NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int stars READ stars NOTIFY changed)
    Q_PROPERTY(bool isNewBest READ isNewBest NOTIFY changed)
    Q_PROPERTY(QString overTitle READ overTitle NOTIFY changed)
    Q_PROPERTY(QString overSubtitle READ overSubtitle NOTIFY changed)
    Q_PROPERTY(QVariantList overStats READ overStats NOTIFY changed)

public:
    explicit LightsOutController(QObject* parent = nullptr);

    GameSession* session() const { return session_; }
    void setSession(GameSession* session);
    QString phase() const { return phase_; }
    QString sizeId() const;
    void setSizeId(const QString& id);
    QVariantList sizeOptions() const;
    int size() const { return option_->size; }
    int par() const { return option_->par; }
    QVariantList lights() const;
    int moves() const { return moves_; }
    int lit() const { return board_.litCount(); }
    int elapsed() const { return ticks_.count(); }
    QString timeText() const;
    int focusCell() const { return focusCell_; }
    QString variant() const { return sizeId(); }
    QString bestText() const;
    int score() const { return score_; }
    int stars() const { return stars_; }
    bool isNewBest() const { return isNewBest_; }
    QString overTitle() const;
    QString overSubtitle() const;
    QVariantList overStats() const;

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

    /// For tests: the random source and the presses that made the current board.
    void setRandom(Random random) { random_ = std::move(random); }
    const std::vector<int>& scramblePresses() const { return scramble_; }

signals:
    void changed();
    void sessionChanged();
    void elapsedChanged();

private:
    void finish();

    QPointer<GameSession> session_;
    const lightsout::SizeOption* option_ = &lightsout::sizeOptions()[0];
    QString phase_ = QStringLiteral("menu");
    lightsout::Board board_ = lightsout::darkBoard(3);
    std::vector<int> scramble_;
    int moves_ = 0;
    int focusCell_ = 0;
    int score_ = 0;
    int stars_ = 0;
    bool isNewBest_ = false;
    double best_ = 0;
    bool hasBest_ = false;
    TickCounter ticks_;
    Random random_;
};

}  // namespace quorvy
