/*
 * Plays the game on plain Board values: placing, digging, chording, flagging and finishing each
 * return a changed copy, so a caller must keep the result. A new board has no mines; the first dig
 * that lands on a hidden cell places them and fills in the adjacent counts that flood fill and
 * chording depend on. A Step carries the new board, the mine hit and the number of cells opened.
 * The caller then asks isCleared() and passes a finished game through finishBoard(). Scores and
 * stars depend only on the level and on time or progress.
 */
#include "games/puzzles/minesweeper/minesweeper_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace quorvy::minesweeper {

namespace {

bool inRange(const Board& board, int cell) { return cell >= 0 && cell < static_cast<int>(board.cells.size()); }

int roundHalfUp(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// Opens `start` and, through cells with no adjacent mine, everything connected to it.
int floodFill(Board& board, int start) {
    int revealed = 0;
    std::vector<int> stack{start};
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        Cell& c = board.cells[cell];
        // Several neighbours can push the same cell before it is popped; this check opens and
        // counts it once. Flagged cells stay closed.
        if (c.status != Status::Hidden || c.mine) continue;
        c.status = Status::Revealed;
        ++revealed;
        // A numbered cell is opened but spreads no further, which ends the flood at the rim of
        // numbers.
        if (c.adjacent != 0) continue;
        for (int n : neighbours(board, cell))
            if (board.cells[n].status == Status::Hidden) stack.push_back(n);
    }
    return revealed;
}

// Digs into `board` in place; the board must have its mines.
void digInPlace(Board& board, int cell, Step& step) {
    Cell& c = board.cells[cell];
    // chord() passes in each neighbour, including flagged ones and ones that an earlier
    // neighbour's flood has just opened.
    if (c.status != Status::Hidden) return;
    if (c.mine) {
        c.status = Status::Revealed;
        // A chord can hit several mines. All of them are revealed, but the first is the one
        // reported.
        if (!step.exploded) step.exploded = cell;
        return;
    }
    step.revealed += floodFill(board, cell);
}

}  // namespace

const std::vector<Level>& levels() {
    // Built once and kept for the whole run, so pointers from findLevel() stay valid.
    static const std::vector<Level> all{
        {"easy", "Beginner", "9 × 9 · 10 mines", 9, 9, 10, 70},
        {"medium", "Intermediate", "16 × 16 · 40 mines", 16, 16, 40, 280},
        {"expert", "Expert", "16 × 30 · 99 mines", 16, 30, 99, 650},
    };
    return all;
}

const Level* findLevel(std::string_view id) {
    for (const Level& level : levels())
        if (level.id == id) return &level;
    return nullptr;
}

std::string_view statusName(Status status) {
    switch (status) {
    case Status::Hidden: return "hidden";
    case Status::Flagged: return "flagged";
    case Status::Revealed: return "revealed";
    case Status::WrongFlag: return "wrongFlag";
    }
    return "hidden";
}

std::optional<Status> parseStatus(std::string_view name) {
    // Compares against statusName(), so reading and writing share one set of names.
    for (Status s : {Status::Hidden, Status::Flagged, Status::Revealed, Status::WrongFlag})
        if (statusName(s) == name) return s;
    return std::nullopt;
}

Board newBoard(int rows, int cols, int mines) {
    // At least one cell must stay free of mines, since the first dug cell is always safe.
    if (rows < 1 || cols < 1 || mines < 0 || mines >= rows * cols)
        throw std::invalid_argument("minesweeper: a field needs at least one cell and room for one safe cell");
    Board board;
    board.rows = rows;
    board.cols = cols;
    board.mines = mines;
    board.cells.resize(static_cast<std::size_t>(rows * cols));
    return board;
}

std::vector<int> neighbours(const Board& board, int cell) {
    std::vector<int> out;
    if (!inRange(board, cell)) return out;
    const int row = cell / board.cols;
    const int col = cell % board.cols;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            // Rows and columns are checked separately because the index alone would wrap: with 9
            // columns, the cell left of cell 9 would come out as 8, the far end of the row above.
            if ((r == row && c == col) || r < 0 || c < 0 || r >= board.rows || c >= board.cols) continue;
            out.push_back(r * board.cols + c);
        }
    }
    return out;
}

Board placeMines(const Board& board, int safeCell, const Random& random) {
    if (!inRange(board, safeCell)) throw std::invalid_argument("minesweeper: cell out of range");
    Board out = board;
    const int total = static_cast<int>(out.cells.size());
    std::vector<bool> excluded(out.cells.size(), false);
    excluded[safeCell] = true;
    // On a 3 × 3 field with 5 mines dug at its centre, 9 - 1 - 8 = 0 cells would remain, so there
    // only the dug cell is kept safe.
    const std::vector<int> around = neighbours(out, safeCell);
    // Keep the whole 3 × 3 block clear when the rest of the field can still hold every mine.
    if (total - 1 - static_cast<int>(around.size()) >= out.mines)
        for (int n : around) excluded[n] = true;

    std::vector<int> pool;
    for (int i = 0; i < total; ++i)
        if (!excluded[i]) pool.push_back(i);
    // Shuffles the free cells, so the first out.mines entries are a random choice without repeats.
    for (int i = static_cast<int>(pool.size()) - 1; i > 0; --i)
        std::swap(pool[i], pool[randomIndex(random, i + 1)]);

    for (Cell& c : out.cells) c.mine = false;
    for (int k = 0; k < out.mines; ++k) out.cells[pool[k]].mine = true;
    // Counts only after all mines are down. A mine keeps a count of 0, which isPlayableBoard()
    // insists on.
    for (int i = 0; i < total; ++i) {
        Cell& c = out.cells[i];
        c.adjacent = 0;
        if (c.mine) continue;
        for (int n : neighbours(out, i)) c.adjacent += out.cells[n].mine ? 1 : 0;
    }
    out.minesPlaced = true;
    return out;
}

Step dig(const Board& board, int cell, const Random& random) {
    Step step{board, std::nullopt, 0};
    // Leaves before any mines are placed, so a dig on a flag does not use up the safe first dig.
    if (!inRange(board, cell) || board.cells[cell].status != Status::Hidden) return step;
    if (!step.board.minesPlaced) step.board = placeMines(step.board, cell, random);
    digInPlace(step.board, cell, step);
    return step;
}

Step chord(const Board& board, int cell) {
    Step step{board, std::nullopt, 0};
    if (!inRange(board, cell)) return step;
    // Refers to the board passed in, while the digging below changes the copy in step.
    const Cell& c = board.cells[cell];
    if (c.status != Status::Revealed || c.mine || c.adjacent == 0) return step;
    const std::vector<int> around = neighbours(board, cell);
    const auto flags = std::count_if(around.begin(), around.end(),
                                     [&](int n) { return board.cells[n].status == Status::Flagged; });
    // Only the number of flags is compared, not their places, so a wrong flag leaves a real mine
    // hidden and the chord sets it off.
    if (flags != c.adjacent) return step;
    for (int n : around) digInPlace(step.board, n, step);
    return step;
}

Board toggleFlag(const Board& board, int cell) {
    Board out = board;
    if (!inRange(out, cell)) return out;
    Status& s = out.cells[cell].status;
    if (s == Status::Hidden) s = Status::Flagged;
    else if (s == Status::Flagged) s = Status::Hidden;
    return out;
}

int flagCount(const Board& board) {
    return static_cast<int>(std::count_if(board.cells.begin(), board.cells.end(),
                                          [](const Cell& c) { return c.status == Status::Flagged; }));
}

int safeCells(const Board& board) { return board.rows * board.cols - board.mines; }

int clearedCells(const Board& board) {
    return static_cast<int>(std::count_if(board.cells.begin(), board.cells.end(),
                                          [](const Cell& c) { return !c.mine && c.status == Status::Revealed; }));
}

// Without the minesPlaced check, a board with no cells would count as won, with 0 cleared of 0.
bool isCleared(const Board& board) { return board.minesPlaced && clearedCells(board) == safeCells(board); }

// A win flags the mines still hidden. A loss reveals them and marks flags on safe cells as wrong;
// correct flags stay.
Board finishBoard(const Board& board, bool won) {
    Board out = board;
    for (Cell& c : out.cells) {
        if (won) {
            if (c.mine && c.status == Status::Hidden) c.status = Status::Flagged;
        } else if (c.mine && c.status == Status::Hidden) {
            c.status = Status::Revealed;
        } else if (!c.mine && c.status == Status::Flagged) {
            c.status = Status::WrongFlag;
        }
    }
    return out;
}

int baseScore(const Level& level) { return level.mines * 45 + level.rows * level.cols * 3; }

int winScore(const Level& level, int elapsedSeconds) {
    // Beginner starts from 10 × 45 + 81 × 3 = 693, so 30 seconds give 633; from 297 seconds on the
    // floor of 100 applies.
    return std::max(100, roundHalfUp(baseScore(level) - 2.0 * elapsedSeconds));
}

int lossScore(const Level& level, int cleared) {
    const int safe = level.rows * level.cols - level.mines;
    if (safe <= 0) return 0;
    // Up to 30% of the base, by share of safe cells opened: Beginner with 35 of 71 gives 102.
    return std::max(0, roundHalfUp(baseScore(level) * 0.3 * cleared / safe));
}

int starRating(const Level& level, int elapsedSeconds) {
    if (elapsedSeconds <= level.parSeconds) return 3;
    // With a par of 70 seconds, 118 still earns two stars and 120 earns one.
    if (elapsedSeconds <= 1.7 * level.parSeconds) return 2;
    return 1;
}

// Accepts only a field that matches the level and is still in play, recounting the mines rather
// than relying on the stored numbers.
bool isPlayableBoard(const Board& board, const Level& level) {
    if (board.rows != level.rows || board.cols != level.cols || board.mines != level.mines) return false;
    if (board.cells.size() != static_cast<std::size_t>(level.rows * level.cols)) return false;
    int mines = 0;
    int revealed = 0;
    for (int i = 0; i < static_cast<int>(board.cells.size()); ++i) {
        const Cell& c = board.cells[i];
        // This status comes from finishBoard(), so it marks a game already over.
        if (c.status == Status::WrongFlag) return false;
        if (c.mine) {
            ++mines;
            if (c.status == Status::Revealed || c.adjacent != 0) return false;
            continue;
        }
        int around = 0;
        for (int n : neighbours(board, i)) around += board.cells[n].mine ? 1 : 0;
        if (c.adjacent != around) return false;
        if (c.status == Status::Revealed) ++revealed;
    }
    // Before the first dig only flags may have been set.
    if (!board.minesPlaced) return mines == 0 && revealed == 0;
    // With each safe cell open the game would already be won, so at least one must be left.
    return mines == board.mines && revealed < safeCells(board);
}

}  // namespace quorvy::minesweeper
