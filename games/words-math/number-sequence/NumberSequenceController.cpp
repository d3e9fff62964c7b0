/*
 * Runs rounds of number patterns on top of the solo quiz. begin() empties the deck and starts the
 * game, buildQuestion() turns one drawn pattern at a time into a question, and a pick made by
 * index goes on to handlePick(). difficulty_ steers the draw, the best score lookup and the
 * variant key.
 */
#include "games/words-math/number-sequence/NumberSequenceController.h"

namespace quorvy {

using namespace number_sequence;

void NumberSequenceController::setDifficulty(const QString& id) {
    const auto next = parseDifficulty(id.toStdString());
    // An unknown id parses as easy, so passing one while on easy emits no signal.
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList NumberSequenceController::difficultyOptions() const {
    auto entry = [](const char* id, const char* label, const char* description) {
        return QVariantMap{{QStringLiteral("id"), QString::fromUtf8(id)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("description"), QString::fromUtf8(description)}};
    };
    return {entry("easy", "Easy", "add & subtract patterns"), entry("medium", "Medium", "skips, doubles & squares"),
            entry("hard", "Hard", "fibonacci, primes & mixes")};
}

QString NumberSequenceController::bestText() const {
    const auto best = bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(difficulty()).arg(*best) : QString();
}

void NumberSequenceController::begin() {
    // Patterns recorded in the last round would otherwise still count as shown in the new one.
    deck_.clear();
    startGame();
}

void NumberSequenceController::pickIndex(int index) {
    const auto list = choices();
    // An index outside the current choices is ignored.
    if (index >= 0 && index < list.size()) handlePick(list[index]);
}

quiz::QuizQuestion NumberSequenceController::buildQuestion() { return toQuizQuestion(deck_.next(difficulty_, random())); }

RoundEnd NumberSequenceController::endOfRound() const {
    // The base result comes first; the fields set below replace its values and the others stay.
    RoundEnd end = SoloQuizController::endOfRound();
    const int c = correct();
    end.outcome = quiz::soloWon(c) ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(c));
    end.subtitle = QStringLiteral("%1 of 10 patterns cracked").arg(c);
    end.stars = quiz::soloStars(c);
    return end;
}

}  // namespace quorvy
