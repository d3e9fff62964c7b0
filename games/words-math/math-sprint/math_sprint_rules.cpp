/*
 * Draws Math Sprint questions and scores the answers, with no state beyond what the caller holds.
 * QuestionDeck::next draws through the two makeQuestion overloads: one picks the operation, the
 * other the operands, then distractors supplies wrong values to shuffle in with the answer. All
 * randomness comes from the Random passed in. Sprint::answer keeps the running tally, and stars,
 * endTitle and twoPlayerWinner judge the final scores.
 */
#include "games/words-math/math-sprint/math_sprint_rules.h"

#include "framework/quiz/quiz_question.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvy::math_sprint {

const char* difficultyId(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Medium: return "medium";
    case Difficulty::Hard: return "hard";
    case Difficulty::Easy: break;
    }
    return "easy";
}

Difficulty parseDifficulty(std::string_view id) {
    if (id == "medium") return Difficulty::Medium;
    if (id == "hard") return Difficulty::Hard;
    return Difficulty::Easy;
}

std::vector<Operation> operationsFor(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Medium: return {Operation::Add, Operation::Subtract, Operation::Multiply};
    case Difficulty::Hard: return {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide};
    case Difficulty::Easy: break;
    }
    return {Operation::Add, Operation::Subtract};
}

std::vector<int> distractors(int answer, const Random& random) {
    // The offset limit is a quarter of the answer, rounded, but at least 3 so that small answers
    // still have three values to find. An answer of 100 gives 25; an answer of 8 gives 2, raised
    // to 3.
    const int spread = std::max(3, static_cast<int>(std::lround(0.25 * std::abs(answer))));
    std::vector<int> out;
    while (out.size() < 3) {
        const int d = randomInt(random, 1, spread);
        const int value = random() < 0.5 ? answer + d : std::max(0, answer - d);
        // Clamping at 0 can produce the answer itself or a value already taken, so such draws are
        // thrown away and the loop tries again. For answer 1, both 1 - 2 and 1 - 3 become 0, which
        // is kept once.
        if (value == answer || std::find(out.begin(), out.end(), value) != out.end()) continue;
        out.push_back(value);
    }
    return out;
}

Question makeQuestion(Difficulty difficulty, Operation operation, const Random& random) {
    Question q;
    const int m = difficulty == Difficulty::Easy ? 20 : 100;
    switch (operation) {
    case Operation::Add: {
        const int a = randomInt(random, 2, m);
        const int b = randomInt(random, 2, m);
        q.answer = a + b;
        q.text = std::to_string(a) + " + " + std::to_string(b);
        break;
    }
    case Operation::Subtract: {
        const int a = randomInt(random, 2, m);
        // Drawing b no higher than a keeps the result at 0 or above, which distractors relies on.
        const int b = randomInt(random, 1, a);
        q.answer = a - b;
        q.text = std::to_string(a) + " \u2212 " + std::to_string(b);
        break;
    }
    case Operation::Multiply: {
        const int top = difficulty == Difficulty::Hard ? 15 : 12;
        const int a = randomInt(random, 2, top);
        const int b = randomInt(random, 2, top);
        q.answer = a * b;
        q.text = std::to_string(a) + " \u00d7 " + std::to_string(b);
        break;
    }
    case Operation::Divide: {
        // The quotient is drawn first and the dividend built from it, so division is exact: b = 7
        // and quotient 6 show 42 ÷ 7.
        const int b = randomInt(random, 2, 12);
        const int quotient = randomInt(random, 2, 12);
        q.answer = quotient;
        q.text = std::to_string(b * quotient) + " \u00f7 " + std::to_string(b);
        break;
    }
    }
    std::vector<int> choices = distractors(q.answer, random);
    choices.push_back(q.answer);
    // The answer was appended last, so without the shuffle it would sit in the fourth place every
    // time.
    q.choices = quiz::shuffled(std::move(choices), random);
    return q;
}

Question makeQuestion(Difficulty difficulty, const Random& random) {
    const auto operations = operationsFor(difficulty);
    const auto op = operations[static_cast<std::size_t>(randomIndex(random, static_cast<int>(operations.size())))];
    return makeQuestion(difficulty, op, random);
}

Question QuestionDeck::next(Difficulty difficulty, const Random& random) {
    // Each difficulty offers hundreds of expressions against the hundred or so a fast sprint
    // reaches, so a few redraws always find a new one; the cap only guards the loop.
    for (int attempt = 0; attempt < 200; ++attempt) {
        Question q = makeQuestion(difficulty, random);
        // insert reports false for a text already asked, which sends the loop to another draw.
        if (asked_.insert(q.text).second) return q;
    }
    asked_.clear();
    Question q = makeQuestion(difficulty, random);
    asked_.insert(q.text);
    return q;
}

// The inner max keeps the bonus at 0 for streaks of 1 and 2. A streak of 5 earns 10 + 6 = 16, and
// from 12 on the bonus stays at 20.
int pointsForCorrect(int streakAfter) { return 10 + std::min(20, 2 * std::max(0, streakAfter - 2)); }

int stars(int score) {
    if (score >= 280) return 3;
    if (score >= 170) return 2;
    if (score >= kWinScore) return 1;
    return 0;
}

const char* endTitle(int score) {
    if (score >= 280) return "Math wizard!";
    if (score >= kWinScore) return "Quick thinking!";
    return "Keep practicing!";
}

int Sprint::answer(bool right) {
    if (!right) {
        streak = 0;
        ++wrong;
        return 0;
    }
    // The streak must grow before the points are worked out, since pointsForCorrect expects it to
    // include this answer.
    ++streak;
    ++correct;
    const int points = pointsForCorrect(streak);
    score += points;
    return points;
}

std::optional<int> twoPlayerWinner(int firstScore, int secondScore) {
    if (firstScore == secondScore) return std::nullopt;
    return firstScore > secondScore ? 0 : 1;
}

}  // namespace quorvy::math_sprint
