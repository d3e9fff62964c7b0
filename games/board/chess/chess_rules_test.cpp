// Rules kernel checks: castling, en passant, rights, order of moves, status, the key and
// the material tests.

#include "games/board/chess/chess_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvy::chess {
namespace {

// A text that does not parse is reported but does not stop the test, which goes on with an empty
// board. Positions lacking a king need KingRule::AtMostOne passed in.
Position fen(const std::string& text, KingRule kings = KingRule::ExactlyOne) {
    const FenResult r = parseFen(text, kings);
    EXPECT_TRUE(r) << text << ": " << r.error;
    return r.position.value_or(Position{});
}

Square sq(const char* name) { return parseSquare(name).value(); }

std::vector<std::string> uci(const MoveList& moves) {
    std::vector<std::string> out;
    for (Move m : moves) out.push_back(toUci(m));
    return out;
}

// The legal move with this long algebraic text; fails the test when there is none.
Move legal(const Position& pos, const std::string& text) {
    for (Move m : legalMoves(pos)) {
        if (toUci(m) == text) return m;
    }
    ADD_FAILURE() << "no legal move " << text << " in " << toFen(pos);
    // ADD_FAILURE() does not return, so a value is still needed; Move(0, 0) starts and ends on the
    // same square and moves no piece when played.
    return Move(0, 0);
}

bool hasMove(const Position& pos, const std::string& text) {
    for (Move m : legalMoves(pos)) {
        if (toUci(m) == text) return true;
    }
    return false;
}

TEST(ChessRules, StartPositionMovesInPublishedOrder) {
    // Squares count from a8, so the pawns on row 6 (48 to 55) come before the knights on b1 (57)
    // and g1 (62). A pawn's single step precedes its double step although a4 (32) has a lower
    // index than a3 (40), while the knight's targets do go by index: a3 (40), then c3 (42).
    const std::vector<std::string> expected = {
        "a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
        "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3"};
    EXPECT_EQ(uci(legalMoves(startPosition())), expected);
}

TEST(ChessRules, PromotionsComeQueenRookBishopKnight) {
    const Position p = fen("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    // The step to a8 comes before the capture on b8, and each target lists its four promotions
    // together.
    const std::vector<std::string> expected = {"a7a8q", "a7a8r", "a7a8b", "a7a8n",
                                               "a7b8q", "a7b8r", "a7b8b", "a7b8n"};
    EXPECT_EQ(uci(legalMovesFrom(p, sq("a7"))), expected);
    // With no piece named the promotion falls to the queen, as when a tap gives only two squares.
    EXPECT_EQ(toUci(*findLegalMove(p, sq("a7"), sq("b8"))), "a7b8q");
    EXPECT_EQ(toUci(*findLegalMove(p, sq("a7"), sq("a8"), PieceType::Knight)), "a7a8n");
    // A pawn cannot go backwards, so no move matches and the result is empty.
    EXPECT_FALSE(findLegalMove(p, sq("a7"), sq("a6")));
    const Position promoted = applyMove(p, *findLegalMove(p, sq("a7"), sq("b8")));
    EXPECT_EQ(promoted.pieceAt(sq("b8")), Piece(Color::White, PieceType::Queen));
}

// One position with the castling moves expected for the side to move; the king's home row follows
// from that side.
struct CastleCase {
    const char* name;
    const char* fen;
    bool kingSide;
    bool queenSide;
};

// Each row changes one condition. The king's own square, the one it crosses and the one it lands
// on must be free of attack, and the squares between king and rook must be empty. On the queen
// side b1 is passed only by the rook, so an attack on it does no harm but a piece on it does.
TEST(ChessRules, CastlingNeedsSafeEmptyPath) {
    const CastleCase cases[] = {
        {"both free", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
        {"king in check", "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", false, false},
        {"crossing f1 attacked", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
        {"landing g1 attacked", "4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
        {"crossing d1 attacked", "3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
        {"landing c1 attacked", "2r1k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
        {"b1 attacked is fine", "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
        {"b1 occupied", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", true, false},
        {"g1 occupied", "4k3/8/8/8/8/8/8/R3K1NR w KQ - 0 1", false, true},
        {"no rights", "4k3/8/8/8/8/8/8/R3K2R w - - 0 1", false, false},
        {"black both", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", true, true},
        {"black f8 attacked", "r3k2r/8/8/8/8/8/8/4KR2 b kq - 0 1", false, true},
    };
    for (const CastleCase& c : cases) {
        const Position p = fen(c.fen);
        const bool black = p.sideToMove() == Color::Black;
        // Castling is written as the king's two-column move, so its text alone shows whether it
        // was generated.
        EXPECT_EQ(hasMove(p, black ? "e8g8" : "e1g1"), c.kingSide) << c.name;
        EXPECT_EQ(hasMove(p, black ? "e8c8" : "e1c1"), c.queenSide) << c.name;
    }
}

TEST(ChessRules, CastlingMovesTheRook) {
    const Position p = fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    const Position short_ = applyMove(p, *findLegalMove(p, sq("e1"), sq("g1")));
    EXPECT_EQ(short_.pieceAt(sq("f1")), Piece(Color::White, PieceType::Rook));
    EXPECT_TRUE(short_.pieceAt(sq("h1")).isEmpty());
    // The king's move drops both white rights together, 15 down to 12, though only the h1 rook has
    // moved.
    EXPECT_EQ(short_.castlingRights(), BlackKingSide | BlackQueenSide);
    // The white rook on f1 now attacks f8 and bars black's king side, but d8 and c8 are still free
    // of attack.
    const Position long_ = applyMove(short_, *findLegalMove(short_, sq("e8"), sq("c8")));
    EXPECT_EQ(long_.pieceAt(sq("d8")), Piece(Color::Black, PieceType::Rook));
    EXPECT_EQ(long_.pieceAt(sq("c8")), Piece(Color::Black, PieceType::King));
    EXPECT_EQ(long_.castlingRights(), 0);
}

// Rights are lost by leaving a corner, by capturing on one, or by moving the king. Each expected
// value is 15 less the bits lost: h8 takes h1 drops 4 and 1 and leaves 10, the two queen sides.
TEST(ChessRules, CornerMovesAndCapturesClearRightsForGood) {
    struct Case {
        const char* fen;
        const char* move;
        std::uint8_t rightsAfter;
    };
    const Case cases[] = {
        // A bishop takes the h1 rook: white loses the king side.
        {"r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq - 0 1", "g2h1", WhiteQueenSide | BlackKingSide | BlackQueenSide},
        // A rook takes the a8 rook: both queen sides go (from a1 and to a8).
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1a8", WhiteKingSide | BlackKingSide},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1h2", WhiteQueenSide | BlackKingSide | BlackQueenSide},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1e2", BlackKingSide | BlackQueenSide},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "h8h1", WhiteQueenSide | BlackQueenSide},
    };
    for (const Case& c : cases) {
        const Position p = fen(c.fen);
        EXPECT_EQ(applyMove(p, legal(p, c.move)).castlingRights(), c.rightsAfter) << c.fen << " " << c.move;
    }
    // The rook that comes back to its corner does not bring the right back.
    Position p = fen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    // After these four moves the pieces stand as at the start with white to move, so only the
    // stored rights tell the two positions apart.
    for (const char* mv : {"h1h2", "e8e7", "h2h1", "e7e8"}) p = applyMove(p, legal(p, mv));
    EXPECT_EQ(p.castlingRights(), 0);
    // The path is empty and unattacked; the missing right alone forbids the castle.
    EXPECT_FALSE(hasMove(p, "e1g1"));
}

TEST(ChessRules, EnPassantOnlyRightAfterTheDoubleStep) {
    Position p = fen("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
    p = applyMove(p, *findLegalMove(p, sq("d7"), sq("d5")));
    // The pawn goes from 11 to 27, so the target is the midpoint 19, d6.
    EXPECT_EQ(p.epSquare(), sq("d6"));
    const auto ep = findLegalMove(p, sq("e5"), sq("d6"));
    ASSERT_TRUE(ep);
    EXPECT_TRUE(ep->isEnPassant());
    // The captured pawn is not on the target square: for a white capturer it stands at 19 + 8 =
    // 27, d5.
    EXPECT_EQ(capturedSquare(p, *ep), sq("d5"));
    const Position taken = applyMove(p, *ep);
    EXPECT_TRUE(taken.pieceAt(sq("d5")).isEmpty());
    EXPECT_EQ(taken.pieceAt(sq("d6")), Piece(Color::White, PieceType::Pawn));

    // A move elsewhere and a reply: the chance is gone.
    Position later = applyMove(p, *findLegalMove(p, sq("e1"), sq("e2")));
    later = applyMove(later, *findLegalMove(later, sq("e8"), sq("e7")));
    EXPECT_EQ(later.epSquare(), NoSquare);
    EXPECT_FALSE(findLegalMove(later, sq("e5"), sq("d6")));
}

TEST(ChessRules, PinsAndDefendedPieces) {
    // The e2 knight is pinned by the e8 rook; the king may not take the defended d2 pawn.
    const Position p = fen("k3r3/8/8/8/8/2p5/3pN3/4K3 w - - 0 1");
    EXPECT_TRUE(legalMovesFrom(p, sq("e2")).empty());
    EXPECT_FALSE(candidateMoves(p, sq("e2")).empty());  // candidates ignore the pin
    // The black pawn on c3 attacks b2 and d2, which makes the capture on d2 a step into attack.
    EXPECT_FALSE(hasMove(p, "e1d2"));
    EXPECT_TRUE(legalMovesFrom(p, sq("a8")).empty());  // not the side to move
}

// The rows cover the four results, plus a board without kings, where the rook has moves and there
// is no king to be in check, so the status is Playing.
TEST(ChessRules, StatusTable) {
    struct Case {
        const char* fen;
        Status status;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", Status::Playing},
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", Status::Checkmate},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", Status::Stalemate},
        {"4k3/8/8/8/8/8/8/4K2r w - - 0 1", Status::Check},
        {"8/8/8/8/8/8/8/R7 w - - 0 1", Status::Playing},  // no kings at all
    };
    for (const Case& c : cases) {
        // The kingless row would be refused under the default rule of fen(), so the looser one is
        // used for the whole table.
        EXPECT_EQ(status(fen(c.fen, KingRule::AtMostOne)), c.status) << c.fen;
    }
    EXPECT_EQ(statusId(Status::Checkmate), "checkmate");
}

TEST(ChessRules, AttackersAndKings) {
    const Position p = fen("4k3/4p3/8/3n4/8/2B1Q3/4P3/4K2R w - - 0 1");
    // The order is by square index, c3 (42) before e3 (44), whatever the kind of piece.
    EXPECT_EQ(attackerSquares(p, sq("d4"), Color::White), (std::vector<Square>{sq("c3"), sq("e3")}));
    EXPECT_EQ(attackerSquares(p, sq("e3"), Color::Black), (std::vector<Square>{sq("d5")}));
    EXPECT_TRUE(isSquareAttacked(p, sq("f3"), Color::White));
    // The h1 rook shares a long diagonal with a8, but a rook does not attack along diagonals, and
    // no other white piece reaches the square.
    EXPECT_FALSE(isSquareAttacked(p, sq("a8"), Color::White));
    EXPECT_EQ(kingSquare(p, Color::Black), sq("e8"));
    EXPECT_EQ(kingSquare(fen("8/8/8/8/8/8/8/R7 w - - 0 1", KingRule::AtMostOne), Color::White), NoSquare);
}

TEST(ChessRules, PositionKey) {
    const std::string start = "rnbqkbnrpppppppp--------------------------------PPPPPPPPRNBQKBNR";
    EXPECT_EQ(positionKey(startPosition()), start + "|w|KQkq|-");
    const Position p = applyMove(startPosition(), *findLegalMove(startPosition(), sq("e2"), sq("e4")));
    // The pawn leaves index 52 for 36, and the last field is the square between them, 44. No black
    // pawn could capture there, yet the target is still part of the key.
    EXPECT_EQ(positionKey(p), "rnbqkbnrpppppppp--------------------P-----------PPPP-PPPRNBQKBNR|b|KQkq|44");
    // Cutting off the 64 cells leaves the other fields; empty rights and an absent target each
    // show as a dash.
    EXPECT_EQ(positionKey(fen("4k3/8/8/8/8/8/8/4K3 b - - 0 1")).substr(64), "|b|-|-");
    // The same placement reached two ways has one key once the target has expired.
    Position a = startPosition();
    const Position b = startPosition();
    // Two knights go out and back, which gives white the move again and touches no king, corner or
    // pawn, so every field of the key matches.
    for (const char* mv : {"g1f3", "g8f6", "f3g1", "f6g8"}) a = applyMove(a, legal(a, mv));
    EXPECT_EQ(positionKey(a), positionKey(b));
}

// The two tests answer different questions. hasMatingMaterial() looks at one colour's pieces
// alone, while hasInsufficientMaterial() weighs both sides together. In the rows with c1 and g8
// bishops, or a bishop against a knight, neither colour passes the first test and yet the position
// is not a dead draw.
TEST(ChessRules, MaterialTable) {
    struct Case {
        const char* fen;
        bool whiteMates;
        bool blackMates;
        bool insufficient;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, false, true},
        {"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", false, false, true},
        {"4k3/8/8/8/8/8/8/4KB2 w - - 0 1", false, false, true},
        {"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", true, false, false},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", true, false, false},
        {"4k3/8/8/8/8/8/8/4KR2 w - - 0 1", true, false, false},
        {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", false, false, true},   // c1 and f8: both dark squares
        {"4k1b1/8/8/8/8/8/8/2B1K3 w - - 0 1", false, false, false}, // c1 dark, g8 light
        {"4kn2/8/8/8/8/8/8/2B1K3 w - - 0 1", false, false, false},  // knight and bishop can still mate
        {"4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", true, false, false},   // two bishops of one side
        {"3bkb2/8/8/8/8/8/8/2B1K3 w - - 0 1", false, true, false},
    };
    for (const Case& c : cases) {
        const Position p = fen(c.fen);
        EXPECT_EQ(hasMatingMaterial(p, Color::White), c.whiteMates) << c.fen;
        EXPECT_EQ(hasMatingMaterial(p, Color::Black), c.blackMates) << c.fen;
        // Two minors count as insufficient only as one bishop each on the same shade, so two
        // knights or two bishops of one side give false.
        EXPECT_EQ(hasInsufficientMaterial(p), c.insufficient) << c.fen;
        EXPECT_EQ(isDeadPosition(p), c.insufficient) << c.fen;
    }
}

TEST(ChessRules, ApplyLeavesInputAndFlipsSide) {
    const Position before = startPosition();
    const Position after = applyMove(before, *findLegalMove(before, sq("g1"), sq("f3")));
    // Equality compares cells, side, rights and en passant target, so a change to any of them in
    // the input would show here.
    EXPECT_EQ(before, startPosition());
    EXPECT_EQ(after.sideToMove(), Color::Black);
    EXPECT_EQ(after.pieceAt(sq("f3")), Piece(Color::White, PieceType::Knight));
    // The knight lands on an empty f3, so there is no captured square to report.
    EXPECT_EQ(capturedSquare(before, *findLegalMove(before, sq("g1"), sq("f3"))), NoSquare);
}

}  // namespace
}  // namespace quorvy::chess
