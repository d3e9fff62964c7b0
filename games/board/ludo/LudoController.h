#pragma once
// The Ludo screen: menu → playing → over, pass-and-play for 2–4 players or one player against
// Robo. Owns the turn flow on its timers (the tumbling die, Robo's pauses, a lone move that plays
// itself, tokens walking square by square), the message line and the calls to the game session;
// the view draws the board and forwards clicks and keys.

#include "framework/session/GameController.h"
#include "games/board/ludo/die_roll.h"
#include "games/board/ludo/ludo_rules.h"

#include <QVariantList>
#include <functional>

#include <vector>

namespace quorvy {

class LudoController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(int current READ current NOTIFY changed)
    Q_PROPERTY(int winner READ winner NOTIFY changed)
    Q_PROPERTY(QString currentColour READ currentColour NOTIFY changed)
    Q_PROPERTY(QVariantList tokens READ tokens NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString dieFace READ dieFace NOTIFY changed)
    Q_PROPERTY(QString dieName READ dieName NOTIFY changed)
    Q_PROPERTY(bool rolling READ rolling NOTIFY changed)
    Q_PROPERTY(bool canRoll READ canRoll NOTIFY changed)
    Q_PROPERTY(bool choosing READ choosing NOTIFY changed)
    Q_PROPERTY(QString rollLabel READ rollLabel NOTIFY changed)
    Q_PROPERTY(int focusToken READ focusToken NOTIFY changed)
    Q_PROPERTY(QVariantList trackSquares READ trackSquares CONSTANT)
    Q_PROPERTY(QVariantList homeCells READ homeCells CONSTANT)

public:
    explicit LudoController(QObject* parent = nullptr);

    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    bool canStart() const { return mode_ == QLatin1String("ai") || (participants_.size() >= 2 && participants_.size() <= 4); }
    QString startLabel() const {
        return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2–4 players to start");
    }
    QString variant() const;

    /// One entry per seat for PlayersHud: {name, avatarKey, score (tokens home), colour}.
    QVariantList players() const;
    int current() const { return game_.current; }
    int winner() const { return game_.winner ? *game_.winner : -1; }
    QString currentColour() const { return text(ludo::seatColour(game_.current).hex); }
    /// One entry per token: {seat, token, name, row, column (grid units), colour, movable,
    /// focused, stack, stackSize, home}.
    QVariantList tokens() const;
    QString message() const { return message_; }
    QString dieFace() const { return text(dice::dieFace(dieShown_)); }
    QString dieName() const { return dieShown_ == 0 ? QStringLiteral("Dice") : QStringLiteral("Rolled %1").arg(dieShown_); }
    bool rolling() const { return rolling_; }
    bool canRoll() const;
    bool choosing() const { return !choices_.empty(); }
    QString rollLabel() const;
    int focusToken() const { return focusToken_; }
    /// The token buttons of a board: {seat, token, name, row, column, colour, movable, focused,
    /// stack, stackSize, home}; `choices` are the current seat's moves for the die.
    static QVariantList tokenEntries(const ludo::Seats& shown, int current, const std::vector<ludo::Move>& choices,
                                     int focusToken, const std::function<QString(int)>& nameOf);
    /// The 52 track squares: {row, column, safe, startSeat (−1 for none)}.
    static QVariantList trackSquares();
    /// The 20 home-column cells: {row, column, seat}.
    static QVariantList homeCells();

    /// Start from the menu with the chosen players (or you against Robo).
    Q_INVOKABLE void start();
    /// A new game with the same players.
    Q_INVOKABLE void playAgain();
    Q_INVOKABLE void toMenu();
    /// The human to move rolls the die.
    Q_INVOKABLE void roll();
    /// The human to move picks token 0..3 (ignored unless it is among the choices).
    Q_INVOKABLE void chooseToken(int token);
    /// Keyboard: Space or Enter rolls, or plays the focused token while a choice is pending.
    Q_INVOKABLE void activate();
    /// Keyboard: "left"/"up" and "right"/"down" move the focus among the tokens that can move.
    Q_INVOKABLE void moveFocus(const QString& direction);

    /// For tests: scales every pause (the tumbling die, Robo, the walk); 0 runs each step on the
    /// next turn of the event loop.
    void setTimeScaleForTests(double scale) { timeScale_ = scale; }

    /// Milliseconds a token takes per square when it walks.
    static constexpr int kStepMs = 140;

signals:
    void changed();

private:
    struct Seat {
        QString name;
        QString avatar;
        QVariant profileId;
        bool computer = false;
    };

    void beginGame();
    void beginTurn();
    void rollNow();
    void settle(int value);
    void playChosen(const ludo::Move& move);
    void finishMove(const ludo::Move& move);
    void endGame();
    bool computerToMove() const;
    QString nameOf(int seat) const { return seats_.value(seat).name; }

    QString mode_ = QStringLiteral("local");
    QVariantList participants_;
    QList<Seat> seats_;
    ludo::LocalGame game_ = ludo::newLocalGame(2);
    ludo::Seats shown_;  // where the tokens are drawn; runs behind game_ while a token walks
    std::vector<ludo::Move> choices_;
    QString message_;
    int dieShown_ = 0;
    bool rolling_ = false;
    bool moving_ = false;  // a move is waiting or walking
    int focusToken_ = -1;
    double timeScale_ = 1.0;
    int ms(int base) const { return static_cast<int>(base * timeScale_); }
};

}  // namespace quorvy
