#pragma once
// The Math Sprint screen: menu → playing (→ handoff → playing in a two-player game) → over.
// Owns the sprint tally, the question and the 60-second countdown; the base owns the
// session, the pending steps and the end-of-round record.

#include "framework/session/GameController.h"
#include "games/words-math/math-sprint/math_sprint_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class MathSprintController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString questionText READ questionText NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString picked READ picked NOTIFY changed)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int streak READ streak NOTIFY changed)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(QString handoffScoreText READ handoffScoreText NOTIFY changed)
    Q_PROPERTY(QString handoffPassText READ handoffPassText NOTIFY changed)

public:
    explicit MathSprintController(QObject* parent = nullptr);

    QString difficulty() const { return QString::fromLatin1(math_sprint::difficultyId(difficulty_)); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const;
    QString mode() const { return twoPlayer_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    bool canStart() const { return !twoPlayer_ || players_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start sprint") : QStringLiteral("Add 2 players to start"); }
    QString questionText() const { return QString::fromStdString(question_.text); }
    QStringList choices() const;
    QString answer() const { return QString::number(question_.answer); }
    QString picked() const { return picked_; }
    bool revealed() const { return !picked_.isEmpty(); }
    int score() const { return sprint_.score; }
    int streak() const { return sprint_.streak; }
    int remaining() const { return remaining_; }
    int activePlayer() const { return active_; }
    /// The two players with their sprint scores (the HUD strip and the end panel).
    QVariantList scoredPlayers() const;
    int winnerIndex() const;
    QString handoffScoreText() const;
    QString handoffPassText() const;
    QString bestText() const override;

    /// "Start sprint" / "Play again": the first player's sprint begins.
    Q_INVOKABLE void start();
    /// A tap on a choice (its text); ignored outside play and during the reveal.
    Q_INVOKABLE void pick(const QString& choice);
    /// Keyboard: the choice at `index` (0–3).
    Q_INVOKABLE void pickIndex(int index);
    /// "I'm ready!": the second player's sprint begins.
    Q_INVOKABLE void ready();
    /// Back to the menu; the countdown and the pending question stop.
    Q_INVOKABLE void toMenu();

    /// For tests: the length of one countdown second.
    void setTickMs(int ms) { tickMs_ = ms; }
    /// For tests: the question on screen.
    const math_sprint::Question& question() const { return question_; }

signals:
    void changed();

private:
    void beginSprint();
    void tick();
    void nextQuestion();
    void sprintOver();
    void finish();

    math_sprint::Difficulty difficulty_ = math_sprint::Difficulty::Easy;
    bool twoPlayer_ = false;
    QVariantList players_;
    math_sprint::QuestionDeck deck_;
    math_sprint::Question question_;
    math_sprint::Sprint sprint_;
    QString picked_;
    int remaining_ = math_sprint::kSprintSeconds;
    int active_ = 0;
    int scores_[2] = {0, 0};
    int tickMs_ = 1000;
    QPointer<QTimer> countdown_;
    QPointer<QTimer> advance_;
};

}  // namespace quorvy
