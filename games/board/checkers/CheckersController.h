#pragma once
// The Checkers screen: menu → playing → over, against the computer at three levels or for two
// players on one device. Owns the game, the selection and its targets, the keyboard focus
// square, the computer's delay and search on a worker, the session scores (with draws) and the
// calls to the game session; the view draws this state and forwards clicks and keys.

#include "framework/session/GameController.h"
#include "games/board/checkers/checkers_ai.h"
#include "games/board/checkers/checkers_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class CheckersController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QStringList board READ board NOTIFY changed)
    Q_PROPERTY(QStringList squareNames READ squareNames NOTIFY changed)
    Q_PROPERTY(QString toMove READ toMove NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    Q_PROPERTY(QVariantList captureTargets READ captureTargets NOTIFY changed)
    Q_PROPERTY(QVariantList lastMove READ lastMove NOTIFY changed)
    Q_PROPERTY(int focusSquare READ focusSquare NOTIFY changed)
    Q_PROPERTY(bool thinking READ thinking NOTIFY changed)
    Q_PROPERTY(bool canMove READ canMove NOTIFY changed)
    Q_PROPERTY(int redCount READ redCount NOTIFY changed)
    Q_PROPERTY(int blackCount READ blackCount NOTIFY changed)
    Q_PROPERTY(int p1 READ p1 NOTIFY changed)
    Q_PROPERTY(int p2 READ p2 NOTIFY changed)
    Q_PROPERTY(int draws READ draws NOTIFY changed)
    Q_PROPERTY(QString redName READ redName NOTIFY changed)
    Q_PROPERTY(QString blackName READ blackName NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString sessionLine READ sessionLine NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)

public:
    explicit CheckersController(QObject* parent = nullptr);

    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QString level() const { return text(checkers::levelId(level_)); }
    void setLevel(const QString& level);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    /// 64 squares: "" empty, "r"/"R" red man/king, "b"/"B" black man/king.
    QStringList board() const;
    /// "{file}{rank}" plus " red"/" black" and " king" when occupied.
    QStringList squareNames() const;
    QString toMove() const { return text(checkers::sideText(game_.toMove)); }
    int selected() const { return selected_; }
    /// End squares of the selected piece's moves.
    QVariantList targets() const;
    /// Those of them reached by a capture.
    QVariantList captureTargets() const;
    /// The last move's start square and every landing, in order.
    QVariantList lastMove() const { return lastMove_; }
    int focusSquare() const { return focusSquare_; }
    bool thinking() const { return thinking_; }
    bool canMove() const { return humanToMove(); }
    int redCount() const { return checkers::pieceCount(game_.board, checkers::Side::Red); }
    int blackCount() const { return checkers::pieceCount(game_.board, checkers::Side::Black); }
    int p1() const { return p1_; }
    int p2() const { return p2_; }
    int draws() const { return draws_; }
    QString redName() const { return nameOf(checkers::Side::Red); }
    QString blackName() const { return nameOf(checkers::Side::Black); }
    QString status() const;
    QString sessionLine() const;
    QString variant() const;
    bool canStart() const { return mode_ == QLatin1String("ai") || participants_.size() == 2; }
    QString startLabel() const {
        return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2 players to start");
    }
    QString bestText() const override;

    /// Start from the menu: scores reset, a new game with red to move.
    Q_INVOKABLE void start();
    /// A tap on a square: plays to a marked target, selects or deselects a piece of the side to
    /// move, or clears the selection.
    Q_INVOKABLE void tap(int square);
    /// A new game, red to move again.
    Q_INVOKABLE void playAgain();
    Q_INVOKABLE void toMenu();
    /// Keyboard: moves the focus square ("up", "down", "left", "right"; it stops at the edges).
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: Enter or Space on the focus square.
    Q_INVOKABLE void activateFocus() { tap(focusSquare_); }

    /// For tests: a fixed thinking delay.
    void setThinkingDelayForTests(int ms) { fixedDelayMs_ = ms; }
    /// For tests: continue from a position (the game keeps its session and mode).
    void setGameForTests(const checkers::Game& game);
    const checkers::Game& game() const { return game_; }

signals:
    void changed();

private:
    void beginGame();
    void play(const checkers::Move& move);
    void endGame();
    void scheduleComputer();
    bool humanToMove() const;
    QString nameOf(checkers::Side side) const;
    std::vector<checkers::Move> selectedMoves() const;

    QString mode_ = QStringLiteral("ai");
    checkers::Level level_ = checkers::Level::Easy;
    QVariantList participants_;
    checkers::Game game_ = checkers::newGame();
    std::vector<checkers::Move> legal_;
    int selected_ = -1;
    QVariantList lastMove_;
    int focusSquare_ = checkers::squareOf(5, 2);
    int p1_ = 0, p2_ = 0, draws_ = 0;
    bool thinking_ = false;
    int fixedDelayMs_ = -1;
};

}  // namespace quorvy
