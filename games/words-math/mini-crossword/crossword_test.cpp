// Mini Crossword: the clue bank's checker, generation properties over many seeds, and play on a
// small hand-made grid (selecting, typing, erasing, hints, done entries), score and stars.
#include "games/words-math/mini-crossword/crossword_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace quorvy;
using namespace quorvy::crossword;

TEST(MiniCrossword, BankHoldsSeventyThreeDistinctWordsWithClues) {
    const auto& words = bank();
    ASSERT_EQ(words.size(), 73u);
    std::map<std::size_t, int> byLength;
    std::set<std::string> seen, clues;
    for (const Clue& c : words) {
        const std::string w = c.word;
        ++byLength[w.size()];
        EXPECT_TRUE(seen.insert(w).second) << "duplicate word " << w;
        EXPECT_TRUE(clues.insert(c.clue).second) << "duplicate clue " << c.clue;
        for (char ch : w) EXPECT_TRUE(ch >= 'a' && ch <= 'z') << w;
        const std::string clue = c.clue;
        EXPECT_FALSE(clue.empty()) << w;
        EXPECT_LE(clue.size(), 48u) << w << ": clues stay short";
        std::string lower = clue;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        // A clue never gives its own word away (as a whole word).
        const std::string padded = " " + lower + " ";
        EXPECT_EQ(padded.find(" " + w + " "), std::string::npos) << w << ": " << clue;
    }
    EXPECT_EQ(byLength[3], 18);
    EXPECT_EQ(byLength[4], 23);
    EXPECT_EQ(byLength[5], 20);
    EXPECT_EQ(byLength[6], 12);
}

namespace {

// Checks a generated puzzle: sizes, every entry's word in its cells, crossings agreeing, numbers
// in reading order, no two words running along each other.
void expectWellFormed(const Puzzle& p, const DifficultyOption& level, std::uint64_t seed) {
    SCOPED_TRACE(testing::Message() << level.id << " seed " << seed);
    ASSERT_LE(p.rows, kMaxSide);
    ASSERT_LE(p.cols, kMaxSide);
    ASSERT_EQ(static_cast<int>(p.entries.size()), level.words);
    ASSERT_EQ(p.solution.size(), static_cast<std::size_t>(p.rows * p.cols));
    std::set<std::string> words;
    std::map<int, char> letters;
    std::map<int, int> uses;
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
        const Entry& e = p.entries[i];
        EXPECT_TRUE(words.insert(e.word).second) << "a word twice";
        EXPECT_LE(static_cast<int>(e.word.size()), level.longest);
        ASSERT_EQ(e.cells.size(), e.word.size());
        EXPECT_EQ(e.cells.front(), e.row * p.cols + e.col);
        for (std::size_t k = 0; k < e.cells.size(); ++k) {
            const int cell = e.cells[k];
            const int r = e.row + (e.dir == Dir::Down ? static_cast<int>(k) : 0);
            const int c = e.col + (e.dir == Dir::Across ? static_cast<int>(k) : 0);
            ASSERT_TRUE(r < p.rows && c < p.cols);
            EXPECT_EQ(cell, r * p.cols + c) << e.word << " runs straight";
            EXPECT_EQ(p.solution[static_cast<std::size_t>(cell)], e.word[k]) << e.word << " fits its cells";
            const auto [it, fresh] = letters.emplace(cell, e.word[k]);
            EXPECT_EQ(it->second, e.word[k]) << "crossing words agree";
            ++uses[cell];
        }
        // The cells before and after the word are blank (or off the grid).
        const int dr = e.dir == Dir::Down, dc = e.dir == Dir::Across;
        const int br = e.row - dr, bc = e.col - dc;
        if (br >= 0 && bc >= 0) EXPECT_FALSE(p.isLetter(br * p.cols + bc)) << e.word;
        const int n = static_cast<int>(e.word.size());
        const int ar = e.row + dr * n, ac = e.col + dc * n;
        if (ar < p.rows && ac < p.cols) EXPECT_FALSE(p.isLetter(ar * p.cols + ac)) << e.word;
        // Sorted: row, column, across first.
        if (i > 0) {
            const Entry& prev = p.entries[i - 1];
            EXPECT_TRUE(std::tuple(prev.row, prev.col, prev.dir == Dir::Down) < std::tuple(e.row, e.col, e.dir == Dir::Down));
        }
        EXPECT_EQ(p.numbers[static_cast<std::size_t>(e.cells.front())], e.number);
    }
    for (const auto& [cell, n] : uses) EXPECT_LE(n, 2) << "a cell is in one across and one down word at most";
    // Every letter cell belongs to a word; the grid is cropped (letters on every edge).
    for (int i = 0; i < p.rows * p.cols; ++i)
        if (p.isLetter(i)) EXPECT_TRUE(letters.contains(i));
    bool top = false, bottom = false, left = false, right = false;
    for (const auto& [cell, ch] : letters) {
        top |= cell / p.cols == 0;
        bottom |= cell / p.cols == p.rows - 1;
        left |= cell % p.cols == 0;
        right |= cell % p.cols == p.cols - 1;
    }
    EXPECT_TRUE(top && bottom && left && right) << "cropped to the words";
    // Numbers go 1, 2, 3 ... in reading order of the start cells.
    int expected = 1;
    for (int i = 0; i < p.rows * p.cols; ++i)
        if (p.numbers[static_cast<std::size_t>(i)] != 0) EXPECT_EQ(p.numbers[static_cast<std::size_t>(i)], expected++);
    // Each word after the first crosses another: the grid is connected.
    std::set<int> reached{0};
    for (bool grew = true; grew;) {
        grew = false;
        for (int a : std::set<int>(reached))
            for (int b = 0; b < static_cast<int>(p.entries.size()); ++b) {
                if (reached.contains(b)) continue;
                const auto& ca = p.entries[static_cast<std::size_t>(a)].cells;
                const auto& cb = p.entries[static_cast<std::size_t>(b)].cells;
                if (std::any_of(ca.begin(), ca.end(), [&](int c) { return std::find(cb.begin(), cb.end(), c) != cb.end(); })) {
                    reached.insert(b);
                    grew = true;
                }
            }
    }
    EXPECT_EQ(reached.size(), p.entries.size()) << "every word crosses into the grid";
}

}  // namespace

TEST(MiniCrossword, GenerationNeverFailsAndIsWellFormedOverManySeeds) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            const auto puzzle = generate(d, seededRandom(seed));
            ASSERT_TRUE(puzzle.has_value()) << option(d).id << " seed " << seed;
            expectWellFormed(*puzzle, option(d), seed);
            if (HasFatalFailure()) return;
        }
    }
}

TEST(MiniCrossword, SameSeedSamePuzzleAndNewGamesDiffer) {
    const auto a = generate(Difficulty::Medium, seededRandom(9));
    const auto b = generate(Difficulty::Medium, seededRandom(9));
    const auto c = generate(Difficulty::Medium, seededRandom(10));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->solution, b->solution);
    EXPECT_NE(a->solution, c->solution);
}

TEST(MiniCrossword, LayoutRefusesAWordRunningAlongAnother) {
    // "rain" lies inside "train": laid the same way over it, both would share cells as one line.
    // Over many seeds the placed words are tried in both orders, ant first among them.
    const std::vector<Clue> words{{"rain", "r"}, {"ant", "a"}, {"train", "t"}};
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    const auto placed = layOut(words, 3, seededRandom(seed));
    for (const Placement& p : placed)
        for (const Placement& q : placed)
            if (&p != &q && p.dir == q.dir && p.row == q.row && p.dir == Dir::Across)
                EXPECT_TRUE(p.col + static_cast<int>(p.word.size()) < q.col || q.col + static_cast<int>(q.word.size()) < p.col)
                    << p.word << " and " << q.word << " run along each other";
    }
}

TEST(MiniCrossword, LayoutFailsWhenTooFewWordsCross) {
    // No letter in common: the second word fits nowhere, so two words cannot be placed.
    EXPECT_TRUE(layOut({{"cat", ""}, {"dog", ""}}, 2, seededRandom(1)).empty());
    // A word that fits nowhere is skipped and the next one is tried.
    const auto placed = layOut({{"cat", ""}, {"dog", ""}, {"ant", ""}}, 2, seededRandom(1));
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].word, "ant");
    EXPECT_EQ(placed[1].dir, Dir::Down);
    EXPECT_EQ(placed[0].row, 12);
    EXPECT_EQ(placed[0].col, 10) << "the first word starts at floor((24 - 3) / 2)";
}

namespace {

// A hand-made grid:   c a t
//                     . n .
//                     . t .     cat across (1), ant down (2 from the a).
Puzzle smallGrid() {
    std::vector<Placement> placements{{"cat", "Pet that says meow", 0, 0, Dir::Across}, {"ant", "Tiny insect", 0, 1, Dir::Down}};
    return *cropAndNumber(placements);
}

}  // namespace

TEST(MiniCrossword, CroppingAndNumberingAHandMadeGrid) {
    const Puzzle p = smallGrid();
    EXPECT_EQ(p.rows, 3);
    EXPECT_EQ(p.cols, 3);
    EXPECT_EQ(p.solution, "cat n  t ");
    ASSERT_EQ(p.entries.size(), 2u);
    EXPECT_EQ(p.entries[0].word, "cat");
    EXPECT_EQ(p.entries[0].number, 1);
    EXPECT_EQ(p.entries[1].word, "ant");
    EXPECT_EQ(p.entries[1].number, 2);
    EXPECT_EQ(p.entries[1].cells, (std::vector<int>{1, 4, 7}));

    // An across and a down word from the same cell share its number.
    const auto shared = cropAndNumber({{"cat", "", 3, 3, Dir::Across}, {"cow", "", 3, 3, Dir::Down}});
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->entries[0].number, 1);
    EXPECT_EQ(shared->entries[1].number, 1);
    EXPECT_EQ(shared->entries[1].dir, Dir::Down);
    // Too wide a box is refused.
    EXPECT_FALSE(cropAndNumber({{"cat", "", 0, 0, Dir::Across}, {"dog", "", 0, 11, Dir::Across}}));
}

TEST(MiniCrossword, SelectingTypingAndErasing) {
    Play play(smallGrid());
    EXPECT_FALSE(play.select(3)) << "a blank square does nothing";
    ASSERT_TRUE(play.select(4));  // the n lies only in ant
    EXPECT_EQ(play.active, 1);
    EXPECT_EQ(play.cursor, 1);
    ASSERT_TRUE(play.select(1));  // the shared a while ant is active: the other entry, cat
    EXPECT_EQ(play.active, 0);
    EXPECT_EQ(play.cursor, 1);
    ASSERT_TRUE(play.select(1));  // a second tap switches back to ant
    EXPECT_EQ(play.active, 1);
    EXPECT_EQ(play.cursor, 0);
    ASSERT_TRUE(play.select(0));  // the c lies only in cat
    EXPECT_EQ(play.active, 0);
    EXPECT_EQ(play.cursor, 0);

    play.selectEntry(0);
    play.type('C');
    play.type('a');
    play.type('x');
    play.type('t');  // on the last cell the cursor stays and overwrites
    EXPECT_EQ(play.board.substr(0, 3), "cat");
    EXPECT_EQ(play.cursor, 2);
    EXPECT_TRUE(play.entryDone(0));
    play.erase();  // clears the cell under the cursor
    EXPECT_EQ(play.board.substr(0, 3), "ca ");
    EXPECT_EQ(play.cursor, 2);
    play.erase();  // already empty: the one before is cleared and the cursor moves back
    EXPECT_EQ(play.board.substr(0, 3), "c  ");
    EXPECT_EQ(play.cursor, 1);
    play.selectEntry(0);
    play.erase();
    play.erase();  // on the first cell, empty: stays
    EXPECT_EQ(play.board.substr(0, 3), "   ");
    EXPECT_EQ(play.cursor, 0);

    play.nextEntry();
    EXPECT_EQ(play.active, 1);
    play.nextEntry();
    EXPECT_EQ(play.active, 0) << "wraps around";
    play.nextEntry(-1);
    EXPECT_EQ(play.active, 1);

    // Arrows: from the c, right goes to the a (across), down from the a to the n (down).
    play.selectEntry(0);
    ASSERT_TRUE(play.move(0, 1));
    EXPECT_EQ(play.cursorCell(), 1);
    EXPECT_EQ(play.active, 0);
    ASSERT_TRUE(play.move(1, 0));
    EXPECT_EQ(play.cursorCell(), 4);
    EXPECT_EQ(play.active, 1);
    EXPECT_FALSE(play.move(0, 1)) << "nothing to the right of the n";
    EXPECT_FALSE(play.move(0, -1));
}

TEST(MiniCrossword, AWrongSharedLetterKeepsBothEntriesOpen) {
    Play play(smallGrid());
    play.selectEntry(0);
    for (char ch : std::string("cot")) play.type(ch);  // o instead of the shared a
    play.selectEntry(1);
    play.cursor = 1;
    play.type('n');
    play.type('t');
    EXPECT_FALSE(play.entryDone(0));
    EXPECT_FALSE(play.entryDone(1));
    EXPECT_FALSE(play.solved());
    play.select(1);  // the shared cell, across
    play.selectEntry(0);
    play.cursor = 1;
    play.type('a');
    EXPECT_TRUE(play.entryDone(0));
    EXPECT_TRUE(play.entryDone(1));
    EXPECT_TRUE(play.solved()) << "solved the moment the last right letter lands";
}

TEST(MiniCrossword, HintsFillWrongOrEmptyCellsUpToThree) {
    Play play(smallGrid());
    play.selectEntry(0);
    for (char ch : std::string("cxt")) play.type(ch);  // one wrong, in the shared cell
    const Random random = seededRandom(4);
    ASSERT_TRUE(play.hint(random));
    ASSERT_TRUE(play.hint(random));
    EXPECT_EQ(play.hintsUsed, 2);
    // Of the wrong a-cell and the empty n and t, two are now right.
    int right = 0;
    for (int cell : {1, 4, 7}) right += play.board[static_cast<std::size_t>(cell)] == play.puzzle.solution[static_cast<std::size_t>(cell)];
    EXPECT_EQ(right, 2);
    ASSERT_TRUE(play.hint(random));
    EXPECT_TRUE(play.solved()) << "a hint can finish the puzzle";
    EXPECT_FALSE(play.hint(random)) << "three hints at most";
    EXPECT_EQ(play.hintsUsed, 3);

    Play full(smallGrid());
    full.board = full.puzzle.solution;
    EXPECT_FALSE(full.hint(random)) << "nothing left to fill uses no hint";
    EXPECT_EQ(full.hintsUsed, 0);
}

TEST(MiniCrossword, ScoreAndStars) {
    struct Case {
        int words, seconds, hints, par, score, stars;
    };
    const Case cases[] = {
        {4, 90, 0, 120, 390, 3},   // easy in 90 s, no hints
        {4, 130, 0, 120, 350, 2},  // past par
        {4, 60, 2, 120, 220, 1},   // two hints
        {4, 60, 1, 120, 320, 2},
        {4, 2000, 3, 120, 100, 1}, // very slow still scores 100
        {8, 420, 0, 420, 540, 3},  // exactly par
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score(c.words, c.seconds, c.hints), c.score) << c.seconds << "s " << c.hints;
        EXPECT_EQ(stars(c.hints, c.seconds, c.par), c.stars) << c.seconds << "s " << c.hints;
    }
    EXPECT_EQ(parseDifficulty("x"), Difficulty::Easy);
    EXPECT_EQ(option(Difficulty::Hard).words, 8);
}
