/*
 * Answers rule questions by wrapping the move generator and the attack tests, and leaves the
 * position it is given unchanged. Functions that need legal moves generate them afresh on each
 * call, so nothing is cached between calls. The generator promises no order, so functions that
 * return a move list sort it first, while status() and isLegalMove() need only emptiness or
 * membership and skip the sort.
 */
#include "games/board/chess/chess_rules.h"

#include "games/board/chess/chess_attacks.h"

namespace quorvy::chess {

std::string_view statusId(Status s) {
    switch (s) {
        case Status::Check: return "check";
        case Status::Checkmate: return "checkmate";
        case Status::Stalemate: return "stalemate";
        default: return "playing";
    }
}

bool isSquareAttacked(const Position& pos, Square s, Color by) {
    return isValidSquare(s) && isAttacked(pos, s, by);
}

std::vector<Square> attackerSquares(const Position& pos, Square s, Color by) {
    std::vector<Square> squares;
    if (!isValidSquare(s)) return squares;
    for (Bitboard b = attackersTo(pos, s, by); b;) squares.push_back(popLsb(b));
    return squares;
}

Square kingSquare(const Position& pos, Color c) { return firstKing(pos, c); }

bool inCheck(const Position& pos) {
    const Square k = firstKing(pos, pos.sideToMove());
    // Without a king this is false, so status() calls a kingless side with no moves stalemated,
    // not mated.
    return k != NoSquare && isAttacked(pos, k, opposite(pos.sideToMove()));
}

MoveList candidateMoves(const Position& pos, Square from) {
    MoveList list;
    if (!isValidSquare(from)) return list;
    generateCandidates(pos, from, list);
    sortMoves(pos, list);
    return list;
}

MoveList legalMovesFrom(const Position& pos, Square from) {
    MoveList list;
    const Piece p = pos.pieceAt(from);
    // An invalid square ends here as well, since pieceAt() gives an empty piece for it.
    if (p.isEmpty() || p.color() != pos.sideToMove()) return list;
    MoveList all;
    generateLegal(pos, all);
    for (Move m : all) {
        if (m.from() == from) list.push(m);
    }
    sortMoves(pos, list);
    return list;
}

MoveList legalMoves(const Position& pos) {
    MoveList list;
    generateLegal(pos, list);
    sortMoves(pos, list);
    return list;
}

bool isLegalMove(const Position& pos, Move m) {
    MoveList all;
    generateLegal(pos, all);
    return all.contains(m);
}

std::optional<Move> findLegalMove(const Position& pos, Square from, Square to, PieceType promotion) {
    if (!isValidSquare(from) || !isValidSquare(to)) return std::nullopt;
    const MoveList moves = legalMovesFrom(pos, from);
    // The wanted piece matters only for promotions; a plain move to the target is returned
    // whatever was asked for.
    const PieceType wanted = promotion == PieceType::None ? PieceType::Queen : promotion;
    for (Move m : moves) {
        if (m.to() != to) continue;
        if (!m.isPromotion()) return m;
        if (m.promotion() == wanted) return m;
    }
    return std::nullopt;
}

Position applyMove(const Position& pos, Move m) {
    Position next = pos;
    next.play(m);
    return next;
}

Status status(const Position& pos) {
    MoveList moves;
    generateLegal(pos, moves);
    const bool check = inCheck(pos);
    // Having no legal move ends the game either way; only the attack on the king tells mate from
    // stalemate.
    if (moves.empty()) return check ? Status::Checkmate : Status::Stalemate;
    return check ? Status::Check : Status::Playing;
}

Square capturedSquare(const Position& pos, Move m) {
    if (m.isEnPassant()) {
        const Piece mover = pos.pieceAt(m.from());
        // The mover is read from its square, so pos must be the position before the move. For
        // white e5 to d6, 19 + 8 = 27 is d5.
        const Color c = mover.isEmpty() ? pos.sideToMove() : mover.color();
        return c == Color::White ? m.to() + 8 : m.to() - 8;
    }
    return pos.pieceAt(m.to()).isEmpty() ? NoSquare : m.to();
}

std::string positionKey(const Position& pos) {
    std::string key;
    // The longest key has 64 cells, three bars, one colour letter, four rights and a two-digit
    // target: 74 characters, so the string does not grow.
    key.reserve(80);
    for (Square s = 0; s < 64; ++s) key += pieceLetter(pos.pieceAt(s));
    key += '|';
    key += colorId(pos.sideToMove());
    key += '|';
    const std::size_t before = key.size();
    if (pos.hasCastlingRight(WhiteKingSide)) key += 'K';
    if (pos.hasCastlingRight(WhiteQueenSide)) key += 'Q';
    if (pos.hasCastlingRight(BlackKingSide)) key += 'k';
    if (pos.hasCastlingRight(BlackQueenSide)) key += 'q';
    if (key.size() == before) key += '-';
    key += '|';
    key += pos.epSquare() == NoSquare ? std::string("-") : std::to_string(pos.epSquare());
    return key;
}

bool hasMatingMaterial(const Position& pos, Color c) {
    const Bitboard others = pos.pieces(c) & ~pos.pieces(PieceType::King);
    if (others == 0) return false;
    if (moreThanOne(others)) return true;
    // Exactly one piece is left here, so a single pawn, rook or queen gives true and a single
    // minor false.
    return !(others & (pos.pieces(PieceType::Knight) | pos.pieces(PieceType::Bishop)));
}

bool hasInsufficientMaterial(const Position& pos) {
    if (pos.pieces(PieceType::Pawn) | pos.pieces(PieceType::Rook) | pos.pieces(PieceType::Queen)) return false;
    // Pawns, rooks and queens were ruled out above, so what remains beside the kings is knights
    // and bishops.
    const Bitboard minors = pos.occupied() & ~pos.pieces(PieceType::King);
    const int count = popCount(minors);
    if (count <= 1) return true;
    if (count > 2) return false;
    const Bitboard whiteBishops = pos.pieces(Color::White, PieceType::Bishop);
    const Bitboard blackBishops = pos.pieces(Color::Black, PieceType::Bishop);
    if (popCount(whiteBishops) != 1 || popCount(blackBishops) != 1) return false;
    // Neighbouring squares differ in parity: c1 is 7 + 2 = 9 and f8 is 0 + 5 = 5, both odd and so
    // the same shade, while g8 is 0 + 6 = 6, even.
    const auto shade = [](Square s) { return (rowOf(s) + colOf(s)) & 1; };
    return shade(lsb(whiteBishops)) == shade(lsb(blackBishops));
}

}  // namespace quorvy::chess
