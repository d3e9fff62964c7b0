#pragma once
// The Number Sequence screen on the solo quiz: ten patterns a round from the chosen
// difficulty's families, none shown twice in a round.

#include "framework/quiz/SoloQuizController.h"
#include "games/words-math/number-sequence/number_sequence_rules.h"

namespace quorvy {

class NumberSequenceController : public SoloQuizController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QStringList terms READ terms NOTIFY changed)

public:
    explicit NumberSequenceController(QObject* parent = nullptr) : SoloQuizController(parent) {}

    QString difficulty() const { return QString::fromLatin1(number_sequence::difficultyId(difficulty_)); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const;
    /// The shown terms, "?" for the hidden one.
    QStringList terms() const { return display().split(QLatin1Char(' '), Qt::SkipEmptyParts); }
    QString bestText() const override;

    /// "Find the patterns" / "Play again": a new round with a fresh set of patterns.
    Q_INVOKABLE void begin();
    /// Keyboard: the choice at `index`.
    Q_INVOKABLE void pickIndex(int index);

protected:
    quiz::QuizQuestion buildQuestion() override;
    QString variantKey() const override { return difficulty(); }
    RoundEnd endOfRound() const override;

private:
    number_sequence::Difficulty difficulty_ = number_sequence::Difficulty::Easy;
    number_sequence::PatternDeck deck_;
};

}  // namespace quorvy
