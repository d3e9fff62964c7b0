#pragma once
// The Backgammon screen: menu → playing (roll, move) → over, against the computer (black) or two
// players at one device. Owns the dice, the selection and keyboard focus, the computer's paced
// moves and the calls to the game session; the view draws the board and forwards taps and keys.

#include "framework/session/GameController.h"
#include "games/board/backgammon/backgammon_rules.h"

#include <QVariantList>

#include <vector>

namespace quorvy {

class BackgammonController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QString whiteName READ whiteName NOTIFY changed)
    Q_PROPERTY(QString blackName READ blackName NOTIFY changed)
    Q_PROPERTY(int whitePips READ whitePips NOTIFY changed)
    Q_PROPERTY(int blackPips READ blackPips NOTIFY changed)
    Q_PROPERTY(QString toMove READ toMove NOTIFY changed)
    Q_PROPERTY(QString turnPhase READ turnPhase NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QVariantList points READ points NOTIFY changed)
    Q_PROPERTY(int barWhite READ barWhite NOTIFY changed)
    Q_PROPERTY(int barBlack READ barBlack NOTIFY changed)
    Q_PROPERTY(int offWhite READ offWhite NOTIFY changed)
    Q_PROPERTY(int offBlack READ offBlack NOTIFY changed)
    Q_PROPERTY(bool barSelectable READ barSelectable NOTIFY changed)
    Q_PROPERTY(bool barSelected READ barSelected NOTIFY changed)
    Q_PROPERTY(QVariantList dice READ dice NOTIFY changed)
    Q_PROPERTY(QString diceName READ diceName NOTIFY changed)
    Q_PROPERTY(bool canRoll READ canRoll NOTIFY changed)
    Q_PROPERTY(bool canBearOff READ canBearOff NOTIFY changed)
    Q_PROPERTY(int focusSpot READ focusSpot NOTIFY changed)
    Q_PROPERTY(bool thinking READ thinking NOTIFY changed)

public:
    /// Keyboard focus spots beside the points 1..24.
    static constexpr int kBarSpot = 100;
    static constexpr int kOffSpot = 101;

    explicit BackgammonController(QObject* parent = nullptr);

    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QString level() const { return text(backgammon::levelId(level_)); }
    void setLevel(const QString& level);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    bool canStart() const { return mode_ == QLatin1String("ai") || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2 players to start"); }
    QString variant() const { return mode_ == QLatin1String("2p") ? QStringLiteral("2p") : QStringLiteral("ai-") + level(); }
    QString bestText() const override;

    QString whiteName() const { return nameOf(backgammon::Side::White); }
    QString blackName() const { return nameOf(backgammon::Side::Black); }
    int whitePips() const { return backgammon::pips(board_, backgammon::Side::White); }
    int blackPips() const { return backgammon::pips(board_, backgammon::Side::Black); }
    QString toMove() const { return side_ == backgammon::Side::White ? QStringLiteral("white") : QStringLiteral("black"); }
    QString turnPhase() const { return turnPhase_; }
    QString status() const;
    QString notice() const { return notice_; }
    /// Points 1..24 in order: {point, white, black, name, selectable, selected, target, focused}.
    QVariantList points() const;
    int barWhite() const { return board_.barWhite; }
    int barBlack() const { return board_.barBlack; }
    int offWhite() const { return board_.offWhite; }
    int offBlack() const { return board_.offBlack; }
    bool barSelectable() const;
    bool barSelected() const { return selected_ == barFrom(); }
    /// The dice still to play, in roll order.
    QVariantList dice() const;
    QString diceName() const;
    bool canRoll() const { return humanToMove() && turnPhase_ == QLatin1String("roll"); }
    bool canBearOff() const;
    int focusSpot() const { return focusSpot_; }
    bool thinking() const { return computerTurn_; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void playAgain();
    Q_INVOKABLE void toMenu();
    Q_INVOKABLE void roll();
    /// A tap on point 1..24: plays there when it is a target of the selection, else (de)selects it.
    Q_INVOKABLE void tapPoint(int point);
    Q_INVOKABLE void tapBar();
    /// "Bear off!": the selected checker's first bear-off move.
    Q_INVOKABLE void bearOff();
    /// Keyboard: "left", "right", "up", "down" move the focus over the board.
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard Enter: rolls in the roll phase, else taps the focused spot.
    Q_INVOKABLE void activateFocus();

    /// For tests: scales every pause (the computer, the no-move notices); 0 runs each step on the
    /// next turn of the event loop.
    void setTimeScaleForTests(double scale) { timeScale_ = scale; }
    /// For tests: a fixed position with `side` to roll.
    void setPositionForTests(const backgammon::Board& board, backgammon::Side side);
    /// For tests: the next human roll.
    void setNextRollForTests(int d1, int d2) { forcedRoll_ = {d1, d2}; }
    const backgammon::Board& board() const { return board_; }

signals:
    void changed();

private:
    QString nameOf(backgammon::Side side) const;
    bool computerToMove() const { return mode_ == QLatin1String("ai") && side_ == backgammon::Side::Black; }
    bool humanToMove() const;
    int barFrom() const { return side_ == backgammon::Side::White ? backgammon::kWhiteBar : backgammon::kBlackBar; }
    std::vector<backgammon::Move> legal() const { return backgammon::legalMoves(board_, side_, dice_); }
    /// The selected origin's moves, one per target (the first die value that reaches it).
    std::vector<backgammon::Move> targetsOf(int from) const;
    void tapOrigin(int from);
    void beginTurn();
    void passTurn();
    std::pair<int, int> rollPair();
    void computerRoll();
    void computerStep(std::vector<backgammon::Move> plan, std::size_t index);
    void play(const backgammon::Move& move);
    void endGame();
    void focusFirstOrigin();
    int ms(int base) const { return static_cast<int>(base * timeScale_); }

    QString mode_ = QStringLiteral("ai");
    backgammon::Level level_ = backgammon::Level::Easy;
    QVariantList participants_;
    backgammon::Board board_ = backgammon::startBoard();
    backgammon::Side side_ = backgammon::Side::White;
    std::vector<int> dice_;
    QString turnPhase_ = QStringLiteral("roll");
    QString notice_;
    int selected_ = -1;  // the `from` of the selected origin
    int focusSpot_ = 13;
    bool computerTurn_ = false;
    bool waiting_ = false;  // a pause before the turn passes
    std::optional<std::pair<int, int>> forcedRoll_;
    double timeScale_ = 1.0;
};

}  // namespace quorvy
