#pragma once
// Precomputed attack tables and slider attacks (obstruction difference: no large tables,
// no start-up search, a handful of instructions per line).

#include "games/board/chess/chess_types.h"

#include <bit>

namespace quorvy::chess {

/// Lower and upper halves of one line through a square, used by the slider attack formula.
struct LineMask {
    Bitboard lower = 0;
    Bitboard upper = 0;
    Bitboard both = 0;
};

/// Every table the move generator reads, built at compile time.
struct AttackTables {
    Bitboard knight[64] = {};
    Bitboard king[64] = {};
    /// pawn[c][s]: squares a pawn of colour c on s attacks.
    Bitboard pawn[2][64] = {};
    /// lines[s][0..3]: file, rank, diagonal, anti-diagonal through s (without s).
    LineMask lines[64][4] = {};
    /// Squares strictly between two squares on a common line, else empty.
    Bitboard between[64][64] = {};
    /// The whole line through two squares (edge to edge), else empty.
    Bitboard line[64][64] = {};
};

/// The tables (constant-initialised, safe to use during static initialisation).
extern const AttackTables kAttacks;

/// Index of the lowest set bit (the set must not be empty).
inline Square lsb(Bitboard b) { return std::countr_zero(b); }
/// Removes and returns the lowest set bit's square (the set must not be empty).
inline Square popLsb(Bitboard& b) {
    const Square s = std::countr_zero(b);
    b &= b - 1;
    return s;
}
/// Number of squares in a set.
inline int popCount(Bitboard b) { return std::popcount(b); }
/// True when the set has two or more squares.
inline bool moreThanOne(Bitboard b) { return (b & (b - 1)) != 0; }

/// Attacks along one line from a square, stopping at (and including) the first blocker each way.
inline Bitboard lineAttacks(Bitboard occupied, const LineMask& m) {
    const Bitboard lower = m.lower & occupied;
    const Bitboard upper = m.upper & occupied;
    const Bitboard fromLower = ~Bitboard{0} << (std::bit_width(lower | 1) - 1);
    const Bitboard upperFirst = upper & (0 - upper);
    return m.both & (2 * upperFirst + fromLower);
}

/// Squares a rook on s attacks with the given occupancy.
inline Bitboard rookAttacks(Square s, Bitboard occupied) {
    return lineAttacks(occupied, kAttacks.lines[s][0]) | lineAttacks(occupied, kAttacks.lines[s][1]);
}
/// Squares a bishop on s attacks with the given occupancy.
inline Bitboard bishopAttacks(Square s, Bitboard occupied) {
    return lineAttacks(occupied, kAttacks.lines[s][2]) | lineAttacks(occupied, kAttacks.lines[s][3]);
}
/// Squares a queen on s attacks with the given occupancy.
inline Bitboard queenAttacks(Square s, Bitboard occupied) {
    return rookAttacks(s, occupied) | bishopAttacks(s, occupied);
}

}  // namespace quorvy::chess
