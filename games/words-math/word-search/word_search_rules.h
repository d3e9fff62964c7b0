#pragma once
// Word Search: the levels, the grid generator, straight-line selection between two taps and
// the scores. No Qt here.

#include "framework/random/random_source.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvy::wordsearch {

/// A direction as (row step, column step); rows grow downwards, columns to the right.
using Direction = std::pair<int, int>;

struct Level {
    const char* id;
    const char* label;
    const char* description;
    int size;
    int words;
    int minLength;
    int maxLength;
    std::vector<Direction> directions;
};

/// easy, medium, hard.
const std::vector<Level>& levels();
/// The level with this id; anything unknown is easy.
const Level& findLevel(std::string_view id);

/// "{categoryId}-{difficultyId}" with unknown ids replaced by their fallbacks.
std::string variant(std::string_view categoryId, std::string_view difficultyId);

struct PlacedWord {
    std::string word;
    std::vector<int> cells;  ///< from its first letter to its last; cell = row × size + column
};

struct Puzzle {
    int size = 0;
    std::string letters;  ///< size × size lower-case letters, row by row
    std::vector<PlacedWord> words;  ///< in placement order
};

/// A grid for the category and level: 40 attempts of placing the level's number of words
/// (80 tries each, words may cross on equal letters), then filler letters a–z. None when
/// every attempt fails.
std::optional<Puzzle> generate(std::string_view categoryId, std::string_view levelId, const Random& random);

/// The cells from `from` to `to` inclusive when they lie on one row, column or 45° diagonal;
/// none otherwise (and for a cell outside the grid).
std::optional<std::vector<int>> line(int size, int from, int to);

/// The index of the placed word whose cells equal `cells` in order or reversed, or -1.
int matchWord(const Puzzle& puzzle, const std::vector<int>& cells);

/// Solo score: max(50, 100 × N + max(0, 600 − 2 × T)) for N words in T seconds.
int soloScore(int words, int seconds);
/// Stars: T ≤ 25 × N → 3, T ≤ 50 × N → 2, else 1.
int stars(int words, int seconds);

/// The finder colours, by player index mod 4.
const char* finderColour(int player);

}  // namespace quorvy::wordsearch
