#pragma once
// The Tic Tac Toe screen: menu → playing → over, against the computer or for two
// players on one device. Owns the rounds, the computer's thinking delay and the
// calls to the game session; the view only draws this state and forwards input.

#include "games/board/tic-tac-toe/tic_tac_toe_ai.h"
#include "games/board/tic-tac-toe/tic_tac_toe_rules.h"
#include "framework/session/GameSession.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class GameSession;

class TicTacToeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GameSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QStringList board READ board NOTIFY changed)
    Q_PROPERTY(QVariantList winLine READ winLine NOTIFY changed)
    Q_PROPERTY(QString toMove READ toMove NOTIFY changed)
    Q_PROPERTY(bool thinking READ thinking NOTIFY changed)
    Q_PROPERTY(int p1 READ p1 NOTIFY changed)
    Q_PROPERTY(int p2 READ p2 NOTIFY changed)
    Q_PROPERTY(int draws READ draws NOTIFY changed)
    Q_PROPERTY(QString xName READ xName NOTIFY changed)
    Q_PROPERTY(QString oName READ oName NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString outcome READ outcome NOTIFY changed)
    Q_PROPERTY(QString overTitle READ overTitle NOTIFY changed)
    Q_PROPERTY(QString overSubtitle READ overSubtitle NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString bestText READ bestText NOTIFY changed)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)

public:
    explicit TicTacToeController(QObject* parent = nullptr);

    GameSession* session() const { return session_; }
    void setSession(GameSession* session);

    QString phase() const { return phase_; }
    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QString level() const { return QString::fromUtf8(tictactoe::levelId(level_).data()); }
    void setLevel(const QString& level);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QStringList board() const;
    QVariantList winLine() const;
    QString toMove() const;
    bool thinking() const { return thinking_; }
    int p1() const { return p1_; }
    int p2() const { return p2_; }
    int draws() const { return draws_; }
    QString xName() const;
    QString oName() const;
    QString status() const;
    QString outcome() const { return outcome_; }
    QString overTitle() const;
    QString overSubtitle() const;
    QString variant() const;
    bool canStart() const { return mode_ == QLatin1String("ai") || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2 players to start"); }
    QString bestText() const;
    int focusCell() const { return focusCell_; }

    /// Start from the menu: scores reset, X starts, the round begins.
    Q_INVOKABLE void start();
    /// A human tap on a cell; ignored when it is not the human's move or the cell is taken.
    Q_INVOKABLE void tap(int cell);
    /// The next round, with the other mark starting.
    Q_INVOKABLE void playAgain();
    /// Back to the menu; a pending computer move is cancelled.
    Q_INVOKABLE void toMenu();
    /// Keyboard: moves the focus ring (up, down, left, right) and places a mark there.
    Q_INVOKABLE void moveFocus(const QString& direction);
    Q_INVOKABLE void activateFocus() { tap(focusCell_); }

    /// For tests: the random source (uniform [0,1)) and a fixed thinking delay.
    void setRandom(tictactoe::Random random) { random_ = std::move(random); }
    void setThinkingDelayForTests(int ms) { fixedDelayMs_ = ms; }

signals:
    void changed();
    void sessionChanged();

private:
    void beginRound(tictactoe::Mark first);
    void place(int cell);
    void finishRound();
    void scheduleComputer();
    bool humanToMove() const;
    QString nameOf(tictactoe::Mark mark) const;

    QPointer<GameSession> session_;
    QString phase_ = QStringLiteral("menu");
    QString mode_ = QStringLiteral("ai");
    tictactoe::Level level_ = tictactoe::Level::Easy;
    QVariantList participants_;
    tictactoe::Game game_ = tictactoe::newGame();
    tictactoe::Mark starter_ = tictactoe::Mark::X;
    QString outcome_;
    int p1_ = 0, p2_ = 0, draws_ = 0;
    bool thinking_ = false;
    int focusCell_ = 4;
    QTimer computerTimer_;
    tictactoe::Random random_;
    int fixedDelayMs_ = -1;
    int generation_ = 0;  // bumped when a round is left, so a late computer move is dropped
};

}  // namespace quorvy
