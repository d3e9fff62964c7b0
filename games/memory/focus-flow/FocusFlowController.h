#pragma once
// Focus Flow: menu → (reveal → shuffling → pick → result) × 5 → over. Owns the swaps and
// their timing; the view glides each bubble to the slot this controller names.

#include "games/memory/focus-flow/focus_flow_rules.h"
#include "games/memory/scene-kit/SceneGameController.h"

namespace quorvy {

class FocusFlowController : public SceneGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QVariantList bubbles READ bubbles NOTIFY changed)
    Q_PROPERTY(int glideMs READ glideMs NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(int tracked READ tracked NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)

public:
    explicit FocusFlowController(QObject* parent = nullptr);

    QString difficulty() const { return text(difficulty_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(focusflow::difficulties()); }
    /// Per bubble: {x, y (% of the arena), face, name}.
    QVariantList bubbles() const;
    int glideMs() const { return focusflow::glideMs(difficulty_->stepMs); }
    int round() const { return round_; }
    int tracked() const { return tracked_; }
    QString status() const;
    QString bestText() const override;

    Q_INVOKABLE void start();
    /// A tap on bubble `bubble`; only in `pick`, once per round.
    Q_INVOKABLE void tap(int bubble);
    void activateFocus() override { tap(focusIndex()); }

    const focusflow::Round& currentRound() const { return data_; }
    int picked() const { return picked_; }
    int swapsDone() const { return swapsDone_; }
    /// For tests: every wait scaled down (the order of steps stays).
    void setTimeScaleForTests(double scale) { timeScale_ = scale; }

protected:
    std::vector<std::pair<double, double>> focusPoints() const override;
    bool focusActive() const override { return inPhase(QLatin1String("pick")); }

private:
    int ms(int value) const { return static_cast<int>(value * timeScale_); }
    void beginRound();
    void swapStep();
    void finish();

    const focusflow::Difficulty* difficulty_;
    focusflow::Round data_;
    int round_ = 0;
    int tracked_ = 0;
    int picked_ = -1;
    int swapsDone_ = 0;
    double timeScale_ = 1;
};

}  // namespace quorvy
