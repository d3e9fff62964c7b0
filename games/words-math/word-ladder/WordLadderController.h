#pragma once
// The Word Ladder screen: menu → playing (→ handoff → playing for two players) → over.
// Owns the puzzle, the climb, the wrong flash and the climbers' results; the base owns the
// session, the round clock and the end-of-round record. Puzzles are built off the GUI thread.

#include "framework/session/GameController.h"
#include "games/words-math/word-ladder/word_ladder_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class WordLadderController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString target READ target NOTIFY changed)
    Q_PROPERTY(QStringList trail READ trail NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(bool wrongFlash READ wrongFlash NOTIFY changed)
    Q_PROPERTY(int steps READ steps NOTIFY changed)
    Q_PROPERTY(QString stepsText READ stepsText NOTIFY changed)
    Q_PROPERTY(QString tip READ tip NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(QString handoffScoreText READ handoffScoreText NOTIFY changed)
    Q_PROPERTY(QString handoffPassText READ handoffPassText NOTIFY changed)

public:
    static constexpr int kWrongFlashMs = 500;

    explicit WordLadderController(QObject* parent = nullptr);

    QString difficulty() const { return difficulty_; }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const;
    QString mode() const { return twoPlayer_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    bool canStart() const { return !twoPlayer_ || players_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start climbing") : QStringLiteral("Add 2 players to start"); }
    QString target() const { return QString::fromStdString(climb_.puzzle().target); }
    /// The words climbed so far before the current one.
    QStringList trail() const;
    /// The current word's letters: {letter, selected, matches}.
    QVariantList tiles() const;
    int selected() const { return climb_.selected(); }
    bool wrongFlash() const { return wrongFlash_; }
    int steps() const { return climb_.steps(); }
    QString stepsText() const { return QStringLiteral("%1 / par %2").arg(climb_.steps()).arg(climb_.puzzle().par); }
    QString tip() const;
    int activePlayer() const { return active_; }
    QVariantList scoredPlayers() const;
    int winnerIndex() const;
    QString handoffScoreText() const;
    QString handoffPassText() const;
    QString variant() const;
    QString bestText() const override;

    /// "Start climbing" / "Play again": a new puzzle, the first climber begins.
    Q_INVOKABLE void start();
    /// A tap on letter `position` of the current word (again: clears the selection).
    Q_INVOKABLE void selectPosition(int position);
    /// Keyboard: moves the selection left or right (from nothing: the first letter).
    Q_INVOKABLE void moveSelection(int step);
    /// A letter from the keyboard for the selected position.
    Q_INVOKABLE void typeLetter(const QString& letter);
    /// "Undo step".
    Q_INVOKABLE void undo();
    /// "Give up".
    Q_INVOKABLE void giveUp();
    /// "I'm ready!": the second climber begins on the same puzzle.
    Q_INVOKABLE void ready();
    Q_INVOKABLE void toMenu();

    const ladder::Climb& climb() const { return climb_; }
    /// For tests: start the next game on this puzzle instead of a generated one.
    void setNextPuzzle(ladder::Puzzle puzzle) { nextPuzzle_ = std::move(puzzle); }

signals:
    void changed();

private:
    void begin(ladder::Puzzle puzzle);
    void beginClimb();
    void finishClimb();
    void finish();
    void recordSession();
    /// The race winner by the scores so far, or -1 when there is none.
    int raceWinner() const;

    QString difficulty_ = QStringLiteral("easy");
    bool twoPlayer_ = false;
    QVariantList players_;
    ladder::Climb climb_;
    std::optional<ladder::Puzzle> nextPuzzle_;
    bool wrongFlash_ = false;
    int active_ = 0;
    int scores_[2] = {0, 0};
    bool gaveUp_[2] = {false, false};
    int lastSteps_ = 0;
    int lastSeconds_ = 0;
    QPointer<QTimer> flashStep_;
};

}  // namespace quorvy
