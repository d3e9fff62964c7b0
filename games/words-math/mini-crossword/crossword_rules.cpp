/*
 * Builds small crosswords from a word list and holds the state of a player solving one. Generation
 * filters the bank by word length, shuffles it, lays words out on a large working area, then crops
 * that to a numbered puzzle, starting again when a step fails. From cropping on, a cell is a
 * single index, row times columns plus column, shared by solution, numbers, entries and the
 * player's board. Play works through one pair, the active entry and the position in it, which
 * selecting and moving set and typing and erasing use. Randomness comes only from the caller's
 * source.
 */
#include "games/words-math/mini-crossword/crossword_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <utility>

namespace quorvy::crossword {

namespace {

// Walks from the back and swaps each item with one at or before it, so an item may also stay in
// place. Lists of zero or one item draw nothing.
template <class T>
void shuffle(std::vector<T>& items, const Random& random) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(randomIndex(random, i + 1))]);
}

// The working area while words are laid out: letters, and which cells already carry an across
// or a down word (a word may only cross another, never run along one).
class Area {
public:
    // An empty cell is 0 here, while the finished puzzle and the board use a space.
    Area() : letters_(kArea * kArea, 0), across_(kArea * kArea, false), down_(kArea * kArea, false) {}

    static bool inside(int r, int c) { return r >= 0 && r < kArea && c >= 0 && c < kArea; }
    // Cells outside the area read as empty, so the neighbour tests in allowed need no bounds
    // checks at the edges.
    char at(int r, int c) const { return inside(r, c) ? letters_[static_cast<std::size_t>(r * kArea + c)] : 0; }

    bool allowed(std::string_view word, int row, int col, Dir dir) const {
        // The pair dr, dc steps along the word. Swapped, it steps across it: for an across word
        // (0, 1) becomes (1, 0), so the neighbour test below looks at the cells above and beneath.
        const int dr = dir == Dir::Down ? 1 : 0;
        const int dc = dir == Dir::Across ? 1 : 0;
        const int n = static_cast<int>(word.size());
        // The word is straight, so checking both ends covers every cell between them.
        if (!inside(row, col) || !inside(row + dr * (n - 1), col + dc * (n - 1))) return false;
        // The cells just before and after the word must be empty, or its letters would join a
        // neighbour into a longer, unintended word.
        if (at(row - dr, col - dc) != 0 || at(row + dr * n, col + dc * n) != 0) return false;
        int crossings = 0;
        for (int k = 0; k < n; ++k) {
            const int r = row + dr * k, c = col + dc * k;
            const char here = at(r, c);
            if (here != 0) {
                if (here != word[static_cast<std::size_t>(k)]) return false;
                // A matching letter is not enough: if a word in the same direction already uses
                // the cell, the two would overlap in one line, like "rain" inside "train".
                const auto& same = dir == Dir::Across ? across_ : down_;
                if (same[static_cast<std::size_t>(r * kArea + c)]) return false;
                ++crossings;
            } else if (at(r - dc, c - dr) != 0 || at(r + dc, c + dr) != 0) {
                // An empty cell needs empty neighbours across the word's direction.
                return false;
            }
        }
        // A word that touches nothing is refused, which keeps the grid connected. The first word
        // could never pass, so layOut places it directly.
        return crossings > 0;
    }

    // Checks nothing itself, so later words must pass allowed first. A crossing cell ends up
    // marked in both directions and can take no third word.
    void place(std::string_view word, int row, int col, Dir dir) {
        const int dr = dir == Dir::Down ? 1 : 0;
        const int dc = dir == Dir::Across ? 1 : 0;
        for (int k = 0; k < static_cast<int>(word.size()); ++k) {
            const auto i = static_cast<std::size_t>((row + dr * k) * kArea + col + dc * k);
            letters_[i] = word[static_cast<std::size_t>(k)];
            (dir == Dir::Across ? across_ : down_)[i] = true;
        }
    }

private:
    std::vector<char> letters_;
    std::vector<bool> across_;
    std::vector<bool> down_;
};

}  // namespace

const std::vector<DifficultyOption>& difficultyOptions() {
    // The numbers are the word count, the longest word allowed and the par time in seconds. The
    // rows must stay in the order of the Difficulty enum, because option() uses its value as the
    // index.
    static const std::vector<DifficultyOption> options{{"easy", "Easy", "4 short words", 4, 4, 120},
                                                       {"medium", "Medium", "6 words", 6, 5, 240},
                                                       {"hard", "Hard", "8 words, longer", 8, 6, 420}};
    return options;
}

Difficulty parseDifficulty(std::string_view id) {
    if (id == "medium") return Difficulty::Medium;
    if (id == "hard") return Difficulty::Hard;
    return Difficulty::Easy;
}

const DifficultyOption& option(Difficulty d) { return difficultyOptions()[static_cast<std::size_t>(d)]; }

// Greedy, with no backtracking: a placed word is never moved, and a skipped word is not tried
// again even if a later one would have crossed it.
std::vector<Placement> layOut(const std::vector<Clue>& words, int count, const Random& random) {
    std::vector<Placement> placed;
    if (words.empty() || count <= 0) return placed;
    Area area;
    const std::string first = words.front().word;
    // Centres the first word: six letters give (24 - 6) / 2 = 9, so it fills columns 9 to 14.
    const int startCol = (kArea - static_cast<int>(first.size())) / 2;
    area.place(first, 12, startCol, Dir::Across);
    placed.push_back({first, words.front().clue, 12, startCol, Dir::Across});

    for (std::size_t w = 1; w < words.size() && static_cast<int>(placed.size()) < count; ++w) {
        const std::string word = words[w].word;
        // Placed words are tried as hosts in random order, but the letter pairs within a host go
        // in fixed order and the first fit wins.
        std::vector<int> order(placed.size());
        std::iota(order.begin(), order.end(), 0);
        shuffle(order, random);
        bool done = false;
        for (int p : order) {
            const Placement& host = placed[static_cast<std::size_t>(p)];
            const Dir dir = host.dir == Dir::Across ? Dir::Down : Dir::Across;
            for (int i = 0; i < static_cast<int>(host.word.size()) && !done; ++i) {
                const int hr = host.row + (host.dir == Dir::Down ? i : 0);
                const int hc = host.col + (host.dir == Dir::Across ? i : 0);
                for (int j = 0; j < static_cast<int>(word.size()) && !done; ++j) {
                    if (host.word[static_cast<std::size_t>(i)] != word[static_cast<std::size_t>(j)]) continue;
                    // Steps back from the shared cell to the new word's start. With "cat" across
                    // at row 12, column 10, and "sea" going down through its a (i = 1, j = 2), the
                    // start is row 12 - 2 = 10, column 11.
                    const int row = dir == Dir::Down ? hr - j : hr;
                    const int col = dir == Dir::Across ? hc - j : hc;
                    if (!area.allowed(word, row, col, dir)) continue;
                    area.place(word, row, col, dir);
                    placed.push_back({word, words[w].clue, row, col, dir});
                    done = true;
                }
            }
            if (done) break;
        }
    }
    // A short layout is dropped whole, so the caller only has to test for empty.
    if (static_cast<int>(placed.size()) < count) placed.clear();
    return placed;
}

std::vector<int> Puzzle::entriesAt(int cell) const {
    std::vector<int> out;
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (std::find(entries[e].cells.begin(), entries[e].cells.end(), cell) != entries[e].cells.end()) out.push_back(static_cast<int>(e));
    return out;
}

std::optional<Puzzle> cropAndNumber(const std::vector<Placement>& placements) {
    if (placements.empty()) return std::nullopt;
    // The bounds start beyond their opposite limits, so the first placement replaces all four.
    // Bottom and right are inclusive, hence the + 1 in the sizes.
    int top = kArea, left = kArea, bottom = -1, right = -1;
    for (const Placement& p : placements) {
        const int n = static_cast<int>(p.word.size());
        top = std::min(top, p.row);
        left = std::min(left, p.col);
        bottom = std::max(bottom, p.row + (p.dir == Dir::Down ? n - 1 : 0));
        right = std::max(right, p.col + (p.dir == Dir::Across ? n - 1 : 0));
    }
    Puzzle puzzle;
    puzzle.rows = bottom - top + 1;
    puzzle.cols = right - left + 1;
    // The working area is twice as wide as the largest grid, so a valid layout can still be too
    // big; generate then makes another attempt.
    if (puzzle.rows > kMaxSide || puzzle.cols > kMaxSide) return std::nullopt;
    puzzle.solution.assign(static_cast<std::size_t>(puzzle.rows * puzzle.cols), ' ');
    puzzle.numbers.assign(puzzle.solution.size(), 0);
    for (const Placement& p : placements) {
        // Moves the word to cropped coordinates. Its number stays 0 until the entries are sorted.
        Entry e{0, p.word, p.clue, p.row - top, p.col - left, p.dir, {}};
        for (int k = 0; k < static_cast<int>(p.word.size()); ++k) {
            const int r = e.row + (p.dir == Dir::Down ? k : 0);
            const int c = e.col + (p.dir == Dir::Across ? k : 0);
            const int cell = r * puzzle.cols + c;
            e.cells.push_back(cell);
            // Crossing cells are written twice; layOut only lets equal letters cross, so the order
            // does not matter.
            puzzle.solution[static_cast<std::size_t>(cell)] = p.word[static_cast<std::size_t>(k)];
        }
        puzzle.entries.push_back(std::move(e));
    }
    // The numbering below relies on this order. False sorts before true, so across comes before
    // down on the same start cell.
    std::stable_sort(puzzle.entries.begin(), puzzle.entries.end(), [](const Entry& a, const Entry& b) {
        return std::tuple(a.row, a.col, a.dir == Dir::Down) < std::tuple(b.row, b.col, b.dir == Dir::Down);
    });
    int next = 1;
    for (Entry& e : puzzle.entries) {
        int& n = puzzle.numbers[static_cast<std::size_t>(e.cells.front())];
        // A start cell that already has a number keeps it, so "cat" across and "cow" down from one
        // cell are both 1 and the next new start gets 2.
        if (n == 0) n = next++;
        e.number = n;
    }
    return puzzle;
}

std::optional<Puzzle> generate(Difficulty d, const Random& random) {
    const DifficultyOption& level = option(d);
    std::vector<Clue> pool;
    for (const Clue& c : bank())
        if (static_cast<int>(std::string_view(c.word).size()) <= level.longest) pool.push_back(c);
    // An attempt fails when too few words cross or the box is too large. Each one shuffles a fresh
    // copy of the pool.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::vector<Clue> words = pool;
        shuffle(words, random);
        const auto placed = layOut(words, level.words, random);
        if (placed.empty()) continue;
        if (auto puzzle = cropAndNumber(placed)) return puzzle;
    }
    return std::nullopt;
}

// The board is sized from the member puzzle, not from p, which has been moved from by then. This
// needs puzzle to stay declared before board.
Play::Play(Puzzle p) : puzzle(std::move(p)), board(puzzle.solution.size(), ' ') {}

// Gives -1 when there is no valid active entry, which move, type and erase treat as nothing to do.
// The clamp covers a cursor set directly from outside.
int Play::cursorCell() const {
    if (active < 0 || active >= static_cast<int>(puzzle.entries.size())) return -1;
    const auto& cells = puzzle.entries[static_cast<std::size_t>(active)].cells;
    return cells[static_cast<std::size_t>(std::clamp(cursor, 0, static_cast<int>(cells.size()) - 1))];
}

namespace {
int positionIn(const Entry& e, int cell) {
    const auto it = std::find(e.cells.begin(), e.cells.end(), cell);
    return it == e.cells.end() ? 0 : static_cast<int>(it - e.cells.begin());
}
}  // namespace

bool Play::select(int cell) {
    if (!puzzle.isLetter(cell)) return false;
    const std::vector<int> through = puzzle.entriesAt(cell);
    if (through.empty()) return false;
    int next = through.front();
    // Where entries 0 and 2 cross, a tap with 0 active picks 2 and the next tap picks 0 again.
    // With 1 active, the first in order, 0, is taken.
    if (through.size() == 2 && (through[0] == active || through[1] == active)) next = through[0] == active ? through[1] : through[0];
    active = next;
    cursor = positionIn(puzzle.entries[static_cast<std::size_t>(active)], cell);
    return true;
}

void Play::selectEntry(int entry) {
    if (entry < 0 || entry >= static_cast<int>(puzzle.entries.size())) return;
    active = entry;
    cursor = 0;
}

void Play::nextEntry(int delta) {
    const int n = static_cast<int>(puzzle.entries.size());
    if (n == 0) return;
    // The remainder of a negative number is negative in C++, so n is added before the second one.
    // From entry 0 of 6, a step of -1 gives -1, then 5.
    selectEntry(((active + delta) % n + n) % n);
}

bool Play::move(int dRow, int dCol) {
    const int from = cursorCell();
    if (from < 0 || (dRow == 0 && dCol == 0)) return false;
    int r = from / puzzle.cols + dRow, c = from % puzzle.cols + dCol;
    // Skips blank squares, so an arrow can jump a gap to a separate word. Running off the grid
    // leaves the entry and cursor as they were.
    while (r >= 0 && r < puzzle.rows && c >= 0 && c < puzzle.cols && !puzzle.isLetter(r * puzzle.cols + c)) {
        r += dRow;
        c += dCol;
    }
    if (r < 0 || r >= puzzle.rows || c < 0 || c >= puzzle.cols) return false;
    const int cell = r * puzzle.cols + c;
    const Dir want = dCol != 0 ? Dir::Across : Dir::Down;
    const std::vector<int> through = puzzle.entriesAt(cell);
    // With no entry in the arrow's direction, the first one through the cell is used, so a
    // sideways arrow can land in a down word.
    int pick = through.front();
    for (int e : through)
        if (puzzle.entries[static_cast<std::size_t>(e)].dir == want) pick = e;
    active = pick;
    cursor = positionIn(puzzle.entries[static_cast<std::size_t>(active)], cell);
    return true;
}

// Anything but a letter is ignored and does not move the cursor.
void Play::type(char letter) {
    const int cell = cursorCell();
    if (cell < 0) return;
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return;
    board[static_cast<std::size_t>(cell)] = letter;
    const int last = static_cast<int>(puzzle.entries[static_cast<std::size_t>(active)].cells.size()) - 1;
    // On the last cell the cursor stays, so another letter overwrites that one.
    if (cursor < last) ++cursor;
}

void Play::erase() {
    const int cell = cursorCell();
    if (cell < 0) return;
    // With "ca" typed and the cursor on the empty third cell, this steps back and clears the a.
    // The board is shared, so a crossing word loses that letter too.
    if (board[static_cast<std::size_t>(cell)] == ' ' && cursor > 0) {
        --cursor;
        board[static_cast<std::size_t>(cursorCell())] = ' ';
    } else {
        board[static_cast<std::size_t>(cell)] = ' ';
    }
}

bool Play::hint(const Random& random) {
    if (hintsUsed >= kMaxHints) return false;
    std::vector<int> open;
    // Wrong letters count as open as well as empty cells, so a hint may replace what the player
    // typed. The cursor does not move.
    for (int i = 0; i < static_cast<int>(board.size()); ++i)
        if (puzzle.isLetter(i) && board[static_cast<std::size_t>(i)] != puzzle.solution[static_cast<std::size_t>(i)]) open.push_back(i);
    if (open.empty()) return false;
    const int cell = open[static_cast<std::size_t>(randomIndex(random, static_cast<int>(open.size())))];
    board[static_cast<std::size_t>(cell)] = puzzle.solution[static_cast<std::size_t>(cell)];
    ++hintsUsed;
    return true;
}

// Compares with the solution, so one wrong letter in a shared cell keeps both of its entries open.
bool Play::entryDone(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(puzzle.entries.size())) return false;
    for (int cell : puzzle.entries[static_cast<std::size_t>(entry)].cells)
        if (board[static_cast<std::size_t>(cell)] != puzzle.solution[static_cast<std::size_t>(cell)]) return false;
    return true;
}

bool Play::solved() const {
    for (std::size_t i = 0; i < board.size(); ++i)
        if (puzzle.solution[i] != ' ' && board[i] != puzzle.solution[i]) return false;
    // An empty puzzle passes the loop without a single check, and must not count as solved.
    return !board.empty();
}

int score(int words, int seconds, int hints) {
    // Six words in 200 seconds with one hint give 720 - 200 - 100 = 420. Four words in 400 seconds
    // give 80, which is raised to 100.
    const double raw = std::floor(120.0 * words - seconds - 100.0 * hints + 0.5);
    return std::max(100, static_cast<int>(raw));
}

// The par time is inclusive and matters only without hints. With a par of 240, 240 seconds earn
// three stars and 241 earn two; a second hint leaves one star at any speed.
int stars(int hints, int seconds, int parSeconds) {
    if (hints == 0 && seconds <= parSeconds) return 3;
    if (hints <= 1) return 2;
    return 1;
}

}  // namespace quorvy::crossword
