#pragma once
// The Rhyme Time screen on the solo quiz: ten rhyme questions a round from the chosen
// difficulty's families, no word asked twice in a round.

#include "framework/quiz/SoloQuizController.h"
#include "games/words-math/rhyme-time/rhyme_rules.h"

namespace quorvy {

class RhymeTimeController : public SoloQuizController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)

public:
    explicit RhymeTimeController(QObject* parent = nullptr) : SoloQuizController(parent) {}

    QString difficulty() const { return QString::fromLatin1(rhyme::difficultyId(difficulty_)); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const;
    QString bestText() const override;

    /// "Start rhyming" / "Play again": a new round with a fresh set of words.
    Q_INVOKABLE void begin();
    /// Keyboard: the choice at `index`.
    Q_INVOKABLE void pickIndex(int index);

protected:
    quiz::QuizQuestion buildQuestion() override;
    QString variantKey() const override { return difficulty(); }
    RoundEnd endOfRound() const override;

private:
    rhyme::Difficulty difficulty_ = rhyme::Difficulty::Easy;
    rhyme::QuestionDeck deck_;
};

}  // namespace quorvy
