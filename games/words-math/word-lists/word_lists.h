#pragma once
// The short-word dictionary the word games share (every three- and four-letter word they
// accept) and Anagram Attack's rack words and five-letter list. Every word is lower-case a–z
// and listed once; each list is kept alphabetical.

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::words {

/// The three-letter dictionary (about 257 everyday words).
const std::vector<std::string>& threeLetterWords();
/// The four-letter dictionary (about 536 everyday words).
const std::vector<std::string>& fourLetterWords();
/// The dictionary list for a word length: 3 or 4 letters; any other length has none.
const std::vector<std::string>& shortWords(std::size_t length);
/// True when the dictionary of the word's length holds it (other lengths are never words).
bool isShortWord(std::string_view word);

/// Anagram Attack's own five-letter words (everyday words and plurals).
const std::vector<std::string>& fiveLetterWords();
/// The long words a rack is made from: 40 of six letters (size 6) or 36 of seven (size 7).
const std::vector<std::string>& rackWords(int size);
/// Anagram Attack's word book: the three-, four- and five-letter lists together.
const std::vector<std::string>& wordBook();
bool inWordBook(std::string_view word);

}  // namespace quorvy::words
