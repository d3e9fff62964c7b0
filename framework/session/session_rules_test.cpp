/*
 * Checks the session rules with tables of inputs and expected results, one test per group of
 * related functions. The functions need no app context or services, so the tests run without any
 * setup.
 */
#include "framework/session/session_rules.h"

#include <gtest/gtest.h>

using namespace quorvy;

TEST(SessionRules, DifficultyAndVariantLabels) {
    struct Case { const char* variant; const char* difficulty; const char* label; };
    // The rows cover the edges of word matching: two levels in one key, a level inside a longer
    // word, upper case with an underscore, and empty pieces. "EXPERT_mode" shows that the two
    // functions split differently: the underscore ends a word for the difficulty, but only hyphens
    // split the label.
    const Case cases[] = {
        {"9x9-hard", "hard", "9x9 · Hard"},
        {"classic", "none", "Classic"},
        {"ai-easy", "easy", "AI · Easy"},
        {"connect-ai-hard", "hard", "Connect · AI · Hard"},
        {"air-race", "none", "Air · Race"},
        {"easy-hard", "hard", "Easy · Hard"},
        {"EXPERT_mode", "expert", "EXPERT_mode"},
        {"hardcore", "none", "Hardcore"},
        {"medium-race", "medium", "Medium · Race"},
        {"2p", "none", "2p"},
        {"a--b-", "none", "A · B"},
        {"", "none", ""},
    };
    for (const auto& c : cases) {
        // The streamed variant names the failing row, since the line number is the same for all of
        // them.
        EXPECT_EQ(difficultyOf(c.variant), c.difficulty) << c.variant;
        EXPECT_EQ(variantLabel(c.variant), c.label) << c.variant;
    }
}

TEST(SessionRules, PluralsOfCounts) {
    struct Case { long long plays, wins; const char* line; };
    const Case cases[] = {
        {1, 1, "1 play · 1 win"}, {0, 0, "0 plays · 0 wins"}, {2, 1, "2 plays · 1 win"},
        {1, 0, "1 play · 0 wins"}, {11, 11, "11 plays · 11 wins"}, {21, 2, "21 plays · 2 wins"},
    };
    for (const auto& c : cases) EXPECT_EQ(playsAndWins(c.plays, c.wins), c.line);
    EXPECT_EQ(countLabel(1, "move", "moves"), "1 move");
    // The singular is for exactly 1, so -1 takes the plural.
    EXPECT_EQ(countLabel(-1, "move", "moves"), "-1 moves");
}

TEST(SessionRules, PossessiveAndTurnLabels) {
    struct Case { const char* name; const char* turn; };
    // Padded and upper-case names check that trimming and the case-blind "you" test happen before
    // the ending is chosen.
    const Case cases[] = {
        {"you", "Your turn"}, {"  YOU ", "Your turn"}, {"Chris", "Chris' turn"}, {"James", "James' turn"},
        {"Mia", "Mia's turn"}, {"BOSS", "BOSS' turn"}, {" Ana ", "Ana's turn"},
    };
    for (const auto& c : cases) EXPECT_EQ(turnLabel(c.name), c.turn) << c.name;
}

TEST(SessionRules, NewBestDecisions) {
    struct Case { double score; std::optional<double> previous; bool higher; bool expected; };
    // A stored best of 0 is a real best, unlike nullopt: when lower is better, 1 does not beat 0.
    // The last row shows that a score of 0 can win once a best exists.
    const Case cases[] = {
        {0, std::nullopt, true, false}, {5, std::nullopt, true, true},  {6, 5.0, true, true},
        {5, 5.0, true, false},          {35, 40.0, false, true},        {45, 40.0, false, false},
        {1, 0.0, false, false},         {0, 3.0, false, true},
    };
    for (const auto& c : cases) EXPECT_EQ(isNewBest(c.score, c.previous, c.higher), c.expected) << c.score;
}

TEST(SessionRules, SessionIdsClockTextAndConfetti) {
    EXPECT_EQ(sessionId(0, 1), "s-0-1");
    // 36 is the first value that needs two base 36 digits, and 0 checks that the time part is
    // never empty.
    EXPECT_EQ(sessionId(36, 2), "s-10-2");
    EXPECT_EQ(sessionId(1700000000000, 7), "s-loyw3v28-7");
    EXPECT_EQ(clockText(75), "1:15");
    EXPECT_EQ(clockText(5), "0:05");
    EXPECT_EQ(clockText(0), "0:00");
    EXPECT_EQ(clockText(3600), "60:00");
    for (int i = 0; i < 50; ++i)
        for (int k = 1; k <= 5; ++k) {
            const double r = confettiRandom(i, k);
            EXPECT_GE(r, 0.0);
            EXPECT_LT(r, 1.0);
            // Exact equality is intended: the same pair must give the same number, or the confetti
            // would move between calls.
            EXPECT_EQ(r, confettiRandom(i, k));
        }
}
