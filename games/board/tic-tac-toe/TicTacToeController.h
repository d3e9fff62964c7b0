#pragma once
// The Tic Tac Toe screen: menu → playing → over, against the computer or for two
// players on one device. Owns the rounds, the computer's thinking delay and the
// calls to the game session; the view only draws this state and forwards input.

#include "framework/session/GameController.h"
#include "games/board/tic-tac-toe/tic_tac_toe_ai.h"
#include "games/board/tic-tac-toe/tic_tac_toe_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {


class TicTacToeController : public GameController {
    Q_OBJECT
    QML_ELEMENT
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
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)

public:
    explicit TicTacToeController(QObject* parent = nullptr);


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
    QString variant() const;
    bool canStart() const { return mode_ == QLatin1String("ai") || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2 players to start"); }
    QString bestText() const override;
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

    /// For tests: a fixed thinking delay.
    void setThinkingDelayForTests(int ms) { fixedDelayMs_ = ms; }

signals:
    void changed();

private:
    void beginRound(tictactoe::Mark first);
    void place(int cell);
    void endRound();
    void scheduleComputer();
    bool humanToMove() const;
    QString nameOf(tictactoe::Mark mark) const;

    QString mode_ = QStringLiteral("ai");
    tictactoe::Level level_ = tictactoe::Level::Easy;
    QVariantList participants_;
    tictactoe::Game game_ = tictactoe::newGame();
    tictactoe::Mark starter_ = tictactoe::Mark::X;
    int p1_ = 0, p2_ = 0, draws_ = 0;
    bool thinking_ = false;
    int focusCell_ = 4;
    int fixedDelayMs_ = -1;
};

}  // namespace quorvy
