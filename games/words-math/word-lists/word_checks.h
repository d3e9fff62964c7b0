#pragma once
// The checker of the shared word lists: counts, spelling, doubles, how well the ladder lists
// hang together and how many words each Anagram Attack rack hides. `quorvy-tools words --check`
// prints the report; the tests read the same figures.

#include "games/words-math/word-lists/word_graph.h"

#include <string>
#include <vector>

namespace quorvy::words {

/// The share of a ladder list its largest group must hold, so every level finds targets.
inline constexpr double kLadderGroupShare = 0.92;

/// How many words one rack hides, by word length (3, 4 and 5 letters).
struct RackFigures {
    std::string word;
    int byLength[3] = {0, 0, 0};
    int atLeast(int minLength) const;
};

struct WordListCheck {
    LadderFigures three;  ///< asked for partners exactly 3 steps away
    LadderFigures four;   ///< asked for partners exactly 4 and 6 steps away
    std::vector<RackFigures> sixRacks;
    std::vector<RackFigures> sevenRacks;
    std::vector<std::string> problems;  ///< empty when every list passes
    std::string report;                 ///< the printed figures, problems last
};

/// Checks every shared list and writes the report.
WordListCheck checkWordLists();

/// Spelling problems of one list: not lower-case a–z, wrong length (0: any), doubles, out of
/// alphabetical order. Each problem names `listName` and the word.
std::vector<std::string> listProblems(const std::string& listName, const std::vector<std::string>& words,
                                      std::size_t length, bool alphabetical);

}  // namespace quorvy::words
