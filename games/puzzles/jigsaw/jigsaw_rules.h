#pragma once
// The Jigsaw Puzzle without any UI: the sizes, the landscape picture as plain shapes in a
// 100 × 100 box (the screen paints it), the scramble, tap-to-swap with locking, and the score.

#include "framework/random/random_source.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::jigsaw {

/// One puzzle size of the menu; the id is also the variant.
struct SizeOption {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    int grid = 0;  ///< pieces per side
};

/// The four sizes in menu order; the first is the default.
const std::array<SizeOption, 4>& sizeOptions();
/// The size with key `id`, or the default for an unknown key.
const SizeOption& findSize(std::string_view id);

// The landscape. Colours are "#rrggbb"; y grows downwards; every figure is in picture units.
struct Mountain {
    int centreX = 0, baseWidth = 0, height = 0;
    std::string colour;
};
struct Sun {
    int x = 0, y = 0, radius = 0;
};
struct Cloud {
    int x = 0, y = 0;
};
struct House {
    int x = 0;       ///< left edge of the 16 × 12 walls
    int bottom = 0;  ///< y of the walls' foot
    std::string roof;
};
struct Tree {
    int x = 0, base = 0, height = 0;
    std::string colour;
};
struct Dot {  ///< a balloon or a flower
    int x = 0, y = 0;
    std::string colour;
};
struct Landscape {
    std::string skyTop, skyBottom, ground;
    int horizon = 0;
    std::vector<Mountain> mountains;
    Sun sun;
    std::vector<Cloud> clouds;
    House house;
    std::vector<Tree> trees;
    std::vector<Dot> balloons;
    std::vector<Dot> flowers;
    /// Grass tufts: small marks that make the plain ground pieces tell apart.
    std::vector<Cloud> tufts;
};

inline constexpr int kPictureSize = 100;
inline constexpr int kHouseWidth = 16;
inline constexpr int kHouseHeight = 12;

// The palettes the picture draws from.
const std::vector<std::pair<std::string_view, std::string_view>>& skyPairs();
const std::vector<std::string_view>& groundColours();
const std::vector<std::string_view>& mountainColours();
const std::vector<std::string_view>& roofColours();
const std::vector<std::string_view>& treeColours();
const std::vector<std::string_view>& brightColours();  ///< balloons and flowers
inline constexpr std::string_view kSunColour = "#fde047";

/// A fresh landscape, every figure drawn uniformly in its range (12..18 grass tufts on the
/// ground besides the picture's own figures). Trees are never placed
/// in the band from 6 left to 22 right of the house's left edge (a tree drawn there is
/// drawn again), so the house stays in view.
Landscape drawLandscape(const Random& random);

/// True when a tree at `x` would stand in front of the house.
bool inHouseBand(const House& house, int x);

/// The puzzle: for each slot (row-major) the piece shown there; piece i belongs in slot i.
struct Board {
    int grid = 0;
    std::vector<int> placement;
    int selected = -1;
    int swaps = 0;

    int pieceCount() const { return grid * grid; }
    bool locked(int slot) const { return slot >= 0 && slot < pieceCount() && placement[static_cast<std::size_t>(slot)] == slot; }
    int placed() const;
    bool solved() const { return placed() == pieceCount(); }
};

/// A uniform random permutation of grid² pieces; never the solved order (the first two
/// pieces are swapped if the shuffle gave it).
Board scramble(int grid, const Random& random);

/// What a tap did.
enum class Tap {
    Ignored,   ///< outside the board
    Locked,    ///< a slot holding its own piece: nothing changes
    Selected,
    Cleared,   ///< the selected slot tapped again
    Swapped,   ///< two pieces exchanged, neither home
    SwappedHome,  ///< two pieces exchanged and at least one is now home
};
/// One tap on `slot`. A swap counts once, even when it puts both pieces home.
Tap tap(Board& board, int slot);

/// max(100, round(60 × P × min(1, 1.5 × P / max(swaps, 1)) − seconds)).
int score(int pieces, int swaps, int elapsedSeconds);
/// 3 stars up to 1.2 × P swaps, 2 up to 2 × P, else 1.
int stars(int pieces, int swaps);

}  // namespace quorvy::jigsaw
