#pragma once
// The grids and card themes of Memory Match, shared by the local screen and the online rules.

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::memorymatch {

/// One board size: its id, shape and the texts of its menu option.
struct Grid {
    std::string id;
    int cols = 0;
    int rows = 0;
    std::string label;
    std::string description;
    /// Number of pairs on the board (every card has one twin).
    int pairs() const { return cols * rows / 2; }
};

/// One card face: `key` decides matching, `display` is the face text; shape faces carry a
/// shape name and a colour and have an empty display.
struct Symbol {
    std::string key;
    std::string display;
    std::string shape;
    std::string color;
};

/// A card theme: its id, menu label and its 32 symbols in pool order.
struct Theme {
    std::string id;
    std::string label;
    std::vector<Symbol> symbols;
};

/// Every theme yields this many symbols, enough for the largest grid.
inline constexpr int kSymbolsPerTheme = 32;

/// The three grids in menu order (4x4, 6x6, 8x8).
const std::vector<Grid>& grids();

/// The grid with this id; unknown ids fall back to 4x4.
const Grid& gridById(std::string_view id);

/// The five themes in menu order (animals, numbers, shapes, flags, emojis).
const std::vector<Theme>& themes();

/// The theme with this id; unknown ids fall back to animals.
const Theme& themeById(std::string_view id);

/// The flag emoji of a two-letter country code (two regional-indicator letters).
std::string flagEmoji(std::string_view countryCode);

}  // namespace quorvy::memorymatch
