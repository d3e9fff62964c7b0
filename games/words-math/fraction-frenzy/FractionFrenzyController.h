#pragma once
// The Fraction Frenzy screen on the solo quiz: ten puzzles a round in the chosen
// difficulty's mix of kinds, none shown twice in a round.

#include "framework/quiz/SoloQuizController.h"
#include "games/words-math/fraction-frenzy/fraction_rules.h"

namespace quorvy {

class FractionFrenzyController : public SoloQuizController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)

public:
    explicit FractionFrenzyController(QObject* parent = nullptr) : SoloQuizController(parent) {}

    QString difficulty() const { return QString::fromLatin1(fractions::difficultyId(difficulty_)); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const;
    QString bestText() const override;

    /// "Start the frenzy" / "Play again": a new round with a fresh set of puzzles.
    Q_INVOKABLE void begin();
    /// Keyboard: the choice at `index`.
    Q_INVOKABLE void pickIndex(int index);

protected:
    quiz::QuizQuestion buildQuestion() override;
    QString variantKey() const override { return difficulty(); }
    RoundEnd endOfRound() const override;

private:
    fractions::Difficulty difficulty_ = fractions::Difficulty::Easy;
    fractions::PuzzleDeck deck_;
};

}  // namespace quorvy
