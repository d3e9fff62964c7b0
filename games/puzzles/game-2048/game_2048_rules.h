#pragma once
// 2048 without any UI: the 4 × 4 grid, sliding and merging a line, a move of the whole
// grid with where every tile went (for the slide animation), spawns, the end test, the
// tile colours, and the stars, outcome and title of a finished run.

#include "framework/random/random_source.h"

#include <array>
#include <optional>
#include <string_view>

namespace quorvy::g2048 {

constexpr int kSide = 4;
constexpr int kCells = kSide * kSide;
constexpr int kGoal = 2048;
/// The timed mode's countdown, in seconds.
constexpr int kTimedSeconds = 180;
/// The timer pill warns from this many seconds left.
constexpr int kWarnSeconds = 20;
/// A swipe counts when its larger displacement reaches this many pixels.
constexpr double kSwipeMin = 24.0;
/// Below this score a run is lost (unless 2048 was reached).
constexpr int kWinScore = 2000;

/// 16 cells, row-major (row 0 at the top); 0 is empty.
using Grid = std::array<int, kCells>;

enum class Direction { Up, Down, Left, Right };

/// "up", "down", "left", "right" (also the letters w, s, a, d), or nothing.
std::optional<Direction> parseDirection(std::string_view name);

/// The direction of a swipe: the axis with the larger displacement decides, and it must be
/// at least kSwipeMin pixels; y grows downwards.
std::optional<Direction> swipeDirection(double dx, double dy);

/// One line read in the direction of travel, after sliding: the values, the points gained,
/// and for every output position the positions (in the input line) of the tiles that went
/// there (second is -1 unless two merged).
struct LineSlide {
    std::array<int, kSide> values{};
    std::array<int, kSide> from{-1, -1, -1, -1};
    std::array<int, kSide> mergedFrom{-1, -1, -1, -1};
    int gain = 0;
};

/// Packs the line to the front; walking from the front, two equal neighbours merge once
/// and the walk continues after the pair.
LineSlide slideLine(const std::array<int, kSide>& line);

/// A whole move: the new grid, the points, whether anything changed or merged, and for
/// every cell of the new grid the cells its tile came from (mergedFrom -1 unless merged).
struct Move {
    Grid grid{};
    int gain = 0;
    bool changed = false;
    bool merged = false;
    std::array<int, kCells> from{};
    std::array<int, kCells> mergedFrom{};
};

Move move(const Grid& grid, Direction direction);

/// True when some move would change the grid: an empty cell or two equal neighbours.
bool canMove(const Grid& grid);

/// Puts a 2 (probability 0.9) or a 4 on a uniformly chosen empty cell; returns the cell,
/// or -1 when the grid is full.
int spawn(Grid& grid, const Random& random);

int highestTile(const Grid& grid);

/// 3 stars when 2048 was reached, 2 from 8000 points, 1 from 2000, else 0.
int stars(bool reached, int score);
/// A run is won when 2048 was reached or it scored at least 2000.
bool isWin(bool reached, int score);

enum class EndCause { NoMoves, TimeUp };
/// "You made 2048!" when reached, "Time's up!" when the clock ended the run, else "No moves left!".
std::string_view endTitle(bool reached, EndCause cause);

/// A tile's background, its number colour and the number's size (1, 0.85 from 128, 0.72 from 1024).
struct TileStyle {
    std::string_view background;
    std::string_view ink;
    double scale = 1.0;
};
TileStyle tileStyle(int value);

/// The modes of the menu ({id, label, description}); the id is also the variant.
struct ModeOption {
    std::string_view id;
    std::string_view label;
    std::string_view description;
};
const std::array<ModeOption, 2>& modeOptions();

/// One run: the grid, the score, whether 2048 has been reached.
struct Run {
    Grid grid{};
    int score = 0;
    bool reached = false;
};

/// An empty grid with two spawns.
Run newRun(const Random& random);

/// What a move did to the run.
struct Turn {
    Move move;
    int spawned = -1;        ///< the cell of the new tile, -1 when nothing changed
    bool reachedNow = false; ///< 2048 appeared for the first time in this run
    bool stuck = false;      ///< no move is left afterwards
};

/// Plays one move: a move that changes nothing spawns nothing and scores nothing.
Turn play(Run& run, Direction direction, const Random& random);

}  // namespace quorvy::g2048
