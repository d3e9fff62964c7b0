#pragma once
// The one-letter-change graph of the short-word dictionary (Word Ladder's moves and the list
// checker's figures) and letter containment on a rack (Anagram Attack).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvy::words {

/// The dictionary words one letter away: positions left to right, letters a–z.
std::vector<std::string> neighbours(std::string_view word);

/// Breadth-first distances from `start` over one-letter changes, in order of discovery
/// (the start first, at 0). A start outside the dictionary reaches only itself.
std::vector<std::pair<std::string, int>> distances(std::string_view start);

/// True when `word` and `other` have the same length and differ in exactly one position.
bool oneLetterApart(std::string_view word, std::string_view other);

/// How well one dictionary list hangs together as ladders.
struct LadderFigures {
    std::size_t words = 0;
    std::size_t groups = 0;            ///< connected groups
    std::size_t largestGroup = 0;
    std::vector<std::string> isolated;  ///< words with no neighbour
    /// For each distance asked for: how many words have some word exactly that far away.
    std::vector<std::pair<int, std::size_t>> withPartnerAt;
    int longestLadder = 0;  ///< the longest shortest ladder between two words of one group
};
LadderFigures ladderFigures(const std::vector<std::string>& list, const std::vector<int>& distancesAsked);

/// True when every letter of `word` is on the rack as often as the word uses it.
bool canMake(std::string_view word, std::string_view rack);

/// The word-book words of at least `minLength` letters that the rack holds, in book order.
std::vector<std::string> hiddenWords(std::string_view rack, int minLength);

}  // namespace quorvy::words
