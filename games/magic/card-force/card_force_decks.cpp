/*
 * Turns a deck id, or the 21 texts a player typed, into the item list a trick performance runs on.
 * Ids go through deckId, so an unknown one ends at the first entry of decks(). Typed texts go
 * through customProblem and then customItems; both use trimmed, so the text that was compared is
 * the text shown. customItems does no checking of its own, so customProblem has to return ""
 * first.
 */
#include "games/magic/card-force/card_force_decks.h"

#include <algorithm>
#include <set>

namespace quorvy::cardforce {

namespace {
#include "games/magic/card-force/card_force_data.inc"

std::string folded(const std::string& text) {
    std::string out = text;
    // Only the bytes A–Z change, whatever the locale; the bytes of a multi-byte UTF-8 character
    // lie outside that range, so emoji stay whole.
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}
}  // namespace

const std::vector<Deck>& decks() {
    static const std::vector<Deck> list{{"cards", "Playing cards", "a fanned 21-card spread"},
                                        {"mystic", "Mystic icons", "tarot-style symbols"},
                                        {"custom", "My own 21", "type your own items"}};
    return list;
}

std::string deckId(const std::string& id) {
    for (const Deck& d : decks())
        if (id == d.id) return id;
    return decks().front().id;
}

trick::Items deckItems(const std::string& id) {
    // "custom" is a valid id with no built-in items, so it takes the last return and gets the
    // cards.
    if (deckId(id) == "mystic") return trick::packItems("mystic", kMystic);
    return trick::packItems("cards", kCards);
}

const std::vector<std::string>& customDefaults() {
    static const std::vector<std::string> list{"🐶", "🚗", "🍕", "⚽", "🎈", "🌵", "🚀", "🎸", "🐳", "🧁", "🦖",
                                               "🎨", "🛸", "🍩", "🏀", "🐢", "🎁", "🌻", "🚂", "🦋", "🍦"};
    return list;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(space);
    // All-blank text must leave here: substr throws when its start is npos.
    if (first == std::string::npos) return {};
    // For "  cat " first is 2 and the last kept index is 4, so the length is 3.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string customProblem(const std::vector<std::string>& texts) {
    int filled = 0;
    for (int i = 0; i < kItemCount; ++i)
        if (i < static_cast<int>(texts.size()) && !trimmed(texts[static_cast<std::size_t>(i)]).empty()) ++filled;
    // Missing entries were counted as unfilled, so a short vector returns here and the loop below
    // can index all 21 places.
    if (filled < kItemCount) return "Fill all items (" + std::to_string(filled) + "/21)";
    std::set<std::string> seen;
    // insert reports false for a value already present: "Cat" and "  cat " both become "cat".
    for (int i = 0; i < kItemCount; ++i)
        if (!seen.insert(folded(trimmed(texts[static_cast<std::size_t>(i)]))).second) return "Items must all be different";
    return {};
}

trick::Items customItems(const std::vector<std::string>& texts) {
    trick::Items out;
    for (int i = 0; i < kItemCount && i < static_cast<int>(texts.size()); ++i) {
        const std::string t = trimmed(texts[static_cast<std::size_t>(i)]);
        out.push_back({"custom-" + std::to_string(i), t, t});
    }
    return out;
}

}  // namespace quorvy::cardforce
