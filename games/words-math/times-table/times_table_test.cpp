/*
 * Tests the trainer's rules without a screen. The question tests run the picker and the
 * distractors over many seeds and pass each picked question to expectSound, while sets of pairs
 * track what has been asked. One test replaces the random source with a constant to force the slow
 * path of distractors(). The remaining tests check the table chips and the scoring at their
 * limits.
 */
#include "games/words-math/times-table/times_table_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quorvy;
using namespace quorvy::times_table;

namespace {

// The trace names the product, such as "3 x 4", in each failure message. The ASSERT leaves only
// this helper, not the calling test.
void expectSound(const Question& q, const std::vector<int>& tables) {
    SCOPED_TRACE(std::to_string(q.a) + " x " + std::to_string(q.b));
    EXPECT_NE(std::find(tables.begin(), tables.end(), q.a), tables.end());
    EXPECT_TRUE(q.b >= 1 && q.b <= 12);
    EXPECT_EQ(q.answer, q.a * q.b);
    ASSERT_EQ(q.choices.size(), 4u);
    EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), 4u);
    EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
    EXPECT_TRUE(std::all_of(q.choices.begin(), q.choices.end(), [](int c) { return c > 0; }));
}

}  // namespace

TEST(TimesTableChips, AddKeepsOrderAndTheLastTableStays) {
    EXPECT_EQ(toggleTable({2}, 7), (std::vector<int>{2, 7}));
    // 5 is appended behind 7 first, so this fails if the list is not sorted afterwards.
    EXPECT_EQ(toggleTable({2, 7}, 5), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(toggleTable({2, 5, 7}, 5), (std::vector<int>{2, 7}));
    EXPECT_EQ(toggleTable({2}, 2), (std::vector<int>{2}));  // the only table cannot be removed
    EXPECT_EQ(toggleTable({2}, 0), (std::vector<int>{2}));
    EXPECT_EQ(toggleTable({2}, 13), (std::vector<int>{2}));
}

TEST(TimesTableQuestions, QuizOfTwelveOverManySeedsAndTableSets) {
    // A single table is the tight case: it has exactly 12 products, so a quiz of 12 must use each
    // of them once.
    const std::vector<std::vector<int>> sets = {{1}, {2}, {12}, {1, 2}, {3, 7, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    for (const auto& tables : sets) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            const auto random = seededRandom(seed);
            QuestionPicker picker;
            std::set<std::pair<int, int>> asked;
            for (int n = 0; n < kQuizLength; ++n) {
                const Question q = picker.next(tables, random);
                expectSound(q, tables);
                EXPECT_TRUE(asked.emplace(q.a, q.b).second) << "repeated in one quiz";
            }
        }
    }
}

// Table 1 alone gives 12 products, so 60 questions make five full cycles.
TEST(TimesTableQuestions, LongPracticeUsesEveryProductBeforeRepeatingAndNeverTwiceInARow) {
    const std::vector<int> tables = {1};
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        const auto random = seededRandom(seed);
        QuestionPicker picker;
        // No product is 0 × 0, so the first comparison cannot fail by accident.
        std::pair<int, int> previous{0, 0};
        std::set<std::pair<int, int>> cycle;
        for (int n = 0; n < 60; ++n) {
            const Question q = picker.next(tables, random);
            expectSound(q, tables);
            const std::pair<int, int> key{q.a, q.b};
            EXPECT_NE(key, previous);
            previous = key;
            // Cleared at questions 0, 12, 24, 36 and 48, in step with the picker's own cycles.
            // previous is kept across the border, so the first question of a cycle is also
            // compared with the last of the one before.
            if (n % 12 == 0) cycle.clear();
            EXPECT_TRUE(cycle.insert(key).second) << "repeated before all 12 were asked";
        }
    }
}

// The hardest product for finding wrong answers: every step down lands on 1, the answer itself, so
// only the values 2 to 6 can come up at the default spread.
TEST(TimesTableQuestions, OneTimesOneGetsThreeDistinctPositiveDistractors) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const auto d = distractors(1, 1, seededRandom(seed));
        ASSERT_EQ(d.size(), 3u);
        EXPECT_EQ(std::set<int>(d.begin(), d.end()).size(), 3u);
        for (int v : d) EXPECT_TRUE(v > 1) << v;
    }
}

TEST(TimesTableQuestions, DistractorsWidenWhenTheSourceKeepsRepeating) {
    // A source stuck at 0.9 always picks "answer − u" with the largest step: 12 − 5 = 7 for ever.
    // The step must widen until three distinct positive values turn up (7, then 2, then 1).
    const Random stuck = [] { return 0.9; };
    // Draw 1 gives 7 and the following draws repeat it. Draw 60 doubles the spread to 10, giving
    // 12 − 10 = 2; draw 120 doubles it to 20, where the result would be negative and is raised to
    // 1.
    auto d = distractors(3, 4, stuck);
    std::sort(d.begin(), d.end());
    EXPECT_EQ(d, (std::vector<int>{1, 2, 7}));
}

TEST(TimesTableScoring, StarsTitlesAndOutcomes) {
    struct Row {
        int correct, stars;
        bool won;
        const char* title;
    };
    // The rows sit on both sides of each limit: 5 and 6 for winning and the first star, 9 and 10
    // for the second, 11 and 12 for the third and the perfect title.
    for (const Row& r : {Row{0, 0, false, "Quiz complete!"}, Row{5, 0, false, "Quiz complete!"}, Row{6, 1, true, "Quiz complete!"},
                         Row{9, 1, true, "Quiz complete!"}, Row{10, 2, true, "Quiz complete!"}, Row{11, 2, true, "Quiz complete!"},
                         Row{12, 3, true, "Perfect score!"}}) {
        EXPECT_EQ(quizStars(r.correct), r.stars) << r.correct;
        EXPECT_EQ(won(Mode::Quiz, r.correct), r.won) << r.correct;
        EXPECT_STREQ(endTitle(Mode::Quiz, r.correct), r.title) << r.correct;
        EXPECT_EQ(quizScore(r.correct), 10 * r.correct);
    }
    // Practice counts as won even with nothing right, and its title ignores the count.
    EXPECT_TRUE(won(Mode::Practice, 0));
    EXPECT_STREQ(endTitle(Mode::Practice, 12), "Great practice!");
    EXPECT_EQ(parseMode("quiz"), Mode::Quiz);
    EXPECT_EQ(parseMode("other"), Mode::Practice);
}
