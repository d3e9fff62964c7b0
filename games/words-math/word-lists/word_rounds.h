#pragma once
// Turning a word category into scrambled rounds, and how a run of solved words is scored
// (Word Scramble plays these; the other word games share the shuffle).

#include "framework/random/random_source.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvy::words {

/// A uniform shuffle of a copy of `items` (Fisher–Yates from the last index down).
template <class T>
std::vector<T> shuffled(std::vector<T> items, const Random& random) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(randomInt(random, 0, i))]);
    return items;
}

/// The word's letters in a new order: up to 12 shuffles until they differ from the word,
/// else the letters reversed (a palindrome then has its first letter moved to the end), so
/// only a word of one repeated letter comes back as it was.
std::vector<char> scramble(std::string_view word, const Random& random);

/// One round of Word Scramble.
struct RoundEntry {
    std::string word;
    std::vector<char> scrambled;
    std::string category;  ///< the category's label
};

/// Every word of the category within the band, once each, shuffled, with its scramble.
/// Unknown ids fall back to animals and easy.
std::vector<RoundEntry> buildRounds(std::string_view categoryId, std::string_view bandId, const Random& random);

/// Points for a solved word: 10 + 5 × its length.
inline int pointsForWord(std::string_view word) { return 10 + 5 * static_cast<int>(word.size()); }

/// Stars for a run: 3 for 8 or more words solved, 2 for 5–7, 1 for 2–4, else 0.
inline int starsForRun(int solved) { return solved >= 8 ? 3 : solved >= 5 ? 2 : solved >= 2 ? 1 : 0; }

}  // namespace quorvy::words
