#pragma once
// The multiple-choice question every quiz shows, the shared shuffle, the solo
// scoring rules and the guard that keeps malformed outside questions out.

#include "framework/random/random_source.h"

#include <string>
#include <utility>
#include <vector>

namespace quorvy::quiz {

/// One multiple-choice question as the quiz screens show it.
struct QuizQuestion {
    std::string prompt;
    std::string display;  // empty: nothing is drawn besides the prompt
    std::vector<std::string> choices;
    std::string answer;

    bool operator==(const QuizQuestion&) const = default;
};

/// Fisher–Yates on a copy: for i from the last index down to 1, swap i with a uniform j in 0..i.
template <class T>
std::vector<T> shuffled(std::vector<T> items, const Random& random) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(randomIndex(random, i + 1))]);
    return items;
}

/// Exactly `count` entries taken by cycling through `list` from its start; empty when the list is.
std::vector<QuizQuestion> cycleTo(const std::vector<QuizQuestion>& list, int count);

/// Points for one right answer.
inline constexpr int kPointsPerAnswer = 10;

/// Stars of a solo round of ten: 3 for all right, 2 from 8, 1 from 5 (half), else 0.
int soloStars(int correct, int roundLength = 10);

/// A solo round is won with at least half the questions right.
bool soloWon(int correct, int roundLength = 10);

/// Guards against questions from outside: drops blank and repeated choice texts, then
/// keeps only questions with something to show (a prompt or a display) whose answer
/// is exactly one of at least two distinct choices. Order is kept.
std::vector<QuizQuestion> keepPlayableQuestions(std::vector<QuizQuestion> questions);

}  // namespace quorvy::quiz
