#pragma once
// The Snake & Ladder screen: menu → playing → over, a race for 2–4 players on one device. Owns
// the roll on its timers (the tumbling die, the walk square by square, the pause on a ladder or
// a snake and the ride along it), the message line and the calls to the game session; the view
// draws the board, the ladders and snakes, the tokens and forwards clicks and keys.

#include "framework/session/GameController.h"
#include "games/board/ludo/die_roll.h"
#include "games/board/snake-ladder/snake_ladder_rules.h"

#include <QVariantList>

#include <vector>

namespace quorvy {

class SnakeLadderController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(int boardNumber READ boardNumber NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(int current READ current NOTIFY changed)
    Q_PROPERTY(int winner READ winner NOTIFY changed)
    Q_PROPERTY(QString currentColour READ currentColour NOTIFY changed)
    Q_PROPERTY(QVariantList tokens READ tokens NOTIFY changed)
    Q_PROPERTY(QVariantList ladders READ ladders NOTIFY boardChanged)
    Q_PROPERTY(QVariantList snakes READ snakes NOTIFY boardChanged)
    Q_PROPERTY(int activeLink READ activeLink NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString dieFace READ dieFace NOTIFY changed)
    Q_PROPERTY(QString dieName READ dieName NOTIFY changed)
    Q_PROPERTY(bool rolling READ rolling NOTIFY changed)
    Q_PROPERTY(bool canRoll READ canRoll NOTIFY changed)
    Q_PROPERTY(QString rollLabel READ rollLabel NOTIFY changed)

public:
    explicit SnakeLadderController(QObject* parent = nullptr);

    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    bool canStart() const { return participants_.size() >= 2 && participants_.size() <= 4; }
    QString startLabel() const {
        return canStart() ? QStringLiteral("Start the race") : QStringLiteral("Add 2–4 players to start");
    }
    QString variant() const;
    /// 1..4: which of the fixed boards is in play.
    int boardNumber() const { return race_.boardIndex + 1; }
    /// One entry per player for PlayersHud: {name, avatarKey, score (square), colour}.
    QVariantList players() const;
    int current() const { return race_.current; }
    int winner() const { return race_.winner ? *race_.winner : -1; }
    QString currentColour() const { return text(snakeladder::seatColour(race_.current)); }
    /// One entry per player: {seat, x, y (board units 0..100), colour, name}.
    QVariantList tokens() const;
    /// Ladders to draw: {left: [x1, y1, x2, y2], right: [...], rungs: [[x1, y1, x2, y2], ...]}.
    QVariantList ladders() const { return ladders_; }
    /// Snakes to draw: {chunks: [[x, y, x, y, ...], ...], widths, head: [x, y], radius,
    /// eyes: [x, y, x, y], tongue: [x, y, fx, fy, lx, ly, rx, ry], colour, accent}.
    QVariantList snakes() const { return snakes_; }
    /// The link a token is riding: ladders 0.., snakes 100.., −1 for none.
    int activeLink() const { return activeLink_; }
    QString message() const { return message_; }
    QString dieFace() const { return text(dice::dieFace(dieShown_)); }
    QString dieName() const { return dieShown_ == 0 ? QStringLiteral("Dice") : QStringLiteral("Rolled %1").arg(dieShown_); }
    bool rolling() const { return rolling_; }
    bool canRoll() const;
    QString rollLabel() const;

    /// Start from the menu: a board picked at random, everyone on square 1.
    Q_INVOKABLE void start();
    /// A new race (and a new random board) with the same players.
    Q_INVOKABLE void playAgain();
    Q_INVOKABLE void toMenu();
    /// The player to move rolls (Space or Enter on the board).
    Q_INVOKABLE void roll();

    /// For tests: scales every pause; 0 runs each step on the next turn of the event loop.
    void setTimeScaleForTests(double scale) { timeScale_ = scale; }
    /// For tests: the board to use instead of a random one (0..3), or −1.
    void setBoardForTests(int index) { fixedBoard_ = index; }
    /// For tests: the position of a player.
    void setPositionForTests(int seat, int square);

    /// Milliseconds per point while a token rides a ladder or a snake.
    static constexpr int kRideStepMs = 32;

signals:
    void changed();
    void boardChanged();

private:
    void beginRace();
    void settle(int value);
    void complete(const snakeladder::RollPlan& plan);
    void endRace();
    QString nameOf(int seat) const;
    int ms(int base) const { return static_cast<int>(base * timeScale_); }

    QVariantList participants_;
    snakeladder::Race race_ = snakeladder::newRace(2, 0);
    std::vector<snakeladder::Point> shown_;  // where each token is drawn, in board units
    QVariantList ladders_;
    QVariantList snakes_;
    QString message_;
    int dieShown_ = 0;
    bool rolling_ = false;
    bool moving_ = false;
    int activeLink_ = -1;
    double timeScale_ = 1.0;
    int fixedBoard_ = -1;
};

}  // namespace quorvy
