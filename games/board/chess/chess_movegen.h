#pragma once
// Move generation: attack tests, candidate moves of one square, the fast legal generator
// (pins and checks worked out up front) and a slow make-and-test reference, plus perft.

#include "games/board/chess/chess_position.h"

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace quorvy::chess {

/// Squares holding pieces of `by` that attack `s`, with the given occupancy for sliders.
Bitboard attackersTo(const Position& pos, Square s, Color by, Bitboard occupied);
/// Squares holding pieces of `by` that attack `s` on the position as it stands.
inline Bitboard attackersTo(const Position& pos, Square s, Color by) {
    return attackersTo(pos, s, by, pos.occupied());
}
/// True when any piece of `by` attacks `s`.
inline bool isAttacked(const Position& pos, Square s, Color by) { return attackersTo(pos, s, by) != 0; }

/// The first king of a colour by square index, or NoSquare when it has none.
inline Square firstKing(const Position& pos, Color c) {
    const Bitboard k = pos.pieces(c, PieceType::King);
    return k ? std::countr_zero(k) : NoSquare;
}

/// Appends the moves of the piece on `from` ignoring its own king's safety (castling included;
/// en passant only for a pawn of the side to move). Nothing for an empty square.
void generateCandidates(const Position& pos, Square from, MoveList& list);

/// Fills `list` with every legal move of the side to move, in no particular order.
void generateLegal(const Position& pos, MoveList& list);

/// The same moves found the slow way (every candidate played and the first king tested);
/// used for positions without exactly one king of the side to move, and to check the fast path.
void generateLegalReference(const Position& pos, MoveList& list);

/// Sorts moves into the published order: from-squares 0..63; for each square a pawn's step,
/// double step, captures (towards file a first) and en passant, another piece's targets by
/// index and then castling (king side first); promotions as queen, rook, bishop, knight.
void sortMoves(const Position& pos, MoveList& list);

/// Number of leaf nodes of the legal move tree to the given depth.
std::uint64_t perft(const Position& pos, int depth);

/// Perft split by first move (in the published order).
std::vector<std::pair<Move, std::uint64_t>> perftDivide(const Position& pos, int depth);

}  // namespace quorvy::chess
