/*
 * Checks the Math Sprint rules without any screen. Question tests draw from seeded random sources,
 * so a failing seed can be replayed, and they recompute each answer from the displayed text
 * through evaluate rather than trusting the stored one. Scoring tests use fixed tables placed
 * around the points where the result changes.
 */
#include "games/words-math/math-sprint/math_sprint_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace quorvy;
using namespace quorvy::math_sprint;

namespace {

// Evaluates "a op b" as shown, so the stated answer is checked against the text itself.
int evaluate(const std::string& text, int* left = nullptr, int* right = nullptr) {
    // stoi leaves pos just after the first number, and pos + 1 skips the space. For "12 + 7" rest
    // becomes "+ 7", which splits at its own space into operator and second number.
    std::size_t pos = 0;
    const int a = std::stoi(text, &pos);
    const std::string rest = text.substr(pos + 1);
    const auto space = rest.find(' ');
    const std::string op = rest.substr(0, space);
    const int b = std::stoi(rest.substr(space + 1));
    if (left) *left = a;
    if (right) *right = b;
    if (op == "+") return a + b;
    if (op == "\u2212") return a - b;
    if (op == "\u00d7") return a * b;
    if (op == "\u00f7") {
        // Integer division would hide a remainder, so exactness is checked separately before
        // dividing.
        EXPECT_EQ(a % b, 0) << text;
        return a / b;
    }
    ADD_FAILURE() << "unknown operator in " << text;
    return 0;
}

}  // namespace

// Each difficulty is put through 300 seeds of 120 questions. The deck and the set of texts are new
// for every seed, because repeats are forbidden only within one sprint, while operatorsSeen
// collects over all seeds.
TEST(MathSprintQuestions, EveryQuestionHasOneRightAnswerAmongFourDistinctChoicesOverManySeeds) {
    for (auto difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        std::set<std::string> operatorsSeen;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            const auto random = seededRandom(seed);
            QuestionDeck deck;
            std::set<std::string> texts;
            // A fast player answers about two questions a second for 60 seconds.
            for (int n = 0; n < 120; ++n) {
                const Question q = deck.next(difficulty, random);
                SCOPED_TRACE(q.text);
                int a = 0;
                int b = 0;
                EXPECT_EQ(evaluate(q.text, &a, &b), q.answer);
                EXPECT_TRUE(texts.insert(q.text).second) << "asked twice in one sprint";
                ASSERT_EQ(q.choices.size(), 4u);
                // A set drops duplicates, so a size of 4 proves that the choices differ from each
                // other.
                EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), 4u);
                EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
                EXPECT_TRUE(std::all_of(q.choices.begin(), q.choices.end(), [](int c) { return c >= 0; }));
                // Takes what stands between the first and second space. The cut is by position,
                // not by length, because the minus, times and division signs take several bytes.
                const std::string op = q.text.substr(q.text.find(' ') + 1, q.text.find(' ', q.text.find(' ') + 1) - q.text.find(' ') - 1);
                operatorsSeen.insert(op);
                const int m = difficulty == Difficulty::Easy ? 20 : 100;
                if (op == "+") {
                    EXPECT_TRUE(a >= 2 && a <= m && b >= 2 && b <= m);
                } else if (op == "\u2212") {
                    EXPECT_TRUE(a >= 2 && a <= m && b >= 1 && b <= a);
                } else if (op == "\u00d7") {
                    const int top = difficulty == Difficulty::Hard ? 15 : 12;
                    EXPECT_TRUE(a >= 2 && a <= top && b >= 2 && b <= top);
                } else {
                    // The dividend is a product of two numbers up to 12, hence at most 144.
                    EXPECT_LE(a, 144);
                    EXPECT_TRUE(b >= 2 && b <= 12 && q.answer >= 2 && q.answer <= 12);
                }
            }
        }
        // Compares counts so that an operation which is never drawn, or one outside the
        // difficulty's list, shows up.
        EXPECT_EQ(operatorsSeen.size(), operationsFor(difficulty).size()) << difficultyId(difficulty);
    }
}

// With answer 0 the spread is 3 and every downward draw clamps back to 0 and is rejected. Only 1,
// 2 and 3 remain, in an order that depends on the seed, hence the sort.
TEST(MathSprintQuestions, ZeroAnswerGetsOneTwoAndThree) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        auto d = distractors(0, seededRandom(seed));
        std::sort(d.begin(), d.end());
        EXPECT_EQ(d, (std::vector<int>{1, 2, 3}));
    }
}

// For 100 the spread is 25, so values must fall from 75 to 125.
TEST(MathSprintQuestions, DistractorsStayWithinAQuarterOfTheAnswer) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed)
        for (int d : distractors(100, seededRandom(seed))) EXPECT_TRUE(d >= 75 && d <= 125 && d != 100) << d;
}

TEST(MathSprintScoring, StreakBonusGrowsByTwoFromTheThirdAnswerUpToThirty) {
    // Streaks 11 and 12 lie on either side of the cap: 10 + 18 = 28, then 10 + 20 = 30, and 40
    // shows that it holds.
    const std::vector<std::pair<int, int>> table = {{1, 10}, {2, 10}, {3, 12}, {4, 14}, {11, 28}, {12, 30}, {40, 30}};
    for (auto [streak, points] : table) EXPECT_EQ(pointsForCorrect(streak), points) << streak;

    Sprint s;
    EXPECT_EQ(s.answer(true), 10);
    EXPECT_EQ(s.answer(true), 10);
    EXPECT_EQ(s.answer(true), 12);
    EXPECT_EQ(s.answer(false), 0);
    EXPECT_EQ(s.streak, 0);
    EXPECT_EQ(s.answer(true), 10);  // a wrong answer starts the streak again
    EXPECT_EQ(s.score, 42);
    EXPECT_EQ(s.correct, 4);
    EXPECT_EQ(s.wrong, 1);
}

TEST(MathSprintScoring, StarsAndTitlesByScore) {
    struct Row {
        int score, stars;
        const char* title;
    };
    // Each threshold is tested together with the score just below it. The second star at 170 does
    // not change the title.
    for (const Row& r : {Row{0, 0, "Keep practicing!"}, Row{79, 0, "Keep practicing!"}, Row{80, 1, "Quick thinking!"},
                         Row{169, 1, "Quick thinking!"}, Row{170, 2, "Quick thinking!"}, Row{279, 2, "Quick thinking!"},
                         Row{280, 3, "Math wizard!"}}) {
        EXPECT_EQ(stars(r.score), r.stars) << r.score;
        EXPECT_STREQ(endTitle(r.score), r.title) << r.score;
    }
    EXPECT_EQ(twoPlayerWinner(50, 40), 0);
    EXPECT_EQ(twoPlayerWinner(40, 50), 1);
    EXPECT_EQ(twoPlayerWinner(60, 60), std::nullopt);
    EXPECT_EQ(parseDifficulty("nope"), Difficulty::Easy);
    EXPECT_STREQ(difficultyId(parseDifficulty("hard")), "hard");
}
