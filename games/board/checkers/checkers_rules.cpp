/*
 * Implements the checkers rules on board and game values. Jump chains are found by recursion, and
 * legalMoves falls back to simple steps only when no piece of the side can jump. play() checks a
 * move against that list, applies it to a copy, and uses the new position's key and the quiet-move
 * count to decide whether the game has ended. The only state shared between calls is the key
 * table, which is built on first use and then only read.
 */
#include "games/board/checkers/checkers_rules.h"

#include <algorithm>

namespace quorvy::checkers {

Side otherSide(Side side) { return side == Side::Red ? Side::Black : Side::Red; }

std::string_view sideText(Side side) { return side == Side::Red ? "red" : "black"; }

std::optional<Side> sideOf(Square square) {
    switch (square) {
        case Square::RedMan:
        case Square::RedKing: return Side::Red;
        case Square::BlackMan:
        case Square::BlackKing: return Side::Black;
        case Square::Empty: break;
    }
    return std::nullopt;
}

bool isKing(Square square) { return square == Square::RedKing || square == Square::BlackKing; }
bool isMan(Square square) { return square == Square::RedMan || square == Square::BlackMan; }
int crowningRow(Side side) { return side == Side::Red ? 0 : kSize - 1; }

std::string squareName(int square) {
    if (square < 0 || square >= kSquareCount) return {};
    std::string name;
    name += static_cast<char>('a' + columnOf(square));
    // Rows count down from the top while ranks count up: square 42 is row 5, column 2, which gives
    // "c3".
    name += static_cast<char>('0' + (kSize - rowOf(square)));
    return name;
}

Board startBoard() {
    // Value initialisation sets every square to Empty, whose value is 0, so only the men need to
    // be placed.
    Board board{};
    for (int square = 0; square < kSquareCount; ++square) {
        if (!isDark(square)) continue;
        if (rowOf(square) <= 2) board[static_cast<std::size_t>(square)] = Square::BlackMan;
        else if (rowOf(square) >= 5) board[static_cast<std::size_t>(square)] = Square::RedMan;
    }
    return board;
}

int pieceCount(const Board& board, Side side) {
    // An empty square yields no side and compares unequal to both, so it is not counted.
    return static_cast<int>(std::count_if(board.begin(), board.end(), [side](Square s) { return sideOf(s) == side; }));
}

namespace {

struct Direction {
    int dr;
    int dc;
};

// Men step towards their crowning row; kings use all four diagonals, upward first.
constexpr Direction kKingDirections[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// Returns a half-open range into the direction table. Its first two entries lead up, for red men,
// and its last two down, for black men, so reordering the table would change how men move as well
// as the generation order. An empty square would be treated as a black man, so callers rule it out
// first.
std::pair<const Direction*, const Direction*> directionsOf(Square piece) {
    if (isKing(piece)) return {std::begin(kKingDirections), std::end(kKingDirections)};
    if (piece == Square::RedMan) return {kKingDirections, kKingDirections + 2};
    return {kKingDirections + 2, kKingDirections + 4};
}

bool onBoard(int row, int column) { return row >= 0 && row < kSize && column >= 0 && column < kSize; }

Square at(const Board& board, int square) { return board[static_cast<std::size_t>(square)]; }

// Extends a chain from `square`; every chain that can go no further is a move. The moving piece
// still stands on `start` and the captured pieces stay where they are, so they block landings;
// the start square counts as empty.
void extendChain(const Board& board, int start, Square piece, int square, Move& chain, std::vector<Move>& out) {
    const Side side = *sideOf(piece);
    bool extended = false;
    // A man that reaches its crowning row during a chain stops there.
    const bool stops = isMan(piece) && !chain.path.empty() && rowOf(square) == crowningRow(side);
    // The stop applies only once the chain has a landing, so the square a man starts from does not
    // end it.
    if (!stops) {
        const auto [first, last] = directionsOf(piece);
        for (const Direction* d = first; d != last; ++d) {
            const int midRow = rowOf(square) + d->dr;
            const int midColumn = columnOf(square) + d->dc;
            const int landRow = midRow + d->dr;
            const int landColumn = midColumn + d->dc;
            // The jumped square lies between two squares on the board, so checking the landing
            // covers both.
            if (!onBoard(landRow, landColumn)) continue;
            const int mid = squareOf(midRow, midColumn);
            const int land = squareOf(landRow, landColumn);
            const auto midSide = sideOf(at(board, mid));
            if (!midSide || *midSide == side) continue;
            // Captured pieces stay on the board during the chain, so without this test a king
            // could circle the same pieces for ever. With four black men around a loop from c3,
            // the chain ends after four jumps, back on c3.
            if (std::find(chain.captures.begin(), chain.captures.end(), mid) != chain.captures.end()) continue;
            if (at(board, land) != Square::Empty && land != start) continue;
            // One chain object serves the whole recursion. The pops below restore it, so the next
            // direction starts from the same prefix.
            chain.captures.push_back(mid);
            chain.path.push_back(land);
            extendChain(board, start, piece, land, chain, out);
            chain.captures.pop_back();
            chain.path.pop_back();
            extended = true;
        }
    }
    // Only chains that cannot be extended are recorded, so a player may not stop halfway. The path
    // test keeps a piece without any jump from producing an empty move.
    if (!extended && !chain.path.empty()) {
        Move move = chain;
        move.to = square;
        out.push_back(std::move(move));
    }
}

void jumpsOf(const Board& board, int from, std::vector<Move>& out) {
    const Square piece = at(board, from);
    if (!sideOf(piece)) return;
    Move chain;
    chain.from = from;
    chain.to = from;
    extendChain(board, from, piece, from, chain, out);
}

void stepsOf(const Board& board, int from, std::vector<Move>& out) {
    const Square piece = at(board, from);
    if (!sideOf(piece)) return;
    const auto [first, last] = directionsOf(piece);
    for (const Direction* d = first; d != last; ++d) {
        const int row = rowOf(from) + d->dr;
        const int column = columnOf(from) + d->dc;
        if (!onBoard(row, column)) continue;
        const int to = squareOf(row, column);
        if (at(board, to) != Square::Empty) continue;
        // A step also lists its landing in the path, so callers can walk steps and jumps alike;
        // the empty captures mark it as a step.
        out.push_back(Move{from, to, {}, {to}});
    }
}

}  // namespace

std::vector<Move> pieceMoves(const Board& board, int from) {
    std::vector<Move> moves;
    if (from < 0 || from >= kSquareCount) return moves;
    jumpsOf(board, from, moves);
    // Looks at this piece alone. Its steps may still be illegal because another piece has to jump,
    // which legalMoves takes into account.
    if (moves.empty()) stepsOf(board, from, moves);
    return moves;
}

bool hasCapture(const Board& board, Side side) {
    std::vector<Move> moves;
    for (int square = 0; square < kSquareCount; ++square) {
        if (sideOf(at(board, square)) != side) continue;
        jumpsOf(board, square, moves);
        if (!moves.empty()) return true;
    }
    return false;
}

std::vector<Move> legalMoves(const Board& board, Side side) {
    std::vector<Move> moves;
    for (int square = 0; square < kSquareCount; ++square) {
        if (sideOf(at(board, square)) == side) jumpsOf(board, square, moves);
    }
    // A jump by any piece forbids the steps of all, so the steps need a second pass after every
    // square has been tried for jumps.
    if (!moves.empty()) return moves;
    for (int square = 0; square < kSquareCount; ++square) {
        if (sideOf(at(board, square)) == side) stepsOf(board, square, moves);
    }
    return moves;
}

std::vector<Move> movesFrom(const std::vector<Move>& legal, int from) {
    std::vector<Move> moves;
    for (const Move& m : legal) {
        if (m.from == from) moves.push_back(m);
    }
    return moves;
}

std::optional<Move> firstMoveTo(const std::vector<Move>& legal, int from, int to) {
    // Several chains can share both ends, and generation order decides between them. A king on c3
    // may reach e1 by one jump or by a five-jump loop; the loop is returned when its first
    // direction comes earlier.
    for (const Move& m : legal) {
        if (m.from == from && m.to == to) return m;
    }
    return std::nullopt;
}

Board applyMove(Board board, const Move& move) {
    Square piece = at(board, move.from);
    // The start square is cleared before the piece is put down, because a king's round trip ends
    // where it began and would otherwise be erased.
    board[static_cast<std::size_t>(move.from)] = Square::Empty;
    for (int captured : move.captures) board[static_cast<std::size_t>(captured)] = Square::Empty;
    if (piece == Square::RedMan && rowOf(move.to) == crowningRow(Side::Red)) piece = Square::RedKing;
    if (piece == Square::BlackMan && rowOf(move.to) == crowningRow(Side::Black)) piece = Square::BlackKing;
    board[static_cast<std::size_t>(move.to)] = piece;
    return board;
}

namespace {

// Fixed random numbers per (square, piece) and for black to move, so equal positions give equal
// keys in every run.
struct KeyTable {
    std::array<std::array<std::uint64_t, 4>, kSquareCount> pieces{};
    std::uint64_t blackToMove = 0;
};

const KeyTable& keyTable() {
    // A local static is initialised once, even when several threads make the first call together.
    static const KeyTable table = [] {
        KeyTable t;
        std::uint64_t state = 0x636865636b657273ULL;
        // Each call advances a counter and mixes its bits; unsigned overflow simply wraps. The
        // fixed start value and fill order make the table the same in every run.
        auto next = [&state] {
            std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            return z ^ (z >> 31);
        };
        for (auto& square : t.pieces) {
            for (auto& key : square) key = next();
        }
        t.blackToMove = next();
        return t;
    }();
    return table;
}

}  // namespace

std::uint64_t positionKey(const Board& board, Side toMove) {
    const KeyTable& t = keyTable();
    std::uint64_t key = toMove == Side::Black ? t.blackToMove : 0;
    for (int square = 0; square < kSquareCount; ++square) {
        const Square s = at(board, square);
        // Empty squares add nothing and have no table entry, so the index is shifted by one:
        // RedMan, value 1, uses entry 0 and BlackKing, value 4, entry 3.
        if (s != Square::Empty) key ^= t.pieces[static_cast<std::size_t>(square)][static_cast<std::size_t>(s) - 1];
    }
    return key;
}

Game newGame() { return gameFrom(startBoard(), Side::Red); }

Game gameFrom(const Board& board, Side toMove) {
    Game game;
    game.board = board;
    game.toMove = toMove;
    game.history = {positionKey(board, toMove)};
    return game;
}

bool isLegal(const Game& game, const Move& move) {
    if (game.isOver()) return false;
    const std::vector<Move> legal = legalMoves(game.board, game.toMove);
    // The comparison covers captures and path too, so matching ends alone do not make a move
    // legal.
    return std::find(legal.begin(), legal.end(), move) != legal.end();
}

std::optional<Game> play(const Game& game, const Move& move) {
    if (!isLegal(game, move)) return std::nullopt;
    Game next = game;
    // Read from the board before the move, since the start square may be empty afterwards and a
    // man may have been crowned.
    const bool irreversible = move.isCapture() || isMan(at(game.board, move.from));
    next.board = applyMove(game.board, move);
    next.toMove = otherSide(game.toMove);
    const std::uint64_t key = positionKey(next.board, next.toMove);
    if (irreversible) {
        next.quietMoves = 0;
        // No earlier position can return after a capture or a man move, so the old keys are
        // dropped.
        next.history = {key};
    } else {
        next.quietMoves = game.quietMoves + 1;
        next.history.push_back(key);
    }
    // Tested before the draws: a fortieth quiet move that leaves the opponent without a move wins.
    if (legalMoves(next.board, next.toMove).empty()) {
        next.status = Status::Won;
        next.winner = game.toMove;
    } else if (next.quietMoves >= kQuietMovesForDraw) {
        next.status = Status::Draw;
        next.drawReason = DrawReason::QuietMoves;
    } else if (std::count(next.history.begin(), next.history.end(), key) >= kRepetitionsForDraw) {
        // The new key is already in the history, so the count includes this occurrence. Two kings
        // stepping out and back every four moves draw on the eighth, the starting position being
        // the first occurrence.
        next.status = Status::Draw;
        next.drawReason = DrawReason::Repetition;
    }
    return next;
}

}  // namespace quorvy::checkers
