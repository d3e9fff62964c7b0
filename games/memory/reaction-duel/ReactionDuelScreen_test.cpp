// Reaction Duel on a fake clock: reaction times read at the press, false starts, locked-out
// duel players, a voided round that replays, Back; then a solo game on Space and a duel on
// the zone keys in the window.
#include "games/memory/reaction-duel/ReactionDuelController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Steps 1 ms at a time so as to stop close to green. The 7000 steps outlast the longest wait of
// any level, 6000 ms on hard. A failed ASSERT here leaves only this helper, not the calling test.
void toGreen(ReactionDuelController& c) {
    for (int i = 0; i < 7000 && c.roundPhase() != "green"; ++i) c.advance(1);
    ASSERT_EQ(c.roundPhase(), "green");
}
QVariantList people(int n) {
    QVariantList out;
    for (int i = 0; i < n; ++i) out << QVariantMap{{"name", QString("P%1").arg(i + 1)}, {"avatarKey", "fox"}, {"profileId", QVariant()}};
    return out;
}
}  // namespace

// Plays one solo game with a good tap, a false start and three slow taps, and follows the times
// through to the final score.
TEST(ReactionDuelClock, SoloTimesAreTakenAtThePressAndFalseStartsCostASecond) {
    ReactionDuelController c;
    c.useFakeClock(0);
    c.setRandom(seededRandom(1));
    c.setEndBeatMs(0);
    c.start();
    EXPECT_EQ(c.roundPhase(), "red");
    // One millisecond short of the shortest wait on easy, so red must hold whatever the seed
    // draws.
    c.advance(1499);
    EXPECT_EQ(c.roundPhase(), "red") << "no wait on easy is under 1500 ms";
    toGreen(c);
    EXPECT_EQ(c.soundLog().back(), "pop");
    // Aims at a moment measured from greenAt() and not from the present, since toGreen() stops on
    // a 1 ms step that may lie just after green. The .4 checks that the time is rounded to 345.
    c.advance(c.greenAt() + 345.4 - c.monoNow());
    c.press(0);
    EXPECT_EQ(c.times(), std::vector<int>{345});
    EXPECT_EQ(c.zones()[0].toMap().value("title"), "345 ms");
    EXPECT_EQ(c.zones()[0].toMap().value("subtitle"), "Super speedy!");
    c.press(0);  // during the result: ignored
    EXPECT_EQ(c.times().size(), 1u);
    c.advance(1500);
    EXPECT_EQ(c.round(), 2);
    c.advance(100);
    c.press(0);  // red: a false start
    EXPECT_EQ(c.zones()[0].toMap().value("title"), "Too soon!");
    EXPECT_EQ(c.zones()[0].toMap().value("subtitle"), "+1000 ms penalty");
    c.advance(1500);
    EXPECT_EQ(c.round(), 3);
    EXPECT_EQ(c.roundPhase(), "red");
    for (int r = 3; r <= 5; ++r) {
        toGreen(c);
        // Slower than the 1000 ms penalty, which shows that a slow tap is kept as measured and is
        // not counted as a false start.
        c.advance(c.greenAt() + 1100 - c.monoNow());  // slow, but no false start
        c.press(0);
        c.advance(1500);
    }
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.times(), (std::vector<int>{345, 1000, 1100, 1100, 1100}));
    EXPECT_EQ(c.falseStarts(), 1);
    // The times add up to 4645, and 4645 / 5 is 929. The score is 1200 - 929 = 271, below the 700
    // needed for a win.
    EXPECT_EQ(c.roundEnd().subtitle, "Average reaction: 929 ms");
    EXPECT_EQ(c.roundEnd().score, 271);
    EXPECT_EQ(c.roundEnd().outcome, "lose");
    EXPECT_EQ(c.roundEnd().title, "Keep practicing!");
    // Nothing may stay scheduled after the end, or a late callback could start another round.
    EXPECT_EQ(c.timedCount(), 0);
}

// Needs no seed: each press comes 10 ms into a wait of at least 1500 ms, so it is early whatever
// is drawn. The average of 1000 leaves 200 points but is past the 600 ms limit for a star.
TEST(ReactionDuelClock, FiveFalseStartsScore200) {
    ReactionDuelController c;
    c.useFakeClock(0);
    c.setEndBeatMs(0);
    c.start();
    for (int r = 0; r < 5; ++r) {
        c.advance(10);
        c.press(0);
        c.advance(1500);
    }
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.roundEnd().score, 200);
    EXPECT_EQ(c.roundEnd().stars, 0);
    EXPECT_EQ(c.roundEnd().subtitle, "Average reaction: 1000 ms");
}

// Covers the lock rules of a three-player duel: two players jump and the third takes the point,
// then all three jump and round 2 is replayed.
TEST(ReactionDuelClock, LockedOutPlayersCannotWinAndAllJumpingVoidsTheRound) {
    ReactionDuelController c;
    c.useFakeClock(0);
    c.setRandom(seededRandom(6));
    c.setEndBeatMs(0);
    c.setMode("multi");
    c.setParticipants(people(1));
    EXPECT_EQ(c.startLabel(), "Add at least 2 players");
    c.setParticipants(people(3));
    EXPECT_EQ(c.variant(), "easy-duel");
    c.start();
    c.advance(200);
    c.press(0);
    c.press(1);
    c.press(1);  // already locked: ignored
    // Three presses but two sounds, because the repeated press by a locked player returns early.
    EXPECT_EQ(c.soundLog().count("wrong"), 2);
    EXPECT_EQ(c.zones()[0].toMap().value("title"), "Too soon!");
    EXPECT_EQ(c.zones()[2].toMap().value("title"), "Wait…");
    toGreen(c);
    c.press(0);  // locked out: ignored even on green
    EXPECT_EQ(c.roundPhase(), "green");
    c.advance(210);
    c.press(2);
    c.press(1);  // the round is already decided
    EXPECT_EQ(c.points(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(c.zones()[2].toMap().value("title"), "210 ms — point!");
    // Player 0 was locked, yet the decided round replaces "Too soon!" with the ordinary text for a
    // missed point.
    EXPECT_EQ(c.zones()[0].toMap().value("title"), "Missed it");
    c.advance(1500);
    ASSERT_EQ(c.round(), 2);
    // Everyone jumps: the round replays with the same number.
    c.advance(100);
    // The third press is the one that locks the last player and voids the round.
    for (int p = 0; p < 3; ++p) c.press(p);
    EXPECT_TRUE(c.voided());
    EXPECT_EQ(c.roundPhase(), "result");
    EXPECT_EQ(c.timedCount(), 1) << "the wait was cancelled; only the result's pause is left";
    c.advance(1500);
    EXPECT_EQ(c.round(), 2);
    EXPECT_FALSE(c.voided());
    // Seats 0, 1, 0 and 1 win rounds 2 to 5. With seat 2's point from round 1 that makes {2, 2,
    // 1}, a tie at the top.
    for (int r = 2; r <= 5; ++r) {
        toGreen(c);
        c.press(r % 2);
        c.advance(1500);
    }
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.points(), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(c.roundEnd().title, "It's a tie!");
    EXPECT_EQ(c.roundEnd().outcome, "draw");
    EXPECT_EQ(c.roundEnd().subtitle, "Best of 5 on easy duel");
}

// Leaving in the middle of red must drop the pending green. The 10000 ms advance is far beyond the
// longest wait on easy, 3500 ms, so a surviving callback would have played its sound.
TEST(ReactionDuelClock, BackCancelsTheWait) {
    ReactionDuelController c;
    c.useFakeClock(0);
    c.start();
    ASSERT_EQ(c.timedCount(), 1);
    c.toMenu();
    EXPECT_EQ(c.timedCount(), 0);
    c.advance(10000);
    EXPECT_EQ(c.phase(), "menu");
    EXPECT_TRUE(c.soundLog().isEmpty()) << "green never came";
}

// Plays a solo game and then a duel through real key events, once per look, to check that the keys
// reach the right zones.
TEST(ReactionDuelScreen, SoloOnSpaceAndADuelOnZoneKeys) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<ReactionDuelController>(w, "reaction-duel", 3);
        ASSERT_TRUE(c);
        c->useFakeClock(0);
        shot(w, QString("reaction-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        shot(w, QString("reaction-red-") + look.tag, 100);
        for (int r = 0; r < 5; ++r) {
            toGreen(*c);
            c->advance(280);
            if (r == 0) shot(w, QString("reaction-green-") + look.tag, 50);
            QTest::keyClick(w.window, Qt::Key_Space);
            c->advance(1500);
        }
        ASSERT_EQ(c->phase(), "over");
        // Five taps at 280 ms average 280, so the score is 1200 - 280 = 920, and 280 is within the
        // 300 ms limit for three stars.
        EXPECT_EQ(c->roundEnd().score, 920);
        EXPECT_EQ(c->roundEnd().stars, 3);
        EXPECT_EQ(c->roundEnd().outcome, "win");
        shot(w, QString("reaction-over-") + look.tag, 900);
        StatsQueries results;
        // Five rounds make one history entry, because the result is submitted once, when the game
        // finishes.
        ASSERT_EQ(results.historyForGame("reaction-duel", 5).size(), 1);

        c->toMenu();
        c->setMode("multi");
        c->setParticipants(people(4));
        c->start();
        ASSERT_TRUE(w.settle());
        QTest::keyClick(w.window, 'm');  // player 4 jumps the gun
        toGreen(*c);
        shot(w, QString("reaction-duel-") + look.tag, 50);
        QTest::keyClick(w.window, 'm');
        EXPECT_EQ(c->roundPhase(), "green") << "a locked-out key does nothing";
        QTest::keyClick(w.window, 'v');
        EXPECT_EQ(c->points(), (std::vector<int>{0, 0, 1, 0}));
        c->advance(1500);
        // In seat order, matching the keys that zones() hands out.
        const char keys[] = {'a', 'l', 'v', 'm'};
        for (int r = 2; r <= 5; ++r) {
            toGreen(*c);
            // Player 1 wins rounds 2 to 4 and player 3 wins round 5. With round 1 the points are
            // {3, 0, 2, 0}, so P1 wins outright.
            QTest::keyClick(w.window, keys[r == 5 ? 2 : 0]);
            c->advance(1500);
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().title, "P1 wins the duel!");
        shot(w, QString("reaction-duel-over-") + look.tag, 900);
        EXPECT_EQ(warnings(), "");
    }
}
