#pragma once
// Tic Tac Toe rules as small values and pure functions: the board, the marks, the eight lines
// and the board evaluation. The local screen, the computer opponent and the online rule set
// (client and server) all judge a board with the same evaluate().

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::tictactoe {

/// What a cell holds: nothing, an X or an O.
enum class Mark : std::uint8_t { None, X, O };

/// Number of cells; index 0..8 row by row (0 top left, 4 centre, 8 bottom right).
inline constexpr int kCellCount = 9;

/// The centre cell.
inline constexpr int kCentre = 4;

/// The nine cells, row by row.
using Board = std::array<Mark, kCellCount>;

/// Three cell indices that make a row, a column or a diagonal.
using Line = std::array<int, 3>;

/// The eight winning lines in the order they are tested: rows, columns, then the diagonals.
inline constexpr std::array<Line, 8> kWinLines = {{
    {0, 1, 2}, {3, 4, 5}, {6, 7, 8},
    {0, 3, 6}, {1, 4, 7}, {2, 5, 8},
    {0, 4, 8}, {2, 4, 6},
}};

/// The opponent's mark: O for X, and X for anything else (so X also follows an empty mark).
Mark otherMark(Mark m);

/// "X", "O", or "" for an empty cell.
std::string_view markText(Mark m);

/// The mark named "X" or "O"; nothing for any other text.
std::optional<Mark> parseMark(std::string_view text);

/// The mark of a seat in a two-player match: X for seat 0, O for seat 1.
Mark seatMark(int seat);

/// True for an index of the board (0..8).
bool isCell(int cell);

/// The empty cells in ascending index order.
std::vector<int> emptyCells(const Board& board);

/// True when no cell is empty.
bool isFull(const Board& board);

/// True when some line holds three of this mark.
bool hasLine(const Board& board, Mark m);

/// True when placing `m` on the empty cell would give `m` a full line through that cell.
bool completesLine(const Board& board, int cell, Mark m);

/// Where a round stands after a move.
enum class Status : std::uint8_t { Playing, Won, Draw };

/// The judgement of a board: a winner with its line, a draw, or still playing.
struct Evaluation {
    Status status = Status::Playing;
    Mark winner = Mark::None;          ///< The winning mark, only when Won.
    std::optional<Line> line;          ///< The winning line, only when Won.

    /// True when the round has ended (won or drawn).
    bool isOver() const { return status != Status::Playing; }

    bool operator==(const Evaluation&) const = default;
};

/// Tests the lines in order; the first line of three equal marks wins (even on a full board),
/// otherwise a full board is a draw and any other board is still being played.
Evaluation evaluate(const Board& board);

/// A round in progress: the board, the mark to move and the current judgement.
struct Game {
    Board board{};
    Mark toMove = Mark::X;
    Evaluation result;

    bool operator==(const Game&) const = default;
};

/// An empty board with `first` to move (X when given anything but O).
Game newGame(Mark first = Mark::X);

/// Why a move cannot be played, or Ok.
enum class MoveError : std::uint8_t { Ok, GameOver, OffBoard, Occupied };

/// Checks a move for the mark to move: the round must go on and the cell be on the board and empty.
MoveError checkMove(const Game& game, int cell);

/// The round after the mark to move is placed on the cell, evaluated, with the turn passed on
/// unless the round ended; nothing when checkMove() refuses the move. The input is not changed.
std::optional<Game> applyMove(const Game& game, int cell);

/// The board with `m` placed on the cell, with no checks; for search and for the online state.
Board withMark(Board board, int cell, Mark m);

}  // namespace quorvy::tictactoe
