#pragma once
// Anagram Attack: the levels, the rack, checking an entry against the word book and the
// points by length. No Qt here.

#include "framework/random/random_source.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::anagram {

struct Level {
    const char* id;
    const char* label;
    const char* description;
    int rackSize;
    int seconds;
    int shortest;
};

/// easy, medium, hard.
const std::vector<Level>& levels();
/// The level with this id; anything unknown is easy.
const Level& findLevel(std::string_view id);

/// The "Time" pill warns from this many seconds left.
inline constexpr int kWarnSeconds = 15;

struct Rack {
    std::string word;                ///< the rack word the letters come from
    std::vector<char> letters;       ///< its letters, shuffled
    int findableCount = 0;           ///< word-book words of at least the level's shortest length it holds
};

/// A rack word of the level's size drawn uniformly, its letters shuffled.
Rack newRack(const Level& level, const Random& random);
/// The rack made from `word` with its letters in the given order (tests, saved racks).
Rack rackFrom(const Level& level, std::string word, std::vector<char> letters);

enum class Rejection { None, Short, Letters, Unknown, Duplicate };

/// Checks an entry in this order: too short, not on the rack, not in the word book, found before.
Rejection check(std::string_view entry, const Rack& rack, const Level& level, const std::vector<std::string>& found);
/// The message shown for a rejection (empty for None).
const char* message(Rejection rejection);

/// Points by word length: 3 → 10, 4 → 20, 5 → 40, 6 → 70, 7 → 100, else 0.
int points(std::size_t length);
/// Solo stars by words found: ≥ 10 → 3, ≥ 6 → 2, ≥ 3 → 1, else 0.
int stars(int found);
/// The solo panel's title by words found.
const char* endTitle(int found);
/// The single top scorer, or none when the top is shared.
std::optional<int> winner(const std::vector<int>& scores);

}  // namespace quorvy::anagram
