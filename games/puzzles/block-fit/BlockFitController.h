#pragma once
// The Block Fit screen: menu → playing (→ handoff → playing in a two-player game) → over.
// Owns the run in the well and its gravity step, which waits for the block's next change
// and stops with the screen, the window and the round; the base owns the session, the
// pending steps and the end-of-round record.

#include "framework/session/GameController.h"
#include "games/puzzles/block-fit/block_fit_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class BlockFitController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString speed READ speed WRITE setSpeed NOTIFY changed)
    Q_PROPERTY(QVariantList speedOptions READ speedOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QVariantList cells READ cells NOTIFY boardChanged)
    Q_PROPERTY(QVariantList nextCells READ nextCells NOTIFY boardChanged)
    Q_PROPERTY(QString nextColour READ nextColour NOTIFY boardChanged)
    Q_PROPERTY(QStringList typeColours READ typeColours CONSTANT)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int lines READ lines NOTIFY changed)
    Q_PROPERTY(int level READ level NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(QString handoffScoreText READ handoffScoreText NOTIFY changed)
    Q_PROPERTY(QString handoffPassText READ handoffPassText NOTIFY changed)

public:
    explicit BlockFitController(QObject* parent = nullptr);

    QString speed() const { return text(speed_->id); }
    void setSpeed(const QString& id);
    QVariantList speedOptions() const { return optionList(blockfit::speedOptions()); }
    QString mode() const { return twoPlayer_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    bool canStart() const { return !twoPlayer_ || players_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start dropping") : QStringLiteral("Add 2 players to start"); }
    /// 180 cells: -1 empty, else the block type, the falling block drawn over the fixed cells.
    QVariantList cells() const;
    /// The next block's cells in rotation 0, as [row, column] pairs.
    QVariantList nextCells() const;
    QString nextColour() const { return text(blockfit::typeColour(run_.nextType)); }
    QStringList typeColours() const {
        QStringList out;
        for (int t = 0; t < blockfit::kTypes; ++t) out << text(blockfit::typeColour(t));
        return out;
    }
    int score() const { return run_.score; }
    int lines() const { return run_.lines; }
    int level() const { return run_.level(); }
    bool paused() const { return paused_; }
    int activePlayer() const { return active_; }
    QVariantList scoredPlayers() const;
    int winnerIndex() const;
    QString handoffScoreText() const;
    QString handoffPassText() const;
    QString bestText() const override;
    /// The gravity interval of the run in play.
    int gravityInterval() const { return blockfit::gravityMs(speed_->startMs, run_.level()); }

    /// "Start dropping" / "Play again": the first (or only) run begins.
    Q_INVOKABLE void start();
    /// "I'm ready!": the second player's run begins.
    Q_INVOKABLE void ready();
    Q_INVOKABLE void moveLeft() { shift(-1); }
    Q_INVOKABLE void moveRight() { shift(1); }
    Q_INVOKABLE void rotate();
    Q_INVOKABLE void softDrop();
    Q_INVOKABLE void hardDrop();
    /// The window lost or got back the focus: play pauses and waits for Resume.
    Q_INVOKABLE void setWindowActive(bool active);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    /// Back to the menu; the run is dropped.
    Q_INVOKABLE void toMenu();

    /// For tests: gravity driven by a fake step clock instead of a timer. `advanceSteps`
    /// moves that clock on by `ms` and runs every gravity step that falls due.
    void useFakeStepClock() { fakeSteps_ = true; dropStep(gravity_); }
    void advanceSteps(int ms);
    /// For tests: the run in play, and a well to play on.
    blockfit::Run& run() { return run_; }
    void touchBoard() { emit boardChanged(); emit changed(); }
    bool gravityPending() const { return fakeSteps_ ? gravityDue_ >= 0 : isWaiting(gravity_); }

signals:
    void changed();
    void boardChanged();

private:
    void beginRun();
    void shift(int dx);
    bool canAct() const { return inPhase(QLatin1String("playing")) && !paused_ && !run_.over; }
    void armGravity();
    void stopGravity();
    void gravityStep();
    void afterLock(const blockfit::Lock& lock);
    void runOver();
    void finish();

    const blockfit::SpeedOption* speed_ = &blockfit::speedOptions()[0];
    bool twoPlayer_ = false;
    QVariantList players_;
    blockfit::Run run_;
    bool paused_ = false;
    int active_ = 0;
    int scores_[2] = {0, 0};
    QPointer<QTimer> gravity_;
    bool fakeSteps_ = false;
    qint64 fakeNow_ = 0;
    qint64 gravityDue_ = -1;
};

}  // namespace quorvy
