#pragma once
// Mini Crossword (no Qt): the clue bank, laying words out so that each crosses one already
// placed, cropping and numbering the grid, and play on it (selecting, typing, erasing, hints,
// checking), with the score and stars.

#include "framework/random/random_source.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::crossword {

struct Clue {
    const char* word;  // lower case
    const char* clue;
};
/// The 73 words with their children's clues.
const std::vector<Clue>& bank();

enum class Difficulty { Easy, Medium, Hard };
struct DifficultyOption {
    const char* id;
    const char* label;
    const char* description;
    int words;
    int longest;
    int parSeconds;
};
const std::vector<DifficultyOption>& difficultyOptions();
Difficulty parseDifficulty(std::string_view id);  // unknown ids: easy
const DifficultyOption& option(Difficulty d);

enum class Dir { Across, Down };

inline constexpr int kArea = 24;       // the working area the words are laid out on
inline constexpr int kMaxSide = 12;    // the largest grid a puzzle may have
inline constexpr int kAttempts = 60;
inline constexpr int kMaxHints = 3;

/// One word laid on the working area.
struct Placement {
    std::string word;
    std::string clue;
    int row = 0;
    int col = 0;
    Dir dir = Dir::Across;
};

/// Lays out the (already shuffled) words until `count` are placed: the first across in the middle
/// row, each next one crossing a placed word at the first allowed position, or skipped. Empty when
/// fewer than `count` could be placed.
std::vector<Placement> layOut(const std::vector<Clue>& words, int count, const Random& random);

struct Entry {
    int number = 0;
    std::string word;
    std::string clue;
    int row = 0;
    int col = 0;
    Dir dir = Dir::Across;
    std::vector<int> cells;  // cell indices, first letter first
};

struct Puzzle {
    int rows = 0;
    int cols = 0;
    std::string solution;       // rows × cols, row by row; ' ' for a blank square
    std::vector<Entry> entries;  // by row, then column, across before down
    std::vector<int> numbers;   // per cell: its number, 0 for none

    bool isLetter(int cell) const { return cell >= 0 && cell < static_cast<int>(solution.size()) && solution[static_cast<std::size_t>(cell)] != ' '; }
    /// The entries through `cell`, in sorted order.
    std::vector<int> entriesAt(int cell) const;
};

/// Crops the placements to their bounding box, sorts and numbers the entries. None when the box
/// is taller or wider than 12 cells.
std::optional<Puzzle> cropAndNumber(const std::vector<Placement>& placements);

/// Up to 60 attempts of shuffling the level's words and laying them out; none after 60 failures.
std::optional<Puzzle> generate(Difficulty d, const Random& random);

/// The player's board on a puzzle.
struct Play {
    Puzzle puzzle;
    std::string board;  // the player's letter per cell, ' ' when empty
    int active = 0;     // the active entry
    int cursor = 0;     // position within the active entry
    int hintsUsed = 0;

    explicit Play(Puzzle p = {});
    int cursorCell() const;
    /// A tap on a cell: the first entry through it becomes active, or the other one when the
    /// active entry already runs through it. False for a blank square.
    bool select(int cell);
    /// A clue picked from the lists: that entry, cursor on its first cell.
    void selectEntry(int entry);
    /// The next (or previous) clue in sorted order, wrapping around.
    void nextEntry(int delta = 1);
    /// An arrow key: to the nearest letter cell that way; the entry in the arrow's direction
    /// through it becomes active when there is one. False when there is no cell that way.
    bool move(int dRow, int dCol);
    /// Writes `letter` under the cursor and moves on unless on the entry's last cell.
    void type(char letter);
    /// Clears the cell under the cursor, or when it is already empty (and not the first) the one before.
    void erase();
    /// Fills one wrong or empty cell, drawn uniformly; false (and no hint used) when none is left
    /// or all three hints are used.
    bool hint(const Random& random);
    bool entryDone(int entry) const;
    bool solved() const;
};

/// max(100, round(120 × words − seconds − 100 × hints)).
int score(int words, int seconds, int hints);
/// 3 with no hint within par, else 2 with at most one hint, else 1.
int stars(int hints, int seconds, int parSeconds);

}  // namespace quorvy::crossword
