// Move generator checks: published perft counts, the fast generator against the slow
// make-and-test reference, and slider attacks against a plain ray walk.

#include "games/board/chess/chess_attacks.h"
#include "games/board/chess/chess_fen.h"
#include "games/board/chess/chess_movegen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quorvy::chess {
namespace {

Position fromFen(const std::string& fen) {
    const FenResult r = parseFen(fen, KingRule::AtMostOne);
    EXPECT_TRUE(r) << fen << ": " << r.error;
    return r.position.value_or(Position{});
}

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

// Published counts; depths kept modest so the suite stays fast (the tool and the benchmark go deeper).
const PerftCase kPerftCases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"position3-ep-rank-pin", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
    {"position4-promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
    {"position4-mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
    {"position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    {"position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3, 89890},
    {"illegal-ep-rank-pin", "3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 6, 1134888},
    {"illegal-ep-diagonal-pin", "8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1", 6, 1015133},
    {"ep-capture-gives-check", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 6, 1440467},
    {"short-castle-gives-check", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 6, 661072},
    {"long-castle-gives-check", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 6, 803711},
    {"castle-rights", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 4, 1274206},
    {"castling-prevented", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 4, 1720476},
    {"promote-out-of-check", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 6, 3821001},
    {"discovered-check", "8/8/1P2K3/8/2n5/1q6/8/5k2 b - - 0 1", 5, 1004658},
    {"promote-to-give-check", "4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 6, 217342},
    {"underpromote-to-check", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683},
    {"self-stalemate", "K1k5/8/P7/8/8/8/8/8 w - - 0 1", 6, 2217},
    {"stalemate-and-checkmate", "8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 7, 567584},
    {"stalemate-and-checkmate-2", "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 4, 23527},
};

TEST(ChessPerft, MatchesPublishedCounts) {
    for (const PerftCase& c : kPerftCases) {
        EXPECT_EQ(perft(fromFen(c.fen), c.depth), c.nodes) << c.name;
    }
}

TEST(ChessPerft, DivideSumsToTotalInPublishedOrder) {
    const Position kiwipete = fromFen(kPerftCases[1].fen);
    const auto divide = perftDivide(kiwipete, 2);
    ASSERT_EQ(divide.size(), 48u);
    std::uint64_t sum = 0;
    for (const auto& [move, count] : divide) sum += count;
    EXPECT_EQ(sum, 2039u);
    EXPECT_TRUE(std::is_sorted(divide.begin(), divide.end(), [](const auto& a, const auto& b) {
        return a.first.from() < b.first.from();
    }));
}

// Walks the tree and compares the fast generator with the reference at every node.
void expectSameMovesAsReference(const Position& pos, int depth, const std::string& path) {
    MoveList fast, slow;
    generateLegal(pos, fast);
    generateLegalReference(pos, slow);
    sortMoves(pos, fast);
    sortMoves(pos, slow);
    ASSERT_EQ(fast.size(), slow.size()) << toFen(pos) << " after" << path;
    for (int i = 0; i < fast.size(); ++i) ASSERT_EQ(fast[i], slow[i]) << toFen(pos) << " after" << path;
    if (depth == 0) return;
    for (Move m : fast) {
        Position next = pos;
        next.play(m);
        expectSameMovesAsReference(next, depth - 1, path + " " + toUci(m));
    }
}

TEST(ChessMoveGen, FastGeneratorAgreesWithReference) {
    for (int i : {0, 1, 2, 3, 4, 5, 7, 9, 13}) {
        SCOPED_TRACE(kPerftCases[i].name);
        expectSameMovesAsReference(fromFen(kPerftCases[i].fen), 2, "");
    }
}

TEST(ChessMoveGen, PositionsWithoutKingsKeepEveryCandidate) {
    // Academy exercises: no king means no move is refused for king safety.
    const Position lone = fromFen("8/8/8/3r4/8/8/3R4/8 w - - 0 1");
    MoveList moves;
    generateLegal(lone, moves);
    EXPECT_EQ(moves.size(), 11);  // d3, d4, d5 (capture), d1, and seven along rank 2
    const Position whiteKingOnly = fromFen("8/8/8/8/8/8/8/4K2r w - - 0 1");
    generateLegal(whiteKingOnly, moves);
    EXPECT_EQ(moves.size(), 3);  // d2, e2, f2: the rook sweeps d1 and f1 through the king's square
}

// Positions no game reaches (academy set-ups, stray pawns on the end rows, rights without
// rooks, kings missing or in contact) must neither crash nor confuse the fast generator.
TEST(ChessMoveGen, OddPositionsAreHandledSafely) {
    std::mt19937 rng(2024);
    const PieceType types[] = {PieceType::Pawn, PieceType::Knight, PieceType::Bishop,
                               PieceType::Rook, PieceType::Queen,  PieceType::King};
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        Position p;
        const int count = static_cast<int>(rng() % 20);
        for (int k = 0; k < count; ++k) {
            const Color c = rng() % 2 ? Color::White : Color::Black;
            // Kings are rarer so that many positions have exactly one per side or none.
            const PieceType t = types[rng() % 12 < 11 ? rng() % 5 : 5];
            p.setPiece(static_cast<Square>(rng() % 64), Piece(c, t));
        }
        p.setSideToMove(rng() % 2 ? Color::White : Color::Black);
        p.setCastlingRights(static_cast<std::uint8_t>(rng() % 16));
        p.setEpSquare(rng() % 4 == 0 ? static_cast<Square>(rng() % 64) : NoSquare);

        MoveList fast, slow;
        generateLegal(p, fast);
        generateLegalReference(p, slow);
        sortMoves(p, fast);
        sortMoves(p, slow);
        ASSERT_EQ(fast.size(), slow.size()) << toFen(p);
        for (int m = 0; m < fast.size(); ++m) ASSERT_EQ(fast[m], slow[m]) << toFen(p);
        if (popCount(p.pieces(p.sideToMove(), PieceType::King)) == 1) ++compared;
        for (Move m : fast) {
            Position next = p;
            next.play(m);
            ASSERT_LE(popCount(next.occupied()), popCount(p.occupied())) << toFen(p) << " " << toUci(m);
        }
    }
    EXPECT_GT(compared, 500);
}

Bitboard slowSlider(Square s, Bitboard occ, bool diagonal) {
    Bitboard result = 0;
    const int dirs[4][2] = {{diagonal ? 1 : 0, 1}, {diagonal ? -1 : 0, -1}, {1, diagonal ? -1 : 0},
                            {-1, diagonal ? 1 : 0}};
    for (const auto& d : dirs) {
        for (int r = rowOf(s) + d[0], c = colOf(s) + d[1]; r >= 0 && r < 8 && c >= 0 && c < 8;
             r += d[0], c += d[1]) {
            result |= bitOf(makeSquare(r, c));
            if (occ & bitOf(makeSquare(r, c))) break;
        }
    }
    return result;
}

TEST(ChessMoveGen, SliderAttacksMatchRayWalk) {
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 2000; ++i) {
        const Bitboard occ = rng() & rng();
        const Square s = static_cast<Square>(rng() % 64);
        ASSERT_EQ(rookAttacks(s, occ), slowSlider(s, occ, false)) << s;
        ASSERT_EQ(bishopAttacks(s, occ), slowSlider(s, occ, true)) << s;
    }
}

}  // namespace
}  // namespace quorvy::chess
