#pragma once
// Category Blitz (no Qt): the eight categories with their accepted answers, drawing a letter
// and the categories, normalising and checking typed answers, party scoring with the bonus for
// answers nobody else gave, and the solo stars.

#include "framework/random/random_source.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::blitz {

struct Category {
    const char* id;
    const char* label;
    std::vector<std::string_view> answers;  // lower case, sorted
};

/// The eight categories in table order.
const std::vector<Category>& categories();
/// The index of category `id`; unknown ids give animals (0).
int categoryIndex(std::string_view id);

/// The letters a round can be drawn with (never i, q, u, v, x, y, z).
inline constexpr std::string_view kLetters = "abcdefghjklmnoprstw";
inline constexpr int kMaxAnswerLength = 24;
inline constexpr int kPoints = 10;
inline constexpr int kUniqueBonus = 5;

enum class Difficulty { Easy, Medium, Hard };
struct DifficultyOption {
    const char* id;
    const char* label;
    const char* description;
    int categories;
    int seconds;
};
const std::vector<DifficultyOption>& difficultyOptions();
Difficulty parseDifficulty(std::string_view id);  // unknown ids: easy
const DifficultyOption& option(Difficulty d);

/// A round: its letter and the categories (indices into categories()) in drawn order.
struct Round {
    char letter = 'b';
    std::vector<int> categoryIds;
};

/// How many answers of category `index` start with `letter`.
int answersStartingWith(int index, char letter);

/// Up to 100 tries of: shuffle the categories, take the first k, and draw the letter uniformly
/// among those for which every chosen category has at least 2 answers. Else b and the first k.
Round drawRound(int k, const Random& random);

/// Trimmed, lower case, every run of white space one space.
std::string normalise(std::string_view text);

/// The normalised answer starts with the round's letter and is one of the category's answers.
bool isValid(const Round& round, int category, std::string_view answer);

struct ScoredAnswer {
    std::string answer;  // normalised
    bool valid = false;
    bool unique = false;
    int points = 0;
};

/// Scores every player's entries (one text per category of the round, in the round's order):
/// 10 for a valid answer, plus 5 when there is more than one player and nobody else gave the
/// same normalised answer for that category. Result: [player][category].
std::vector<std::vector<ScoredAnswer>> score(const Round& round, const std::vector<std::vector<std::string>>& entries);
int total(const std::vector<ScoredAnswer>& answers);
int validCount(const std::vector<ScoredAnswer>& answers);

/// Solo stars with v valid of n: all → 3, ≥ ceil(0.75 n) → 2, ≥ ceil(0.5 n) → 1, else 0.
int stars(int valid, int count);
/// A solo game is won with at least half the categories (rounded up) valid.
bool soloWin(int valid, int count);

}  // namespace quorvy::blitz
