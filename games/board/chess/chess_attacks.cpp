/*
 * Builds the lookup tables behind move generation as one compile-time constant. Steps are taken in
 * row and column form and tested against the board edges before becoming a square. The slider
 * formulas in the header read the line masks filled here, so the order and halves of those masks
 * must suit them.
 */
#include "games/board/chess/chess_attacks.h"

namespace quorvy::chess {
namespace {

constexpr bool onBoard(int row, int col) { return row >= 0 && row < 8 && col >= 0 && col < 8; }

// Testing row and column before makeSquare keeps a step over the edge from turning into an
// unrelated square.
constexpr Bitboard jumps(Square s, const int (&d)[8][2]) {
    Bitboard b = 0;
    for (const auto& step : d) {
        const int r = rowOf(s) + step[0];
        const int c = colOf(s) + step[1];
        if (onBoard(r, c)) b |= bitOf(makeSquare(r, c));
    }
    return b;
}

constexpr Bitboard ray(Square s, int dr, int dc) {
    Bitboard b = 0;
    for (int r = rowOf(s) + dr, c = colOf(s) + dc; onBoard(r, c); r += dr, c += dc) b |= bitOf(makeSquare(r, c));
    return b;
}

constexpr AttackTables buildAttackTables() {
    constexpr int knightSteps[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
    constexpr int kingSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    // Each line as its "upper" direction (towards higher indexes); the lower half is the reverse.
    constexpr int lineDirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

    AttackTables t;
    for (Square s = 0; s < 64; ++s) {
        t.knight[s] = jumps(s, knightSteps);
        t.king[s] = jumps(s, kingSteps);
        const int r = rowOf(s);
        const int c = colOf(s);
        // White pawns move towards row 0, black pawns towards row 7.
        for (int dc : {-1, 1}) {
            if (onBoard(r - 1, c + dc)) t.pawn[0][s] |= bitOf(makeSquare(r - 1, c + dc));
            if (onBoard(r + 1, c + dc)) t.pawn[1][s] |= bitOf(makeSquare(r + 1, c + dc));
        }
        for (int i = 0; i < 4; ++i) {
            LineMask& m = t.lines[s][i];
            // lineAttacks finds the nearest blocker as the lowest set bit of upper and the highest
            // of lower, so upper may hold only squares with larger indexes than s.
            m.upper = ray(s, lineDirs[i][0], lineDirs[i][1]);
            m.lower = ray(s, -lineDirs[i][0], -lineDirs[i][1]);
            m.both = m.upper | m.lower;
        }
    }
    constexpr int allDirs[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (Square a = 0; a < 64; ++a) {
        for (const auto& d : allDirs) {
            Bitboard passed = 0;
            for (int r = rowOf(a) + d[0], c = colOf(a) + d[1]; onBoard(r, c); r += d[0], c += d[1]) {
                const Square b = makeSquare(r, c);
                // Stored before b joins passed, which keeps both ends out: the third square along
                // a ray gets the first two, a neighbour gets none.
                t.between[a][b] = passed;
                t.line[a][b] = ray(a, d[0], d[1]) | ray(a, -d[0], -d[1]) | bitOf(a);
                passed |= bitOf(b);
            }
        }
    }
    return t;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; constexpr alone would
// keep it local.
constexpr AttackTables kAttacks = buildAttackTables();

}  // namespace quorvy::chess
