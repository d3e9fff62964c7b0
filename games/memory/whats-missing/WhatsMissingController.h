#pragma once
// What's Missing: menu → (memorize → quiz → reveal) × 5 → over. Owns the rounds, the look
// countdown, the pause after a pick and the result; the view draws and forwards input.

#include "games/memory/scene-kit/SceneGameController.h"
#include "games/memory/whats-missing/whats_missing_rules.h"

#include <QStringList>

namespace quorvy {

class WhatsMissingController : public SceneGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QVariantList themeOptions READ themeOptions CONSTANT)
    Q_PROPERTY(int side READ side NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(int correct READ correct NOTIFY changed)
    Q_PROPERTY(QStringList grid READ grid NOTIFY changed)
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString missingItem READ missingItem NOTIFY changed)
    Q_PROPERTY(QString picked READ picked NOTIFY changed)

public:
    explicit WhatsMissingController(QObject* parent = nullptr);

    QString difficulty() const { return text(difficulty_->id); }
    void setDifficulty(const QString& id);
    QString theme() const { return text(theme_->id); }
    void setTheme(const QString& id);
    QVariantList difficultyOptions() const { return optionList(whatsmissing::difficulties()); }
    QVariantList themeOptions() const { return optionList(whatsmissing::themes()); }
    int side() const { return difficulty_->side; }
    int round() const { return round_; }
    int correct() const { return correct_; }
    QStringList grid() const;
    QStringList choices() const;
    QString missingItem() const;
    QString picked() const { return picked_; }
    QString bestText() const override;

    /// Start (also "Play again").
    Q_INVOKABLE void start();
    /// A pick of a choice; only in `quiz`, once per round.
    Q_INVOKABLE void pick(const QString& choice);
    /// Number keys: the n-th choice (1-based).
    Q_INVOKABLE void pickNumber(int n);
    void activateFocus() override;

    /// For tests: the round as built.
    const whatsmissing::Round& currentRound() const { return data_; }
    void setRevealMsForTests(int ms) { revealMs_ = ms; }

protected:
    void studyFinished() override;
    std::vector<std::pair<double, double>> focusPoints() const override;
    bool focusActive() const override { return inPhase(QLatin1String("quiz")); }

private:
    void beginRound();
    void finish();

    const whatsmissing::Difficulty* difficulty_;
    const whatsmissing::Theme* theme_;
    whatsmissing::Round data_;
    int round_ = 0;
    int correct_ = 0;
    QString picked_;
    int revealMs_ = whatsmissing::kRevealMs;
};

}  // namespace quorvy
