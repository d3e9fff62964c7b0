/*
 * Checks the game rules and the layout arithmetic, using small drawn fields for exact outcomes and
 * seeded random fields for properties that must hold wherever the mines land. On the drawn fields,
 * field() turns text into a board with its mines already placed, an action returns a new board,
 * and picture() turns that back into text to compare. Because an action leaves its input board
 * alone, several tests branch different moves from one position. Cells are addressed by row-major
 * index throughout, so row r and column c is r × cols + c.
 */
#include "games/puzzles/minesweeper/minesweeper_layout.h"
#include "games/puzzles/minesweeper/minesweeper_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quorvy::minesweeper {
namespace {

// A field drawn as rows of '*' (mine) and '.' (safe), with its counts filled in and the mines
// marked as placed, so digs on it never place mines again.
Board field(const std::vector<std::string>& rows) {
    // The mines are counted first because newBoard needs the total and throws when it reaches rows
    // × cols. A drawing therefore needs at least one row, rows of equal length and at least one
    // '.'.
    int count = 0;
    for (const std::string& r : rows) count += static_cast<int>(std::count(r.begin(), r.end(), '*'));
    Board b = newBoard(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), count);
    // Index i is split into row i / cols and column i % cols: in a field 5 wide, 15 is row 3,
    // column 0. This pass has to finish before the counting loop below, or a cell would miss mines
    // lying later in the order.
    for (int i = 0; i < b.rows * b.cols; ++i) b.cells[i].mine = rows[i / b.cols][i % b.cols] == '*';
    for (int i = 0; i < b.rows * b.cols; ++i) {
        // Mines keep a count of 0, as Cell requires. Boards are compared as whole values, so a
        // count left on a mine would make otherwise equal boards differ.
        if (b.cells[i].mine) continue;
        for (int n : neighbours(b, i)) b.cells[i].adjacent += b.cells[n].mine ? 1 : 0;
    }
    b.minesPlaced = true;
    return b;
}

// Statuses as one text: '#' hidden, 'F' flagged, 'X' wrong flag, '*' revealed mine, digit revealed.
std::string picture(const Board& b) {
    // Rows are joined with '/', so a 2 × 3 board reads like "1##/###". A count is at most 8, which
    // is why adding it to '0' gives a single digit.
    std::string out;
    for (int i = 0; i < b.rows * b.cols; ++i) {
        if (i > 0 && i % b.cols == 0) out += '/';
        const Cell& c = b.cells[i];
        switch (c.status) {
        case Status::Hidden: out += '#'; break;
        case Status::Flagged: out += 'F'; break;
        case Status::WrongFlag: out += 'X'; break;
        case Status::Revealed: out += c.mine ? '*' : static_cast<char>('0' + c.adjacent); break;
        }
    }
    return out;
}

const Random never = [] { return 0.0; };  // for digs on fields whose mines are already placed

// The expected values are written out, not derived from the level, so a change to the table or the
// formula fails here. Beginner's base is 10 × 45 + 81 × 3 = 693, Expert's is 99 × 45 + 480 × 3 =
// 5895.
TEST(MinesweeperLevels, TableAndScores) {
    ASSERT_EQ(levels().size(), 3u);
    struct Case {
        const char* id;
        const char* label;
        const char* description;
        int rows, cols, mines, par, base;
    };
    const Case cases[] = {
        {"easy", "Beginner", "9 × 9 · 10 mines", 9, 9, 10, 70, 693},
        {"medium", "Intermediate", "16 × 16 · 40 mines", 16, 16, 40, 280, 2568},
        {"expert", "Expert", "16 × 30 · 99 mines", 16, 30, 99, 650, 5895},
    };
    for (const Case& c : cases) {
        const Level* level = findLevel(c.id);
        // An ASSERT, since the lines below dereference the pointer and an unknown id gives null.
        ASSERT_TRUE(level) << c.id;
        EXPECT_EQ(level->label, c.label);
        EXPECT_EQ(level->description, c.description);
        EXPECT_EQ(level->rows, c.rows);
        EXPECT_EQ(level->cols, c.cols);
        EXPECT_EQ(level->mines, c.mines);
        EXPECT_EQ(level->parSeconds, c.par);
        EXPECT_EQ(baseScore(*level), c.base);
    }
    EXPECT_FALSE(findLevel("hard"));
}

TEST(MinesweeperScore, WinsLossesAndStars) {
    const Level& easy = *findLevel("easy");
    const Level& medium = *findLevel("medium");
    const Level& expert = *findLevel("expert");
    struct WinCase {
        const Level* level;
        int elapsed, score, stars;
    };
    // The cases sit on both sides of the star limits, which are inclusive. Beginner's par is 70,
    // so 70 seconds earns 3 stars and 71 earns 2; 1.7 × 70 = 119 still earns 2 and 120 earns 1.
    // Expert's second limit is 1.7 × 650 = 1105, so 1106 drops to 1 star.
    const WinCase wins[] = {
        {&easy, 300, 100, 1},    // 693 − 600 = 93, lifted to 100
        {&easy, 10, 673, 3},     {&easy, 70, 553, 3},    {&easy, 71, 551, 2},
        {&easy, 119, 455, 2},    {&easy, 120, 453, 1},   {&medium, 280, 2008, 3},
        {&medium, 476, 1616, 2}, {&expert, 0, 5895, 3},  {&expert, 1106, 3683, 1},
    };
    for (const WinCase& c : wins) {
        EXPECT_EQ(winScore(*c.level, c.elapsed), c.score) << c.level->id << " " << c.elapsed;
        EXPECT_EQ(starRating(*c.level, c.elapsed), c.stars) << c.level->id << " " << c.elapsed;
    }
    struct LossCase {
        const Level* level;
        int cleared, score;
    };
    // The divisor is the number of safe cells, not the size of the field: 81 − 10 = 71 on
    // Beginner, 256 − 40 = 216 on Intermediate and 480 − 99 = 381 on Expert. Clearing 343 on
    // Expert gives 5895 × 0.3 × 343 / 381 = 1592.1, rounded to 1592.
    const LossCase losses[] = {
        {&easy, 0, 0},         {&easy, 71, 208},       // 207.9
        {&easy, 35, 102},      // 693 × 0.3 × 35 / 71 = 102.48
        {&easy, 36, 105},      // 105.41; half of the field (35.5 cells) would give 103.95 → 104
        {&medium, 108, 385},   // exactly half: 385.2
        {&expert, 343, 1592},  // 90 % of the expert field scores more than a slow win
    };
    for (const LossCase& c : losses) EXPECT_EQ(lossScore(*c.level, c.cleared), c.score) << c.level->id << " " << c.cleared;
}

TEST(MinesweeperMines, FirstDigIsSafeAndOpensItsBlock) {
    // Every standard field, many seeds, corners, edges and the middle.
    for (const Level& level : levels()) {
        const int cells = level.rows * level.cols;
        // Row-major starts: the top left, top right and bottom right corners, a cell around the
        // middle row, the left edge of the fourth row and a cell on the top edge. On 16 × 16 the
        // fourth entry is 128 + 8 = 136, which is row 8, column 8.
        const std::vector<int> starts{0, level.cols - 1, cells - 1, cells / 2 + level.cols / 2, level.cols * 3, 5};
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            // The seed also picks the start, so 150 seeds over 6 starts dig from each start 25
            // times per level, with different mines each time.
            const int start = starts[seed % starts.size()];
            const Step step = dig(newBoard(level.rows, level.cols, level.mines), start, seededRandom(seed));
            ASSERT_FALSE(step.exploded) << level.id << " seed " << seed;
            const Board& b = step.board;
            ASSERT_TRUE(b.minesPlaced);
            EXPECT_EQ(std::count_if(b.cells.begin(), b.cells.end(), [](const Cell& c) { return c.mine; }), level.mines);
            // Even Expert has 480 − 9 = 471 cells outside the block for its 99 mines, so the whole
            // block stays clear. The dug cell then counts 0, and that is what makes the flood fill
            // open its neighbours.
            EXPECT_EQ(b.cells[start].adjacent, 0);
            for (int n : neighbours(b, start)) {
                EXPECT_FALSE(b.cells[n].mine);
                EXPECT_EQ(b.cells[n].status, Status::Revealed) << level.id << " seed " << seed;
            }
            // The block alone is 4 cells in a corner, 6 on an edge and 9 inside; the fill may go
            // further. Nothing was open before this dig, so the step's count must also equal the
            // board's total of cleared cells.
            EXPECT_GE(step.revealed, 1 + static_cast<int>(neighbours(b, start).size()));
            EXPECT_EQ(step.revealed, clearedCells(b));
            for (int i = 0; i < cells; ++i) {
                if (b.cells[i].mine) continue;
                // Recounts the mines from the finished board, so a wrong stored count shows up
                // even when the placement itself is right.
                int around = 0;
                for (int n : neighbours(b, i)) around += b.cells[n].mine;
                ASSERT_EQ(b.cells[i].adjacent, around);
            }
        }
    }
}

TEST(MinesweeperMines, CrowdedFieldOnlySparesTheDugCell) {
    // 3 × 3 with 8 mines: the neighbours cannot stay clear, so only the centre is spared.
    const Step step = dig(newBoard(3, 3, 8), 4, seededRandom(3));
    EXPECT_FALSE(step.exploded);
    // The dug cell counts 8, so the fill stops there. It is also the only safe cell, which means
    // this first dig already clears the field.
    EXPECT_EQ(step.revealed, 1);
    EXPECT_EQ(step.board.cells[4].adjacent, 8);
    EXPECT_TRUE(isCleared(step.board));
    // 4 × 4 with 7 mines: exactly enough room outside the corner's block (16 − 4 = 12 ≥ 7).
    const Step corner = dig(newBoard(4, 4, 7), 0, seededRandom(9));
    // Cell 0 and its three neighbours, the 2 × 2 block in the top left corner of a field 4 wide.
    for (int n : {0, 1, 4, 5}) EXPECT_FALSE(corner.board.cells[n].mine);
    // The mine count must stay below the cell count: 9 mines in 9 cells would leave no cell to
    // spare for the first dig.
    EXPECT_THROW(newBoard(3, 3, 9), std::invalid_argument);
    EXPECT_THROW(newBoard(0, 3, 0), std::invalid_argument);
}

// Equality covers mines, counts and statuses, so this pins the placement and the fill together.
// That seeds 42 and 43 give different fields is a fact about those two seeds; the rules don't
// promise it for any pair.
TEST(MinesweeperMines, SameSeedSameField) {
    const Board a = dig(newBoard(16, 30, 99), 200, seededRandom(42)).board;
    const Board b = dig(newBoard(16, 30, 99), 200, seededRandom(42)).board;
    const Board c = dig(newBoard(16, 30, 99), 200, seededRandom(43)).board;
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(MinesweeperDig, FloodFillStopsAtNumbersAndFlags) {
    Board b = field({
        "....*",
        ".....",
        ".....",
        "*....",
    });
    b = toggleFlag(b, 2 * 5 + 2);  // a flag in the open area is never opened by the fill
    // Cell 2 counts 0, so the fill spreads from it and runs around the flag at cell 12. It opens
    // the numbers bordering the two mines but does not go on through them.
    const Step step = dig(b, 2, never);
    EXPECT_FALSE(step.exploded);
    EXPECT_EQ(picture(step.board), "0001#/00011/11F00/#1000");
    // 20 cells less 2 mines and 1 flag.
    EXPECT_EQ(step.revealed, 17);
    // Digging the mine reports it and reveals only that cell.
    const Step boom = dig(step.board, 15, never);
    ASSERT_TRUE(boom.exploded);
    EXPECT_EQ(*boom.exploded, 15);
    // The count covers safe cells only, so an uncovered mine adds nothing to it.
    EXPECT_EQ(boom.revealed, 0);
    EXPECT_EQ(boom.board.cells[15].status, Status::Revealed);
    // Revealed and flagged cells do not dig.
    EXPECT_EQ(dig(step.board, 2, never).board, step.board);
    EXPECT_EQ(dig(step.board, 12, never).board, step.board);
}

TEST(MinesweeperChord, OpensOnlyWithExactlyTheRightFlags) {
    const Board start = field({
        "*..",
        "...",
        "..*",
    });
    // Cell 1 touches the mine at 0. With a count above 0 it opens alone, which leaves hidden
    // neighbours for the chords below.
    Board b = dig(start, 1, never).board;  // cell 1 shows 1
    ASSERT_EQ(picture(b), "#1#/###/###");

    EXPECT_EQ(chord(b, 1).board, b) << "no flag: nothing";
    // Cells 0 and 2 both touch cell 1, so 2 flags stand against a count of 1. The match must be
    // exact, not merely enough.
    Board two = toggleFlag(toggleFlag(b, 0), 2);
    EXPECT_EQ(chord(two, 1).board, two) << "too many flags: nothing";

    Board right = toggleFlag(b, 0);
    Step step = chord(right, 1);
    EXPECT_FALSE(step.exploded);
    EXPECT_EQ(picture(step.board), "F10/121/###");
    // Cell 2 counts 0 and its fill opens 2, 4 and 5; the chord then digs 3. Cells 4 and 5 are
    // already open when their turn comes, so they are counted once and the total is 4.
    EXPECT_EQ(step.revealed, 4);

    // A wrong flag makes the chord dig the mine; the first mine in neighbour order is reported.
    Board wrong = toggleFlag(b, 2);
    step = chord(wrong, 1);
    ASSERT_TRUE(step.exploded);
    EXPECT_EQ(*step.exploded, 0);

    // A chord on a cell with no count, a hidden cell or a flag does nothing.
    const Board open = field({"...", "...", "..*"});
    const Board opened = dig(open, 0, never).board;
    EXPECT_EQ(chord(opened, 0).board, opened);
    EXPECT_EQ(chord(b, 4).board, b);
}

TEST(MinesweeperFlags, ToggleAndCountBeyondTheMines) {
    Board b = field({"*..", "...", "..."});
    b = toggleFlag(b, 3);
    b = toggleFlag(b, 4);
    EXPECT_EQ(flagCount(b), 2);
    EXPECT_EQ(b.mines - flagCount(b), -1) << "more flags than mines shows a negative count";
    b = toggleFlag(b, 4);
    EXPECT_EQ(flagCount(b), 1);
    // Cell 8 counts 0 and opens with the fill, so the next line tries to flag a revealed cell.
    b = dig(b, 8, never).board;
    EXPECT_EQ(toggleFlag(b, 8), b) << "revealed cells take no flag";
}

TEST(MinesweeperEnd, WinFlagsMinesLossShowsThemAndWrongFlags) {
    Board b = field({"*..", "...", "..*"});
    b = toggleFlag(b, 1);  // wrong
    b = toggleFlag(b, 8);  // right
    b = dig(b, 3, never).board;
    EXPECT_FALSE(isCleared(b));
    const Board lost = finishBoard(b, false);
    // The hidden mine at 0 is shown, the flag at 1 becomes a wrong flag and the correct flag at 8
    // stays. Safe cells that were still hidden stay hidden, so a loss doesn't uncover the rest of
    // the field.
    EXPECT_EQ(picture(lost), "*X#/1##/##F");

    Board won = field({"*..", "...", "..*"});
    // Digs the seven safe cells by index. Some are already open from an earlier fill, and digging
    // those again changes nothing.
    for (int i : {1, 2, 3, 4, 5, 6, 7}) won = dig(won, i, never).board;
    EXPECT_TRUE(isCleared(won));
    EXPECT_EQ(clearedCells(won), safeCells(won));
    EXPECT_EQ(picture(finishBoard(won, true)), "F10/121/01F");
}

TEST(MinesweeperSaved, PlayableBoardsOnly) {
    const Level& easy = *findLevel("easy");
    const Board fresh = newBoard(9, 9, 10);
    EXPECT_TRUE(isPlayableBoard(fresh, easy));
    EXPECT_TRUE(isPlayableBoard(toggleFlag(fresh, 3), easy)) << "a flag before the first dig";
    const Board playing = toggleFlag(dig(fresh, 40, seededRandom(5)).board, 0);
    EXPECT_TRUE(isPlayableBoard(playing, easy));

    // One way to spoil a valid board. The lambdas capture nothing, so they convert to plain
    // function pointers.
    struct Case {
        const char* name;
        void (*damage)(Board&);
    };
    const Case cases[] = {
        {"other level", [](Board& b) { b.rows = 16; }},
        {"missing cells", [](Board& b) { b.cells.pop_back(); }},
        {"wrong mine total", [](Board& b) { b.mines = 11; }},
        {"count off by one", [](Board& b) {
             for (Cell& c : b.cells)
                 if (!c.mine) { c.adjacent += 1; break; }
         }},
        {"extra mine", [](Board& b) {
             // The new mine's own count is set to 0 to keep to the rule for mines. What remains
             // wrong is the total, 11 instead of 10, and the counts of the cells around it.
             for (Cell& c : b.cells)
                 if (!c.mine && c.status == Status::Hidden) { c.mine = true; c.adjacent = 0; break; }
         }},
        {"mine showing", [](Board& b) {
             for (Cell& c : b.cells)
                 if (c.mine) { c.status = Status::Revealed; break; }
         }},
        {"wrong flag", [](Board& b) { b.cells[0].status = Status::WrongFlag; }},
        {"revealed before mines", [](Board& b) {
             // Starts again from an empty field, so the revealed cell is the only thing wrong with
             // it.
             b = newBoard(9, 9, 10);
             b.cells[0].status = Status::Revealed;
         }},
        {"mines but not placed", [](Board& b) { b.minesPlaced = false; }},
        {"already cleared", [](Board& b) {
             for (Cell& c : b.cells)
                 if (!c.mine) c.status = Status::Revealed;
         }},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so one kind of damage can't hide behind another.
        Board broken = playing;
        c.damage(broken);
        EXPECT_FALSE(isPlayableBoard(broken, easy)) << c.name;
    }
}

// The frame sizes used here, 38 for 9 cells, 52 for 16 and 80 for 30, all fit 20 + 2 × n. For the
// height, 900 − 250 leaves 130 more than the expected 520; taking the same 130 off 400 − 250 would
// leave 20, yet 200 is expected.
TEST(MinesweeperLayout, CellSizeAndFit) {
    EXPECT_EQ(frameFor(9), 38);
    EXPECT_EQ(frameFor(30), 80);
    EXPECT_EQ(availableHeight(900, 250), 520);
    EXPECT_EQ(availableHeight(400, 250), 200);
    struct Case {
        int width, height, rows, cols, size;
    };
    // The tighter of width and height decides, rounded down and kept within 26 to 42. A height of
    // 0 leaves the width to decide alone. In the last case the frame is wider than the space, so
    // the division goes negative and the lower limit applies.
    const Case cases[] = {
        {1120, 570, 16, 30, 32},  // (1120 − 80) / 30 = 34.6, (570 − 52) / 16 = 32.3
        {1120, 900, 9, 9, 42},    // capped at 42
        {1120, 0, 9, 9, 42},      // no height known
        {336, 0, 9, 9, 33},       // (336 − 38) / 9 = 33.1
        {336, 500, 16, 30, 26},   // never below 26
        {10, 10, 9, 9, 26},
    };
    for (const Case& c : cases) EXPECT_EQ(cellSize(c.width, c.height, c.rows, c.cols), c.size) << c.width << "x" << c.height;
    // Expert needs 860 × 468, intermediate 468 × 468, beginner 272 × 272.
    EXPECT_TRUE(fits(860, 468, 16, 30));
    // These minimum sizes use the smallest cell: 30 × 26 + 80 = 860 wide and 16 × 26 + 52 = 468
    // high. One unit short in either direction fails, however much room the other has.
    EXPECT_FALSE(fits(859, 900, 16, 30));
    EXPECT_FALSE(fits(1200, 467, 16, 30));
    EXPECT_TRUE(fits(336, 640, 9, 9));
    EXPECT_FALSE(fits(336, 640, 16, 16));
}

}  // namespace
}  // namespace quorvy::minesweeper
