#pragma once
// The Checkers computer opponent: a material-and-advance evaluation, alpha-beta over the legal
// moves in generation order, and the three levels (2, 4 and 6 plies). The search knows the draw
// rule, so it prefers a win to a draw and a draw to a loss. Everything is a pure function; the
// screen runs chooseMove() on a worker thread and may stop it through the cancel flag.

#include "games/board/checkers/checkers_rules.h"

#include "framework/random/random_source.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::checkers {

using quorvy::Random;
using quorvy::randomIndex;
using quorvy::randomInt;
using quorvy::seededRandom;

/// Set to true from another thread to stop a search; it then returns at once with nothing.
using CancelFlag = std::atomic<bool>;

enum class Level : std::uint8_t { Easy, Medium, Hard };

/// "easy", "medium" or "hard".
std::string_view levelId(Level level);
/// The level with this id; nothing for anything else.
std::optional<Level> parseLevel(std::string_view id);
/// Plies searched: 2, 4 or 6.
int levelDepth(Level level);

inline constexpr int kThinkingDelayMinMs = 450;
inline constexpr int kThinkingDelayMaxMs = 950;
/// The pause before the computer moves: uniform in 450..950 ms.
int thinkingDelayMs(const Random& random);

/// A side with no legal move scores ∓(this + plies left).
inline constexpr int kWinScore = 100'000;
/// The most easy adds to a move's score at random.
inline constexpr int kEasyNoise = 90;

/// From `side`'s view: each piece counts 170 as a king, else 100 + 4 × its advance (red 7 − row,
/// black row); own pieces add and the other side's subtract.
int evaluate(const Board& board, Side side);

/// Alpha-beta minimax of the game from `searching`'s side, `depth` plies. A side to move with no
/// legal move scores −(100 000 + depth left) for `searching`, +(100 000 + depth left) for the
/// other; a drawn position scores 0; depth 0 scores the evaluation. Returns 0 when cancelled.
int search(const Game& game, int depth, int alpha, int beta, Side searching, const CancelFlag* cancel = nullptr);

/// A legal move with its exact score.
struct ScoredMove {
    Move move;
    int score = 0;
};

/// Every legal move of the side to move (generation order) with a full-window search of the game
/// after it, `depth` − 1 plies, from the mover's side. Empty when cancelled.
std::vector<ScoredMove> scoreMoves(const Game& game, int depth, const CancelFlag* cancel = nullptr);

/// The move the computer plays for the side to move: every move scored at the level's depth
/// (easy adds a uniform 0..90 to each), one of the top scores picked uniformly. Nothing when
/// there is no legal move, the game is over or the search was cancelled.
std::optional<Move> chooseMove(const Game& game, Level level, const Random& random,
                               const CancelFlag* cancel = nullptr);

}  // namespace quorvy::checkers
