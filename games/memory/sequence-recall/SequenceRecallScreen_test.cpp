// Sequence Recall on a fake clock: the show schedule and its tones, span growth, the single
// mistake that ends a solo game, the duel's hand-over, Back; then a round by keyboard in the window.
#include "games/memory/sequence-recall/SequenceRecallController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

// Prepares a repeatable game: time moves only through advance, and the seed fixes the pads. The
// end beat of 0 lets a test check for "over" straight after the wrong press. The clock starts at
// 1000 instead of 0, so times have to be compared relative to the start of a show.
void setUp(SequenceRecallController& c, std::uint64_t seed) {
    c.useFakeClock(1000);
    c.setRandom(seededRandom(seed));
    c.setEndBeatMs(0);
}

// Advances to the moment input opens, checking the pads and the tones of the show on the way.
void watchShow(SequenceRecallController& c, const sequence::Level& level) {
    // Must be called at the very start of a show, because the expected times are counted from the
    // current clock reading.
    ASSERT_EQ(c.phase(), "showing");
    const double start = c.monoNow();
    const auto seq = c.sequenceShown();
    const auto show = sequence::showSchedule(seq, level);
    // All tones of a show are queued when it begins, so this show's tones are the last seq.size()
    // entries of the log.
    const std::size_t tonesBefore = c.toneLog().size() - seq.size();
    for (std::size_t i = 0; i < seq.size(); ++i) {
        const auto& tone = c.toneLog()[tonesBefore + i];
        EXPECT_DOUBLE_EQ(tone.atMs, start + show.steps[i].onMs);
        EXPECT_DOUBLE_EQ(tone.frequency, sequence::pads()[seq[i]].hz);
        EXPECT_DOUBLE_EQ(tone.durationMs, level.litMs);
        EXPECT_DOUBLE_EQ(tone.volume, 0.35);
        // Stops 1 ms before the pad is due, then steps onto the exact time, so a light that comes
        // early or late fails. For the first pad this advances 399 ms and then 1.
        c.advance(start + show.steps[i].onMs - c.monoNow() - 1);
        // Holds for a repeated pad too, because the gap leaves it dark between its two flashes.
        EXPECT_NE(c.litPad(), seq[i]) << "lit early, step " << i;
        c.advance(1);
        EXPECT_EQ(c.litPad(), seq[i]);
        c.press(seq[i]);  // pressing while it shows does nothing
        c.advance(level.litMs);
        EXPECT_EQ(c.litPad(), -1);
    }
    // The clock stands at the end of the last lit time, so this covers the gap and all but 1 ms of
    // the closing pause: 210 + 119 = 329 ms on medium.
    c.advance(start + show.inputAtMs - c.monoNow() - 1);
    EXPECT_EQ(c.phase(), "showing");
    c.advance(1);
    EXPECT_EQ(c.phase(), "input");
}

}  // namespace

TEST(SequenceRecallClock, SoloGrowsByOnePadAndEndsOnTheFirstMistake) {
    SequenceRecallController c;
    setUp(c, 5);
    c.setDifficulty("medium");
    c.start();
    const auto& level = sequence::level("medium");
    std::vector<int> previous;
    for (int round = 1; round <= 4; ++round) {
        ASSERT_EQ(c.round(), round);
        ASSERT_EQ(static_cast<int>(c.sequenceShown().size()), round);
        if (!previous.empty()) {
            EXPECT_TRUE(std::equal(previous.begin(), previous.end(), c.sequenceShown().begin())) << "the sequence grows at its end";
        }
        previous = c.sequenceShown();
        watchShow(c, level);
        for (int pad : c.sequenceShown()) c.press(pad);
        EXPECT_EQ(c.soundLog().back(), "success");
        c.press(0);  // during the 700 ms pause: ignored
        // Together with the next single step this pins the pause to exactly 700 ms.
        c.advance(699);
        EXPECT_NE(c.phase(), "showing");
        c.advance(1);
        EXPECT_EQ(c.phase(), "showing");
    }
    watchShow(c, level);
    // The fifth round fails on its second pad, which shows that a partly repeated sequence adds
    // nothing to the four completed rounds.
    const int right = c.sequenceShown()[0];
    c.press(right);
    // Empties the logs so that the sound check below sees only what the mistake itself causes.
    c.clearLogs();
    // Adding 1 modulo the pad count gives a pad that exists on this level but is never the right
    // one; pad 3 wraps to 0.
    c.press((c.sequenceShown()[1] + 1) % 4);
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.roundEnd().score, 4);
    EXPECT_EQ(c.roundEnd().stars, 1);
    EXPECT_EQ(c.roundEnd().outcome, "win");
    EXPECT_EQ(c.roundEnd().title, "Great memory!");
    EXPECT_EQ(c.roundEnd().subtitle, "You remembered 4 rounds on Medium");
    EXPECT_EQ(c.soundLog(), (QStringList{"wrong", "win"})) << "one end sound, the panel's";
    // Both presses started a 200 ms light timer, so a count of zero shows that ending the round
    // drops pending callbacks.
    EXPECT_EQ(c.timedCount(), 0);
    EXPECT_FALSE(c.tonesPending());
}

TEST(SequenceRecallClock, AMistakeOnTheFirstPadScoresNothing) {
    SequenceRecallController c;
    setUp(c, 9);
    c.start();
    // A one-pad show on easy: 400 ms lead-in, 650 lit plus 320 gap, then 120 before input opens,
    // 1490 ms in all.
    c.advance(400 + 970 + 120);
    ASSERT_EQ(c.phase(), "input");
    c.press((c.sequenceShown()[0] + 1) % 4);
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.roundEnd().score, 0);
    EXPECT_EQ(c.roundEnd().stars, 0);
    EXPECT_EQ(c.roundEnd().outcome, "lose");
    EXPECT_EQ(c.roundEnd().subtitle, "You remembered 0 rounds on Easy");
}

TEST(SequenceRecallClock, DuelGivesBothPlayersFreshSequencesOfTheSameLength) {
    SequenceRecallController c;
    setUp(c, 21);
    c.setMode("multi");
    // Choosing the duel blocks the start until two participants are set.
    EXPECT_FALSE(c.canStart());
    EXPECT_EQ(c.startLabel(), "Add 2 players to start");
    c.setParticipants({QVariantMap{{"name", "Ava"}}, QVariantMap{{"name", "Ben"}}});
    c.start();
    const auto& level = sequence::level("easy");
    // Round 1: Ava, then Ben; round 2: Ava, then Ben slips.
    const int expected[][2] = {{0, 1}, {1, 1}, {0, 2}, {1, 2}};
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_EQ(c.activePlayer(), expected[turn][0]) << turn;
        ASSERT_EQ(static_cast<int>(c.sequenceShown().size()), expected[turn][1]) << turn;
        watchShow(c, level);
        // Leaves the last sequence unanswered with input open, so that the second player can make
        // the mistake below.
        if (turn == 3) break;
        for (int pad : c.sequenceShown()) c.press(pad);
        ASSERT_EQ(c.phase(), "handoff");
        EXPECT_EQ(c.statusText(), "Get ready…");
        // Even turns belong to Ava, so the text must name Ben, the player who comes next.
        EXPECT_EQ(c.handoffText(), QString("Pass the device to %1!").arg(turn % 2 == 0 ? "Ben" : "Ava"));
        c.advance(1599);
        EXPECT_EQ(c.phase(), "handoff");
        c.advance(1);
    }
    c.press((c.sequenceShown()[0] + 1) % 4);
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.roundEnd().title, "Ava wins!");
    EXPECT_EQ(c.roundEnd().subtitle, "Ben slipped on round 2");
    EXPECT_EQ(c.roundEnd().outcome, "win");
    EXPECT_EQ(c.soundLog().back(), "win");
    // One of the two players always wins on a shared device, so the losing sound must not play.
    EXPECT_EQ(c.soundLog().count("lose"), 0);
    EXPECT_EQ(c.winnerIndex(), 0);
}

TEST(SequenceRecallClock, BackDropsTheShowAndItsTones) {
    SequenceRecallController c;
    setUp(c, 2);
    c.start();
    // Falls 50 ms into the first pad's lit time, which runs from 400 to 1050 ms on easy, so both a
    // light and pending timers exist when the game is left.
    c.advance(450);
    ASSERT_NE(c.litPad(), -1);
    ASSERT_GT(c.timedCount(), 0);
    c.toMenu();
    EXPECT_EQ(c.phase(), "menu");
    EXPECT_EQ(c.litPad(), -1);
    EXPECT_EQ(c.timedCount(), 0);
    // Far longer than the 1490 ms show, so a callback that survived would have opened input by
    // now.
    c.advance(5000);
    EXPECT_EQ(c.phase(), "menu");
}

TEST(SequenceRecallScreen, SoloRoundByNumberKeys) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<SequenceRecallController>(w, "sequence-recall", 4);
        ASSERT_TRUE(c);
        c->useFakeClock(0);
        c->setDifficulty("hard");
        shot(w, QString("sequence-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        for (int round = 0; round < 2; ++round) {
            // Longer than any show here: three pads on hard take 400 + 3 × 480 + 120 = 1960 ms.
            c->advance(8000);
            ASSERT_EQ(c->phase(), "input");
            if (round == 1) shot(w, QString("sequence-play-") + look.tag, 100);
            for (int pad : c->sequenceShown()) QTest::keyClick(w.window, static_cast<char>('1' + pad));
            ASSERT_TRUE(c->phase() == "pause") << c->phase().toStdString();
            c->advance(700);
        }
        c->advance(8000);
        ASSERT_EQ(c->phase(), "input");
        // Hard has six pads, so the wrong key wraps modulo 6; keys count from 1 while pads count
        // from 0.
        QTest::keyClick(w.window, static_cast<char>('1' + (c->sequenceShown()[0] + 1) % 6));
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().score, 2);
        EXPECT_EQ(c->roundEnd().subtitle, "You remembered 2 rounds on Hard");
        shot(w, QString("sequence-over-") + look.tag, 900);
        StatsQueries results;
        // Exactly one entry: the game is recorded once, when it ends, and not after each round.
        ASSERT_EQ(results.historyForGame("sequence-recall", 5).size(), 1);
        // The variant is the difficulty id passed on when the score is recorded.
        EXPECT_EQ(results.historyForGame("sequence-recall", 5)[0].toMap().value("variant"), "hard");
        EXPECT_EQ(warnings(), "");
    }
}
