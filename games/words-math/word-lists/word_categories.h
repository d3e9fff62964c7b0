#pragma once
// The themed word categories and the word-length bands that the word games share
// (Hangman, Word Search and Word Scramble draw their words from here).
// Every word is lower-case a–z, listed once, shortest words first.

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::words {

/// One themed list of words.
struct WordCategory {
    std::string id;
    std::string label;
    std::vector<std::string> words;
};

/// The categories in the order the games list them: animals, food, school, nature, sports.
const std::vector<WordCategory>& wordCategories();

/// The category with this id; an unknown id gives the first one (animals).
const WordCategory& findCategory(std::string_view id);

/// A range of word lengths, both ends included.
struct WordBand {
    std::string id;
    std::string label;
    std::string description;
    int min = 0;
    int max = 0;

    bool contains(std::size_t length) const {
        return static_cast<int>(length) >= min && static_cast<int>(length) <= max;
    }
};

/// The shared bands in the order easy, medium, hard (3–4, 5–6 and 7+ letters).
const std::vector<WordBand>& wordBands();

/// The band with this id; an unknown id gives the first one (easy).
const WordBand& findBand(std::string_view id);

/// The words of `category` whose length lies in `band`, in stored order.
std::vector<std::string> wordsInBand(const WordCategory& category, const WordBand& band);

}  // namespace quorvy::words
