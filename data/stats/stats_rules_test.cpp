/*
 * Checks the results rules on small hand-made play lists, with no database. Each list mixes rows
 * that should change a result with rows that should not, so a rule that is too loose fails as
 * well.
 */
#include "data/stats/stats_rules.h"

#include <gtest/gtest.h>

using namespace quorvy::stats;

namespace {
// The winner flag is separate from the outcome word: foldProgress() reads the outcome,
// buildLeaderboard() counts the flag, so leaderboard rows that won must pass true. Fields not set
// here, such as id and variant, keep their defaults.
Play play(std::optional<std::int64_t> profile, const char* name, const char* game, const char* difficulty, double score,
          const char* outcome, std::int64_t at, bool winner = false) {
    Play p;
    p.profileId = profile;
    p.playerName = name;
    p.avatarKey = name;
    p.gameId = game;
    p.difficulty = difficulty;
    p.score = score;
    p.outcome = outcome;
    p.playedAt = at;
    p.isWinner = winner;
    return p;
}
}  // namespace

TEST(StatsRules, NextBest) {
    struct Case { std::optional<double> previous; double score; bool higher; double best; };
    const Case cases[] = {
        {std::nullopt, 7, true, 7}, {5, 7, true, 7},  {9, 7, true, 9},
        {40, 35, false, 35},        {40, 45, false, 40}, {0, 12, false, 0},  // a stored best of 0 is kept
        {std::nullopt, 12, false, 12},
    };
    // Exact comparison of doubles works because nextBest() returns one of its inputs unchanged.
    for (const auto& c : cases) EXPECT_EQ(nextBest(c.previous, c.score, c.higher), c.best);
}

TEST(StatsRules, ProgressClearsOnHardWinsAndNeverGoesBack) {
    const std::vector<Play> plays{
        play(1, "a", "sudoku", "easy", 10, "complete", 100),
        play(1, "a", "sudoku", "expert", 30, "win", 200),
        play(1, "a", "sudoku", "hard", 5, "lose", 300),
        play(1, "a", "chess", "hard", 1, "lose", 150),
        play(1, "a", "lights-out", "none", 50, "win", 120),
    };
    // Not const, because operator[] on a map inserts missing keys; the size is therefore checked
    // before the lookups.
    auto progress = foldProgress(plays);
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress["sudoku"].status, "cleared");
    EXPECT_EQ(progress["sudoku"].timesPlayed, 3);
    EXPECT_EQ(progress["sudoku"].bestScore, 30);
    EXPECT_EQ(progress["sudoku"].lastPlayedAt, 300);
    EXPECT_EQ(progress["chess"].status, "played") << "a lost hard round does not clear";
    EXPECT_EQ(progress["lights-out"].status, "played") << "no difficulty word: never cleared";
}

TEST(StatsRules, LeaderboardGroupsPlayersAndRanksThem) {
    // Rows 1 and 3 are one guest despite the capital: best max(5, 8) = 8, two wins. Rows 2 and 5
    // share profile 1 despite the new name: best max(8, 2) = 8, one win.
    const std::vector<Play> plays{
        play(std::nullopt, "Sam", "bingo", "none", 5, "win", 100, true),
        play(1, "Ann", "bingo", "none", 8, "lose", 110),
        play(std::nullopt, "sam", "bingo", "none", 8, "win", 300, true),
        play(2, "Ben", "bingo", "none", 3, "lose", 120),
        play(1, "Annie", "bingo", "none", 2, "win", 400, true),
        play(3, "Cy", "bingo", "none", 3, "lose", 130),
    };
    const auto board = buildLeaderboard(plays);
    // ASSERT stops the test here, since indexing a shorter board would be undefined behaviour.
    ASSERT_EQ(board.size(), 4u);
    // Sam (8, 2 wins) and Ann (8, 1 win) tie on score: wins decide.
    EXPECT_EQ(board[0].playerName, "sam") << "the most recent row names the guest";
    EXPECT_FALSE(board[0].profileId.has_value());
    EXPECT_EQ(board[0].plays, 2);
    EXPECT_EQ(board[0].wins, 2);
    EXPECT_EQ(board[1].playerName, "Annie");
    // The newer row scored only 2: it replaces the name but not the best.
    EXPECT_EQ(board[1].bestScore, 8);
    // Ben and Cy tie on both keys: first appearance decides.
    EXPECT_EQ(board[2].playerName, "Ben");
    EXPECT_EQ(board[3].playerName, "Cy");
}

TEST(StatsRules, NewestFirstCutsToTheLimit) {
    std::vector<Play> plays{play(1, "a", "x", "none", 0, "win", 5), play(1, "b", "x", "none", 0, "win", 9),
                            play(1, "c", "x", "none", 0, "win", 7)};
    // Times 5, 9, 7 sort to 9, 7, 5, and the limit of 2 drops the 5.
    auto sorted = newestFirst(plays, 2);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].playedAt, 9);
    EXPECT_EQ(sorted[1].playedAt, 7);
}
