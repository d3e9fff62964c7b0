/*
 * Checks the mastermind rules through their public functions: feedback pins, code making, a round
 * of guessing, and the score and star tables. The feedback and score tests walk tables of worked
 * cases, while the round tests build a Round by hand with a known code and play it with addPeg,
 * undoPeg and submit. Code making is checked over many seeded draws, since a single code says
 * little about colours or repeats.
 */
#include "games/puzzles/mastermind/mastermind_rules.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy;
using namespace quorvy::mastermind;

namespace {
// Unscoped with an int base, so the names convert straight to the indexes a Code holds: Red is 0
// and Pink is 7. The order matters, because a difficulty uses the first colours of the list.
enum : int { Red, Blue, Green, Yellow, Purple, Orange, Teal, Pink };
}

TEST(MastermindFeedback, ExactFirstThenMultisetOverlap) {
    struct Case {
        const char* name;
        Code code, guess;
        Feedback pins;
    };
    // Pins are written exact first, then partial. In "repeats on both sides" the second and fourth
    // pegs match exactly. That leaves Orange, Teal, Pink in the code and Pink, Pink, Orange in the
    // guess, which share one Orange and one Pink, so the result is 2 and 2.
    const Case cases[] = {
        {"red red blue vs red blue blue", {Red, Red, Blue}, {Red, Blue, Blue}, {2, 0}},
        {"rotation, no repeats", {Red, Blue, Green}, {Blue, Green, Red}, {0, 3}},
        {"nothing shared", {Red, Blue, Green}, {Yellow, Purple, Orange}, {0, 0}},
        {"all exact", {Teal, Pink, Red, Blue}, {Teal, Pink, Red, Blue}, {4, 0}},
        {"guess repeats a single code colour", {Red, Blue, Green, Yellow}, {Blue, Blue, Blue, Blue}, {1, 0}},
        {"code repeats, guess once misplaced", {Red, Red, Green, Green}, {Green, Blue, Blue, Blue}, {0, 1}},
        {"each code peg matched once", {Red, Red, Blue, Blue}, {Blue, Blue, Red, Red}, {0, 4}},
        {"exact pegs are not reused", {Red, Blue, Red, Yellow}, {Red, Red, Red, Red}, {2, 0}},
        {"mixed", {Red, Blue, Green, Yellow, Purple}, {Red, Green, Blue, Pink, Purple}, {2, 2}},
        {"repeats on both sides", {Orange, Orange, Teal, Pink, Pink}, {Pink, Orange, Pink, Pink, Orange}, {2, 2}},
        {"no repeats, one exact one misplaced", {Red, Blue, Green}, {Red, Green, Yellow}, {1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(feedback(c.code, c.guess), c.pins) << c.name;
}

TEST(MastermindCode, RepeatsOnlyWhereTheDifficultyAllowsAndEveryColourAppears) {
    for (const Difficulty& d : difficulties()) {
        // A fixed seed gives the same 400 codes on each run, so the checks on colours and repeats
        // below cannot fail by chance on one run and pass on the next.
        const Random random = seededRandom(11);
        std::set<int> seen;
        bool repeated = false;
        for (int i = 0; i < 400; ++i) {
            const Code code = makeCode(d, random);
            ASSERT_EQ(static_cast<int>(code.size()), d.pegs) << d.id;
            for (int c : code) {
                ASSERT_GE(c, 0);
                ASSERT_LT(c, d.colours) << d.id;
                seen.insert(c);
            }
            // A set drops duplicates, so it is smaller than the code exactly when some colour
            // occurs twice.
            repeated = repeated || std::set<int>(code.begin(), code.end()).size() < code.size();
        }
        EXPECT_EQ(static_cast<int>(seen.size()), d.colours) << d.id;
        // Works in both directions: a difficulty with repeats must show at least one, and one
        // without must show none in 400 codes.
        EXPECT_EQ(repeated, d.repeats) << d.id;
    }
}

TEST(MastermindRound, PegsAreRefusedWhenFullOrRepeatedWithoutRepeats) {
    Round easy{findDifficulty("easy"), {Red, Blue, Green}, {}, {}};
    EXPECT_TRUE(addPeg(easy, Red));
    EXPECT_FALSE(addPeg(easy, Red)) << "easy has no repeats";
    EXPECT_FALSE(addPeg(easy, Orange)) << "easy uses five colours";
    EXPECT_TRUE(addPeg(easy, Blue));
    EXPECT_TRUE(addPeg(easy, Yellow));
    EXPECT_FALSE(addPeg(easy, Green)) << "row full";
    EXPECT_EQ(easy.row, (Code{Red, Blue, Yellow}));
    EXPECT_TRUE(undoPeg(easy));
    EXPECT_EQ(easy.row, (Code{Red, Blue}));
    EXPECT_EQ(submit(easy), GuessResult::Refused) << "only a full row is checked";

    Round medium{findDifficulty("medium"), {Red, Red, Red, Red}, {}, {}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(addPeg(medium, Red)) << "medium allows repeats";
    EXPECT_FALSE(addPeg(medium, Red));
    // The refused submit left Red and Blue in the row, so two pegs come off before the third undo
    // fails.
    EXPECT_TRUE(undoPeg(easy));
    EXPECT_TRUE(undoPeg(easy));
    EXPECT_FALSE(undoPeg(easy)) << "nothing left to take off";
    EXPECT_EQ(findDifficulty("nonsense").id, "easy");
}

TEST(MastermindRound, TenthWrongGuessLosesAndACorrectTenthWins) {
    const auto play = [](Code last) {
        Round r{findDifficulty("hard"), {Red, Blue, Green, Yellow, Purple}, {}, {}};
        GuessResult result{};
        for (int turn = 0; turn < 9; ++turn) {
            // Red matches the first code peg, hence SomeExact. The next turn can fill its row
            // again because submit has cleared it.
            for (int c : {Red, Pink, Pink, Pink, Pink}) addPeg(r, c);
            result = submit(r);
            EXPECT_EQ(result, GuessResult::SomeExact);
        }
        for (int c : last) addPeg(r, c);
        result = submit(r);
        EXPECT_EQ(r.history.size(), 10u);
        EXPECT_TRUE(r.row.empty());
        return result;
    };
    EXPECT_EQ(play({Pink, Pink, Pink, Pink, Pink}), GuessResult::OutOfGuesses);
    EXPECT_EQ(play({Red, Blue, Green, Yellow, Purple}), GuessResult::Cracked);

    Round r{findDifficulty("easy"), {Red, Blue, Green}, {}, {}};
    for (int c : {Yellow, Purple, Red}) addPeg(r, c);
    EXPECT_EQ(submit(r), GuessResult::NoExact);
    EXPECT_EQ(r.history.back().pins, (Feedback{0, 1}));
}

TEST(MastermindScore, ScoreAndStarsTable) {
    struct Case {
        bool won;
        int guesses, pegs, score, stars;
    };
    // Four guesses at 3 pegs give (11 − 4)·3·12 = 252. Ten guesses at 3 pegs give 36, which the
    // floor lifts to 50, while 5 pegs give 60 and stay above it.
    const Case cases[] = {
        {true, 1, 3, 360, 3},  {true, 4, 3, 252, 3},  {true, 5, 4, 288, 2}, {true, 7, 5, 240, 2},
        {true, 8, 5, 180, 1},  {true, 10, 3, 50, 1},  {true, 10, 5, 60, 1}, {true, 9, 3, 72, 1},
        {true, 1, 5, 600, 3},  {false, 10, 4, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score(c.won, c.guesses, c.pegs), c.score) << c.guesses << " guesses, " << c.pegs << " pegs";
        EXPECT_EQ(stars(c.won, c.guesses), c.stars) << c.guesses;
    }
}
