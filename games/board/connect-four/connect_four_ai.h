#pragma once
// The Connect Four computer opponent: three levels, the window evaluation and the alpha-beta
// search of the hard level, and the random thinking delay. Every random choice draws from an
// injected source so tests can replay it; the screen runs chooseMove() on a worker thread and
// may stop it through the cancel flag.

#include "games/board/connect-four/connect_four_rules.h"

#include "framework/random/random_source.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::connectfour {

using quorvy::Random;
using quorvy::randomIndex;
using quorvy::randomInt;
using quorvy::seededRandom;

/// Set to true from another thread to stop a search; it then returns at once with nothing.
using CancelFlag = std::atomic<bool>;

/// How well the computer plays.
enum class Level : std::uint8_t { Easy, Medium, Hard };

/// "easy", "medium" or "hard" (the key used in variants such as "ai-hard").
std::string_view levelId(Level level);
/// The level named by its key; nothing for an unknown key.
std::optional<Level> parseLevel(std::string_view id);

inline constexpr int kThinkingDelayMinMs = 500;
inline constexpr int kThinkingDelayMaxMs = 950;
/// The pause before the computer drops: a whole number of milliseconds uniform in 500..950.
int thinkingDelayMs(const Random& random);

/// Chance that easy takes a winning column when it has one.
inline constexpr double kEasyWinChance = 0.6;
/// Plies the hard level looks ahead.
inline constexpr int kHardDepth = 5;
/// A four on the board scores this much plus the plies left to search.
inline constexpr int kWinScore = 100'000;
/// The order the hard level tries columns in: nearest the centre first, ties to the left.
inline constexpr std::array<int, kColumns> kSearchOrder = {3, 2, 4, 1, 5, 0, 6};

/// The position seen from `computer`'s side: +5 per own disc in the centre column, plus for
/// every window of four cells along a line: four own 10 000, three own and an empty 60, two own
/// and two empty 8, three of the opponent's and an empty −80, four of the opponent's −10 000.
int evaluatePosition(const Board& board, Disc computer);

/// Minimax with alpha-beta, `depth` plies, from `computer`'s side, with `toMove` to drop next.
/// A four made by the last drop (`lastCell`, or −1 for none) scores ±(100 000 + depth left);
/// a full board or depth 0 scores the evaluation. Returns 0 when cancelled.
int search(const Board& board, int depth, int alpha, int beta, Disc toMove, Disc computer, int lastCell,
           const CancelFlag* cancel = nullptr);

/// A column with the exact minimax value of dropping there.
struct ColumnScore {
    int column = 0;
    int score = 0;
    bool operator==(const ColumnScore&) const = default;
};

/// The exact value of every open column for `computer` to drop, in search order, each with a
/// full window (for tools and tests; the hard level itself prunes across columns).
std::vector<ColumnScore> scoreColumns(const Board& board, Disc computer, int depth = kHardDepth,
                                      const CancelFlag* cancel = nullptr);

/// The hard level's column: the first in search order with the best value (a later column
/// replaces the best only when strictly better); the first open column when the search has no
/// answer; nothing when the board is full or the search was cancelled.
std::optional<int> hardMove(const Board& board, Disc computer, const CancelFlag* cancel = nullptr);

/// The first column, left to right, where `disc` makes four at once; nothing when none.
std::optional<int> winningColumn(const Board& board, Disc disc);

/// The column the computer drops into for `computer` at this level; nothing when the board is
/// full or the search was cancelled.
/// Easy: a winning column six times in ten when there is one, else any open column.
/// Medium: win, else block the first column where the opponent would win, else an open column
/// weighted 4 − |3 − column|. Hard: hardMove().
std::optional<int> chooseMove(const Board& board, Disc computer, Level level, const Random& random,
                              const CancelFlag* cancel = nullptr);

}  // namespace quorvy::connectfour
