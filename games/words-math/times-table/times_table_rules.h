#pragma once
// Times Table Trainer: the chosen tables, question generation with its distractors, and the
// quiz's stars and titles. No Qt here; the screen controller drives it.

#include "framework/random/random_source.h"

#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvy::times_table {

enum class Mode { Practice, Quiz };

/// "practice" or "quiz" (also the variant key).
const char* modeId(Mode mode);
/// The mode with this id; anything unknown is practice.
Mode parseMode(std::string_view id);

inline constexpr int kQuizLength = 12;
inline constexpr int kQuestionSeconds = 10;
inline constexpr int kRightPauseMs = 400;
inline constexpr int kWrongPauseMs = 1100;

/// The chip press on `table`: adds it (the list stays sorted) or removes it, except that the last
/// remaining table stays. Numbers outside 1–12 change nothing.
std::vector<int> toggleTable(const std::vector<int>& tables, int table);

/// One question: a × b with four distinct positive choices, the answer among them.
struct Question {
    int a = 0;
    int b = 0;
    int answer = 0;
    std::vector<int> choices;

    bool operator==(const Question&) const = default;
};

/// Three distinct positive wrong answers for a × b, drawn from the neighbouring products and
/// from values a few steps away. `spread` is the largest step; it widens on its own if the
/// draws keep repeating.
std::vector<int> distractors(int a, int b, const Random& random, int spread = 5);

/// Hands out the questions of one practice run or quiz: never the same product twice in a row,
/// and no product again until every product of the chosen tables has been asked.
class QuestionPicker {
public:
    /// The next question for `tables` (1–12; an empty list counts as {2}).
    Question next(const std::vector<int>& tables, const Random& random);
    /// Forgets everything asked (a new run).
    void reset();

private:
    std::optional<std::pair<int, int>> previous_;
    std::set<std::pair<int, int>> asked_;
};

/// Points of a finished quiz.
inline int quizScore(int correct) { return 10 * correct; }
/// A quiz is won with at least 6 right; practice always counts as won.
bool won(Mode mode, int correct);
/// Quiz stars: 12 → 3, 10 → 2, 6 → 1.
int quizStars(int correct);
/// "Great practice!", "Perfect score!" or "Quiz complete!".
const char* endTitle(Mode mode, int correct);

}  // namespace quorvy::times_table
