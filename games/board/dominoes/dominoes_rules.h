#pragma once
// Dominoes with a double-six set: the deal, the line with its two open ends, matching and
// placing, drawing and passing, the blocked-game count and the computer's choice. No Qt.

#include "framework/random/random_source.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::dominoes {

struct Tile {
    int a = 0;  ///< the lower half as dealt
    int b = 0;
    bool isDouble() const { return a == b; }
    int pips() const { return a + b; }
    bool shows(int v) const { return a == v || b == v; }
    bool operator==(const Tile&) const = default;
};

enum class End { Left, Right };

/// The played tiles from left to right, each oriented so touching halves match.
struct Line {
    std::vector<Tile> tiles;
    int left = -1;  ///< open ends; -1 before the first tile
    int right = -1;
    bool empty() const { return tiles.empty(); }
};

using Hand = std::vector<Tile>;

struct Game {
    std::vector<Hand> hands;
    std::vector<Tile> boneyard;  ///< drawn from the front
    Line line;
    int current = 0;
    int passes = 0;  ///< consecutive passes
    std::optional<int> winner;
    bool blocked = false;
};

enum class Level { Easy, Medium, Hard };
std::optional<Level> parseLevel(std::string_view text);
std::string_view levelId(Level level);

inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 4;

/// The 28 tiles of a double-six set, every pair once with a <= b.
std::vector<Tile> fullSet();
/// Tiles each player gets: 7 with two players, 5 with three or four.
int handSize(int players);
/// Shuffles the set (Fisher–Yates from the last index down), deals hands in seat order from the
/// front and leaves the rest as the boneyard; the starter is to move.
Game deal(int players, const Random& random);
/// The seat holding the highest double (first in seat order), else the highest pip total.
int starter(const std::vector<Hand>& hands);

/// The ends a tile fits: before the first tile only the right; else left and/or right.
std::vector<End> endsFor(const Line& line, const Tile& tile);
bool fitsAnywhere(const Line& line, const Hand& hand);
/// Adds a tile that fits `end` (the caller checked), turned so the touching halves match.
void place(Line& line, Tile tile, End end);

int pipTotal(const Hand& hand);
bool canDraw(const Game& game);  ///< nothing fits and the boneyard is not empty
bool canPass(const Game& game);  ///< nothing fits and the boneyard is empty

/// What happened to the game after an action.
enum class After { Next, Won, Blocked, Invalid };
/// The player to move plays hand tile `index` on `end`; the turn passes unless the hand emptied.
After playTile(Game& game, int index, End end);
/// The player to move draws the front tile; false when drawing is not allowed.
bool drawTile(Game& game);
/// The player to move passes; when every player has passed in a row the game is blocked and the
/// lowest pip total wins (first on ties).
After passTurn(Game& game);

/// The points the winner collects: the pip totals of all other hands.
int pointsFor(const Game& game, int winner);

struct Choice {
    int tile = 0;
    End end = End::Right;
};
/// Every (tile, end) pair of `hand` that fits, tiles in hand order, left before right.
std::vector<Choice> choices(const Line& line, const Hand& hand);
/// The hard level's score of playing `choice` from `hand`.
double hardScore(const Line& line, const Hand& hand, const Choice& choice);
/// The computer's pick among the fitting pairs, or none.
std::optional<Choice> computerChoice(const Line& line, const Hand& hand, Level level, const Random& random);

}  // namespace quorvy::dominoes
