/*
 * Runs continuePlaying over a table of saved and played lists and compares the resulting row,
 * flattened to one line of text, with the expected string. Order, repeats, unknown ids and the
 * limit are all checked that way.
 */
#include "framework/catalogue/continue_playing.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {
// Joins the ids with single spaces and puts a star after a saved entry: a saved chess and a played
// ludo give "chess* ludo".
std::string ids(const std::vector<ContinueEntry>& row) {
    std::string out;
    for (const auto& e : row) out += (out.empty() ? "" : " ") + e.gameId + (e.saved ? "*" : "");
    return out;
}
}  // namespace

TEST(ContinuePlaying, SavedGamesFirstThenRecentOnesEachOnce) {
    struct Case {
        const char* what;
        std::vector<GameMoment> saved, played;
        std::size_t limit;
        const char* row;   // * marks a saved game
    };
    const Case cases[] = {
        {"nothing yet", {}, {}, 6, ""},
        {"saved newest first, then played newest first",
         {{"sudoku", 10}, {"chess", 30}}, {{"hangman", 5}, {"lights-out", 50}}, 6, "chess* sudoku* lights-out hangman"},
        {"a saved game is not listed again as played", {{"nonogram", 10}}, {{"nonogram", 99}, {"ludo", 20}}, 6, "nonogram* ludo"},
        {"a game played several times appears once", {}, {{"ludo", 3}, {"ludo", 9}, {"bingo", 5}}, 6, "ludo bingo"},
        {"level progress is no unfinished game", {{"sokoban", 40}, {"minesweeper", 1}}, {}, 6, "minesweeper*"},
        {"unknown games are left out", {{"chess", 1}}, {{"no-such-game", 9}}, 6, "chess*"},
        {"the limit holds", {{"chess", 4}, {"sudoku", 3}}, {{"ludo", 2}, {"bingo", 1}}, 3, "chess* sudoku* ludo"},
    };
    // EXPECT_EQ lets the later cases run after a mismatch.
    for (const auto& c : cases) EXPECT_EQ(ids(continuePlaying(c.saved, c.played, c.limit)), c.row) << c.what;
}
