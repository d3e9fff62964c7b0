// Melody Memory on a fake clock: the playback schedule and its tones, three wrong notes over
// a shared set of hearts and replays, scoring; then a round on the piano keys in the window.
#include "games/memory/melody-memory/MelodyMemoryController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Takes the note due next and moves one key along, wrapping within the five easy keys, so 4
// becomes 0 and the result differs from the right key. The echo must be unfinished, because
// echoed() is used as an index into the tune.
int wrongKey(const MelodyMemoryController& c) { return (c.tune()[static_cast<std::size_t>(c.echoed())] + 1) % 5; }
}  // namespace

TEST(MelodyMemoryClock, PlaysTheTuneOnScheduleThenEchoOpens) {
    MelodyMemoryController c;
    c.useFakeClock(500);
    c.setRandom(seededRandom(8));
    c.start();
    ASSERT_EQ(c.phase(), "listen");
    ASSERT_EQ(c.tuneLength(), 3);
    ASSERT_EQ(c.toneLog().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& tone = c.toneLog()[static_cast<std::size_t>(i)];
        // Tone times are absolute clock times: from a start at 500 the easy notes fall at 500,
        // 1100 and 1700.
        EXPECT_DOUBLE_EQ(tone.atMs, 500 + 600.0 * i);
        EXPECT_DOUBLE_EQ(tone.durationMs, 420);
        EXPECT_DOUBLE_EQ(tone.volume, 0.5);
    }
    c.tap(c.tune()[0]);  // keys are off while listening
    EXPECT_EQ(c.echoed(), 0);
    // Lands at 1631 ms after the start, the last millisecond in which the third note is lit: it
    // begins at 1200 and goes dark 432 ms later.
    c.advance(600.0 * 2 + 0.72 * 600 - 1);
    EXPECT_EQ(c.litKey(), c.tune()[2]);
    c.advance(1);
    EXPECT_EQ(c.litKey(), -1);
    // Moves from 1632 to 1949, one millisecond before echo opens at 3 × 600 + 150.
    c.advance(1950 - 1632 - 1);
    EXPECT_EQ(c.phase(), "listen");
    c.advance(1);
    EXPECT_EQ(c.phase(), "echo");
}

TEST(MelodyMemoryClock, ThreeWrongNotesEndTheConcertAndHeartsAndReplaysAreShared) {
    MelodyMemoryController c;
    c.useFakeClock(0);
    c.setRandom(seededRandom(3));
    // Without an end beat the last wrong tap leads straight to the over phase, so it can be
    // checked with no further step of the clock.
    c.setEndBeatMs(0);
    c.start();
    // Tunes of 3, 4 and 5 notes echoed: 30 + 40 + 50.
    for (int len = 3; len <= 5; ++len) {
        c.advance(len * 600 + 150);
        ASSERT_EQ(c.phase(), "echo");
        ASSERT_EQ(c.tuneLength(), len);
        if (len == 4) {
            c.tap(wrongKey(c));
            EXPECT_EQ(c.hearts(), 2);
            EXPECT_EQ(c.heartsText(), "♥♥♡");
            EXPECT_EQ(c.phase(), "listen");
            // A copy, because tune() returns a reference to the controller's own vector and would
            // compare equal to itself.
            const auto same = c.tune();
            // The retry pause comes before the playback: 650 + 4 × 600 + 150 = 3200 ms.
            c.advance(650 + len * 600 + 150);
            ASSERT_EQ(c.phase(), "echo");
            EXPECT_EQ(c.tune(), same) << "the same tune again";
            c.replay();
            EXPECT_EQ(c.replaysLeft(), 1);
            c.advance(len * 600 + 150);
        }
        for (int key : c.tune()) c.tap(key);
        EXPECT_EQ(c.soundLog().back(), "success");
        // Runs out the pause after a finished tune, so the next and longer one starts playing.
        c.advance(700);
    }
    EXPECT_EQ(c.score(), 120);
    c.advance(6 * 600 + 150);
    // Costs the second heart; the first went on the tune of four and was not given back.
    c.tap(wrongKey(c));
    c.advance(650 + 6 * 600 + 150);
    c.replay();
    c.advance(6 * 600 + 150);
    // The first replay was spent on the tune of four and the second just above, so this call must
    // leave echo open.
    c.replay();  // no replays left
    EXPECT_EQ(c.replaysLeft(), 0);
    EXPECT_EQ(c.phase(), "echo");
    // Leaves just the sounds of the final tap to compare.
    c.clearLogs();
    c.tap(wrongKey(c));
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.roundEnd().score, 120);
    EXPECT_EQ(c.roundEnd().stars, 1);
    EXPECT_EQ(c.roundEnd().title, "Lovely playing!");
    EXPECT_EQ(c.roundEnd().subtitle, "You echoed 3 tunes perfectly");
    EXPECT_EQ(c.soundLog(), (QStringList{"wrong", "win"}));
    EXPECT_EQ(c.timedCount(), 0);
}

TEST(MelodyMemoryScreen, TuneEchoedOnLetterKeysThenLost) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<MelodyMemoryController>(w, "melody-memory", 6);
        ASSERT_TRUE(c);
        c->useFakeClock(0);
        c->setDifficulty("hard");
        shot(w, QString("melody-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        // Hard opens with four notes of 380 ms, so echo opens at 1670 ms.
        c->advance(4 * 380 + 150);
        ASSERT_EQ(c->phase(), "echo");
        // The position of a letter is the key index it plays, one for each of the eight hard keys.
        const char* letters = "asdfghjk";
        for (int key : c->tune()) QTest::keyClick(w.window, letters[key]);
        EXPECT_EQ(c->score(), 40);
        c->advance(700 + 5 * 380 + 150);
        ASSERT_EQ(c->phase(), "echo");
        // Digits count from one: key 0 is '1' and key 7 is '8'.
        QTest::keyClick(w.window, static_cast<char>('1' + c->tune()[0]));
        EXPECT_EQ(c->echoed(), 1);
        shot(w, QString("melody-play-") + look.tag, 100);
        for (int heart = 0; heart < 3; ++heart) {
            // Echo is already open for the first wrong note; the later ones must wait for the
            // retry pause and the five notes again, 2700 ms.
            if (heart) c->advance(650 + 5 * 380 + 150);
            QTest::keyClick(w.window, letters[(c->tune()[static_cast<std::size_t>(c->echoed())] + 1) % 8]);
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().score, 40);
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        shot(w, QString("melody-over-") + look.tag, 900);
        StatsQueries results;
        ASSERT_EQ(results.historyForGame("melody-memory", 5).size(), 1);
        EXPECT_EQ(warnings(), "");
    }
}
