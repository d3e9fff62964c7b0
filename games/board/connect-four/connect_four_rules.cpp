/*
 * Advances a round of the game one drop at a time, returning new values instead of changing its
 * arguments. applyMove() ties the steps together: checkMove() refuses bad drops, landingRow()
 * finds the cell, and evaluate() judges the new board and so decides whether the turn passes.
 * makesFour() answers the narrower question about a single cell.
 */
#include "games/board/connect-four/connect_four_rules.h"

namespace quorvy::connectfour {

Disc otherDisc(Disc d) { return d == Disc::Red ? Disc::Yellow : Disc::Red; }

std::string_view discText(Disc d) {
    switch (d) {
        case Disc::Red: return "red";
        case Disc::Yellow: return "yellow";
        case Disc::None: break;
    }
    return "";
}

std::optional<Disc> parseDisc(std::string_view text) {
    if (text == "red") return Disc::Red;
    if (text == "yellow") return Disc::Yellow;
    return std::nullopt;
}

Disc seatDisc(int seat) { return seat == 1 ? Disc::Yellow : Disc::Red; }

bool isColumn(int column) { return column >= 0 && column < kColumns; }

bool isColumnFull(const Board& board, int column) {
    // The range test must come first, as it guards the index. The top cell alone decides because
    // discs stack from the bottom without gaps.
    return !isColumn(column) || board[static_cast<std::size_t>(cellOf(0, column))] != Disc::None;
}

std::optional<int> landingRow(const Board& board, int column) {
    if (!isColumn(column)) return std::nullopt;
    for (int row = kRows - 1; row >= 0; --row) {
        if (board[static_cast<std::size_t>(cellOf(row, column))] == Disc::None) return row;
    }
    return std::nullopt;
}

std::vector<int> openColumns(const Board& board) {
    std::vector<int> columns;
    for (int c = 0; c < kColumns; ++c) {
        if (!isColumnFull(board, c)) columns.push_back(c);
    }
    return columns;
}

bool isFull(const Board& board) {
    for (int c = 0; c < kColumns; ++c) {
        if (!isColumnFull(board, c)) return false;
    }
    return true;
}

namespace {

bool onBoard(int row, int column) { return row >= 0 && row < kRows && column >= 0 && column < kColumns; }

Disc at(const Board& board, int row, int column) { return board[static_cast<std::size_t>(cellOf(row, column))]; }

// Equal discs from (row, column) stepping (dr, dc), not counting the start cell.
int runLength(const Board& board, int row, int column, int dr, int dc, Disc disc) {
    int count = 0;
    // onBoard() has to run before at(): column −1 of row 3 would index cell 20, the last cell of
    // row 2, and let a run wrap round the edge.
    for (int r = row + dr, c = column + dc; onBoard(r, c) && at(board, r, c) == disc; r += dr, c += dc) ++count;
    return count;
}

}  // namespace

bool makesFour(const Board& board, int cell) {
    if (cell < 0 || cell >= kCellCount) return false;
    const Disc disc = board[static_cast<std::size_t>(cell)];
    // Without this, four empty cells in a row would count as a run.
    if (disc == Disc::None) return false;
    const int row = rowOf(cell);
    const int column = columnOf(cell);
    for (const auto& d : kDirections) {
        // Counting both ways finds a four whichever of its cells is given: a drop into the gap of
        // R R _ R gives 1 + 1 + 2 = 4.
        const int total = 1 + runLength(board, row, column, d[0], d[1], disc) +
                          runLength(board, row, column, -d[0], -d[1], disc);
        if (total >= 4) return true;
    }
    return false;
}

Evaluation evaluate(const Board& board) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Disc disc = board[static_cast<std::size_t>(cell)];
        if (disc == Disc::None) continue;
        const int row = rowOf(cell);
        const int column = columnOf(cell);
        for (const auto& d : kDirections) {
            // The zeros are placeholders; the line is returned only once all four cells have been
            // filled in.
            Line line{cell, 0, 0, 0};
            int found = 1;
            for (int k = 1; k < 4; ++k) {
                const int r = row + d[0] * k;
                const int c = column + d[1] * k;
                if (!onBoard(r, c) || at(board, r, c) != disc) break;
                line[static_cast<std::size_t>(k)] = cellOf(r, c);
                ++found;
            }
            if (found == 4) return {Status::Won, disc, line};
        }
    }
    // Comes after the win scan, so a 42nd disc that completes a four ends the round as a win.
    if (isFull(board)) return {Status::Draw, Disc::None, std::nullopt};
    return {};
}

Game newGame(Disc first) {
    Game game;
    game.toMove = first == Disc::Yellow ? Disc::Yellow : Disc::Red;
    return game;
}

MoveError checkMove(const Game& game, int column) {
    if (game.result.isOver()) return MoveError::GameOver;
    // Has to precede the next test, since isColumnFull() also says true for a column off the board
    // and would give the wrong reason.
    if (!isColumn(column)) return MoveError::OffBoard;
    if (isColumnFull(game.board, column)) return MoveError::ColumnFull;
    return MoveError::Ok;
}

std::optional<Game> applyMove(const Game& game, int column) {
    if (checkMove(game, column) != MoveError::Ok) return std::nullopt;
    Game next = game;
    // Dereferencing is valid because checkMove() has ruled out full and off-board columns, the two
    // cases with no landing row.
    const int row = *landingRow(game.board, column);
    next.board[static_cast<std::size_t>(cellOf(row, column))] = game.toMove;
    next.lastDrop = Drop{row, column};
    next.moveCount = game.moveCount + 1;
    next.result = evaluate(next.board);
    // After a win or a draw, toMove stays with the side that dropped last.
    if (!next.result.isOver()) next.toMove = otherDisc(game.toMove);
    return next;
}

}  // namespace quorvy::connectfour
