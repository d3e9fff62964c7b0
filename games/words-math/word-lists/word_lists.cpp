/*
 * These functions answer lookups over the word lists. Each list and hash set is a function-local
 * static, built on first use and then shared; the sets hold views into the lists' own strings, so
 * a list must stay unchanged once built.
 */
#include "games/words-math/word-lists/word_lists.h"

#include <unordered_set>

namespace quorvy::words {

namespace {

using WordSet = std::unordered_set<std::string_view>;

WordSet setOf(std::initializer_list<const std::vector<std::string>*> lists) {
    WordSet out;
    for (const auto* list : lists)
        for (const auto& w : *list) out.insert(w);
    return out;
}

}  // namespace

// Any length but 3 or 4 gets a reference to one static empty vector, so callers can loop over the
// result without a check.
const std::vector<std::string>& shortWords(std::size_t length) {
    static const std::vector<std::string> none;
    return length == 3 ? threeLetterWords() : length == 4 ? fourLetterWords() : none;
}

bool isShortWord(std::string_view word) {
    static const WordSet three = setOf({&threeLetterWords()});
    static const WordSet four = setOf({&fourLetterWords()});
    return word.size() == 3 ? three.contains(word) : word.size() == 4 ? four.contains(word) : false;
}

const std::vector<std::string>& wordBook() {
    static const std::vector<std::string> book = [] {
        // Appending orders the book by length first, so "zoo" comes before "back".
        std::vector<std::string> out = threeLetterWords();
        out.insert(out.end(), fourLetterWords().begin(), fourLetterWords().end());
        out.insert(out.end(), fiveLetterWords().begin(), fiveLetterWords().end());
        return out;
    }();
    return book;
}

bool inWordBook(std::string_view word) {
    static const WordSet book = setOf({&wordBook()});
    return book.contains(word);
}

}  // namespace quorvy::words
