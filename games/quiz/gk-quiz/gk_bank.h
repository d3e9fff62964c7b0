#pragma once
// The Knowledge Quiz's built-in question bank: the category table, the reader
// and checker of one category file, and the filter that guards the quiz from
// malformed questions that come from outside (downloaded packs).
//
// A category file (bank/<key>.json) looks like this:
//   {
//     "category": "science",            // the category key, equal to the file name
//     "label": "Science",               // the menu label
//     "questions": {                    // exactly the three difficulties
//       "easy":   [ {"prompt": "...", "choices": ["right", "w1", "w2", "w3"], "answer": "right"}, ... ],
//       "medium": [ ... ],
//       "hard":   [ ... ]
//     }
//   }
// Each entry has a prompt, exactly four different choices with the right one stored
// first, the answer equal to that first choice, and optionally "display" (an emoji or
// picture id drawn on the question card). The screen shuffles the choices.

#include "framework/quiz/quiz_question.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::gkquiz {

/// One multiple-choice question as the quiz screens show it (shared by every quiz).
using QuizQuestion = quiz::QuizQuestion;

/// One category of the bank: its key (also its file name), its menu label and its entries per difficulty.
struct BankCategory {
    std::string_view key;
    std::string_view label;
    int perDifficulty;
};

/// The difficulty keys, easiest first; a category's lists are indexed in this order.
inline constexpr std::array<std::string_view, 3> kBankDifficulties{"easy", "medium", "hard"};

/// Number of choices every built-in question offers.
inline constexpr int kBankChoiceCount = 4;

/// The 18 categories in menu order.
const std::vector<BankCategory>& bankCategories();

/// The category with this key, or nullptr when there is none.
const BankCategory* findBankCategory(std::string_view key);

/// Index of a difficulty key in kBankDifficulties, or -1 when it is not one.
int bankDifficultyIndex(std::string_view difficulty);

/// Number of entries the complete bank holds.
int bankSize();

/// The questions of one category file, by difficulty.
struct CategoryBank {
    std::string key;
    std::string label;
    std::array<std::vector<QuizQuestion>, kBankDifficulties.size()> byDifficulty;

    /// The list for a difficulty key; an empty list for an unknown key.
    const std::vector<QuizQuestion>& questions(std::string_view difficulty) const;
    /// Number of questions over all difficulties.
    int size() const;
};

/// What reading one category file gave: the playable questions found and every problem.
struct CategoryParse {
    CategoryBank bank;
    std::vector<std::string> problems;

    bool ok() const { return problems.empty(); }
};

/// Reads one category file's JSON text and checks it against the bank's rules; never throws.
CategoryParse parseCategoryFile(std::string_view jsonText);

/// Checks the whole bank, given as file name (without ".json") to JSON text: every file,
/// every category present once under its own name, the total, and prompts repeated
/// across categories. Returns every problem found; empty means the bank is sound.
std::vector<std::string> checkBankFiles(const std::map<std::string, std::string>& textsByName);

/// Guards against questions from outside (the quiz kit's boundary filter).
using quiz::keepPlayableQuestions;

/// The built-in round: a shuffled copy of `list` cycled to exactly `count` questions,
/// each with a fresh shuffle of its choices.
std::vector<QuizQuestion> buildLocalQuestions(const std::vector<QuizQuestion>& list, int count, const Random& random);

}  // namespace quorvy::gkquiz
