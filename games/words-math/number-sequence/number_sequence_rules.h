#pragma once
// Number Sequence: the pattern families, the hidden term and its distractors, and the way a
// pattern becomes a quiz question. No Qt here.

#include "framework/quiz/quiz_question.h"
#include "framework/random/random_source.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::number_sequence {

enum class Difficulty { Easy, Medium, Hard };

/// "easy", "medium" or "hard" (also the variant key).
const char* difficultyId(Difficulty difficulty);
/// The difficulty with this id; anything unknown is easy.
Difficulty parseDifficulty(std::string_view id);

enum class Family {
    Add,
    Subtract,
    CountBy10,
    Double,
    Squares,
    GrowingStep,
    Triple,
    FibonacciLike,
    Primes,
    AlternatingOps,
    MultiplyThenAdd,
};

/// The family's name: "add", "count by 10", "fibonacci-like", ...
const char* familyName(Family family);
/// How many terms the family's patterns have (5, 6 or 7).
int termCount(Family family);
/// The families a difficulty draws from.
std::vector<Family> familiesFor(Difficulty difficulty);

/// The terms of one freshly drawn pattern of the family.
std::vector<int> buildTerms(Family family, const Random& random);

/// One pattern with a hidden term.
struct Pattern {
    Family family = Family::Add;
    std::vector<int> terms;
    int hidden = 0;  // position of the hidden term
    int answer = 0;  // = terms[hidden]
    std::vector<int> choices;

    bool operator==(const Pattern&) const = default;
};

/// Three distinct values near the answer (they may be 0 or negative), none equal to it.
std::vector<int> distractors(int answer, const Random& random);

/// A fresh pattern of the family with one of its last three terms (never the first two) hidden.
Pattern makePattern(Family family, const Random& random);
/// A fresh pattern with the family drawn uniformly from the difficulty's list.
Pattern makePattern(Difficulty difficulty, const Random& random);

/// A number as shown: negative values with the minus sign −.
std::string numberText(int value);

/// The pattern as the quiz engine carries it: display is the terms separated by single spaces with
/// "?" in the hidden place; choices and answer are number texts; prompt is the family's name.
quiz::QuizQuestion toQuizQuestion(const Pattern& pattern);

/// Hands out the patterns of one round so that none is shown twice in it.
class PatternDeck {
public:
    Pattern next(Difficulty difficulty, const Random& random);
    void clear() { shown_.clear(); }

private:
    std::set<std::pair<std::vector<int>, int>> shown_;
};

/// "Pattern genius!", "Sharp thinking!" or "Sneaky patterns!".
const char* endTitle(int correct);

}  // namespace quorvy::number_sequence
