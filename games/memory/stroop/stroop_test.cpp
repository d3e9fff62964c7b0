// Stroop Challenge rules and the shared timed-item clock: scoring tables, item generation
// and the fairness of the clock (time-outs, late taps, feedback pauses) on a fake clock.

#include "games/memory/stroop/stroop_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quorvy;
using namespace quorvy::stroop;
using sprint::Event;

TEST(Stroop, ScoreStarAccuracyAndTitleTables) {
    struct Points { int streak, points; };
    for (const Points& p : {Points{1, 10}, {2, 10}, {3, 12}, {4, 14}, {11, 28}, {12, 30}, {40, 30}})
        EXPECT_EQ(sprint::streakPoints(p.streak), p.points) << p.streak;
    struct Star { int score, stars; const char* title; };
    for (const Star& s : {Star{0, 0, "Tricky, right?"}, {79, 0, "Tricky, right?"}, {80, 1, "Great focus!"},
                          {179, 1, "Great focus!"}, {180, 2, "Great focus!"}, {299, 2, "Great focus!"},
                          {300, 3, "Laser focus!"}}) {
        EXPECT_EQ(stars(s.score), s.stars) << s.score;
        EXPECT_STREQ(endTitle(s.score), s.title) << s.score;
    }
    struct Acc { int correct, missed, percent; };
    for (const Acc& a : {Acc{0, 0, 0}, {0, 5, 0}, {1, 1, 50}, {1, 2, 33}, {2, 1, 67}, {1, 7, 13}, {7, 1, 88}, {9, 0, 100}})
        EXPECT_EQ(accuracy(a.correct, a.missed), a.percent) << a.correct << "/" << a.missed;
}

TEST(Stroop, LevelsAndColours) {
    EXPECT_STREQ(levelFor("medium").label, "Medium");
    EXPECT_STREQ(levelFor("unicorn").id, "easy") << "unknown ids fall back to easy";
    EXPECT_EQ(levelFor("easy").colours, 4);
    EXPECT_EQ(levelFor("medium").itemMs, 2200);
    EXPECT_TRUE(levelFor("hard").flips);
    EXPECT_FALSE(levelFor("medium").flips);
    std::set<std::string> words, hexes;
    for (const Colour& c : colours()) {
        words.insert(c.word);
        hexes.insert(c.hex);
    }
    EXPECT_EQ(words.size(), 8u);
    EXPECT_EQ(hexes.size(), 8u);
    EXPECT_STREQ(colours()[0].word, "RED");
    EXPECT_STREQ(colours()[7].hex, "#14b8a6");
}

TEST(Stroop, ItemsStayInPlayMostlyDisagreeAndFlipOnlyOnHard) {
    for (const Level& level : levels()) {
        const Random random = seededRandom(17);
        int same = 0, word = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const Item item = makeItem(level, random);
            ASSERT_GE(item.word, 0);
            ASSERT_LT(item.word, level.colours);
            ASSERT_GE(item.ink, 0);
            ASSERT_LT(item.ink, level.colours);
            same += item.word == item.ink;
            word += item.rule == Rule::Word;
        }
        // Word and ink agree with probability 0.25 / n.
        EXPECT_NEAR(static_cast<double>(same) / n, 0.25 / level.colours, 0.012) << level.id;
        if (level.flips) EXPECT_NEAR(static_cast<double>(word) / n, 0.45, 0.02);
        else EXPECT_EQ(word, 0) << level.id;
    }
}

TEST(Stroop, RightButtonFollowsTheRule) {
    EXPECT_EQ(rightAnswer({1, 0, Rule::Ink}), 0) << "BLUE in red ink: RED";
    EXPECT_EQ(rightAnswer({1, 0, Rule::Word}), 1) << "on hard with the word rule: BLUE";
    EXPECT_EQ(rightAnswer({3, 3, Rule::Ink}), 3);
    EXPECT_EQ(rightAnswer({3, 3, Rule::Word}), 3) << "word and ink alike: that colour under either rule";
}

namespace {
// A run on a fake clock starting at t = 1000 ms.
struct FakeRun {
    Random random = seededRandom(5);
    Run run;
    sprint::Ms t0 = 1000;
    explicit FakeRun(const char* level) { run.start(levelFor(level), t0, random); }
    Answer press(int colour, sprint::Ms at) {
        std::vector<Event> happened;
        return run.answer(colour, at, random, happened);
    }
    Answer pressRight(sprint::Ms at) { return press(rightAnswer(run.item()), at); }
    Answer pressWrong(sprint::Ms at) { return press((rightAnswer(run.item()) + 1) % run.level().colours, at); }
};
}  // namespace

TEST(Stroop, TimeOutMissesAndALateTapNeverCounts) {
    FakeRun f("easy");
    EXPECT_EQ(f.run.advance(f.t0 + 2999, f.random), (std::vector<Event>{Event::Tick, Event::Tick}));
    EXPECT_EQ(f.run.clock().missed, 0);
    EXPECT_EQ(f.run.clock().itemSerial(), 1);
    // The bar runs out at 3000 ms: a miss, the streak gone, the next item on at once.
    auto events = f.run.advance(f.t0 + 3000, f.random);
    EXPECT_NE(std::find(events.begin(), events.end(), Event::TimedOut), events.end());
    EXPECT_EQ(f.run.clock().missed, 1);
    EXPECT_EQ(f.run.clock().itemSerial(), 2);
    EXPECT_DOUBLE_EQ(f.run.clock().barLeft(f.t0 + 3000), 1.0);
    // The second item's bar runs out at 6000 ms; a press arriving 5 ms later was meant for
    // it, but the clock moves first: a miss, and the press counts for nothing.
    EXPECT_EQ(f.pressRight(f.t0 + 6005), Answer::Ignored);
    EXPECT_EQ(f.run.clock().missed, 2);
    EXPECT_EQ(f.run.clock().correct, 0);
    EXPECT_EQ(f.run.clock().score, 0);
    // A press just before the bar ends counts.
    EXPECT_EQ(f.pressRight(f.t0 + 8999), Answer::Right);
    EXPECT_EQ(f.run.clock().score, 10);
}

TEST(Stroop, FeedbackPausesIgnoreTapsAndHoldTheBar) {
    FakeRun f("medium");
    sprint::Ms t = f.t0 + 500;
    ASSERT_EQ(f.pressRight(t), Answer::Right);
    EXPECT_EQ(f.pressRight(t + 100), Answer::Ignored) << "a tap during the 160 ms feedback";
    EXPECT_DOUBLE_EQ(f.run.clock().barLeft(t + 100), 0.0);
    EXPECT_EQ(f.run.clock().itemSerial(), 1);
    f.run.advance(t + 159, f.random);
    EXPECT_EQ(f.run.clock().itemSerial(), 1);
    f.run.advance(t + 160, f.random);
    EXPECT_EQ(f.run.clock().itemSerial(), 2) << "the next item 160 ms after a right answer";
    t += 160;
    ASSERT_EQ(f.pressWrong(t + 1000), Answer::Wrong);
    EXPECT_EQ(f.run.clock().streak, 0);
    EXPECT_EQ(f.pressRight(t + 1319), Answer::Ignored) << "a tap during the 320 ms feedback";
    f.run.advance(t + 1320, f.random);
    EXPECT_EQ(f.run.clock().itemSerial(), 3);
    // The new item's own 2.2 s start when it appears, not at the answer.
    f.run.advance(t + 1320 + 2199, f.random);
    EXPECT_EQ(f.run.clock().missed, 1);
    f.run.advance(t + 1320 + 2200, f.random);
    EXPECT_EQ(f.run.clock().missed, 2) << "wrong answer + time-out";
    // A press aimed at an item that was replaced by the end of a feedback is ignored.
    ASSERT_EQ(f.pressRight(t + 4000), Answer::Right);
    EXPECT_EQ(f.pressRight(t + 4000 + 170), Answer::Ignored);
    EXPECT_EQ(f.run.clock().correct, 2);
}

TEST(Stroop, StreaksScoreUpToThirty) {
    FakeRun f("easy");
    sprint::Ms t = f.t0;
    int expected = 0;
    for (int i = 1; i <= 14; ++i) {
        t += 200;
        ASSERT_EQ(f.pressRight(t), Answer::Right) << i;
        expected += i <= 2 ? 10 : std::min(30, 10 + 2 * (i - 2));
        EXPECT_EQ(f.run.clock().score, expected) << i;
        t += 160;
        f.run.advance(t, f.random);
    }
    EXPECT_EQ(f.run.clock().streak, 14);
    EXPECT_EQ(expected, 10 + 10 + 12 + 14 + 16 + 18 + 20 + 22 + 24 + 26 + 28 + 30 + 30 + 30);
    f.press(-1, t);
    EXPECT_EQ(f.press(4, t), Answer::Ignored) << "a colour not in play on easy";
}

TEST(Stroop, AllTimedOutEndsAtSixtySecondsWithNothing) {
    FakeRun f("easy");
    auto events = f.run.advance(f.t0 + 59999, f.random);
    EXPECT_FALSE(f.run.clock().over());
    EXPECT_EQ(f.run.clock().remaining(), 1);
    events = f.run.advance(f.t0 + 60000, f.random);
    EXPECT_TRUE(f.run.clock().over());
    EXPECT_EQ(events.back(), Event::TimeUp);
    // Items ran out at 3, 6, … 57 s; the one ending with the test is not a miss.
    EXPECT_EQ(f.run.clock().missed, 19);
    EXPECT_EQ(f.run.clock().score, 0);
    EXPECT_EQ(accuracy(f.run.clock().correct, f.run.clock().missed), 0);
    EXPECT_EQ(stars(f.run.clock().score), 0);
    EXPECT_TRUE(f.run.advance(f.t0 + 90000, f.random).empty()) << "nothing moves after the end";
    EXPECT_EQ(f.pressRight(f.t0 + 60001), Answer::Ignored);
}
