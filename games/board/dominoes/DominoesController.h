#pragma once
// The Dominoes screen: menu → playing (play, or the hand-over that hides every hand in
// pass-and-play) → over. Owns the turn flow, the computer's pause, the end choice for a tile that
// fits both ends and the calls to the game session; the view draws the line and the hand.

#include "framework/session/GameController.h"
#include "games/board/dominoes/dominoes_rules.h"

#include <QVariantList>

namespace quorvy {

class DominoesController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(int current READ current NOTIFY changed)
    Q_PROPERTY(QString turnPhase READ turnPhase NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QVariantList line READ line NOTIFY changed)
    Q_PROPERTY(QVariantList hand READ hand NOTIFY changed)
    Q_PROPERTY(bool handVisible READ handVisible NOTIFY changed)
    Q_PROPERTY(int focusTile READ focusTile NOTIFY changed)
    Q_PROPERTY(bool thinking READ thinking NOTIFY changed)
    Q_PROPERTY(bool canDraw READ canDraw NOTIFY changed)
    Q_PROPERTY(bool canPass READ canPass NOTIFY changed)
    Q_PROPERTY(int boneyard READ boneyard NOTIFY changed)
    Q_PROPERTY(QString choicePrompt READ choicePrompt NOTIFY changed)
    Q_PROPERTY(QString handoffName READ handoffName NOTIFY changed)

public:
    explicit DominoesController(QObject* parent = nullptr);

    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QString level() const { return text(dominoes::levelId(level_)); }
    void setLevel(const QString& level);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    bool canStart() const {
        return mode_ == QLatin1String("ai") || (participants_.size() >= dominoes::kMinPlayers && participants_.size() <= dominoes::kMaxPlayers);
    }
    QString startLabel() const { return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2-4 players to start"); }
    QString variant() const;
    QString bestText() const override;

    /// One entry per seat: {name, tiles, pips, current}.
    QVariantList players() const;
    int current() const { return game_.current; }
    QString turnPhase() const { return turnPhase_; }
    QString status() const;
    QString notice() const { return notice_; }
    /// The line left to right: {a, b, name}.
    QVariantList line() const;
    /// The hand shown: {a, b, name, playable, focused}.
    QVariantList hand() const;
    bool handVisible() const;
    int focusTile() const { return focusTile_; }
    bool thinking() const { return thinking_; }
    bool canDraw() const { return humanToMove() && dominoes::canDraw(game_); }
    bool canPass() const { return humanToMove() && dominoes::canPass(game_); }
    int boneyard() const { return static_cast<int>(game_.boneyard.size()); }
    QString choicePrompt() const;
    QString handoffName() const { return turnPhase_ == QLatin1String("handoff") ? nameOf(game_.current) : QString(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void playAgain();
    Q_INVOKABLE void toMenu();
    /// Taps a hand tile: plays it on its one end, asks for the end when it fits both, ticks otherwise.
    Q_INVOKABLE void tapTile(int index);
    /// Plays hand tile `index` on "left" or "right" (the keyboard's L and R).
    Q_INVOKABLE void playOn(int index, const QString& end);
    /// Answers the end choice; "" cancels it.
    Q_INVOKABLE void chooseEnd(const QString& end);
    Q_INVOKABLE void draw();
    Q_INVOKABLE void pass();
    /// The hand-over: the next player shows their tiles.
    Q_INVOKABLE void ready();
    /// Keyboard: "left"/"right" move the focus over the hand.
    Q_INVOKABLE void moveFocus(const QString& direction);

    /// For tests: a fixed computer pause in ms (negative: the game's random pause).
    void setThinkingDelayForTests(int ms) { fixedDelayMs_ = ms; }
    /// For tests: replaces the deal of the running game.
    void setGameForTests(const dominoes::Game& game);
    const dominoes::Game& game() const { return game_; }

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
    void computerTurn();
    void afterAction(dominoes::After result);
    void endGame();
    bool humanToMove() const;
    bool computerToMove() const { return seats_.value(game_.current).computer; }
    QString nameOf(int seat) const { return seats_.value(seat).name; }
    int shownSeat() const;

    QString mode_ = QStringLiteral("ai");
    dominoes::Level level_ = dominoes::Level::Easy;
    QVariantList participants_;
    QList<Seat> seats_;
    dominoes::Game game_;
    QString turnPhase_ = QStringLiteral("play");
    QString notice_;
    int pendingTile_ = -1;  // a tile waiting for its end
    int focusTile_ = 0;
    bool thinking_ = false;
    int fixedDelayMs_ = -1;
};

}  // namespace quorvy
