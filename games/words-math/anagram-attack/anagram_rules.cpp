/*
 * Builds letter racks from a word list and judges what players enter against them. A rack is drawn
 * for a level by newRack(), which passes through rackFrom() so that the findable count is worked
 * out in one place. Entries then go to check() with the rack, the same level and the caller's list
 * of found words. The functions keep no round state, so the caller holds the rack, the found words
 * and the scores.
 */
#include "games/words-math/anagram-attack/anagram_rules.h"

#include "games/words-math/word-lists/word_graph.h"
#include "games/words-math/word-lists/word_lists.h"
#include "games/words-math/word-lists/word_rounds.h"

#include <algorithm>

namespace quorvy::anagram {

const std::vector<Level>& levels() {
    static const std::vector<Level> all = {
        {"easy", "Easy", "6 letters · 90s · words of 3+", 6, 90, 3},
        {"medium", "Medium", "7 letters · 75s · words of 3+", 7, 75, 3},
        {"hard", "Hard", "7 letters · 60s · words of 4+", 7, 60, 4},
    };
    return all;
}

const Level& findLevel(std::string_view id) {
    for (const auto& l : levels())
        if (id == l.id) return l;
    return levels().front();
}

Rack rackFrom(const Level& level, std::string word, std::vector<char> letters) {
    // Both parameters are moved away here, so the letter pool below has to be read from
    // rack.letters.
    Rack rack{std::move(word), std::move(letters), 0};
    const std::string pool(rack.letters.begin(), rack.letters.end());
    rack.findableCount = static_cast<int>(words::hiddenWords(pool, level.shortest).size());
    return rack;
}

Rack newRack(const Level& level, const Random& random) {
    const auto& pool = words::rackWords(level.rackSize);
    // The word is drawn before the shuffle from the same random source; swapping the two would
    // change the rack a given seed yields. The pool must not be empty.
    std::string word = pool[static_cast<std::size_t>(randomIndex(random, static_cast<int>(pool.size())))];
    std::vector<char> letters = words::shuffled(std::vector<char>(word.begin(), word.end()), random);
    return rackFrom(level, std::move(word), std::move(letters));
}

Rejection check(std::string_view entry, const Rack& rack, const Level& level, const std::vector<std::string>& found) {
    if (static_cast<int>(entry.size()) < level.shortest) return Rejection::Short;
    if (!words::canMake(entry, std::string_view(rack.letters.data(), rack.letters.size()))) return Rejection::Letters;
    if (!words::inWordBook(entry)) return Rejection::Unknown;
    // The comparison is exact, so the found list must hold words in the same spelling as the
    // entries.
    if (std::find(found.begin(), found.end(), entry) != found.end()) return Rejection::Duplicate;
    return Rejection::None;
}

const char* message(Rejection rejection) {
    switch (rejection) {
        case Rejection::Short: return "Too short for this round!";
        case Rejection::Letters: return "Those letters are not on the rack!";
        case Rejection::Unknown: return "Not in our word book!";
        case Rejection::Duplicate: return "Already found that one!";
        case Rejection::None: break;
    }
    return "";
}

int points(std::size_t length) {
    switch (length) {
        case 3: return 10;
        case 4: return 20;
        case 5: return 40;
        case 6: return 70;
        case 7: return 100;
        default: return 0;
    }
}

int stars(int found) { return found >= 10 ? 3 : found >= 6 ? 2 : found >= 3 ? 1 : 0; }

const char* endTitle(int found) {
    return found >= 10 ? "Word storm!" : found >= 3 ? "Nice word hunting!" : "Tricky letters!";
}

std::optional<int> winner(const std::vector<int>& scores) {
    if (scores.empty()) return std::nullopt;
    const auto top = std::max_element(scores.begin(), scores.end());
    // With 40, 40, 20 the top occurs twice, so there is no winner; with 10, 40, 20 the result is
    // index 1.
    if (std::count(scores.begin(), scores.end(), *top) > 1) return std::nullopt;
    return static_cast<int>(top - scores.begin());
}

}  // namespace quorvy::anagram
