/*
 * Connects the fraction puzzles to the solo quiz: the chosen difficulty decides which puzzles the
 * deck deals and which best score is looked up. A round starts in begin, draws its questions
 * through buildQuestion and finishes in endOfRound, which adds this game's title and stars to the
 * base result.
 */
#include "games/words-math/fraction-frenzy/FractionFrenzyController.h"

namespace quorvy {

using namespace fractions;

void FractionFrenzyController::setDifficulty(const QString& id) {
    const auto next = parseDifficulty(id.toStdString());
    // Choosing the current difficulty again emits nothing. A real change emits both signals,
    // because the best score shown depends on the difficulty too.
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList FractionFrenzyController::difficultyOptions() const {
    auto entry = [](const char* id, const char* label, const char* description) {
        return QVariantMap{{QStringLiteral("id"), QString::fromUtf8(id)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("description"), QString::fromUtf8(description)}};
    };
    return {entry("easy", "Easy", "compare & picture fractions"), entry("medium", "Medium", "simplify & equivalents"),
            entry("hard", "Hard", "add & subtract fractions")};
}

QString FractionFrenzyController::bestText() const {
    const auto best = bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(difficulty()).arg(*best) : QString();
}

void FractionFrenzyController::begin() {
    // The deck refuses puzzles it has already shown, so it must forget the last round before a new
    // one starts.
    deck_.clear();
    startGame();
}

void FractionFrenzyController::pickIndex(int index) {
    const auto list = choices();
    // Compare puzzles have two choices and the others four, so a key for a third choice can arrive
    // when there is none and is ignored.
    if (index >= 0 && index < list.size()) handlePick(list[index]);
}

quiz::QuizQuestion FractionFrenzyController::buildQuestion() { return deck_.next(difficulty_, random()).question; }

RoundEnd FractionFrenzyController::endOfRound() const {
    RoundEnd end = SoloQuizController::endOfRound();
    const int c = correct();
    end.outcome = quiz::soloWon(c) ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(c));
    end.subtitle = QStringLiteral("%1 of 10 correct").arg(c);
    end.stars = quiz::soloStars(c);
    return end;
}

}  // namespace quorvy
