/*
 * Implements the rules as free functions over plain Board and Game values, without global state. A
 * move goes through applyMove(), which validates it with checkMove(), works on a copy, has
 * evaluate() look for a line or a draw, and passes the turn. Callers replace their old Game with
 * the returned one, so a rejected move cannot leave a half-changed position.
 */
#include "games/board/tic-tac-toe/tic_tac_toe_rules.h"

namespace quorvy::tictactoe {

// Anything but X maps to X, including None.
Mark otherMark(Mark m) { return m == Mark::X ? Mark::O : Mark::X; }

std::string_view markText(Mark m) {
    switch (m) {
        case Mark::X: return "X";
        case Mark::O: return "O";
        case Mark::None: break;
    }
    return "";
}

std::optional<Mark> parseMark(std::string_view text) {
    if (text == "X") return Mark::X;
    if (text == "O") return Mark::O;
    return std::nullopt;
}

Mark seatMark(int seat) { return seat == 0 ? Mark::X : Mark::O; }

bool isCell(int cell) { return cell >= 0 && cell < kCellCount; }

std::vector<int> emptyCells(const Board& board) {
    std::vector<int> cells;
    cells.reserve(kCellCount);
    for (int i = 0; i < kCellCount; ++i) {
        if (board[i] == Mark::None) cells.push_back(i);
    }
    return cells;
}

bool isFull(const Board& board) {
    for (Mark m : board) {
        if (m == Mark::None) return false;
    }
    return true;
}

namespace {

bool lineHolds(const Board& board, const Line& line, Mark m) {
    return board[line[0]] == m && board[line[1]] == m && board[line[2]] == m;
}

}  // namespace

bool hasLine(const Board& board, Mark m) {
    // Without this check, three empty cells would count as a line of None.
    if (m == Mark::None) return false;
    for (const Line& line : kWinLines) {
        if (lineHolds(board, line, m)) return true;
    }
    return false;
}

bool completesLine(const Board& board, int cell, Mark m) {
    if (!isCell(cell) || board[cell] != Mark::None || m == Mark::None) return false;
    const Board after = withMark(board, cell, m);
    for (const Line& line : kWinLines) {
        // Only lines through the new cell count, so a line already standing elsewhere does not
        // make this move a winning one.
        if ((line[0] == cell || line[1] == cell || line[2] == cell) && lineHolds(after, line, m)) {
            return true;
        }
    }
    return false;
}

Evaluation evaluate(const Board& board) {
    // Lines are checked before fullness, so a ninth mark that completes a row is a win and not a
    // draw. If one move completes two lines, the first in kWinLines is reported.
    for (const Line& line : kWinLines) {
        const Mark m = board[line[0]];
        if (m != Mark::None && board[line[1]] == m && board[line[2]] == m) {
            return Evaluation{Status::Won, m, line};
        }
    }
    if (isFull(board)) return Evaluation{Status::Draw, Mark::None, std::nullopt};
    return Evaluation{};
}

Game newGame(Mark first) {
    Game game;
    // None is treated as X, so a game always has a real mark to move.
    game.toMove = first == Mark::O ? Mark::O : Mark::X;
    return game;
}

MoveError checkMove(const Game& game, int cell) {
    if (game.result.isOver()) return MoveError::GameOver;
    // Must come before the board is indexed, as it rules out negative and too large cells.
    if (!isCell(cell)) return MoveError::OffBoard;
    if (game.board[cell] != Mark::None) return MoveError::Occupied;
    return MoveError::Ok;
}

std::optional<Game> applyMove(const Game& game, int cell) {
    if (checkMove(game, cell) != MoveError::Ok) return std::nullopt;
    Game next = game;
    next.board[cell] = game.toMove;
    next.result = evaluate(next.board);
    // The turn passes only while the round is open; afterwards toMove still names whoever moved
    // last.
    if (!next.result.isOver()) next.toMove = otherMark(game.toMove);
    return next;
}

// The board is taken by value, so the caller's copy is unchanged; an off-board cell returns it as
// it came.
Board withMark(Board board, int cell, Mark m) {
    if (isCell(cell)) board[cell] = m;
    return board;
}

}  // namespace quorvy::tictactoe
