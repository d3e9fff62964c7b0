/*
 * Edits a position in place while keeping three views of the board in step: the 64 cells, the
 * bitboards by piece type and the bitboards by colour. Writes go through put() and remove(), which
 * update all three. put() only sets bits, so an occupied square must be emptied before it is
 * filled, or the old piece would linger in the bitboards. play() therefore clears captures before
 * it moves the piece, and flips the side last because the en passant step still reads it.
 */
#include "games/board/chess/chess_position.h"

namespace quorvy::chess {
namespace {

// Rights that survive a move from or to each square: the four corners each tie one right.
constexpr std::array<std::uint8_t, 64> buildCornerMasks() {
    std::array<std::uint8_t, 64> m{};
    for (auto& v : m) v = AllCastling;
    m[SquareA1] = AllCastling & ~WhiteQueenSide;
    m[SquareH1] = AllCastling & ~WhiteKingSide;
    m[SquareA8] = AllCastling & ~BlackQueenSide;
    m[SquareH8] = AllCastling & ~BlackKingSide;
    return m;
}
constexpr std::array<std::uint8_t, 64> kCornerMasks = buildCornerMasks();

}  // namespace

Position::Position() = default;

Position Position::start() {
    Position p;
    constexpr PieceType backRank[8] = {PieceType::Rook,  PieceType::Knight, PieceType::Bishop, PieceType::Queen,
                                       PieceType::King,  PieceType::Bishop, PieceType::Knight, PieceType::Rook};
    for (int col = 0; col < 8; ++col) {
        p.put(makeSquare(0, col), Piece(Color::Black, backRank[col]));
        p.put(makeSquare(1, col), Piece(Color::Black, PieceType::Pawn));
        p.put(makeSquare(6, col), Piece(Color::White, PieceType::Pawn));
        p.put(makeSquare(7, col), Piece(Color::White, backRank[col]));
    }
    p.castling_ = AllCastling;
    return p;
}

void Position::setPiece(Square s, Piece p) {
    if (!isValidSquare(s)) return;
    if (!board_[s].isEmpty()) remove(s);
    if (!p.isEmpty()) put(s, p);
}

void Position::play(Move m) {
    const Square from = m.from();
    const Square to = m.to();
    const Piece piece = board_[from];

    if (m.isEnPassant()) {
        // The captured pawn stands one row behind the target, on the capturer's side.
        const Square captured = side_ == Color::White ? to + 8 : to - 8;
        // Target 60 with white to move would give 68, off the board, so the range is tested before
        // the cell is read.
        if (isValidSquare(captured) && !board_[captured].isEmpty()) remove(captured);
    }
    if (from != to && !board_[to].isEmpty()) remove(to);
    // A move with from equal to to, such as Move(0, 0), leaves the cells alone but still clears
    // the target and passes the turn.
    if (!piece.isEmpty() && from != to) {
        remove(from);
        put(to, m.isPromotion() ? Piece(piece.color(), m.promotion()) : piece);
    }
    if (m.isCastle()) {
        const int row = rowOf(to);
        const bool kingSide = colOf(to) == 6;
        const Square rookFrom = makeSquare(row, kingSide ? 7 : 0);
        const Square rookTo = makeSquare(row, kingSide ? 5 : 3);
        const Piece rook = board_[rookFrom];
        // Rights guarantee the rook in real games; set-up positions may lack it.
        if (rook == Piece(piece.color(), PieceType::Rook)) {
            remove(rookFrom);
            if (!board_[rookTo].isEmpty()) remove(rookTo);
            put(rookTo, rook);
        }
    }

    ep_ = NoSquare;
    if (piece.type() == PieceType::Pawn && (to - from == 16 || from - to == 16)) {
        // The midpoint is the square passed over: e2 to e4 is 52 to 36, so the target is 44, e3.
        // It is set whether or not an enemy pawn can use it.
        ep_ = static_cast<std::int8_t>((from + to) / 2);
    }
    if (piece.type() == PieceType::King) {
        castling_ &= piece.color() == Color::White ? ~(WhiteKingSide | WhiteQueenSide) & AllCastling
                                                   : ~(BlackKingSide | BlackQueenSide) & AllCastling;
    }
    // Masking by the target too ends the right of a rook captured at home: a1 takes a8 leaves 15 &
    // 13 & 7 = 5, the two king sides.
    castling_ &= kCornerMasks[from] & kCornerMasks[to];
    side_ = opposite(side_);
}

}  // namespace quorvy::chess
