/*
 * Turns the packed chess values into text and parses squares and piece letters back. Squares count
 * row by row from a8, so rank digits run against row numbers and both directions subtract from 8.
 * Unusable input gives a placeholder or an empty optional. Move text is assembled from squareName
 * and typeLetter, so changing either changes it too.
 */
#include "games/board/chess/chess_types.h"

#include <algorithm>

namespace quorvy::chess {

bool MoveList::contains(Move m) const { return std::find(begin(), end(), m) != end(); }

std::string squareName(Square s) {
    if (!isValidSquare(s)) return "-";
    // Square 36 has row 4 and column 4, which gives 'e' and '0' + 8 - 4, so "e4".
    return {static_cast<char>('a' + colOf(s)), static_cast<char>('0' + 8 - rowOf(s))};
}

std::optional<Square> parseSquare(std::string_view name) {
    // The length test comes first because it guards the reads of both characters.
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') return std::nullopt;
    return makeSquare(8 - (name[1] - '0'), name[0] - 'a');
}

char typeLetter(PieceType t) {
    constexpr char letters[] = {'?', 'p', 'n', 'b', 'r', 'q', 'k', '?'};
    // The mask keeps the index within the eight entries; no enumerator has the value 7, so the
    // last one is filler.
    return letters[static_cast<int>(t) & 7];
}

std::optional<PieceType> typeFromLetter(char c) {
    switch (c) {
        case 'p': case 'P': return PieceType::Pawn;
        case 'n': case 'N': return PieceType::Knight;
        case 'b': case 'B': return PieceType::Bishop;
        case 'r': case 'R': return PieceType::Rook;
        case 'q': case 'Q': return PieceType::Queen;
        case 'k': case 'K': return PieceType::King;
        default: return std::nullopt;
    }
}

char pieceLetter(Piece p) {
    // Empty cells leave early, since typeLetter would answer '?' for them.
    if (p.isEmpty()) return '-';
    const char c = typeLetter(p.type());
    return p.color() == Color::White ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view pieceName(PieceType t) {
    switch (t) {
        case PieceType::Pawn: return "pawn";
        case PieceType::Knight: return "knight";
        case PieceType::Bishop: return "bishop";
        case PieceType::Rook: return "rook";
        case PieceType::Queen: return "queen";
        case PieceType::King: return "king";
        default: return "";
    }
}

std::string_view pieceGlyph(Piece p) {
    if (p.isEmpty()) return "";
    const bool white = p.color() == Color::White;
    switch (p.type()) {
        case PieceType::King: return white ? "♔" : "♚";
        case PieceType::Queen: return white ? "♕" : "♛";
        case PieceType::Rook: return white ? "♖" : "♜";
        case PieceType::Bishop: return white ? "♗" : "♝";
        case PieceType::Knight: return white ? "♘" : "♞";
        default: return white ? "♙" : "♟";
    }
}

std::string toUci(Move m) {
    std::string s = squareName(m.from()) + squareName(m.to());
    if (m.isPromotion()) s += typeLetter(m.promotion());
    return s;
}

std::string_view colorId(Color c) { return c == Color::White ? "w" : "b"; }

}  // namespace quorvy::chess
