#pragma once
// Math Sprint: question generation, the streak scoring of a 60-second sprint, stars and
// titles, and the two-player comparison. No Qt here; the screen controller drives it.

#include "framework/random/random_source.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::math_sprint {

enum class Difficulty { Easy, Medium, Hard };

/// "easy", "medium" or "hard" (also the variant key).
const char* difficultyId(Difficulty difficulty);
/// The difficulty with this id; anything unknown is easy.
Difficulty parseDifficulty(std::string_view id);

enum class Operation { Add, Subtract, Multiply, Divide };

/// The operations a difficulty draws from: + − on easy, + − × on medium, all four on hard.
std::vector<Operation> operationsFor(Difficulty difficulty);

/// One question as shown: "12 + 7" with answer 19 and four distinct choices in random order.
struct Question {
    std::string text;
    int answer = 0;
    std::vector<int> choices;

    bool operator==(const Question&) const = default;
};

/// Three distinct wrong values near the answer, never below 0.
std::vector<int> distractors(int answer, const Random& random);

/// A fresh question of the given operation (numbers drawn by the difficulty's ranges).
Question makeQuestion(Difficulty difficulty, Operation operation, const Random& random);
/// A fresh question with the operation drawn uniformly from the difficulty's list.
Question makeQuestion(Difficulty difficulty, const Random& random);

/// Hands out the questions of one sprint so that no expression is asked twice in it.
class QuestionDeck {
public:
    Question next(Difficulty difficulty, const Random& random);
    void clear() { asked_.clear(); }
    std::size_t askedCount() const { return asked_.size(); }

private:
    std::set<std::string> asked_;
};

inline constexpr int kSprintSeconds = 60;
inline constexpr int kRightPauseMs = 220;
inline constexpr int kWrongPauseMs = 650;
/// A sprint scoring this much counts as won (and earns the first star).
inline constexpr int kWinScore = 80;

/// Points for a right answer, given the streak including that answer:
/// 10, plus 2 for every answer of the streak beyond the second, at most 30 in all.
int pointsForCorrect(int streakAfter);

/// Stars of a sprint score: 280 → 3, 170 → 2, 80 → 1.
int stars(int score);
/// "Math wizard!", "Quick thinking!" or "Keep practicing!".
const char* endTitle(int score);

/// The running tally of one sprint.
struct Sprint {
    int score = 0;
    int streak = 0;
    int correct = 0;
    int wrong = 0;

    /// Counts one answer; returns the points it earned.
    int answer(bool right);
};

/// The winner of a two-player game (0 or 1), or nothing for a tie.
std::optional<int> twoPlayerWinner(int firstScore, int secondScore);

}  // namespace quorvy::math_sprint
