#pragma once
// The Card Force decks (no Qt): two built-in 21-item decks and the user's own 21, with the
// checks the custom deck must pass before the show can start.

#include "framework/trick/trick_kit.h"

#include <string>
#include <vector>

namespace quorvy::cardforce {

inline constexpr int kItemCount = 21;
inline constexpr int kCustomMaxLength = 12;

struct Deck {
    const char* id;
    const char* label;
    const char* description;
};

/// The "Deck" options, the default first.
const std::vector<Deck>& decks();
/// `id` when it names a deck, else "cards".
std::string deckId(const std::string& id);
/// A built-in deck's 21 items ("custom" and unknown ids give "cards").
trick::Items deckItems(const std::string& id);

/// The 21 texts the custom deck starts with (and "Reset" restores).
const std::vector<std::string>& customDefaults();
/// Spaces, tabs and line breaks cut from both ends.
std::string trimmed(const std::string& text);
/// What is wrong with the custom texts, or "" when they make a deck: "Fill all items
/// ({filled}/21)" while any is empty, else "Items must all be different" when two are equal
/// ignoring letter case (A–Z; other characters compare as they are).
std::string customProblem(const std::vector<std::string>& texts);
/// The custom deck: ids "custom-{position}", label and display the trimmed text.
trick::Items customItems(const std::vector<std::string>& texts);

}  // namespace quorvy::cardforce
