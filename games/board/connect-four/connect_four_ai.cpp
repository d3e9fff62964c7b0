/*
 * Picks the computer's column for a board. chooseMove() branches on the level: easy and medium
 * test single drops with winningColumn() and otherwise draw an open column at random, while hard
 * runs hardMove(), which calls search() for each open column. search() recurses to a four, a full
 * board or depth 0, where evaluatePosition() values boards without a fresh four. Trial drops go
 * into copies, so the caller's board stays unchanged. A cancelled search() still returns a number,
 * so its callers check the flag before they use a score.
 */
#include "games/board/connect-four/connect_four_ai.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quorvy::connectfour {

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

int thinkingDelayMs(const Random& random) { return randomInt(random, kThinkingDelayMinMs, kThinkingDelayMaxMs); }

namespace {

// Beyond any leaf value: 69 windows at 10 000 each stay under 700 000, so the first child searched
// replaces this starting best.
constexpr int kInfinity = std::numeric_limits<int>::max() / 2;

// Every window of four cells that fits on the board: 24 across, 21 down, 12 + 12 diagonal.
struct Windows {
    // The size is exact, since windows() writes at count++ without a bounds check: 6 × 4 across, 3
    // × 7 down and 3 × 4 for each diagonal.
    std::array<Line, 69> lines{};
    int count = 0;
};

const Windows& windows() {
    // A local static is initialised once even when threads race to the first call, and the table
    // is only read afterwards.
    static const Windows all = [] {
        Windows w;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                for (const auto& d : kDirections) {
                    const int endRow = row + 3 * d[0];
                    const int endColumn = column + 3 * d[1];
                    // Checking the far end is enough, as a straight run between two board cells
                    // stays on the board. Down-left from (0, 2) would end at column −1 and is
                    // skipped; from (0, 3) it ends at (3, 0).
                    if (endRow < 0 || endRow >= kRows || endColumn < 0 || endColumn >= kColumns) continue;
                    Line line{};
                    for (int k = 0; k < 4; ++k) line[static_cast<std::size_t>(k)] = cellOf(row + k * d[0], column + k * d[1]);
                    w.lines[static_cast<std::size_t>(w.count++)] = line;
                }
            }
        }
        return w;
    }();
    return all;
}

bool cancelled(const CancelFlag* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// Drops without checks into a column known to be open; returns the landing cell.
int dropInto(Board& board, int column, Disc disc) {
    // The optional is dereferenced unchecked, so callers must first rule out a full column with
    // isColumnFull().
    const int row = *landingRow(board, column);
    const int cell = cellOf(row, column);
    board[static_cast<std::size_t>(cell)] = disc;
    return cell;
}

}  // namespace

int evaluatePosition(const Board& board, Disc computer) {
    const Disc human = otherDisc(computer);
    int score = 0;
    for (int row = 0; row < kRows; ++row) {
        if (board[static_cast<std::size_t>(cellOf(row, kCentreColumn))] == computer) score += 5;
    }
    const Windows& all = windows();
    for (int i = 0; i < all.count; ++i) {
        int own = 0;
        int theirs = 0;
        int empty = 0;
        for (int cell : all.lines[static_cast<std::size_t>(i)]) {
            const Disc d = board[static_cast<std::size_t>(cell)];
            if (d == computer) ++own;
            else if (d == human) ++theirs;
            else ++empty;
        }
        if (own == 4) score += 10'000;
        else if (own == 3 && empty == 1) score += 60;
        else if (own == 2 && empty == 2) score += 8;
        else if (theirs == 3 && empty == 1) score -= 80;
        else if (theirs == 4) score -= 10'000;
    }
    return score;
}

int search(const Board& board, int depth, int alpha, int beta, Disc toMove, Disc computer, int lastCell,
           const CancelFlag* cancel) {
    if (cancelled(cancel)) return 0;
    // Tested before the depth limit, so a four made on the last ply gets the win score, not the
    // evaluation.
    if (lastCell >= 0 && makesFour(board, lastCell)) {
        const bool computerWon = board[static_cast<std::size_t>(lastCell)] == computer;
        // The depth left favours quick wins and late losses: from hardMove() a win on the first
        // drop scores 100 004, one two plies later 100 002.
        return computerWon ? kWinScore + depth : -(kWinScore + depth);
    }
    if (depth <= 0 || isFull(board)) return evaluatePosition(board, computer);

    const bool maximising = toMove == computer;
    int best = maximising ? -kInfinity : kInfinity;
    for (int column : kSearchOrder) {
        if (isColumnFull(board, column)) continue;
        Board child = board;
        const int cell = dropInto(child, column, toMove);
        const int score = search(child, depth - 1, alpha, beta, otherDisc(toMove), computer, cell, cancel);
        if (maximising) {
            best = std::max(best, score);
            alpha = std::max(alpha, best);
        } else {
            best = std::min(best, score);
            beta = std::min(beta, best);
        }
        // The other side already has a choice higher up that is at least as good for it, so the
        // remaining columns cannot change the decision. After a cut the returned value is a bound,
        // not exact.
        if (beta <= alpha) break;
    }
    return best;
}

std::vector<ColumnScore> scoreColumns(const Board& board, Disc computer, int depth, const CancelFlag* cancel) {
    std::vector<ColumnScore> scores;
    for (int column : kSearchOrder) {
        if (isColumnFull(board, column)) continue;
        Board child = board;
        const int cell = dropInto(child, column, computer);
        scores.push_back({column, search(child, depth - 1, -kInfinity, kInfinity, otherDisc(computer), computer, cell, cancel)});
    }
    if (cancelled(cancel)) return {};
    return scores;
}

std::optional<int> hardMove(const Board& board, Disc computer, const CancelFlag* cancel) {
    std::optional<int> bestColumn;
    int bestScore = -kInfinity;
    int alpha = -kInfinity;
    for (int column : kSearchOrder) {
        if (isColumnFull(board, column)) continue;
        Board child = board;
        const int cell = dropInto(child, column, computer);
        // Searched with the best value so far as the floor: a column that cannot beat it comes
        // back at or below it, and only a strictly better one replaces the best.
        const int score = search(child, kHardDepth - 1, alpha, kInfinity, otherDisc(computer), computer, cell, cancel);
        // Checked before the score is used, or the 0 of a cancelled search could beat a negative
        // best.
        if (cancelled(cancel)) return std::nullopt;
        // Strictly greater matters: a worse column cut off at alpha can return exactly alpha and
        // would otherwise pass as a tie.
        if (!bestColumn || score > bestScore) {
            bestColumn = column;
            bestScore = score;
            alpha = std::max(alpha, score);
        }
    }
    if (bestColumn) return bestColumn;
    const std::vector<int> open = openColumns(board);
    if (open.empty()) return std::nullopt;
    return open.front();
}

std::optional<int> winningColumn(const Board& board, Disc disc) {
    for (int column = 0; column < kColumns; ++column) {
        if (isColumnFull(board, column)) continue;
        Board child = board;
        if (makesFour(child, dropInto(child, column, disc))) return column;
    }
    return std::nullopt;
}

std::optional<int> chooseMove(const Board& board, Disc computer, Level level, const Random& random,
                              const CancelFlag* cancel) {
    const std::vector<int> open = openColumns(board);
    if (open.empty()) return std::nullopt;
    switch (level) {
        case Level::Easy: {
            // The chance is drawn only when a win exists, so the number of random values used
            // varies. The draw below may still land on the winning column.
            if (const auto win = winningColumn(board, computer); win && random() < kEasyWinChance) return win;
            return open[static_cast<std::size_t>(randomIndex(random, static_cast<int>(open.size())))];
        }
        case Level::Medium: {
            if (const auto win = winningColumn(board, computer)) return win;
            if (const auto block = winningColumn(board, otherDisc(computer))) return block;
            int total = 0;
            for (int column : open) total += 4 - std::abs(kCentreColumn - column);
            int pick = randomIndex(random, total);
            // Walks the weights until pick falls inside one. On an empty board (1 2 3 4 3 2 1) a
            // pick of 7 drops to 6, 4, then 1, which is below 4, so column 3 is returned.
            for (int column : open) {
                const int weight = 4 - std::abs(kCentreColumn - column);
                if (pick < weight) return column;
                pick -= weight;
            }
            return open.back();
        }
        case Level::Hard: return hardMove(board, computer, cancel);
    }
    return std::nullopt;
}

}  // namespace quorvy::connectfour
