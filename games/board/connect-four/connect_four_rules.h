#pragma once
// Connect Four rules as small values and pure functions: the 7 × 6 upright grid, the drop,
// the win scan and the round that ties them together. The local screen, the computer opponent
// and the online rule set (client and server) all judge a board with the same evaluate().

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::connectfour {

/// What a cell holds: nothing, a red disc or a yellow disc.
enum class Disc : std::uint8_t { None, Red, Yellow };

inline constexpr int kColumns = 7;
inline constexpr int kRows = 6;
inline constexpr int kCellCount = kColumns * kRows;
/// The centre column.
inline constexpr int kCentreColumn = 3;

/// The 42 cells row by row, row 0 at the top: cell = row × 7 + column.
using Board = std::array<Disc, kCellCount>;

/// Four cell indices of a winning run, from its starting cell onwards.
using Line = std::array<int, 4>;

/// The directions (row step, column step) a run is scanned in, in order: right, down,
/// down-right and down-left.
inline constexpr std::array<std::array<int, 2>, 4> kDirections = {{{0, 1}, {1, 0}, {1, 1}, {1, -1}}};

inline constexpr int cellOf(int row, int column) { return row * kColumns + column; }
inline constexpr int rowOf(int cell) { return cell / kColumns; }
inline constexpr int columnOf(int cell) { return cell % kColumns; }

/// Yellow for red, red for anything else (so red also follows an empty disc).
Disc otherDisc(Disc d);

/// "red", "yellow", or "" for an empty cell.
std::string_view discText(Disc d);

/// The disc named "red" or "yellow"; nothing for any other text.
std::optional<Disc> parseDisc(std::string_view text);

/// The disc of a seat in a two-player match: red for seat 0, yellow for seat 1.
Disc seatDisc(int seat);

/// True for a column of the board (0..6).
bool isColumn(int column);

/// True when the column's top cell (row 0) is filled; columns off the board count as full.
bool isColumnFull(const Board& board, int column);

/// The row a disc dropped into the column lands on (the lowest empty row), or nothing when the
/// column is full or off the board.
std::optional<int> landingRow(const Board& board, int column);

/// The columns that still take a disc, left to right.
std::vector<int> openColumns(const Board& board);

/// True when no cell is empty.
bool isFull(const Board& board);

/// True when the disc on `cell` is part of a run of four of its colour (any direction).
/// Used to test only the last drop: a board that had no four can only gain one through it.
bool makesFour(const Board& board, int cell);

/// Where a round stands.
enum class Status : std::uint8_t { Playing, Won, Draw };

/// The judgement of a board: a winner with its line, a draw, or still playing.
struct Evaluation {
    Status status = Status::Playing;
    Disc winner = Disc::None;          ///< Only when Won.
    std::optional<Line> line;          ///< Only when Won.

    bool isOver() const { return status != Status::Playing; }
    bool operator==(const Evaluation&) const = default;
};

/// Scans every filled cell in row-major order and the four directions in order; the first run
/// of four equal discs starting there wins (even on a full board). Otherwise a full board is a
/// draw and any other board is still being played.
Evaluation evaluate(const Board& board);

/// A drop that was played: where the disc came to rest.
struct Drop {
    int row = 0;
    int column = 0;
    int cell() const { return cellOf(row, column); }
    bool operator==(const Drop&) const = default;
};

/// A round in progress.
struct Game {
    Board board{};
    Disc toMove = Disc::Red;
    Evaluation result;
    std::optional<Drop> lastDrop;
    int moveCount = 0;

    bool operator==(const Game&) const = default;
};

/// An empty board with `first` to move (red when given anything but yellow).
Game newGame(Disc first = Disc::Red);

/// Why a drop cannot be played, or Ok.
enum class MoveError : std::uint8_t { Ok, GameOver, OffBoard, ColumnFull };

/// Checks a drop for the side to move.
MoveError checkMove(const Game& game, int column);

/// The round after the side to move drops into the column, evaluated, with the turn passed on
/// unless the round ended; nothing when checkMove() refuses it. The input is not changed.
std::optional<Game> applyMove(const Game& game, int column);

}  // namespace quorvy::connectfour
