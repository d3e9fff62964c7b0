/*
 * Scores chess positions in centipawns and picks a move from those scores. evaluate() sums a table
 * built at compile time, search() carries those sums up a minimax tree, and chooseMove() scores
 * the legal moves through scoreMove() and draws among the best. One colour's point of view holds
 * for the whole tree, so scores don't change sign between plies. No state is kept between calls;
 * the random source and the cancel flag belong to the caller.
 */
#include "games/board/chess/chess_engine.h"

#include "games/board/chess/chess_attacks.h"

#include <algorithm>
#include <array>

namespace quorvy::chess {
namespace {

// Value plus centre bonus per piece type and square: the bonus grows by one step per ring
// towards the centre (0 on the edge, 3 on the four centre squares), six per step for pawns
// and knights and two for every other piece.
constexpr std::array<std::array<int, 64>, 7> buildPieceSquare() {
    // Indexed by piece type, 1 for pawn to 6 for king. pieceValue() holds its own copy, so change
    // both together.
    constexpr int values[7] = {0, 100, 320, 330, 500, 900, 0};
    std::array<std::array<int, 64>, 7> t{};
    for (int type = 1; type < 7; ++type) {
        const int weight = (type == 1 || type == 2) ? 6 : 2;
        for (Square s = 0; s < 64; ++s) {
            // 3.5 - max(|row - 3.5|, |col - 3.5|), doubled to stay in integers.
            const int dr = rowOf(s) * 2 - 7 < 0 ? 7 - rowOf(s) * 2 : rowOf(s) * 2 - 7;
            const int dc = colOf(s) * 2 - 7 < 0 ? 7 - colOf(s) * 2 : colOf(s) * 2 - 7;
            // Both distances are odd, so the halving is exact: on c3 they are 3 and 3, giving ring
            // (7 - 3) / 2 = 2 and 320 + 6 * 2 = 332 for a knight.
            const int ring = (7 - (dr > dc ? dr : dc)) / 2;
            t[type][s] = values[type] + weight * ring;
        }
    }
    return t;
}
constexpr auto kPieceSquare = buildPieceSquare();

bool cancelled(const CancelFlag* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

}  // namespace

std::string_view levelId(Level level) {
    switch (level) {
        case Level::Medium: return "medium";
        case Level::Hard: return "hard";
        default: return "easy";
    }
}

std::optional<Level> parseLevel(std::string_view id) {
    if (id == "easy") return Level::Easy;
    if (id == "medium") return Level::Medium;
    if (id == "hard") return Level::Hard;
    return std::nullopt;
}

int levelDepth(Level level) {
    switch (level) {
        case Level::Medium: return 2;
        case Level::Hard: return 3;
        default: return 1;
    }
}

int pieceValue(PieceType t) {
    constexpr int values[8] = {0, 100, 320, 330, 500, 900, 0, 0};
    return values[static_cast<int>(t) & 7];
}

int attackerValue(PieceType t) { return t == PieceType::King ? 20'000 : pieceValue(t); }

int evaluate(const Position& pos, Color color) {
    int score = 0;
    for (int type = 1; type < 7; ++type) {
        const auto t = static_cast<PieceType>(type);
        for (Bitboard b = pos.pieces(color, t); b;) score += kPieceSquare[type][popLsb(b)];
        for (Bitboard b = pos.pieces(opposite(color), t); b;) score -= kPieceSquare[type][popLsb(b)];
    }
    return score;
}

int search(const Position& pos, int depth, int alpha, int beta, Color color, const CancelFlag* cancel) {
    // This 0 is no real score; a caller that passes a flag must check it before using the result.
    if (cancelled(cancel)) return 0;
    MoveList moves;
    generateLegal(pos, moves);
    const bool ours = pos.sideToMove() == color;
    // Tested before the depth limit, so a mate or stalemate on the last ply isn't scored as plain
    // material.
    if (moves.empty()) {
        if (!inCheck(pos)) return 0;
        // Adding the depth left makes quicker mates score higher: 100,002 with two plies left
        // against 100,000 with none.
        return ours ? -(MateScore + depth) : MateScore + depth;
    }
    if (depth <= 0) return evaluate(pos, color);

    // Captures first, each group in generation order. The order only changes how soon the
    // window closes, never the value of the node.
    MoveList ordered;
    const Bitboard occupied = pos.occupied();
    for (Move m : moves) {
        // An en passant capture lands on an empty square, so it is ordered with the quiet moves.
        if (occupied & bitOf(m.to())) ordered.push(m);
    }
    for (Move m : moves) {
        if (!(occupied & bitOf(m.to()))) ordered.push(m);
    }

    int best = ours ? -ScoreInfinity : ScoreInfinity;
    for (Move m : ordered) {
        Position child = pos;
        child.play(m);
        const int score = search(child, depth - 1, alpha, beta, color, cancel);
        if (ours) {
            best = std::max(best, score);
            alpha = std::max(alpha, best);
        } else {
            best = std::min(best, score);
            beta = std::min(beta, best);
        }
        if (beta <= alpha) break;
    }
    return best;
}

int scoreMove(const Position& pos, Move move, int depth, const CancelFlag* cancel) {
    const Color mover = pos.sideToMove();
    // The full window gives exact scores; a narrowed one could return bounds, and chooseMove()
    // would see false ties.
    return search(applyMove(pos, move), depth - 1, -ScoreInfinity, ScoreInfinity, mover, cancel);
}

std::vector<ScoredMove> scoreMoves(const Position& pos, int depth, const CancelFlag* cancel) {
    std::vector<ScoredMove> scored;
    for (Move m : legalMoves(pos)) scored.push_back({m, scoreMove(pos, m, depth, cancel)});
    return scored;
}

std::optional<Move> chooseMove(const Position& pos, Level level, const Random& random, const CancelFlag* cancel) {
    const MoveList moves = legalMoves(pos);
    if (moves.empty()) return std::nullopt;
    std::vector<double> scores;
    scores.reserve(static_cast<std::size_t>(moves.size()));
    for (Move m : moves) {
        double score = scoreMove(pos, m, levelDepth(level), cancel);
        if (level == Level::Easy) score += random() * 120.0;
        scores.push_back(score);
    }
    // Checked after the loop because a cancelled search leaves meaningless zeros among the scores.
    if (cancelled(cancel)) return std::nullopt;
    const double best = *std::max_element(scores.begin(), scores.end());
    std::vector<Move> top;
    for (int i = 0; i < moves.size(); ++i) {
        if (scores[static_cast<std::size_t>(i)] == best) top.push_back(moves[i]);
    }
    return top[static_cast<std::size_t>(randomIndex(random, static_cast<int>(top.size())))];
}

int thinkingDelayMs(const Random& random) { return randomInt(random, 450, 950); }

}  // namespace quorvy::chess
