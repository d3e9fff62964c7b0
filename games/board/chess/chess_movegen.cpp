/*
 * Generates chess moves and counts move trees. When the side to move has exactly one king,
 * generateLegal runs the legalMoves template, which works out checks and pins first and so emits
 * only legal moves. Otherwise it falls back to generateLegalReference, which plays the moves from
 * generateCandidates on copies and drops those that leave the king attacked. Both paths share
 * pawnMoves, castlingMoves and sliderAttacks. perft and perftDivide build on generateLegal and
 * copy the position per move, so nothing has to be undone. Square numbers grow from row 0, where
 * White promotes, so White's pawns advance by -8.
 */
#include "games/board/chess/chess_movegen.h"

#include "games/board/chess/chess_attacks.h"

#include <algorithm>

namespace quorvy::chess {
namespace {

constexpr Bitboard FileA = 0x0101010101010101ULL;
constexpr Bitboard FileH = FileA << 7;
constexpr Bitboard Row(int r) { return Bitboard{0xFF} << (8 * r); }

constexpr int idx(Color c) { return static_cast<int>(c); }

// Shifts a set by a signed square offset, dropping squares that would wrap round a file edge.
template <int D>
constexpr Bitboard shift(Bitboard b) {
    // The edge file is cleared before shifting. A pawn on square 48 (row 6, column 0) shifted by
    // -9 would otherwise land on 39, which is row 4, column 7, at the far side of the board.
    if constexpr (D == -9 || D == 7) b &= ~FileA;  // towards column - 1
    if constexpr (D == -7 || D == 9) b &= ~FileH;  // towards column + 1
    if constexpr (D > 0) return b << D;
    else return b >> -D;
}

struct Side {
    Bitboard us;
    Bitboard them;
    Bitboard occupied;
};

void pushPromotions(MoveList& list, Square from, Square to) {
    list.push(Move::promotion(from, to, PieceType::Queen));
    list.push(Move::promotion(from, to, PieceType::Rook));
    list.push(Move::promotion(from, to, PieceType::Bishop));
    list.push(Move::promotion(from, to, PieceType::Knight));
}

// Pawn pushes, double steps, captures and promotions of a set of pawns onto `target`.
template <Color Us>
void pawnMoves(Bitboard pawns, Bitboard target, const Side& s, MoveList& list) {
    constexpr int Up = Us == Color::White ? -8 : 8;
    constexpr int UpLeft = Us == Color::White ? -9 : 7;
    constexpr int UpRight = Us == Color::White ? -7 : 9;
    constexpr Bitboard LastRow = Us == Color::White ? Row(0) : Row(7);
    constexpr Bitboard DoubleFrom = Us == Color::White ? Row(5) : Row(2);  // squares after a first single step

    const Bitboard empty = ~s.occupied;
    // `single` is not cut down to `target` yet, because a double step may block a check where the
    // single step does not: with a check along row 4, the pawn on 52 may go to 36 although 44 is
    // no answer. The double step still needs the square between to be empty.
    const Bitboard single = shift<Up>(pawns) & empty;
    Bitboard doubles = shift<Up>(single & DoubleFrom) & empty & target;
    Bitboard pushes = single & target;
    Bitboard left = shift<UpLeft>(pawns) & s.them & target;
    Bitboard right = shift<UpRight>(pawns) & s.them & target;

    // A set holds only target squares, so the origin is found by undoing the shift: a White push
    // to 4 came from 4 + 8 = 12.
    for (Bitboard b = pushes & LastRow; b;) { const Square to = popLsb(b); pushPromotions(list, to - Up, to); }
    for (Bitboard b = left & LastRow; b;) { const Square to = popLsb(b); pushPromotions(list, to - UpLeft, to); }
    for (Bitboard b = right & LastRow; b;) { const Square to = popLsb(b); pushPromotions(list, to - UpRight, to); }
    for (Bitboard b = pushes & ~LastRow; b;) { const Square to = popLsb(b); list.push(Move(to - Up, to)); }
    for (Bitboard b = left & ~LastRow; b;) { const Square to = popLsb(b); list.push(Move(to - UpLeft, to)); }
    for (Bitboard b = right & ~LastRow; b;) { const Square to = popLsb(b); list.push(Move(to - UpRight, to)); }
    while (doubles) { const Square to = popLsb(doubles); list.push(Move(to - 2 * Up, to)); }
}

// Castling of the side to move: king on its home square and not attacked, path empty and safe.
void castlingMoves(const Position& pos, Color us, MoveList& list) {
    const Square home = us == Color::White ? SquareE1 : SquareE8;
    if (pos.pieceAt(home) != Piece(us, PieceType::King)) return;
    const bool white = us == Color::White;
    const std::uint8_t kingSide = white ? WhiteKingSide : BlackKingSide;
    const std::uint8_t queenSide = white ? WhiteQueenSide : BlackQueenSide;
    if ((pos.castlingRights() & (kingSide | queenSide)) == 0) return;
    const Color them = opposite(us);
    if (isAttacked(pos, home, them)) return;
    const Bitboard occ = pos.occupied();
    if ((pos.castlingRights() & kingSide) && !(occ & (bitOf(home + 1) | bitOf(home + 2))) &&
        !isAttacked(pos, home + 1, them) && !isAttacked(pos, home + 2, them)) {
        list.push(Move(home, home + 2, Move::Kind::Castle));
    }
    // Three squares must be empty for the rook to pass, but only the two the king crosses or lands
    // on must be free of attack. For White these are 59 and 58; an attack on 57 does not matter.
    if ((pos.castlingRights() & queenSide) && !(occ & (bitOf(home - 1) | bitOf(home - 2) | bitOf(home - 3))) &&
        !isAttacked(pos, home - 1, them) && !isAttacked(pos, home - 2, them)) {
        list.push(Move(home, home - 2, Move::Kind::Castle));
    }
}

Bitboard sliderAttacks(PieceType t, Square s, Bitboard occ) {
    switch (t) {
        case PieceType::Bishop: return bishopAttacks(s, occ);
        case PieceType::Rook: return rookAttacks(s, occ);
        default: return queenAttacks(s, occ);
    }
}

// Needs exactly one king of colour Us, since `ksq` is taken from its set without a test;
// generateLegal sees to that. Moves are appended, so the caller clears the list.
template <Color Us>
void legalMoves(const Position& pos, MoveList& list) {
    constexpr Color Them = Us == Color::White ? Color::Black : Color::White;
    constexpr int Up = Us == Color::White ? -8 : 8;
    const Side s{pos.pieces(Us), pos.pieces(Them), pos.occupied()};
    const Square ksq = lsb(pos.pieces(Us, PieceType::King));
    const Bitboard checkers = attackersTo(pos, ksq, Them, s.occupied);

    // King steps, tested with the king lifted so it cannot hide behind itself on a line.
    for (Bitboard b = kAttacks.king[ksq] & ~s.us; b;) {
        const Square to = popLsb(b);
        if (!attackersTo(pos, to, Them, s.occupied ^ bitOf(ksq))) list.push(Move(ksq, to));
    }
    // In double check no single capture or block answers both attackers, so only the king steps
    // above remain.
    if (moreThanOne(checkers)) return;

    // In single check another piece must capture the checker or step between it and the king.
    // Without a check, any square not held by our own side will do.
    const Bitboard target = checkers ? checkers | kAttacks.between[ksq][lsb(checkers)] : ~s.us;

    // Our pieces standing alone between the king and an enemy slider are pinned to that line.
    Bitboard pinned = 0;
    const Bitboard rq = pos.pieces(Them, PieceType::Rook) | pos.pieces(Them, PieceType::Queen);
    const Bitboard bq = pos.pieces(Them, PieceType::Bishop) | pos.pieces(Them, PieceType::Queen);
    for (Bitboard snipers = (rookAttacks(ksq, 0) & rq) | (bishopAttacks(ksq, 0) & bq); snipers;) {
        // The snipers were found on an empty board, so the real pieces in between are counted
        // here. None means the slider already gives check; two or more, or a lone enemy piece,
        // mean no pin.
        const Bitboard between = kAttacks.between[ksq][popLsb(snipers)] & s.occupied;
        if (between && !moreThanOne(between) && (between & s.us)) pinned |= between;
    }

    const Bitboard pawns = pos.pieces(Us, PieceType::Pawn);
    pawnMoves<Us>(pawns & ~pinned, target, s, list);
    // Pinned pawns go one by one because their lines may differ. One pinned along its file can
    // still push, and one pinned on a diagonal can capture the pinning piece.
    for (Bitboard b = pawns & pinned; b;) {
        const Square from = popLsb(b);
        pawnMoves<Us>(bitOf(from), target & kAttacks.line[ksq][from], s, list);
    }
    // A pinned knight has no moves at all: its jump cannot stay on the line to the king.
    for (Bitboard b = pos.pieces(Us, PieceType::Knight) & ~pinned; b;) {
        const Square from = popLsb(b);
        for (Bitboard t = kAttacks.knight[from] & target; t;) list.push(Move(from, popLsb(t)));
    }
    for (PieceType type : {PieceType::Bishop, PieceType::Rook, PieceType::Queen}) {
        for (Bitboard b = pos.pieces(Us, type); b;) {
            const Square from = popLsb(b);
            Bitboard t = sliderAttacks(type, from, s.occupied) & target;
            if (pinned & bitOf(from)) t &= kAttacks.line[ksq][from];
            while (t) list.push(Move(from, popLsb(t)));
        }
    }

    // En passant: play it on the occupancy and look again, which covers the rare rank pin
    // where both pawns leave the line between the king and a rook.
    const Square ep = pos.epSquare();
    if (ep != NoSquare) {
        const Square captured = ep - Up;
        if (isValidSquare(captured) && (pos.pieces(Them, PieceType::Pawn) & bitOf(captured)) &&
            !(s.occupied & bitOf(ep))) {
            // Pawn attacks mirror each other, so the squares an enemy pawn on ep would attack are
            // those from which our pawns can take there.
            for (Bitboard b = kAttacks.pawn[idx(Them)][ep] & pawns; b;) {
                const Square from = popLsb(b);
                const Bitboard occ = (s.occupied ^ bitOf(from) ^ bitOf(captured)) | bitOf(ep);
                // attackersTo reads the pieces from `pos`, where the captured pawn still stands.
                // Masking it out allows the capture when that pawn itself is the checker.
                if (!(attackersTo(pos, ksq, Them, occ) & ~bitOf(captured))) {
                    list.push(Move(from, ep, Move::Kind::EnPassant));
                }
            }
        }
    }
    if (!checkers) castlingMoves(pos, Us, list);
}

int promotionRank(PieceType t) {
    switch (t) {
        case PieceType::Rook: return 1;
        case PieceType::Bishop: return 2;
        case PieceType::Knight: return 3;
        default: return 0;
    }
}

// Place of a move among its square's moves: a pawn steps, double-steps, captures towards
// file a then towards file h, and takes en passant last; other pieces go by target square,
// a king's castling after its steps (king side first).
int orderWithinSquare(const Position& pos, Move m) {
    // 64 and 65 lie above the highest target square, 63, so castling sorts after the king's steps.
    if (m.isCastle()) return colOf(m.to()) == 6 ? 64 : 65;
    if (pos.pieceAt(m.from()).type() != PieceType::Pawn) return m.to();
    if (m.isEnPassant()) return 4;
    const int dc = colOf(m.to()) - colOf(m.from());
    if (dc < 0) return 2;
    if (dc > 0) return 3;
    return (m.to() - m.from() == 16 || m.from() - m.to() == 16) ? 1 : 0;
}

}  // namespace

// Looks outwards from `s` with each piece's own attack pattern and keeps the hits on matching
// pieces. `occupied` only decides where sliding lines stop, so callers can test a changed board
// without playing the move, but a piece removed from it still counts as an attacker.
Bitboard attackersTo(const Position& pos, Square s, Color by, Bitboard occupied) {
    const Bitboard queens = pos.pieces(by, PieceType::Queen);
    return (kAttacks.pawn[idx(opposite(by))][s] & pos.pieces(by, PieceType::Pawn)) |
           (kAttacks.knight[s] & pos.pieces(by, PieceType::Knight)) |
           (kAttacks.king[s] & pos.pieces(by, PieceType::King)) |
           (bishopAttacks(s, occupied) & (pos.pieces(by, PieceType::Bishop) | queens)) |
           (rookAttacks(s, occupied) & (pos.pieces(by, PieceType::Rook) | queens));
}

// Moves of one piece by its movement rules, which may leave its own king attacked. The piece may
// belong to either colour; only en passant is tied to the side to move.
void generateCandidates(const Position& pos, Square from, MoveList& list) {
    const Piece piece = pos.pieceAt(from);
    if (piece.isEmpty()) return;
    const Color us = piece.color();
    const Bitboard own = pos.pieces(us);
    const Bitboard occ = pos.occupied();
    switch (piece.type()) {
        case PieceType::Pawn: {
            const Side s{own, pos.pieces(opposite(us)), occ};
            if (us == Color::White) pawnMoves<Color::White>(bitOf(from), ~Bitboard{0}, s, list);
            else pawnMoves<Color::Black>(bitOf(from), ~Bitboard{0}, s, list);
            const Square ep = pos.epSquare();
            const Square captured = us == Color::White ? ep + 8 : ep - 8;
            if (us == pos.sideToMove() && ep != NoSquare && (kAttacks.pawn[idx(us)][from] & bitOf(ep)) &&
                !(occ & bitOf(ep)) && isValidSquare(captured) &&
                pos.pieceAt(captured) == Piece(opposite(us), PieceType::Pawn)) {
                list.push(Move(from, ep, Move::Kind::EnPassant));
            }
            return;
        }
        case PieceType::Knight:
            for (Bitboard t = kAttacks.knight[from] & ~own; t;) list.push(Move(from, popLsb(t)));
            return;
        case PieceType::King:
            for (Bitboard t = kAttacks.king[from] & ~own; t;) list.push(Move(from, popLsb(t)));
            if (from == (us == Color::White ? SquareE1 : SquareE8)) {
                // Castling tests attacks by the other colour, whichever side is to move.
                castlingMoves(pos, us, list);
            }
            return;
        default:
            for (Bitboard t = sliderAttacks(piece.type(), from, occ) & ~own; t;) list.push(Move(from, popLsb(t)));
            return;
    }
}

void generateLegal(const Position& pos, MoveList& list) {
    list.clear();
    const Bitboard kings = pos.pieces(pos.sideToMove(), PieceType::King);
    // legalMoves depends on a single king square. Positions with no king, or with several, take
    // the slower path instead.
    if (kings == 0 || moreThanOne(kings)) {
        generateLegalReference(pos, list);
        return;
    }
    if (pos.sideToMove() == Color::White) legalMoves<Color::White>(pos, list);
    else legalMoves<Color::Black>(pos, list);
}

void generateLegalReference(const Position& pos, MoveList& list) {
    list.clear();
    const Color us = pos.sideToMove();
    const bool hasKing = pos.pieces(us, PieceType::King) != 0;
    MoveList candidates;
    for (Bitboard b = pos.pieces(us); b;) generateCandidates(pos, popLsb(b), candidates);
    for (Move m : candidates) {
        if (!hasKing) {
            list.push(m);
            continue;
        }
        Position next = pos;
        next.play(m);
        const Square k = firstKing(next, us);
        if (k == NoSquare || !isAttacked(next, k, opposite(us))) list.push(m);
    }
}

void sortMoves(const Position& pos, MoveList& list) {
    const auto key = [&pos](Move m) {
        // The parts do not overlap: promotion takes bits 0 to 1, the place (at most 65) bits 2 to
        // 8, and the origin starts at bit 12. For a White pawn on 52, the single step gives 212992
        // and the double step 212996.
        return m.from() << 12 | orderWithinSquare(pos, m) << 2 | promotionRank(m.promotion());
    };
    std::sort(list.begin(), list.end(), [&key](Move a, Move b) { return key(a) < key(b); });
}

std::uint64_t perft(const Position& pos, int depth) {
    if (depth <= 0) return 1;
    MoveList moves;
    generateLegal(pos, moves);
    // At the last level the number of legal moves is the answer, so none is played. From the start
    // position, depth 1 gives 20 and depth 2 gives 400.
    if (depth == 1) return static_cast<std::uint64_t>(moves.size());
    std::uint64_t nodes = 0;
    for (Move m : moves) {
        Position next = pos;
        next.play(m);
        nodes += perft(next, depth - 1);
    }
    return nodes;
}

std::vector<std::pair<Move, std::uint64_t>> perftDivide(const Position& pos, int depth) {
    std::vector<std::pair<Move, std::uint64_t>> result;
    // Depth 0 has no first move to divide by and gives an empty list, where perft gives 1. For
    // greater depths the counts add up to perft of the same depth.
    if (depth <= 0) return result;
    MoveList moves;
    generateLegal(pos, moves);
    sortMoves(pos, moves);
    for (Move m : moves) {
        Position next = pos;
        next.play(m);
        result.emplace_back(m, perft(next, depth - 1));
    }
    return result;
}

}  // namespace quorvy::chess
