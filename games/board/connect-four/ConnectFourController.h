#pragma once
// The Connect Four screen: menu → playing → over, against the computer at three levels or for
// two players on one device. Owns the rounds, the computer's thinking delay and search, the
// keyboard focus column and the calls to the game session; the view draws this state, animates
// the falling disc and forwards input.

#include "framework/session/GameController.h"
#include "games/board/connect-four/connect_four_ai.h"
#include "games/board/connect-four/connect_four_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class ConnectFourController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QStringList board READ board NOTIFY changed)
    Q_PROPERTY(QVariantList winLine READ winLine NOTIFY changed)
    Q_PROPERTY(QVariantList fullColumns READ fullColumns NOTIFY changed)
    Q_PROPERTY(int lastCell READ lastCell NOTIFY changed)
    Q_PROPERTY(QString toMove READ toMove NOTIFY changed)
    Q_PROPERTY(bool thinking READ thinking NOTIFY changed)
    Q_PROPERTY(bool canDrop READ canDrop NOTIFY changed)
    Q_PROPERTY(int p1 READ p1 NOTIFY changed)
    Q_PROPERTY(int p2 READ p2 NOTIFY changed)
    Q_PROPERTY(int draws READ draws NOTIFY changed)
    Q_PROPERTY(QString redName READ redName NOTIFY changed)
    Q_PROPERTY(QString yellowName READ yellowName NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(int focusColumn READ focusColumn NOTIFY changed)

public:
    explicit ConnectFourController(QObject* parent = nullptr);

    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QString level() const { return text(connectfour::levelId(level_)); }
    void setLevel(const QString& level);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QStringList board() const;
    QVariantList winLine() const;
    QVariantList fullColumns() const;
    int lastCell() const { return game_.lastDrop ? game_.lastDrop->cell() : -1; }
    QString toMove() const { return text(connectfour::discText(game_.toMove)); }
    bool thinking() const { return thinking_; }
    /// True while a human may drop a disc.
    bool canDrop() const { return humanToMove(); }
    int p1() const { return p1_; }
    int p2() const { return p2_; }
    int draws() const { return draws_; }
    QString redName() const { return nameOf(connectfour::Disc::Red); }
    QString yellowName() const { return nameOf(connectfour::Disc::Yellow); }
    QString status() const;
    QString variant() const;
    bool canStart() const { return mode_ == QLatin1String("ai") || participants_.size() == 2; }
    QString startLabel() const {
        return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2 players to start");
    }
    QString bestText() const override;
    int focusColumn() const { return focusColumn_; }

    /// Start from the menu: scores reset, red starts, the round begins.
    Q_INVOKABLE void start();
    /// A human drop into a column (0..6); a full column only ticks.
    Q_INVOKABLE void drop(int column);
    /// The next round, with the other colour starting.
    Q_INVOKABLE void playAgain();
    /// Back to the menu; a pending computer move is cancelled.
    Q_INVOKABLE void toMenu();
    /// Keyboard: "left" or "right" moves the focus column (it stops at the edges).
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: a digit 1..7 puts the focus on that column.
    Q_INVOKABLE void focusOn(int column);
    /// Keyboard: drops into the focus column.
    Q_INVOKABLE void activateFocus() { drop(focusColumn_); }

    /// For tests: a fixed thinking delay.
    void setThinkingDelayForTests(int ms) { fixedDelayMs_ = ms; }

signals:
    void changed();
    /// A disc came to rest on `cell`; the view lets it fall `row + 1` slots.
    void dropped(int cell, int row);

private:
    void beginRound(connectfour::Disc first);
    void place(int column);
    void endRound();
    void scheduleComputer();
    bool humanToMove() const;
    QString nameOf(connectfour::Disc disc) const;

    QString mode_ = QStringLiteral("ai");
    connectfour::Level level_ = connectfour::Level::Easy;
    QVariantList participants_;
    connectfour::Game game_ = connectfour::newGame();
    connectfour::Disc starter_ = connectfour::Disc::Red;
    int p1_ = 0, p2_ = 0, draws_ = 0;
    bool thinking_ = false;
    int focusColumn_ = connectfour::kCentreColumn;
    int fixedDelayMs_ = -1;
};

}  // namespace quorvy
