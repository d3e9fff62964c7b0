#pragma once
// Checkers rules as values and pure functions: the 8 × 8 board (dark squares only), the move
// generator with multi-jump chains and forced capture, crowning, the end of a game by having no
// move, and the draw rule that lets a game of kings end (40 moves in a row without a capture or
// a man moving, or the third time a position recurs with the same side to move).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::checkers {

/// The two sides. Red moves towards row 0 and always starts; black moves towards row 7.
enum class Side : std::uint8_t { Red, Black };

/// What a square holds.
enum class Square : std::uint8_t { Empty, RedMan, RedKing, BlackMan, BlackKing };

inline constexpr int kSize = 8;
inline constexpr int kSquareCount = kSize * kSize;

/// 64 squares, index = row × 8 + column, row 0 at the top. Only dark squares
/// ((row + column) odd) are ever occupied.
using Board = std::array<Square, kSquareCount>;

inline constexpr int squareOf(int row, int column) { return row * kSize + column; }
inline constexpr int rowOf(int square) { return square / kSize; }
inline constexpr int columnOf(int square) { return square % kSize; }
inline constexpr bool isDark(int square) { return (rowOf(square) + columnOf(square)) % 2 == 1; }

Side otherSide(Side side);
/// "red" or "black".
std::string_view sideText(Side side);

/// The side of the piece on a square, nothing when it is empty.
std::optional<Side> sideOf(Square square);
bool isKing(Square square);
bool isMan(Square square);
/// The crowning row: 0 for red, 7 for black.
int crowningRow(Side side);

/// The square's name "{file}{rank}": files a..h left to right, ranks 8 (row 0) down to 1 (row 7).
std::string squareName(int square);

/// The start: black men on the dark squares of rows 0–2, red men on rows 5–7.
Board startBoard();

/// Number of pieces (men and kings) of a side.
int pieceCount(const Board& board, Side side);

/// One move: the piece on `from` ends on `to`, jumping the `captures` in order and landing on
/// each square of `path` in order (a simple step has one landing and no captures).
struct Move {
    int from = 0;
    int to = 0;
    std::vector<int> captures;
    std::vector<int> path;

    bool isCapture() const { return !captures.empty(); }
    bool operator==(const Move&) const = default;
};

/// The moves of the piece on `from`, in direction order: its complete jump chains when it has
/// any, else its simple steps. Empty for an empty square.
std::vector<Move> pieceMoves(const Board& board, int from);

/// True when some piece of `side` can jump.
bool hasCapture(const Board& board, Side side);

/// Every legal move of `side`, squares 0..63 in order: only jumps when any piece can jump.
std::vector<Move> legalMoves(const Board& board, Side side);

/// The legal moves that start on `from`.
std::vector<Move> movesFrom(const std::vector<Move>& legal, int from);

/// The first legal move from `from` that ends on `to`; nothing when none does.
std::optional<Move> firstMoveTo(const std::vector<Move>& legal, int from, int to);

/// The board after the move: the piece leaves `from`, every captured square is emptied and the
/// piece lands on `to`, crowned when a man ends on its crowning row. No checks.
Board applyMove(Board board, const Move& move);

/// A number that identifies the board together with the side to move.
std::uint64_t positionKey(const Board& board, Side toMove);

/// Moves in a row without a capture or a man moving (20 each) that draw the game.
inline constexpr int kQuietMovesForDraw = 40;
/// Times the same position, same side to move, must occur to draw the game.
inline constexpr int kRepetitionsForDraw = 3;

enum class Status : std::uint8_t { Playing, Won, Draw };
enum class DrawReason : std::uint8_t { None, QuietMoves, Repetition };

/// A game in progress with what the draw rule needs to know.
struct Game {
    Board board = startBoard();
    Side toMove = Side::Red;
    /// Moves in a row with no capture and no man moving.
    int quietMoves = 0;
    /// Keys of the positions since the last capture or man move, the current one last.
    std::vector<std::uint64_t> history{positionKey(startBoard(), Side::Red)};
    Status status = Status::Playing;
    std::optional<Side> winner;
    DrawReason drawReason = DrawReason::None;

    bool isOver() const { return status != Status::Playing; }
};

/// A new game: the start position, red to move.
Game newGame();

/// A game from any position (for tests, tools and the computer): no history but this position.
Game gameFrom(const Board& board, Side toMove);

/// True when `move` is one of the legal moves of the side to move and the game goes on.
bool isLegal(const Game& game, const Move& move);

/// The game after a legal move. The side to move next loses when it has no legal move; else the
/// game is drawn after 40 quiet moves in a row or at the third occurrence of a position.
/// Nothing when the move is not legal or the game is over. The input is not changed.
std::optional<Game> play(const Game& game, const Move& move);

}  // namespace quorvy::checkers
