#pragma once
// Small value types of the chess kernel: squares, colours, pieces, packed moves and
// fixed-capacity move lists. Everything here is cheap to copy and lives on the stack.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvy::chess {

/// A set of squares, one bit per square index.
using Bitboard = std::uint64_t;

/// A board square 0..63, row by row from the top as white sees it: 0 is a8, 7 is h8, 56 is a1, 63 is h1.
using Square = int;

/// Marks "no square" (no en-passant target, no king, no captured square).
inline constexpr Square NoSquare = -1;

/// Row of a square; row 0 is rank 8.
constexpr int rowOf(Square s) { return s >> 3; }
/// Column of a square; column 0 is file a.
constexpr int colOf(Square s) { return s & 7; }
/// Square at a row and column.
constexpr Square makeSquare(int row, int col) { return row * 8 + col; }
/// True for 0..63.
constexpr bool isValidSquare(Square s) { return s >= 0 && s < 64; }
/// The one-bit set of a square.
constexpr Bitboard bitOf(Square s) { return Bitboard{1} << s; }

/// A side of the board.
enum class Color : std::uint8_t { White = 0, Black = 1 };

/// The other side.
constexpr Color opposite(Color c) { return c == Color::White ? Color::Black : Color::White; }

/// Kind of piece; None marks an empty cell.
enum class PieceType : std::uint8_t { None = 0, Pawn, Knight, Bishop, Rook, Queen, King };

/// A piece packed into one byte (type in bits 0..2, colour in bit 3); the default value is an empty cell.
struct Piece {
    std::uint8_t code = 0;

    constexpr Piece() = default;
    constexpr Piece(Color c, PieceType t)
        : code(t == PieceType::None ? 0 : static_cast<std::uint8_t>(static_cast<int>(t) | static_cast<int>(c) << 3)) {}

    /// Type of the piece (None for an empty cell).
    constexpr PieceType type() const { return static_cast<PieceType>(code & 7); }
    /// Colour of the piece (meaningless for an empty cell).
    constexpr Color color() const { return static_cast<Color>(code >> 3); }
    /// True for an empty cell.
    constexpr bool isEmpty() const { return code == 0; }

    friend constexpr bool operator==(Piece, Piece) = default;
};

/// A move packed into 16 bits: from, to, and a kind (normal, promotion, en passant, castling).
class Move {
public:
    enum class Kind : std::uint8_t { Normal = 0, Promotion = 1, EnPassant = 2, Castle = 3 };

    /// Leaves the move unset (like a plain integer) so move lists cost nothing to create; Move{} is a8a8.
    Move() = default;
    constexpr Move(Square from, Square to, Kind kind = Kind::Normal, PieceType promotion = PieceType::Knight)
        : raw_(static_cast<std::uint16_t>((from & 63) | (to & 63) << 6 | promoIndex(promotion) << 12 |
                                          static_cast<int>(kind) << 14)) {}

    /// A promotion move to the given piece type (knight, bishop, rook or queen).
    static constexpr Move promotion(Square from, Square to, PieceType type) { return {from, to, Kind::Promotion, type}; }

    /// Square the piece leaves.
    constexpr Square from() const { return raw_ & 63; }
    /// Square the piece lands on (the king's square for castling).
    constexpr Square to() const { return (raw_ >> 6) & 63; }
    /// Normal, promotion, en passant or castling.
    constexpr Kind kind() const { return static_cast<Kind>(raw_ >> 14); }
    constexpr bool isPromotion() const { return kind() == Kind::Promotion; }
    constexpr bool isEnPassant() const { return kind() == Kind::EnPassant; }
    constexpr bool isCastle() const { return kind() == Kind::Castle; }
    /// The promotion piece type, or None for any other move.
    constexpr PieceType promotion() const {
        return isPromotion() ? static_cast<PieceType>(((raw_ >> 12) & 3) + static_cast<int>(PieceType::Knight))
                             : PieceType::None;
    }
    /// The packed value (stable; usable as a map key).
    constexpr std::uint16_t raw() const { return raw_; }

    friend constexpr bool operator==(Move, Move) = default;

private:
    static constexpr int promoIndex(PieceType t) {
        const int i = static_cast<int>(t) - static_cast<int>(PieceType::Knight);
        return i >= 0 && i < 4 ? i : 0;
    }
    std::uint16_t raw_;
};

/// A fixed-capacity list of moves kept on the stack; pushes beyond capacity are dropped, never overflow.
class MoveList {
public:
    static constexpr int Capacity = 512;

    void push(Move m) {
        if (size_ < Capacity) moves_[size_++] = m;
    }
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    void resize(int n) { size_ = n < 0 ? 0 : (n > Capacity ? Capacity : n); }
    Move& operator[](int i) { return moves_[i]; }
    Move operator[](int i) const { return moves_[i]; }
    Move* begin() { return moves_.data(); }
    Move* end() { return moves_.data() + size_; }
    const Move* begin() const { return moves_.data(); }
    const Move* end() const { return moves_.data() + size_; }
    /// True when the list holds the move.
    bool contains(Move m) const;

private:
    std::array<Move, Capacity> moves_;
    int size_ = 0;
};

/// Name of a square: file letter then rank digit ("e4"); "-" for an invalid square.
std::string squareName(Square s);
/// Square from its name ("e4"); nothing for anything else.
std::optional<Square> parseSquare(std::string_view name);
/// Lower-case letter of a piece type (p n b r q k), '?' for None.
char typeLetter(PieceType t);
/// Piece type from a letter of either case (p n b r q k); nothing otherwise.
std::optional<PieceType> typeFromLetter(char c);
/// FEN letter of a piece: upper case for white, lower case for black, '-' for empty.
char pieceLetter(Piece p);
/// English name of a piece type as the coach says it ("pawn", "knight", ...).
std::string_view pieceName(PieceType t);
/// Glyph of a piece (♔ ♕ ♖ ♗ ♘ ♙ for white, ♚ ♛ ♜ ♝ ♞ ♟ for black); empty for an empty cell.
std::string_view pieceGlyph(Piece p);
/// Long algebraic text of a move ("e2e4", "e7e8q"; castling as the king's move "e1g1").
std::string toUci(Move m);
/// "w" or "b".
std::string_view colorId(Color c);

}  // namespace quorvy::chess
