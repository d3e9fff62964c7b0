/*
 * Converts between FEN text and a Position, refusing text that is malformed or describes an
 * impossible position. parseFen cuts the text into fields, fills a local Position from them in
 * order, then passes it to validatePosition, whose checks lean on the side to move, the rights and
 * the en-passant square set just before. The parse and validate helpers return nothing on success
 * and a message on failure, which parseFen copies into the result. toFen walks the board in the
 * order parsePlacement fills it: row 0 is the eighth rank.
 */
#include "games/board/chess/chess_fen.h"

#include "games/board/chess/chess_attacks.h"
#include "games/board/chess/chess_movegen.h"

#include <vector>

namespace quorvy::chess {
namespace {

constexpr std::size_t MaxFenLength = 256;

// The views point into `text`, so they are usable only while the caller's buffer lives. A run of
// blanks counts as one separator.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

std::optional<int> parseCounter(std::string_view s) {
    // Six digits cap the value at 999999, so the sum below cannot overflow an int. Here an empty
    // optional means failure, unlike in the parse helpers below.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// `col` counts the squares described so far in the current rank: "3Q4" moves it to 3, puts the
// queen on column 3, then goes to 4 and 8. On failure `pos` stays half filled, so the caller has
// to drop it.
std::optional<std::string> parsePlacement(std::string_view field, Position& pos) {
    int row = 0;
    int col = 0;
    for (char c : field) {
        if (c == '/') {
            if (col != 8) return "each rank must describe 8 squares";
            if (++row > 7) return "too many ranks";
            col = 0;
        } else if (c >= '1' && c <= '8') {
            col += c - '0';
            if (col > 8) return "a rank describes more than 8 squares";
        } else {
            const auto type = typeFromLetter(c);
            if (!type) return std::string("unknown piece letter '") + c + "'";
            if (col >= 8) return "a rank describes more than 8 squares";
            const Color color = (c >= 'A' && c <= 'Z') ? Color::White : Color::Black;
            pos.setPiece(makeSquare(row, col++), Piece(color, *type));
        }
    }
    // No slash follows the last rank, so its width is checked here. Seven full ranks end with row
    // at 6 and are refused too.
    if (row != 7 || col != 8) return "the board must have 8 ranks of 8 squares";
    return std::nullopt;
}

// Letters may come in any order, such as "qK"; toFen writes them back in KQkq order. The rights
// are stored only once the whole field has been read.
std::optional<std::string> parseCastling(std::string_view field, Position& pos) {
    if (field == "-") return std::nullopt;
    std::uint8_t rights = 0;
    for (char c : field) {
        std::uint8_t r = 0;
        switch (c) {
            case 'K': r = WhiteKingSide; break;
            case 'Q': r = WhiteQueenSide; break;
            case 'k': r = BlackKingSide; break;
            case 'q': r = BlackQueenSide; break;
            default: return "bad castling field";
        }
        if (rights & r) return "repeated castling letter";
        rights |= r;
    }
    pos.setCastlingRights(rights);
    return std::nullopt;
}

// Counts pieces beyond the starting set: each must have come from a promoted pawn.
int promotedPieces(const Position& pos, Color c) {
    // Clamping at zero keeps missing pieces of one type from hiding extras of another: three
    // knights and no bishops count as 1, not -1.
    auto extra = [&](PieceType t, int start) { return std::max(0, popCount(pos.pieces(c, t)) - start); };
    return extra(PieceType::Knight, 2) + extra(PieceType::Bishop, 2) + extra(PieceType::Rook, 2) +
           extra(PieceType::Queen, 1);
}

std::optional<std::string> validateCastling(const Position& pos) {
    struct Need {
        CastlingRight right;
        Color color;
        Square king;
        Square rook;
    };
    constexpr Need needs[] = {{WhiteKingSide, Color::White, SquareE1, SquareH1},
                              {WhiteQueenSide, Color::White, SquareE1, SquareA1},
                              {BlackKingSide, Color::Black, SquareE8, SquareH8},
                              {BlackQueenSide, Color::Black, SquareE8, SquareA8}};
    for (const Need& n : needs) {
        if (!pos.hasCastlingRight(n.right)) continue;
        if (pos.pieceAt(n.king) != Piece(n.color, PieceType::King) ||
            pos.pieceAt(n.rook) != Piece(n.color, PieceType::Rook)) {
            return "a castling right needs its king and rook on their home squares";
        }
    }
    return std::nullopt;
}

std::optional<std::string> validateEnPassant(const Position& pos) {
    const Square ep = pos.epSquare();
    if (ep == NoSquare) return std::nullopt;
    // The pawn that just double-stepped belongs to the side that is not to move.
    const bool whiteToMove = pos.sideToMove() == Color::White;
    // With White to move and target f6, ep is 21 in row 2: the black pawn must stand on 29 (f5),
    // and its start square 13 (f7) must be empty.
    const int row = whiteToMove ? 2 : 5;
    const Square pawn = whiteToMove ? ep + 8 : ep - 8;
    const Square origin = whiteToMove ? ep - 8 : ep + 8;
    // The row test has to come first: it proves that ep lies in row 2 or 5, so the squares 8 away
    // are on the board before pieceAt reads them.
    if (rowOf(ep) != row || !pos.pieceAt(ep).isEmpty() || !pos.pieceAt(origin).isEmpty() ||
        pos.pieceAt(pawn) != Piece(opposite(pos.sideToMove()), PieceType::Pawn)) {
        return "impossible en-passant target";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> validatePosition(const Position& pos, KingRule kings) {
    for (Color c : {Color::White, Color::Black}) {
        const int k = popCount(pos.pieces(c, PieceType::King));
        if (k > 1 || (kings == KingRule::ExactlyOne && k != 1)) {
            return kings == KingRule::ExactlyOne ? "each side needs exactly one king" : "a side has more than one king";
        }
        const int pawns = popCount(pos.pieces(c, PieceType::Pawn));
        // A side with 6 pawns may have at most 2 extra pieces, for instance a third knight and a
        // second queen; with all 8 pawns it may have none.
        if (pawns > 8 || popCount(pos.pieces(c)) > 16 || promotedPieces(pos, c) > 8 - pawns) {
            return "too many pieces for one side";
        }
    }
    constexpr Bitboard endRows = 0xFFULL | (0xFFULL << 56);
    if (pos.pieces(PieceType::Pawn) & endRows) return "a pawn stands on the first or last rank";
    if (auto e = validateCastling(pos)) return e;
    if (auto e = validateEnPassant(pos)) return e;
    // The side to move may be in check, but the other side cannot have ended its move with its
    // king attacked. Where kings are optional, a missing one skips the test.
    const Color waiting = opposite(pos.sideToMove());
    const Square k = firstKing(pos, waiting);
    if (k != NoSquare && isAttacked(pos, k, pos.sideToMove())) return "the side not to move is in check";
    return std::nullopt;
}

FenResult parseFen(std::string_view fen, KingRule kings) {
    // `position` stays empty until the last step, so an early return tests false through operator
    // bool.
    FenResult result;
    if (fen.size() > MaxFenLength) {
        result.error = "the text is too long";
        return result;
    }
    const auto fields = splitFields(fen);
    if (fields.size() < 4 || fields.size() > 6) {
        result.error = "a FEN needs 4 to 6 fields";
        return result;
    }
    Position pos;
    if (auto e = parsePlacement(fields[0], pos)) {
        result.error = *e;
        return result;
    }
    if (fields[1] != "w" && fields[1] != "b") {
        result.error = "the side to move must be w or b";
        return result;
    }
    pos.setSideToMove(fields[1] == "w" ? Color::White : Color::Black);
    if (auto e = parseCastling(fields[2], pos)) {
        result.error = *e;
        return result;
    }
    if (fields[3] != "-") {
        const auto ep = parseSquare(fields[3]);
        if (!ep) {
            result.error = "bad en-passant field";
            return result;
        }
        pos.setEpSquare(*ep);
    }
    if (fields.size() >= 5) {
        const auto half = parseCounter(fields[4]);
        const auto full = fields.size() == 6 ? parseCounter(fields[5]) : std::optional<int>(1);
        if (!half || !full) {
            result.error = "bad move counters";
            return result;
        }
        result.halfmoveClock = *half;
        result.fullmoveNumber = *full < 1 ? 1 : *full;
    }
    if (auto e = validatePosition(pos, kings)) {
        result.error = *e;
        return result;
    }
    result.position = pos;
    return result;
}

std::string toFen(const Position& pos, int halfmoveClock, int fullmoveNumber) {
    std::string out;
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int col = 0; col < 8; ++col) {
            const Piece p = pos.pieceAt(makeSquare(row, col));
            if (p.isEmpty()) {
                ++empty;
                continue;
            }
            // A run is at most 8 squares, so it fits one digit. The test after the inner loop
            // writes a run that reaches the row's end, such as 8 for an empty row.
            if (empty) out += static_cast<char>('0' + empty);
            empty = 0;
            out += pieceLetter(p);
        }
        if (empty) out += static_cast<char>('0' + empty);
        if (row < 7) out += '/';
    }
    out += pos.sideToMove() == Color::White ? " w " : " b ";
    std::string castling;
    if (pos.hasCastlingRight(WhiteKingSide)) castling += 'K';
    if (pos.hasCastlingRight(WhiteQueenSide)) castling += 'Q';
    if (pos.hasCastlingRight(BlackKingSide)) castling += 'k';
    if (pos.hasCastlingRight(BlackQueenSide)) castling += 'q';
    out += castling.empty() ? "-" : castling;
    out += ' ';
    out += pos.epSquare() == NoSquare ? "-" : squareName(pos.epSquare());
    // Negative counters are written as 0, because parseCounter would refuse a minus sign.
    out += ' ' + std::to_string(halfmoveClock < 0 ? 0 : halfmoveClock) + ' ' +
           std::to_string(fullmoveNumber < 1 ? 1 : fullmoveNumber);
    return out;
}

}  // namespace quorvy::chess
