#pragma once
// Nonogram rules without Qt: random pictures and their clues, painting cells, the solved
// test, hints, scoring and the check of a saved picture before it is resumed.

#include "framework/random/random_source.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvy::nonogram {

/// What a board cell holds.
enum Cell : std::uint8_t { Empty = 0, Filled = 1, Crossed = 2 };

/// The paint mode a tap uses (its value is the cell value it paints).
enum class Mode : std::uint8_t { Fill = 1, Cross = 2 };

/// Lengths of the runs of filled cells along a line, in order; [0] for a line with none.
using Clue = std::vector<int>;

/// The canvas sizes a picture can have.
inline constexpr int kSizes[] = {5, 10, 15};
inline constexpr int kMaxHints = 3;

/// A picture to paint: its pattern (row-major, 1 filled, 0 empty) and the clues derived from it.
struct Puzzle {
    int size = 0;
    std::vector<std::uint8_t> solution;
    std::vector<Clue> rowClues;
    std::vector<Clue> colClues;
};

/// True for 5, 10 and 15.
bool isValidSize(int size);

/// The chance that a generated cell is filled at this size.
double fillProbability(int size);

/// The clue of a line of cells (only Filled counts, crosses read as empty).
Clue lineClue(const std::vector<std::uint8_t>& line);

/// Row r (or column c) of a row-major square grid.
std::vector<std::uint8_t> rowOf(const std::vector<std::uint8_t>& grid, int size, int r);
std::vector<std::uint8_t> colOf(const std::vector<std::uint8_t>& grid, int size, int c);

/// A puzzle from a pattern; the clues are computed from it.
Puzzle makePuzzle(int size, std::vector<std::uint8_t> solution);

/// What line logic alone makes of a picture's clues: each cell -1 (unknown), 0 (empty) or 1
/// (filled). `solved` when no cell is left unknown; a picture solved this way has exactly one
/// solution, since every step is forced. `contradiction` when the clues cannot all hold.
struct LineLogicResult {
    std::vector<std::int8_t> cells;
    bool solved = false;
    bool contradiction = false;
};

/// Solves one line at a time: for each line, a cell is settled when every placement of the
/// line's runs that fits what is already known agrees on it; repeats until nothing changes.
LineLogicResult solveByLineLogic(int size, const std::vector<Clue>& rowClues, const std::vector<Clue>& colClues);

/// True when line logic alone finishes the puzzle (and so it has exactly one solution).
bool isLineSolvable(const Puzzle& puzzle);

/// Pictures drawn per puzzle before generate() gives up on line logic (never reached in
/// practice: at 15 × 15 about one draw in a few qualifies).
inline constexpr int kMaxDraws = 20000;

/// A random pattern: cells filled independently, redrawn until every row and column holds a
/// filled cell and line logic alone solves the clues (so the picture is the only solution).
Puzzle generate(int size, const Random& random);

/// One draw as above without the line-logic check (at most 50 tries for a fill in every line,
/// the last one kept).
Puzzle generateCandidate(int size, const Random& random);

/// Whether row r / column c of the board shows exactly its clue.
bool rowDone(const Puzzle& puzzle, const std::vector<std::uint8_t>& board, int r);
bool colDone(const Puzzle& puzzle, const std::vector<std::uint8_t>& board, int c);

/// Solved when every line's filled runs equal its clue (any picture that meets them counts).
bool isSolved(const Puzzle& puzzle, const std::vector<std::uint8_t>& board);

/// Paints one cell: a cell already holding the mode's value is cleared, any other takes it.
void paint(std::vector<std::uint8_t>& board, int index, Mode mode);

/// The cells that disagree with the pattern (filled where empty, or not filled where filled).
std::vector<int> wrongCells(const Puzzle& puzzle, const std::vector<std::uint8_t>& board);

/// Fixes one wrong cell chosen uniformly and returns it; nothing when no cell is wrong.
std::optional<int> applyHint(const Puzzle& puzzle, std::vector<std::uint8_t>& board, const Random& random);

/// max(100, round(12·N² − 1.2·elapsed − 120·hints)).
int score(int size, int elapsedSeconds, int hintsUsed);

/// 3 with no hint within the size's time (90, 420, 900 s), else 2 with at most one hint, else 1.
int stars(int size, int elapsedSeconds, int hintsUsed);

/// An unfinished picture as it is kept between sessions.
struct SavedGame {
    int size = 0;
    std::vector<std::uint8_t> solution;
    std::vector<std::uint8_t> board;
    int elapsed = 0;
    int hintsUsed = 0;
};

/// Whether a saved picture can be played on: a known size, a pattern and board of N² valid
/// cells, a sane time and hint count, and not already solved.
bool isPlayable(const SavedGame& saved);

}  // namespace quorvy::nonogram
