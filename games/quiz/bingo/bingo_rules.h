#pragma once
// 75-ball bingo for 2 to 4 players (no Qt): the cards, the call order, daubing and the
// winning lines. The centre cell is the free space, marked from the start.

#include "framework/random/random_source.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

namespace quorvy::bingo {

inline constexpr int kBalls = 75;
inline constexpr int kCells = 25;
inline constexpr int kFreeCell = 12;
inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 4;
inline constexpr int kShakeMs = 450;

struct Speed {
    const char* id;
    const char* label;
    const char* description;
    int periodMs;
};

/// The "Caller speed" options; `normal` is the default.
const std::vector<Speed>& speeds();
/// The speed named `id`, else `normal`.
const Speed& findSpeed(const std::string& id);

/// The column of a number: 0 (B, 1–15) … 4 (O, 61–75).
int columnOf(int n);
/// "B7", "O75".
std::string ballText(int n);

/// 25 cells in row-major order (cell = row × 5 + column); 0 in the free centre.
using Card = std::array<int, kCells>;
using Marks = std::bitset<kCells>;
using Line = std::array<int, 5>;

/// Each column's five numbers drawn from its fifteen (uniform shuffle, first five).
Card newCard(const Random& random);
/// A uniform shuffle of 1..75.
std::vector<int> newCallOrder(const Random& random);
/// The twelve winning lines in the order they are checked: rows top to bottom, columns left
/// to right, the diagonal 0–24, the diagonal 4–20.
const std::array<Line, 12>& lines();
/// The first complete line of `marks` in that order, or -1.
int firstCompleteLine(const Marks& marks);

enum class Tap { Ignored, NotCalled, Marked, Bingo };
enum class Call { None, Called, Exhausted };

struct Game {
    std::vector<Card> cards;
    std::vector<Marks> marks;
    std::vector<int> callOrder;
    int callCount = 0;
    int winner = -1;
    int winningLine = -1;
    bool exhausted = false;

    bool isCalled(int n) const;
    bool finished() const { return winner >= 0 || exhausted; }
    /// The marked cells of `player` without the free space.
    int markedCount(int player) const;
    /// The caller's step: the next number, or (one period after the 75th) exhaustion.
    Call advance();
    /// `player` taps `cell`: uncalled numbers are refused, called ones marked; a completed
    /// line makes the player the winner.
    Tap tap(int player, int cell);
};

/// Fresh cards for `players`, a new call order, nothing called.
Game newGame(int players, const Random& random);

/// The caller panel's line of earlier calls: "Earlier: " and up to five calls before the
/// current one, most recent first, two spaces apart; before any call "First number coming up…";
/// "" after the first call alone.
std::string earlierText(const Game& game);

}  // namespace quorvy::bingo
