#pragma once
// Snake & Ladder rules as values and pure functions: the four fixed boards, the serpentine
// numbering, one roll planned from start to finish (the walk, an overshoot that stays put, the
// ladder or snake at the end with no chaining, the win and the 6 that rolls again), the race of
// 2–4 players, the message line, and the geometry the board view draws ladders and snakes with.

#include "framework/random/random_source.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::snakeladder {

inline constexpr int kFirstSquare = 1;
inline constexpr int kLastSquare = 100;
inline constexpr int kSide = 10;
inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 4;
inline constexpr int kSix = 6;

/// A ladder (up) or a snake (down), from the square a token lands on to where it ends.
struct Link {
    int from = 0;
    int to = 0;
    bool operator==(const Link&) const = default;
};

struct Board {
    std::vector<Link> ladders;
    std::vector<Link> snakes;
};

inline constexpr int kBoardCount = 4;
/// One of the four fixed boards (0..3); out-of-range indices wrap.
const Board& board(int index);
/// A board index picked uniformly.
int randomBoardIndex(const quorvy::Random& random);

/// Where a square sits: row from the top (0..9) and column from the left (0..9). Square 1 is
/// bottom left, 10 bottom right, 11 above 10, and 100 top left.
struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell&) const = default;
};
Cell squareCell(int square);

enum class LinkKind { None, Ladder, Snake };

/// The ladder foot or snake head on a square, if any.
struct LinkHit {
    LinkKind kind = LinkKind::None;
    Link link;
};
LinkHit linkAt(const Board& board, int square);

/// Pauses of a roll after the die settles, in milliseconds.
inline constexpr int kWalkStartDelayMs = 200;  ///< from the roll to the first step
inline constexpr int kWalkStepMs = 220;        ///< between steps
inline constexpr int kLinkDelayMs = 420;       ///< from landing on a link to the jump

/// Everything one roll does, worked out before any of it is shown.
struct RollPlan {
    int start = kFirstSquare;
    int die = 1;
    bool overshoot = false;       ///< start + die passes 100: the token stays
    std::vector<int> walk;        ///< the squares stepped on, in order (empty on an overshoot)
    LinkKind link = LinkKind::None;
    int end = kFirstSquare;       ///< where the token finishes the roll
    bool wins = false;            ///< it finishes on 100
    bool extraTurn = false;       ///< a 6 that did not win: the same player rolls again
};

/// Plans a roll from `position`: step by step to position + die (unless that passes 100), then
/// up the ladder or down the snake found there, never on into another link from its far end.
RollPlan planRoll(const Board& board, int position, int die);

/// The race: one square per player, the player to roll and the winner.
struct Race {
    int boardIndex = 0;
    std::vector<int> positions;
    int current = 0;
    std::optional<int> winner;
};

/// Everyone on square 1, seat 0 to roll. Players are clamped to 2..4.
Race newRace(int players, int boardIndex);

/// Applies a planned roll of the current player: the position, the winner, and the turn (kept
/// after a 6, else the next seat).
void applyRoll(Race& race, const RollPlan& plan);

/// The message line after a roll of `name` (seat) whose next roller is `nextName`:
/// "Too far! {name} needs {100 − position} or less. …", "🪜 {name} climbed to {square}! …",
/// "🐍 {name} slid down to {square}! …", "{name} rolled a 6 — extra turn!", or the next turn
/// label; "…" is "Extra turn!" after a 6, else the next player's turn label. A win reads
/// "{name} wins! 🎉".
std::string rollMessage(const RollPlan& plan, std::string_view name, std::string_view nextName);

/// "{name} starts!"
std::string startMessage(std::string_view name);

/// Token colours by seat: "#ef4444", "#3b82f6", "#22c55e", "#eab308".
std::string_view seatColour(int seat);

// ---------------------------------------------------------------------------------------------
// Drawing, in board units (0..100 per side; square centres at column × 10 + 5, row × 10 + 5)

struct Point {
    double x = 0;
    double y = 0;
};

Point squareCentre(int square);

/// Two rails 1.5 units either side of the line between the squares, shortened by 1.2 at each
/// end, and max(3, round(length / 4)) evenly spaced rungs.
struct LadderShape {
    std::array<Point, 2> left{};
    std::array<Point, 2> right{};
    std::vector<std::array<Point, 2>> rungs;
};
LadderShape ladderShape(const Link& ladder);

/// A wavy body of 27 points from head to tail, with max(1.5, min(3.5, length / 22)) waves of
/// amplitude max(2.6, min(5.5, 0.09 × length)) that swell from the head and fall away to the
/// tail, alternating side by snake index; drawn in six chunks thinning from 3.1 to 1.0, with a
/// head, two eyes and a forked tongue, in one of eight colour pairs.
struct SnakeShape {
    std::vector<Point> body;                  ///< 27 points, head first
    std::vector<std::vector<Point>> chunks;   ///< six runs of consecutive body points
    std::vector<double> widths;               ///< one per chunk, 3.1 down to 1.0
    Point head;
    double headRadius = 2.6;
    std::array<Point, 2> eyes{};
    std::array<Point, 3> tongue{};            ///< base, left tip, right tip
    Point tongueFork;                         ///< where the tongue splits
    std::string_view colour;
    std::string_view accent;
};
SnakeShape snakeShape(const Link& snake, int index);

inline constexpr int kSnakeBodyPoints = 27;
inline constexpr int kSnakeChunks = 6;

}  // namespace quorvy::snakeladder
