/*
 * Plays rhyme rounds through the solo quiz base class. A round starts in begin(), which clears the
 * asked words before startGame(); each question comes from deck_ at the current difficulty, and
 * endOfRound() puts the rhyme titles and stars on the base result. The difficulty also picks which
 * best score bestText() shows.
 */
#include "games/words-math/rhyme-time/RhymeTimeController.h"

namespace quorvy {

using namespace rhyme;

void RhymeTimeController::setDifficulty(const QString& id) {
    const auto next = parseDifficulty(id.toStdString());
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    // The score is looked up by difficulty, so bestText() can give another text from here on.
    emit bestTextChanged();
}

QVariantList RhymeTimeController::difficultyOptions() const {
    auto entry = [](const char* id, const char* label, const char* description) {
        return QVariantMap{{QStringLiteral("id"), QString::fromUtf8(id)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("description"), QString::fromUtf8(description)}};
    };
    return {entry("easy", "Easy", "short simple rhymes"), entry("medium", "Medium", "longer word families"),
            entry("hard", "Hard", "tricky sound-alikes")};
}

QString RhymeTimeController::bestText() const {
    const auto best = bestFor(difficulty());
    // Without a stored best the text is empty; otherwise it reads like "Best on easy: 70 points".
    return best ? QStringLiteral("Best on %1: %2 points").arg(difficulty()).arg(*best) : QString();
}

void RhymeTimeController::begin() {
    deck_.clear();
    startGame();
}

void RhymeTimeController::pickIndex(int index) {
    const auto list = choices();
    if (index >= 0 && index < list.size()) handlePick(list[index]);
}

quiz::QuizQuestion RhymeTimeController::buildQuestion() { return toQuizQuestion(deck_.next(difficulty_, random())); }

RoundEnd RhymeTimeController::endOfRound() const {
    RoundEnd end = SoloQuizController::endOfRound();
    const int c = correct();
    end.outcome = quiz::soloWon(c) ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(c));
    end.subtitle = QStringLiteral("%1 of 10 rhymes matched").arg(c);
    end.stars = quiz::soloStars(c);
    return end;
}

}  // namespace quorvy
