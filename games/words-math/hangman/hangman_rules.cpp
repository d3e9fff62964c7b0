/*
 * Holds the game's rules as plain functions plus the Round state machine, with no Qt. Ids are
 * resolved first, falling back when unknown, and then select the candidate words from which one is
 * drawn. A Round takes the finished word in lower case and judges letters one at a time; its miss
 * count then feeds the score, the stars and the drawing. Apart from Round, nothing here keeps
 * state between calls beyond constant tables.
 */
#include "games/words-math/hangman/hangman_rules.h"

#include "games/words-math/word-lists/word_categories.h"

#include <algorithm>

namespace quorvy::hangman {

const std::vector<LengthBand>& lengthBands() {
    static const std::vector<LengthBand> bands = {
        {"easy", "Easy", "3–5 letters", 3, 5},
        {"medium", "Medium", "6–7 letters", 6, 7},
        {"hard", "Hard", "8+ letters", 8, 14},
    };
    return bands;
}

const LengthBand& findLengthBand(std::string_view id) {
    for (const auto& b : lengthBands())
        if (id == b.id) return b;
    // The fallback is "easy" only because that band comes first in the table, so reordering the
    // bands would change it.
    return lengthBands().front();
}

std::string soloVariant(std::string_view categoryId, std::string_view lengthId) {
    // Uses the ids of the entries found, not the arguments, so bad ids share the key of their
    // fallback: "planets" with "giant" gives "animals-easy".
    return words::findCategory(categoryId).id + "-" + findLengthBand(lengthId).id;
}

std::vector<std::string> candidateWords(std::string_view categoryId, std::string_view lengthId) {
    const auto& category = words::findCategory(categoryId);
    const auto& band = findLengthBand(lengthId);
    std::vector<std::string> out;
    for (const auto& w : category.words) {
        const int n = static_cast<int>(w.size());
        if (n >= band.min && n <= band.max) out.push_back(w);
    }
    // With no word in the band the whole category is used, so a draw has something to pick from as
    // long as the category itself has words.
    return out.empty() ? category.words : out;
}

std::string drawWord(std::string_view categoryId, std::string_view lengthId, const Random& random) {
    const auto words = candidateWords(categoryId, lengthId);
    return words[static_cast<std::size_t>(randomIndex(random, static_cast<int>(words.size())))];
}

std::optional<std::string> secretWord(std::string_view typed) {
    // The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!typed.empty() && isSpace(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && isSpace(typed.back())) typed.remove_suffix(1);
    // The length is measured after trimming and in bytes; accented UTF-8 letters may pass here but
    // are refused in the loop below.
    if (typed.size() < 3 || typed.size() > 14) return std::nullopt;
    std::string word;
    for (char c : typed) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return std::nullopt;
        word += c;
    }
    return word;
}

Round::Round(std::string word) : word_(std::move(word)) {}

bool Round::isGuessed(char letter) const { return guessed_.contains(letter); }

GuessResult Round::guess(char letter) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    // insert() must stay last: it runs only for a letter a–z in an open round, so ignored input
    // leaves the set unchanged. Its result is false for a letter already guessed, which is how a
    // repeat costs nothing.
    if (over() || letter < 'a' || letter > 'z' || !guessed_.insert(letter).second) return GuessResult::Ignored;
    if (word_.find(letter) == std::string::npos) {
        ++wrong_;
        return lost() ? GuessResult::Lost : GuessResult::Miss;
    }
    // One hit uncovers all copies of a letter, so the word is won once each of its letters is in
    // the set. This is reached only after a hit, so a miss cannot win.
    won_ = std::all_of(word_.begin(), word_.end(), [this](char c) { return guessed_.contains(c); });
    return won_ ? GuessResult::Won : GuessResult::Hit;
}

std::string Round::masked() const {
    std::string out = word_;
    for (char& c : out)
        if (!guessed_.contains(c)) c = '_';
    return out;
}

// Example: 5 letters with 2 misses give 20 + 40 − 10 = 50. One letter with 5 misses would give 3,
// which the floor lifts to 10.
int winScore(int length, int wrong) { return std::max(10, 20 + 8 * length - 5 * wrong); }

int stars(bool won, int wrong) {
    if (!won) return 0;
    if (wrong == 0) return 3;
    if (wrong <= 2) return 2;
    return 1;
}

const std::vector<Stroke>& gallowsStrokes() {
    static const std::vector<Stroke> strokes = {
        {10, 132, 90, 132},  // base
        {30, 132, 30, 12},   // post
        {28, 14, 82, 14},    // beam
        {80, 14, 80, 30},    // rope
    };
    return strokes;
}

std::vector<Stroke> bodyStrokes(int wrong) {
    static const std::vector<Stroke> parts = {
        {80, 54, 80, 92},   // body (2 misses)
        {80, 62, 62, 78},   // left arm (3)
        {80, 62, 98, 78},   // right arm (4)
        {80, 92, 64, 114},  // left leg (5)
        {80, 92, 96, 114},  // right leg (6)
    };
    // The first miss draws the head, which is not in this table, hence the minus one. Example: 3
    // misses give 2 strokes, body and left arm; 0 misses give −1, clamped to 0.
    const int count = std::clamp(wrong - 1, 0, static_cast<int>(parts.size()));
    return {parts.begin(), parts.begin() + count};
}

std::string drawingLabel(int wrong) { return std::to_string(wrong) + " of 6 wrong guesses"; }

}  // namespace quorvy::hangman
