#pragma once
// Emoji Puzzle: forty-five rebus puzzles in three packs (every answer different, since the
// answers double as the pool of wrong choices) and the built-in round builder.

#include "framework/quiz/quiz_question.h"

#include <string_view>
#include <vector>

namespace quorvy::emojipuzzle {

/// One puzzle: the emoji separated by single spaces, and the meaning they spell.
struct Puzzle {
    std::string_view emojis;
    std::string_view answer;
};

struct Pack {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    std::vector<Puzzle> puzzles;
};

/// The three packs in menu order, fifteen puzzles each.
const std::vector<Pack>& packs();
const Pack* findPack(std::string_view id);

inline constexpr std::string_view kPrompt = "What do these emojis say?";

/// `count` questions cycling through the shuffled pack; the three wrong choices come from
/// the answers of all other puzzles (any pack). Empty for an unknown pack.
std::vector<quiz::QuizQuestion> buildQuestions(std::string_view packId, int count, const Random& random);

}  // namespace quorvy::emojipuzzle
