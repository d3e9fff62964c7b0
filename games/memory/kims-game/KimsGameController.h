/*
 * Exposes the game to a view as properties computed on read from the difficulty, the current round
 * and the running totals, with start, toggle and checkPicks as the calls that move it on. The
 * protected overrides tell the base class what follows the study time, where the choices lie for
 * keyboard movement and when that movement applies.
 */
#pragma once
// Kim's Game: menu → (memorize → recall → reveal) × 3 → over. Owns the rounds, the look
// countdown, the picks and the pause after a check; the view draws and forwards input.

#include "games/memory/kims-game/kims_game_rules.h"
#include "games/memory/scene-kit/SceneGameController.h"

#include <QStringList>

namespace quorvy {

// The changing properties share one signal, so code that alters the round, the totals or the
// difficulty must emit changed.
class KimsGameController : public SceneGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QStringList tray READ tray NOTIFY changed)
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(int trayCount READ trayCount NOTIFY changed)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY changed)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)

public:
    explicit KimsGameController(QObject* parent = nullptr);

    QString difficulty() const { return text(difficulty_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(kimsgame::difficulties()); }
    QStringList tray() const;
    /// Per choice: {glyph, picked, state ("", "right", "wrong", "missed")}.
    QVariantList choices() const;
    // Gives 4 × 3 for 12 choices, 6 × 3 for 18 and 6 × 4 for 24, so the last row is full on each
    // difficulty.
    int columns() const { return difficulty_->choices <= 12 ? 4 : 6; }
    int trayCount() const { return difficulty_->tray; }
    int pickedCount() const { return static_cast<int>(data_.picked.size()); }
    // Exactly the tray's count is required; toggle refuses picks beyond it.
    bool canCheck() const { return inPhase(QLatin1String("recall")) && pickedCount() == trayCount(); }
    int round() const { return round_; }
    int score() const { return score_; }
    QString bestText() const override;

    Q_INVOKABLE void start();
    Q_INVOKABLE void toggle(int index);
    Q_INVOKABLE void checkPicks();
    // With no focus the index is -1, which the rules' toggle rejects.
    void activateFocus() override { toggle(focusIndex()); }

    // Refers to the live round, so its contents change when the next round is dealt.
    const kimsgame::Round& currentRound() const { return data_; }
    int totalRight() const { return right_; }
    int totalWrong() const { return wrong_; }
    // Read when picks are checked, so it affects later reveals but not one already running.
    void setRevealMsForTests(int ms) { revealMs_ = ms; }

protected:
    void studyFinished() override;
    std::vector<std::pair<double, double>> focusPoints() const override;
    bool focusActive() const override { return inPhase(QLatin1String("recall")); }

private:
    void beginRound();
    void finish();

    // Never null: it starts at easy and points into the static difficulty list.
    const kimsgame::Difficulty* difficulty_;
    // Empty until the first start, so tray and choices are empty lists in the first menu.
    kimsgame::Round data_;
    int round_ = 0;
    // Totals over all rounds. A round's points are at least 0, so score_ never falls during a
    // game.
    int score_ = 0, right_ = 0, wrong_ = 0;
    int revealMs_ = kimsgame::kRevealMs;
};

}  // namespace quorvy
