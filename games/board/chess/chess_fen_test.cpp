// FEN reading and writing: sound positions round-trip, unsound or malformed ones are refused,
// and no input, however broken, crashes the reader.

#include "games/board/chess/chess_fen.h"
#include "games/board/chess/chess_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quorvy::chess {
namespace {

TEST(ChessFen, SoundPositionsRoundTrip) {
    const char* fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b Kq d3 0 3",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 12 40",
    };
    for (const char* text : fens) {
        const FenResult r = parseFen(text);
        ASSERT_TRUE(r) << text << ": " << r.error;
        EXPECT_EQ(toFen(*r.position, r.halfmoveClock, r.fullmoveNumber), text);
    }
    EXPECT_EQ(*parseFen(StartFen).position, startPosition());
    // Counters are optional; extra blanks are fine.
    EXPECT_TRUE(parseFen("  4k3/8/8/8/8/8/8/4K3   w - -  "));
}

TEST(ChessFen, RefusesMalformedOrImpossiblePositions) {
    const char* bad[] = {
        "",
        "garbage",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",                    // fields missing
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",       // side
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1",        // short rank
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRR w KQkq - 0 1",      // long rank
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",                // seven ranks
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w KQkq - 0 1",     // nine ranks
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",       // bad digit
        "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",       // bad letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkqK - 0 1",      // repeated right
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq z9 0 1",      // bad square
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",       // bad counter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra", // too many fields
        "8/8/8/8/8/8/8/8 w - - 0 1",                                        // no kings
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",                                   // two white kings
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",                                   // pawn on the last rank
        "4k3/8/8/8/8/8/8/4K2R w Q - 0 1",                                   // right without a rook
        "4k3/8/8/8/8/8/8/3K3R w K - 0 1",                                   // right without the king at home
        "4k3/8/8/8/4P3/8/8/4K3 b - e4 0 1",                                 // target on the pawn
        "4k3/8/8/8/8/8/8/4K3 b - e3 0 1",                                   // target without the pawn
        "4k3/8/8/8/4r3/8/8/4K3 b - - 0 1",                                  // side not to move in check
        "4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1",                            // nine pawns
    };
    for (const char* text : bad) {
        const FenResult r = parseFen(text);
        EXPECT_FALSE(r) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
    EXPECT_FALSE(parseFen(std::string(1000, '8')));
}

TEST(ChessFen, AcademyPositionsMayLackKings) {
    EXPECT_FALSE(parseFen("8/8/8/3Q4/8/8/8/8 w - - 0 1"));
    EXPECT_TRUE(parseFen("8/8/8/3Q4/8/8/8/8 w - - 0 1", KingRule::AtMostOne));
    EXPECT_FALSE(parseFen("8/8/8/3Q4/8/8/8/KK6 w - - 0 1", KingRule::AtMostOne));
}

TEST(ChessFen, GarbageNeverCrashesAndAcceptedTextRoundTrips) {
    std::mt19937 rng(7);
    const std::string alphabet = "pnbrqkPNBRQK12345678/ wb-KQkqa1h8e3e609 ";
    const std::string base = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % (text.size() + 1);
            const char c = alphabet[rng() % alphabet.size()];
            switch (rng() % 3) {
                case 0: text.insert(text.begin() + static_cast<long>(at), c); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                default: if (at < text.size()) text[at] = c; break;
            }
        }
        const FenResult r = parseFen(text, KingRule::AtMostOne);
        if (!r) continue;
        ++accepted;
        const Position& p = *r.position;
        const FenResult again = parseFen(toFen(p), KingRule::AtMostOne);
        ASSERT_TRUE(again) << text;
        ASSERT_EQ(*again.position, p) << text;
        (void)legalMoves(p);
        (void)status(p);
    }
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace quorvy::chess
