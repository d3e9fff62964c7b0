#include "games/words-math/word-lists/word_rounds.h"

#include "games/words-math/word-lists/word_categories.h"

#include <algorithm>

namespace quorvy::words {

std::vector<char> scramble(std::string_view word, const Random& random) {
    const std::vector<char> letters(word.begin(), word.end());
    for (int attempt = 0; attempt < 12; ++attempt) {
        std::vector<char> out = shuffled(letters, random);
        if (!std::equal(out.begin(), out.end(), word.begin(), word.end())) return out;
    }
    std::vector<char> out(letters.rbegin(), letters.rend());
    // A palindrome reads the same reversed; moving its first letter to the end still
    // changes it whenever it has two different letters.
    if (std::equal(out.begin(), out.end(), word.begin(), word.end()) && !out.empty())
        std::rotate(out.begin(), out.begin() + 1, out.end());
    return out;
}

std::vector<RoundEntry> buildRounds(std::string_view categoryId, std::string_view bandId, const Random& random) {
    const WordCategory& category = findCategory(categoryId);
    std::vector<RoundEntry> rounds;
    for (const auto& word : shuffled(wordsInBand(category, findBand(bandId)), random))
        rounds.push_back({word, scramble(word, random), category.label});
    return rounds;
}

}  // namespace quorvy::words
