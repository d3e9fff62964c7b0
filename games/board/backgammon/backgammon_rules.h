#pragma once
// Backgammon with the simplified dice rule (any die, in any order; nothing obliges using both):
// the board, entering from the bar, hits, bearing off, pip counts, the evaluation and the
// computer's planning at three levels. No Qt.

#include "framework/random/random_source.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::backgammon {

enum class Side { White, Black };
inline Side other(Side s) { return s == Side::White ? Side::Black : Side::White; }

inline constexpr int kCheckers = 15;
/// White's bar and black's bear-off target; black's bar and white's bear-off target.
inline constexpr int kWhiteBar = 25;
inline constexpr int kBlackBar = 0;

struct Board {
    /// Points 1..24 (index 0 unused): positive counts are white checkers, negative black.
    std::array<int, 25> points{};
    int barWhite = 0, barBlack = 0;
    int offWhite = 0, offBlack = 0;

    int count(int point, Side s) const;  ///< checkers of `s` on a point
    int bar(Side s) const { return s == Side::White ? barWhite : barBlack; }
    int off(Side s) const { return s == Side::White ? offWhite : offBlack; }
    bool operator==(const Board&) const = default;
};

struct Move {
    int from = 0;  ///< a point, or 25 (white) / 0 (black) for the bar
    int to = 0;    ///< a point, or 0 (white) / 25 (black) for bearing off
    int die = 0;
    bool isHit = false;
    bool isBearOff = false;
    bool operator==(const Move&) const = default;
};

enum class Level { Easy, Medium, Hard };
std::optional<Level> parseLevel(std::string_view text);
std::string_view levelId(Level level);

/// White 2 on 24, 5 on 13, 3 on 8, 5 on 6; black mirrored (2 on 1, 5 on 12, 3 on 17, 5 on 19).
Board startBoard();
/// 25 per checker on the bar plus each checker's distance from bearing off.
int pips(const Board& board, Side side);
/// Two or more opposing checkers hold the point.
bool isBlocked(const Board& board, int point, Side side);
/// Every checker of the side is in its home board (none on the bar).
bool allHome(const Board& board, Side side);

/// The legal moves for one die value, origins in ascending order (only bar entries while the bar
/// holds a checker).
std::vector<Move> movesForDie(const Board& board, Side side, int die);
/// The union over each distinct remaining value, in the order the values first appear.
std::vector<Move> legalMoves(const Board& board, Side side, const std::vector<int>& dice);
/// Plays a move the caller took from the legal moves.
void apply(Board& board, Side side, const Move& move);
bool hasWon(const Board& board, Side side);

/// The dice to play: two values, or four of a double.
std::vector<int> diceToPlay(int d1, int d2);
/// Removes the first occurrence of a used value.
void useDie(std::vector<int>& dice, int value);

/// The position as seen by `side`.
double evaluate(const Board& board, Side side);
/// The computer's whole turn for the rolled dice (empty when nothing can move).
std::vector<Move> planTurn(const Board& board, Side side, const std::vector<int>& dice, Level level, const Random& random);

}  // namespace quorvy::backgammon
