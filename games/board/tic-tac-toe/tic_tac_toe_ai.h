#pragma once
// The Tic Tac Toe computer opponent: three levels and the random thinking delay before it moves.
// Every random choice draws from an injected source so tests can replay it.

#include "games/board/tic-tac-toe/tic_tac_toe_rules.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "framework/random/random_source.h"
#include <vector>

namespace quorvy::tictactoe {

// The shared random source: randomIndex draws nothing when there is at most one choice.
using quorvy::Random;
using quorvy::randomIndex;
using quorvy::seededRandom;

/// How well the computer plays.
enum class Level : std::uint8_t { Easy, Medium, Hard };

/// "easy", "medium" or "hard" (the key used in variants such as "ai-hard").
std::string_view levelId(Level level);

/// The level named by its key; nothing for an unknown key.
std::optional<Level> parseLevel(std::string_view id);

/// Shortest and longest pause before the computer moves, in milliseconds.
inline constexpr int kThinkingDelayMinMs = 450;
inline constexpr int kThinkingDelayMaxMs = 850;

/// The pause before the computer moves: a whole number of milliseconds uniform in 450..850.
int thinkingDelayMs(const Random& random);

/// A cell with the exact minimax value of playing there.
struct MoveScore {
    int cell = 0;
    int score = 0;

    bool operator==(const MoveScore&) const = default;
};

/// Full minimax value of each empty cell (ascending) for `computer` to move: a win scores
/// 10 − depth, a loss depth − 10, a draw 0, so quick wins and slow losses rank higher.
/// Empty when the board already has a line or is full.
std::vector<MoveScore> hardMoveScores(const Board& board, Mark computer);

/// The cells that reach the best minimax value, ascending; empty when there is nothing to search.
std::vector<int> hardBestMoves(const Board& board, Mark computer);

/// The cell the computer picks for `computer` at this level; nothing when the board is full.
/// Easy: any empty cell. Medium: win at the lowest cell, else block at the lowest cell, else the
/// centre seven times in ten, else any empty cell. Hard: one of the best minimax moves.
std::optional<int> chooseMove(const Board& board, Mark computer, Level level,
                              const Random& random);

}  // namespace quorvy::tictactoe
