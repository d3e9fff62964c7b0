#pragma once
// The 15 Puzzle screen: menu → playing → over. Owns the board, the move count, the clock
// and the calls to the game session; the view draws this state and forwards taps and keys.

#include "framework/random/random_source.h"
#include "framework/session/GameSession.h"
#include "framework/widgets/GameClock.h"
#include "games/puzzles/fifteen-puzzle/fifteen_puzzle_rules.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class FifteenPuzzleController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GameSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString sizeId READ sizeId WRITE setSizeId NOTIFY changed)
    Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
    Q_PROPERTY(int size READ size NOTIFY changed)
    Q_PROPERTY(int par READ par NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(int moves READ moves NOTIFY changed)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY elapsedChanged)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QString bestText READ bestText NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int stars READ stars NOTIFY changed)
    Q_PROPERTY(bool isNewBest READ isNewBest NOTIFY changed)
    Q_PROPERTY(QString overSubtitle READ overSubtitle NOTIFY changed)
    Q_PROPERTY(QVariantList overStats READ overStats NOTIFY changed)

public:
    explicit FifteenPuzzleController(QObject* parent = nullptr);

    GameSession* session() const { return session_; }
    void setSession(GameSession* session);
    QString phase() const { return phase_; }
    QString sizeId() const;
    void setSizeId(const QString& id);
    QVariantList sizeOptions() const;
    int size() const { return option_->size; }
    int par() const { return option_->par; }
    QVariantList tiles() const;
    int moves() const { return moves_; }
    int elapsed() const { return ticks_.count(); }
    QString timeText() const;
    int focusCell() const { return focusCell_; }
    QString variant() const { return sizeId(); }
    QString bestText() const;
    int score() const { return score_; }
    int stars() const { return stars_; }
    bool isNewBest() const { return isNewBest_; }
    QString overSubtitle() const;
    QVariantList overStats() const;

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

    /// For tests: the random source and the board in play.
    void setRandom(Random random) { random_ = std::move(random); }
    const fifteen::Board& board() const { return board_; }

signals:
    void changed();
    void sessionChanged();
    void elapsedChanged();

private:
    void finish();

    QPointer<GameSession> session_;
    const fifteen::SizeOption* option_ = &fifteen::sizeOptions()[0];
    QString phase_ = QStringLiteral("menu");
    fifteen::Board board_ = fifteen::solvedBoard(3);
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
