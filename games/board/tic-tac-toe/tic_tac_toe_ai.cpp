/*
 * Picks the computer's cell by level, on top of the board helpers from the rules. chooseMove() is
 * the entry point: it rejects a full board and then dispatches to a random pick, a win-or-block
 * heuristic or a full minimax search. The code keeps no state between calls; boards come in as
 * constants and randomness through the caller's source. The order and number of random draws
 * therefore decide whether a seeded game replays the same way.
 */
#include "games/board/tic-tac-toe/tic_tac_toe_ai.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace quorvy::tictactoe {

std::string_view levelId(Level level) {
    switch (level) {
        case Level::Easy: return "easy";
        case Level::Medium: return "medium";
        case Level::Hard: return "hard";
    }
    return "easy";
}

std::optional<Level> parseLevel(std::string_view id) {
    if (id == "easy") return Level::Easy;
    if (id == "medium") return Level::Medium;
    if (id == "hard") return Level::Hard;
    return std::nullopt;
}

int thinkingDelayMs(const Random& random) {
    // The + 1 makes the upper bound reachable: 850 - 450 + 1 gives 401 choices, offsets 0 to 400.
    return kThinkingDelayMinMs +
           randomIndex(random, kThinkingDelayMaxMs - kThinkingDelayMinMs + 1);
}

namespace {

// Chance that medium takes a free centre when it has nothing to win or block.
constexpr double kMediumCentreChance = 0.7;

// Plain minimax over the whole remaining game; the tree from an empty board is about half a
// million nodes, small enough that neither pruning nor a position table is worth its doubt.
int minimax(Board& board, Mark computer, Mark toMove, int depth) {
    const Mark human = otherMark(computer);
    // Lines are tested before fullness, since the last mark may win. Depth counts marks placed
    // since the search began: a win at depth 1 scores 9, at depth 3 only 7, and a loss at depth 2
    // scores -8.
    if (hasLine(board, computer)) return 10 - depth;
    if (hasLine(board, human)) return depth - 10;
    if (isFull(board)) return 0;
    const bool maximising = toMove == computer;
    // Starting values lie outside the reachable scores, so the first legal move always replaces
    // them.
    int best = maximising ? -100 : 100;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (board[cell] != Mark::None) continue;
        board[cell] = toMove;
        const int score = minimax(board, computer, otherMark(toMove), depth + 1);
        // The single board is shared by the whole recursion; without this undo, sibling branches
        // would see each other's marks.
        board[cell] = Mark::None;
        best = maximising ? std::max(best, score) : std::min(best, score);
    }
    return best;
}

std::optional<int> firstEmpty(const Board& board) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (board[cell] == Mark::None) return cell;
    }
    return std::nullopt;
}

std::optional<int> firstCompleting(const Board& board, Mark m) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (completesLine(board, cell, m)) return cell;
    }
    return std::nullopt;
}

int randomEmpty(const Board& board, const Random& random) {
    const std::vector<int> cells = emptyCells(board);
    // Needs at least one empty cell; chooseMove() ensures that by returning early on a full board.
    return cells[randomIndex(random, static_cast<int>(cells.size()))];
}

int chooseMedium(const Board& board, Mark computer, const Random& random) {
    // Winning is tried before blocking, because a finished line ends the round and makes the
    // opponent's threat irrelevant.
    if (auto win = firstCompleting(board, computer)) return *win;
    if (auto block = firstCompleting(board, otherMark(computer))) return *block;
    // The random draw happens only if the centre is free, so a taken centre uses up no value from
    // the source.
    if (board[kCentre] == Mark::None && random() < kMediumCentreChance) return kCentre;
    return randomEmpty(board, random);
}

int chooseHard(const Board& board, Mark computer, const Random& random) {
    const std::vector<int> best = hardBestMoves(board, computer);
    // Reached when a line already exists but cells remain; the board is not full, so firstEmpty()
    // has a value to dereference.
    if (best.empty()) return *firstEmpty(board);
    return best[randomIndex(random, static_cast<int>(best.size()))];
}

}  // namespace

std::vector<MoveScore> hardMoveScores(const Board& board, Mark computer) {
    std::vector<MoveScore> scores;
    const Mark human = otherMark(computer);
    if (hasLine(board, computer) || hasLine(board, human) || isFull(board)) return scores;
    Board work = board;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (work[cell] != Mark::None) continue;
        work[cell] = computer;
        // The computer's mark is already placed, so the search goes on with the human to move at
        // depth 1.
        scores.push_back({cell, minimax(work, computer, human, 1)});
        work[cell] = Mark::None;
    }
    return scores;
}

std::vector<int> hardBestMoves(const Board& board, Mark computer) {
    const std::vector<MoveScore> scores = hardMoveScores(board, computer);
    std::vector<int> best;
    if (scores.empty()) return best;
    const int top = std::max_element(scores.begin(), scores.end(), [](const auto& a, const auto& b) {
                        return a.score < b.score;
                    })->score;
    // Ties are kept so that hard play can vary: on an empty board all nine openings lead to a draw
    // with best play, score 0, and all are returned. Cells stay ascending because scores were
    // gathered in that order.
    for (const MoveScore& s : scores) {
        if (s.score == top) best.push_back(s.cell);
    }
    return best;
}

std::optional<int> chooseMove(const Board& board, Mark computer, Level level,
                              const Random& random) {
    if (isFull(board)) return std::nullopt;
    switch (level) {
        case Level::Easy: return randomEmpty(board, random);
        case Level::Medium: return chooseMedium(board, computer, random);
        case Level::Hard: return chooseHard(board, computer, random);
    }
    return firstEmpty(board);
}

}  // namespace quorvy::tictactoe
