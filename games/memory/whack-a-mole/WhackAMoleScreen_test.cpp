// Whack-a-Mole on a fake clock: the loop's pace and the 45 s countdown, targets expiring, the
// two-player hand-over; then a round whacked on the number-pad keys in the window.
#include "games/memory/whack-a-mole/WhackAMoleController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Whacks every mole that is up (not bombs); returns how many.
int whackMoles(WhackAMoleController& c) {
    // Counts the presses made on moles and gold targets; it does not check that each one scored.
    int n = 0;
    for (int i = 0; i < static_cast<int>(c.board().holes().size()); ++i) {
        const auto& h = c.board().holes()[static_cast<std::size_t>(i)];
        if (h.kind != whack::Kind::None && h.kind != whack::Kind::Bomb && !h.whacked) {
            c.hit(i);
            ++n;
        }
    }
    return n;
}
}  // namespace

// Nobody whacks anything in this round, so it must end with a score of 0, the losing title and the
// "lose" sound.
TEST(WhackAMoleClock, PaceQuickensAndTheCountdownStopsTheLoop) {
    WhackAMoleController c;
    // Set before start(), so that the round's steps are placed on the fake clock from 0.
    c.useFakeClock(0);
    c.setRandom(seededRandom(12));
    c.setEndBeatMs(0);
    c.setDifficulty("hard");
    c.start();
    ASSERT_EQ(c.phase(), "playing");
    EXPECT_EQ(c.remaining(), 45);
    std::vector<double> spawns;
    double last = c.board().nextSpawn();
    // 563 turns of 80 ms reach 45040, just past the last countdown step at 45000.
    for (double t = 0; t < 45000; t += 80) {
        c.advance(80);
        // A changed nextSpawn() is how the test notices that a spawn took place.
        if (c.board().nextSpawn() != last) {
            // Advancing by one loop period at a time makes monoNow() the very moment of the loop
            // turn. As the round began at 0, it is also the time played so far.
            spawns.push_back(c.monoNow());
            // The interval set at a spawn is the lerp at that moment.
            EXPECT_NEAR(c.board().nextSpawn() - c.monoNow(), whack::spawnInterval(whack::level("hard"), c.monoNow()), 1e-6);
            last = c.board().nextSpawn();
        }
        EXPECT_LE(c.board().up(), 4);
        if (c.phase() != "playing") break;
    }
    ASSERT_GT(spawns.size(), 60u);
    // Loop turns fall on multiples of 80: 560 is too early for a spawn at 600, so 640 is the first
    // that can make it.
    EXPECT_DOUBLE_EQ(spawns.front(), 640) << "the first loop turn after 600 ms";
    EXPECT_EQ(c.phase(), "over");
    EXPECT_EQ(c.remaining(), 0);
    EXPECT_EQ(c.timedCount(), 0) << "the loop and the countdown stopped";
    EXPECT_EQ(c.roundEnd().score, 0);
    EXPECT_EQ(c.roundEnd().title, "Sneaky moles!");
    EXPECT_EQ(c.soundLog().back(), "lose");
}

// Ava whacks what she can and Ben does nothing, so the winner is known whatever the seeded targets
// are.
TEST(WhackAMoleClock, TwoPlayersGetARoundEachThenTheHigherScoreWins) {
    WhackAMoleController c;
    c.useFakeClock(0);
    c.setRandom(seededRandom(5));
    c.setEndBeatMs(0);
    c.setMode("multi");
    c.setParticipants({QVariantMap{{"name", "Ava"}, {"avatarKey", "cat"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "dog"}}});
    c.start();
    int aMoles = 0;
    // The limit of 1000 turns is 80 s of play, well over a round, so a phase that never changes
    // fails the test instead of hanging it.
    for (int i = 0; i < 1000 && c.phase() == "playing"; ++i) {
        c.advance(80);
        // The advance may have ended the round, so the phase is checked again before whacking.
        if (c.phase() == "playing") aMoles += whackMoles(c);
    }
    ASSERT_EQ(c.phase(), "handoff");
    ASSERT_GT(aMoles, 5);
    EXPECT_EQ(c.soundLog().back(), "success");
    EXPECT_TRUE(c.handoffScoreText().startsWith("Ava scored "));
    EXPECT_EQ(c.handoffPassText(), "Pass the device to Ben");
    c.ready();
    ASSERT_EQ(c.phase(), "playing");
    EXPECT_EQ(c.score(), 0);
    // The last countdown step falls exactly on the end of this advance; advance() still runs steps
    // due at that moment.
    c.advance(45000);
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.roundEnd().title, "Ava wins!");
    EXPECT_TRUE(c.roundEnd().subtitle.endsWith(" vs 0"));
    EXPECT_EQ(c.winnerIndex(), 0);
}

// Plays a solo round through real window events, then a two-player game without hits, once for
// each look.
TEST(WhackAMoleScreen, MolesWhackedOnTheNumberPadKeys) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<WhackAMoleController>(w, "whack-a-mole", 9);
        ASSERT_TRUE(c);
        // Switched before start(), so the round moves only with advance(), however long drawing
        // and screenshots take.
        c->useFakeClock(0);
        shot(w, QString("whack-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        int whacked = 0;
        bool pictured = false;
        bool pressedByMouse = false;
        for (int i = 0; i < 1000 && c->phase() == "playing"; ++i) {
            c->advance(80);
            // Takes one picture per look, once at least two targets are up.
            if (!pictured && i > 10 && c->board().up() >= 2) {
                pictured = true;
                shot(w, QString("whack-play-") + look.tag, 30);
            }
            // The round is on the nine-hole level. The phase is part of the condition so that no
            // press is made after the round ends.
            for (int h = 0; h < 9 && c->phase() == "playing"; ++h) {
                const auto& hole = c->board().holes()[static_cast<std::size_t>(h)];
                // The first mole is pressed with the mouse; later ones go by key.
                if (!pressedByMouse && hole.kind == whack::Kind::Mole && !hole.whacked) {
                    QQuickItem* item = w.find(QString("whackHole%1").arg(h).toLatin1().constData());
                    ASSERT_TRUE(item);
                    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
                    const int before = c->board().whacked();
                    QTest::mousePress(w.window, Qt::LeftButton, {}, centre);
                    // Compared before the release is sent, so a hit counted only on a full click
                    // would fail here.
                    pressedByMouse = c->board().whacked() == before + 1;
                    QTest::mouseRelease(w.window, Qt::LeftButton, {}, centre);
                    ++whacked;
                    continue;
                }
                // Gold targets and bombs are left alone.
                if (hole.kind == whack::Kind::Mole && !hole.whacked) {
                    // Sends the hole's label as a key event to the window, so the way from key to
                    // hole is tested as well.
                    QTest::keyClick(w.window, c->keyFor(h).at(0).toLatin1());
                    ++whacked;
                }
            }
        }
        ASSERT_EQ(c->phase(), "over");
        ASSERT_GT(whacked, 9);
        EXPECT_TRUE(pressedByMouse) << "a pointer press hit a mole before its release";
        // The controller's count must match the presses made here, by mouse and by key together.
        EXPECT_EQ(c->roundEnd().subtitle, QString("You whacked %1 moles").arg(whacked));
        EXPECT_EQ(c->roundEnd().outcome, "win");
        shot(w, QString("whack-over-") + look.tag, 900);
        StatsQueries results;
        ASSERT_EQ(results.historyForGame("whack-a-mole", 5).size(), 1);
        EXPECT_EQ(c->keyFor(0), "7");
        EXPECT_EQ(c->keyFor(8), "3");
        c->toMenu();
        c->setDifficulty("hard");
        EXPECT_EQ(c->keyFor(0), "/");
        // The extra top row moves the number pad on by three: hole 0 of nine is hole 3 of twelve,
        // and hole 8 is hole 11.
        EXPECT_EQ(c->keyFor(3), "7");
        EXPECT_EQ(c->keyFor(11), "3");

        // Two players on twelve holes, the hand-over's "I'm ready!" by keyboard.
        c->setMode("multi");
        c->setParticipants({QVariantMap{{"name", "Ava"}, {"avatarKey", "cat"}, {"profileId", QVariant()}},
                            QVariantMap{{"name", "Ben"}, {"avatarKey", "dog"}, {"profileId", QVariant()}}});
        c->start();
        ASSERT_TRUE(w.settle());
        c->advance(3000);
        shot(w, QString("whack-hard-") + look.tag, 30);
        // With the 3000 before the picture this makes 45000, the full length of the round.
        c->advance(42000);
        ASSERT_EQ(c->phase(), "handoff");
        shot(w, QString("whack-handoff-") + look.tag, 200);
        // Gives the window real time to handle events; the fake clock stands still meanwhile.
        QTest::qWait(30);
        key(w, Qt::Key_Return);
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->activePlayer(), 1);
        c->advance(45000);
        ASSERT_EQ(c->phase(), "over");
        // Neither player pressed anything, so both rounds end on 0.
        EXPECT_EQ(c->roundEnd().title, "It's a tie!");
        EXPECT_EQ(c->roundEnd().subtitle, "0 vs 0");
        EXPECT_EQ(c->roundEnd().outcome, "draw");
        // Still the one solo entry from before, as roundOver() calls recordScore() only in solo
        // play.
        EXPECT_EQ(results.historyForGame("whack-a-mole", 5).size(), 1) << "two-player rounds record nothing";
        EXPECT_EQ(warnings(), "");
    }
}
