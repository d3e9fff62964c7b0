/*
 * Scores checkers positions and picks the computer's move. chooseMove takes its candidates from
 * scoreMoves, which plays each root move through the rules and searches the game that results. The
 * recursion ends at a side without moves, a draw or spent depth, and scores from the point of view
 * of one fixed side. The nodes of a search share one list of position keys, which each node must
 * leave as it found it.
 */
#include "games/board/checkers/checkers_ai.h"

#include <algorithm>
#include <limits>

namespace quorvy::checkers {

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

int levelDepth(Level level) {
    switch (level) {
        case Level::Easy: return 2;
        case Level::Medium: return 4;
        case Level::Hard: return 6;
    }
    return 2;
}

int thinkingDelayMs(const Random& random) { return randomInt(random, kThinkingDelayMinMs, kThinkingDelayMaxMs); }

int evaluate(const Board& board, Side side) {
    int score = 0;
    for (int square = 0; square < kSquareCount; ++square) {
        const Square s = board[static_cast<std::size_t>(square)];
        const auto owner = sideOf(s);
        if (!owner) continue;
        const int advance = *owner == Side::Red ? kSize - 1 - rowOf(square) : rowOf(square);
        // A red man on row 5 has advance 2 and counts 108; a black man there has advance 5 and
        // counts 120. A man one row short of crowning counts 124, so crowning still gains.
        const int value = isKing(s) ? 170 : 100 + 4 * advance;
        score += *owner == side ? value : -value;
    }
    return score;
}

namespace {

// Half the maximum leaves room to negate or add without overflow and still exceeds the win scores.
constexpr int kInfinity = std::numeric_limits<int>::max() / 2;

bool cancelled(const CancelFlag* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// The search walks one line of play at a time: `keys` holds the position keys of the game's
// reversible stretch followed by those of the line, and `since` is where the current stretch
// begins (a capture or a man move starts a new one).
struct Line {
    std::vector<std::uint64_t> keys;
};

// The current key is already last in the list, so the count includes this occurrence. The list
// must not be empty.
bool drawn(int quiet, const Line& line, std::size_t since) {
    if (quiet >= kQuietMovesForDraw) return true;
    const std::uint64_t key = line.keys.back();
    return std::count(line.keys.begin() + static_cast<std::ptrdiff_t>(since), line.keys.end(), key) >= kRepetitionsForDraw;
}

int searchNode(const Board& board, Side toMove, int quiet, std::size_t since, Line& line, int depth, int alpha,
               int beta, Side searching, const CancelFlag* cancel) {
    if (cancelled(cancel)) return 0;
    const std::vector<Move> moves = legalMoves(board, toMove);
    const bool ours = toMove == searching;
    // Tested before the draw, as play() does. Adding the remaining depth favours quick wins and
    // slow losses: a win with 3 plies left scores 100003, with 1 left 100001.
    if (moves.empty()) return ours ? -(kWinScore + depth) : kWinScore + depth;
    if (drawn(quiet, line, since)) return 0;
    if (depth <= 0) return evaluate(board, searching);

    int best = ours ? -kInfinity : kInfinity;
    for (const Move& m : moves) {
        const bool irreversible = m.isCapture() || isMan(board[static_cast<std::size_t>(m.from)]);
        const Board child = applyMove(board, m);
        const Side next = otherSide(toMove);
        line.keys.push_back(positionKey(child, next));
        // The child's key has just been pushed, so size - 1 makes the new stretch begin at the
        // child itself.
        const std::size_t childSince = irreversible ? line.keys.size() - 1 : since;
        const int score = searchNode(child, next, irreversible ? 0 : quiet + 1, childSince, line, depth - 1, alpha,
                                     beta, searching, cancel);
        line.keys.pop_back();
        if (ours) {
            best = std::max(best, score);
            alpha = std::max(alpha, best);
        } else {
            best = std::min(best, score);
            beta = std::min(beta, best);
        }
        // If alpha is 12 and a reply scores 5, beta drops to 5 and the remaining replies cannot
        // change the choice above.
        if (beta <= alpha) break;
    }
    return best;
}

Line lineOf(const Game& game) {
    Line line;
    line.keys = game.history;
    if (line.keys.empty()) line.keys.push_back(positionKey(game.board, game.toMove));
    return line;
}

}  // namespace

int search(const Game& game, int depth, int alpha, int beta, Side searching, const CancelFlag* cancel) {
    Line line = lineOf(game);
    // The history already starts at the last capture or man move, hence a stretch start of 0.
    return searchNode(game.board, game.toMove, game.quietMoves, 0, line, depth, alpha, beta, searching, cancel);
}

std::vector<ScoredMove> scoreMoves(const Game& game, int depth, const CancelFlag* cancel) {
    std::vector<ScoredMove> scored;
    if (game.isOver()) return scored;
    const Side mover = game.toMove;
    for (const Move& m : legalMoves(game.board, mover)) {
        const Game child = *play(game, m);
        // The full window gives exact scores; a narrowed one could return bounds that look like
        // ties in chooseMove.
        scored.push_back({m, search(child, depth - 1, -kInfinity, kInfinity, mover, cancel)});
        // Cancelled nodes return 0, which looks like a draw, so the whole list is dropped.
        if (cancelled(cancel)) return {};
    }
    return scored;
}

std::optional<Move> chooseMove(const Game& game, Level level, const Random& random, const CancelFlag* cancel) {
    std::vector<ScoredMove> scored = scoreMoves(game, levelDepth(level), cancel);
    if (scored.empty()) return std::nullopt;
    if (level == Level::Easy) {
        for (ScoredMove& s : scored) s.score += randomInt(random, 0, kEasyNoise);
    }
    int best = -kInfinity;
    for (const ScoredMove& s : scored) best = std::max(best, s.score);
    std::vector<const Move*> top;
    for (const ScoredMove& s : scored) {
        if (s.score == best) top.push_back(&s.move);
    }
    return *top[static_cast<std::size_t>(randomIndex(random, static_cast<int>(top.size())))];
}

}  // namespace quorvy::checkers
