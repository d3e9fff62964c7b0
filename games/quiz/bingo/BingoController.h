#pragma once
// The Bingo screen: menu → playing → over. Owns the cards, the marks and the call order; the
// caller is one repeating step of the base, so Back, leave and restart stop it.

#include "framework/session/GameController.h"
#include "games/quiz/bingo/bingo_rules.h"

namespace quorvy {

class BingoController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString speed READ speed WRITE setSpeed NOTIFY changed)
    Q_PROPERTY(QVariantList speedOptions READ speedOptions CONSTANT)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    Q_PROPERTY(int callCount READ callCount NOTIFY changed)
    Q_PROPERTY(QString ballLetter READ ballLetter NOTIFY changed)
    Q_PROPERTY(QString ballNumber READ ballNumber NOTIFY changed)
    Q_PROPERTY(QString earlierText READ earlierText NOTIFY changed)
    Q_PROPERTY(QVariantList calledBoard READ calledBoard NOTIFY changed)
    Q_PROPERTY(int playerCount READ playerCount NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)

public:
    explicit BingoController(QObject* parent = nullptr);

    QString speed() const { return speed_; }
    void setSpeed(const QString& id);
    QVariantList speedOptions() const { return optionList(bingo::speeds()); }
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    bool canStart() const { return participants_.size() >= bingo::kMinPlayers && participants_.size() <= bingo::kMaxPlayers; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2-4 players to start"); }
    /// Per player: {name, cells: [{number, text, name, marked, winning, shaking, free}]}.
    QVariantList cards() const;
    /// Per player: {name, value, winner}.
    QVariantList pills() const;
    int callCount() const { return game_.callCount; }
    /// The current ball: its letter and number ("" and "…" before the first call).
    QString ballLetter() const;
    QString ballNumber() const;
    QString earlierText() const { return QString::fromStdString(bingo::earlierText(game_)); }
    /// Whether each of 1..75 has been called (index n − 1).
    QVariantList calledBoard() const;
    int winnerIndex() const { return game_.winner; }
    /// Players with a card (0 in the menu).
    int playerCount() const { return inPhase(QLatin1String("menu")) ? 0 : static_cast<int>(game_.cards.size()); }
    QString variant() const;
    const bingo::Game& game() const { return game_; }
    /// For tests: the caller's period (0 keeps the speed's own).
    void setCallPeriodForTests(int ms) { periodForTests_ = ms; }
    /// For tests: the caller's next step now.
    void callNowForTests() { call(); }

    /// "Start playing" and "Play again": fresh cards, same players and speed.
    Q_INVOKABLE void start();
    /// `player` daubs `cell`.
    Q_INVOKABLE void tap(int player, int cell);
    Q_INVOKABLE void toMenu();

signals:
    void changed();

private:
    void call();
    void finishWin();
    void finishExhausted();

    QString speed_ = QStringLiteral("normal");
    QVariantList participants_;
    bingo::Game game_;
    int shakePlayer_ = -1;
    int shakeCell_ = -1;
    QPointer<QTimer> shakeStep_;
    int periodForTests_ = 0;
};

}  // namespace quorvy
