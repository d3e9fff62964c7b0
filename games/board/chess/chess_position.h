#pragma once
// The position record: 64 cells, the side to move, four castling rights and the en-passant
// target. Cells are mirrored in bitboards so move generation and attack tests are fast.

#include "games/board/chess/chess_types.h"

#include <array>
#include <cstdint>

namespace quorvy::chess {

/// Castling rights as bits; a position holds any combination.
enum CastlingRight : std::uint8_t {
    WhiteKingSide = 1,   // wk
    WhiteQueenSide = 2,  // wq
    BlackKingSide = 4,   // bk
    BlackQueenSide = 8,  // bq
    AllCastling = 15,
};

/// Well-known squares of the castling rules.
inline constexpr Square SquareA8 = 0, SquareE8 = 4, SquareH8 = 7, SquareA1 = 56, SquareE1 = 60, SquareH1 = 63;

/// A chess position. Setters never validate (academy exercises use positions without kings);
/// use validatePosition() or parseFen() for outside input.
class Position {
public:
    /// An empty board, white to move, no castling rights, no en-passant target.
    Position();

    /// The standard start position.
    static Position start();

    /// The piece on a square (an empty Piece for an empty or invalid square).
    Piece pieceAt(Square s) const { return isValidSquare(s) ? board_[s] : Piece{}; }
    /// The colour to move.
    Color sideToMove() const { return side_; }
    /// The castling rights as CastlingRight bits.
    std::uint8_t castlingRights() const { return castling_; }
    /// True when the right is held.
    bool hasCastlingRight(CastlingRight r) const { return (castling_ & r) != 0; }
    /// The en-passant target square, or NoSquare.
    Square epSquare() const { return ep_; }

    /// Every occupied square.
    Bitboard occupied() const { return byColor_[0] | byColor_[1]; }
    /// The squares of one colour's pieces.
    Bitboard pieces(Color c) const { return byColor_[static_cast<int>(c)]; }
    /// The squares of one kind of piece, both colours.
    Bitboard pieces(PieceType t) const { return byType_[static_cast<int>(t)]; }
    /// The squares of one colour's pieces of one kind.
    Bitboard pieces(Color c, PieceType t) const { return pieces(c) & pieces(t); }

    /// Puts a piece on a square (an empty Piece clears it); invalid squares are ignored.
    void setPiece(Square s, Piece p);
    /// Empties a square.
    void clearSquare(Square s) { setPiece(s, Piece{}); }
    /// Sets the colour to move.
    void setSideToMove(Color c) { side_ = c; }
    /// Sets the castling rights (CastlingRight bits; other bits are dropped).
    void setCastlingRights(std::uint8_t rights) { castling_ = rights & AllCastling; }
    /// Sets the en-passant target (NoSquare or any invalid value clears it).
    void setEpSquare(Square s) { ep_ = static_cast<std::int8_t>(isValidSquare(s) ? s : NoSquare); }

    /// Plays a move in place, without any legality test: the piece (or its promotion) goes to
    /// `to`, en passant and castling move their extra piece, rights and the target are updated
    /// and the side to move flips.
    void play(Move m);

    friend bool operator==(const Position& a, const Position& b) {
        return a.board_ == b.board_ && a.side_ == b.side_ && a.castling_ == b.castling_ && a.ep_ == b.ep_;
    }

private:
    void put(Square s, Piece p) {
        board_[s] = p;
        byType_[static_cast<int>(p.type())] |= bitOf(s);
        byColor_[static_cast<int>(p.color())] |= bitOf(s);
    }
    void remove(Square s) {
        const Piece p = board_[s];
        board_[s] = Piece{};
        byType_[static_cast<int>(p.type())] &= ~bitOf(s);
        byColor_[static_cast<int>(p.color())] &= ~bitOf(s);
    }

    std::array<Piece, 64> board_{};
    Bitboard byType_[7] = {};  // index 0 (None) stays empty
    Bitboard byColor_[2] = {};
    Color side_ = Color::White;
    std::uint8_t castling_ = 0;
    std::int8_t ep_ = NoSquare;
};

}  // namespace quorvy::chess
