// Rhythm Tap on a fake clock: the song's tones placed at their hit times, presses judged at
// the window edges, the loop's misses, the 600 ms finish, Back; the duet's hand-over; and a
// whole chart played on D F J K in the window.
#include "games/memory/rhythm-tap/RhythmTapController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Moves the fake clock to `t` ms of the chart.
void at(RhythmTapController& c, double t) { c.advance(c.chartStart() + t - c.monoNow()); }
}  // namespace

// Bubble on hard runs at 100 × 1.2 = 120 beats a minute, so a beat is 500 ms and the first four
// notes fall at 1800, 2050, 2300 and 2550 ms of the chart. Three notes are hit, one is pressed too
// late and the other 22 run out, which exercises each judgment as well as the end of the round.
TEST(RhythmTapClock, PressesAreJudgedOnTheClockAtTheirWindowEdgesAndTheChartEnds600MsAfterTheLastJudgment) {
    RhythmTapController c;
    // The clock starts away from zero, so mixing up chart time and clock time would show in the
    // checks below.
    c.useFakeClock(2000);
    c.setEndBeatMs(0);
    c.setSong("bubble");
    c.setSpeed("hard");
    c.start();
    ASSERT_EQ(c.phase(), "playing");
    EXPECT_TRUE(c.frameLoop());
    // A copy taken as the plan of hit times. Judgments have to be read from c.chart() again,
    // because the copy never changes.
    const auto notes = c.chart().notes();
    ASSERT_EQ(notes.size(), 26u);
    ASSERT_EQ(c.toneLog().size(), 26u);
    // Checked before the clock moves on, which shows that the tones of the whole chart are placed
    // by start() and not one by one as the notes arrive.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_DOUBLE_EQ(c.toneLog()[i].atMs, c.chartStart() + notes[i].hitMs);
        EXPECT_EQ(c.toneLog()[i].waveform, "triangle");
        EXPECT_DOUBLE_EQ(c.toneLog()[i].durationMs, 160);
    }
    // note 0 exactly 220 ms late (good), note 1 exactly 60 ms early (perfect), note 2 61 ms
    // late (great), note 3 221 ms late (ignored, then the loop's miss); the rest left alone.
    at(c, notes[0].hitMs + 220);
    // Lane 2 also has a note at 2300. At 2020 the first note is 220 ms away and that one 280 ms,
    // so the press goes to the first.
    c.tap(notes[0].lane);
    EXPECT_EQ(c.chart().notes()[0].judgment, rhythm::Judgment::Good);
    EXPECT_EQ(c.popup(), "Good");
    at(c, notes[1].hitMs - 60);
    c.tap(notes[1].lane);
    EXPECT_EQ(c.chart().notes()[1].judgment, rhythm::Judgment::Perfect);
    EXPECT_EQ(c.soundLog().back(), "match");
    at(c, notes[2].hitMs + 61);
    c.tap(notes[2].lane);
    EXPECT_EQ(c.chart().notes()[2].judgment, rhythm::Judgment::Great);
    EXPECT_EQ(c.combo(), 3);
    at(c, notes[3].hitMs + 220.0005);
    EXPECT_EQ(c.chart().notes()[3].judgment, rhythm::Judgment::None) << "not yet more than 220 ms past";
    at(c, notes[3].hitMs + 221);
    // The press changes nothing whether or not the loop has already marked the note: 221 ms is
    // outside the window, and the lane's next note is at 5300.
    c.tap(notes[3].lane);
    EXPECT_EQ(c.chart().notes()[3].judgment, rhythm::Judgment::Miss);
    EXPECT_EQ(c.combo(), 0);
    EXPECT_EQ(c.score(), 30 + 100 + 60);
    // The last note is at 11050 and nobody presses it, so its miss is taken to fall at 11270.001.
    // The round must still be playing at 11869.001 and be over at 11870.001.
    const double lastJudged = notes.back().hitMs + 220.001;
    at(c, lastJudged + 599);
    EXPECT_EQ(c.phase(), "playing");
    at(c, lastJudged + 600);
    ASSERT_EQ(c.phase(), "over");
    EXPECT_FALSE(c.frameLoop());
    EXPECT_EQ(c.timedCount(), 0);
    EXPECT_EQ(c.roundEnd().score, 190);
    // 190 of 2600 points is 7.3%, which rounds to 7 and is below the 35 needed for a first star.
    EXPECT_EQ(c.roundEnd().subtitle, "7% timing accuracy");
    EXPECT_EQ(c.roundEnd().title, "Off the beat!");
    EXPECT_EQ(c.roundEnd().outcome, "lose");
    EXPECT_EQ(c.soundLog().back(), "lose");
    // Looking only at the last sound would not reveal an ending that ran twice.
    EXPECT_EQ(c.soundLog().count("lose"), 1);
    EXPECT_EQ(c.roundEnd().stats[0].toMap().value("value"), "190 / 2600");
}

// Leaves a round in the middle of its chart and then lets far more time pass than the chart had
// left.
TEST(RhythmTapClock, BackStopsTheLoopAndEveryStep) {
    RhythmTapController c;
    c.useFakeClock(0);
    c.start();
    c.advance(3000);
    // Makes sure something is pending, since otherwise the zero after toMenu() would prove
    // nothing.
    ASSERT_GT(c.timedCount(), 0);
    c.toMenu();
    EXPECT_EQ(c.phase(), "menu");
    EXPECT_FALSE(c.frameLoop());
    EXPECT_EQ(c.timedCount(), 0);
    // The last note of this chart falls near 24818 ms, so a step that survived toMenu() would have
    // had time to end the round and change the phase.
    c.advance(60000);
    EXPECT_EQ(c.phase(), "menu");
}

// Ava hits one note perfectly for 100 points. Ben hits two notes 90 ms late for 60 each, so his
// 120 wins although neither of his hits was perfect.
TEST(RhythmTapClock, DuetHandsOverThenComparesScores) {
    RhythmTapController c;
    c.useFakeClock(0);
    c.setEndBeatMs(0);
    c.setMode("multi");
    EXPECT_EQ(c.startLabel(), "Add 2 players to start");
    c.setParticipants({QVariantMap{{"name", "Ava"}}, QVariantMap{{"name", "Ben"}}});
    EXPECT_EQ(c.variant(), "starlight-easy-duet");
    c.start();
    const auto notes = c.chart().notes();
    at(c, notes[0].hitMs);
    c.tap(notes[0].lane);
    // Goes past the last note, its miss window and the 600 ms finish in one move, so the remaining
    // notes have to be swept as misses on the way.
    c.advance(40000);
    ASSERT_EQ(c.phase(), "handoff");
    EXPECT_EQ(c.handoffScoreText(), "Ava scored 100!");
    EXPECT_EQ(c.handoffPassText(), "Same song, same speed — pass the device to Ben");
    EXPECT_EQ(c.soundLog().back(), "success");
    c.ready();
    ASSERT_EQ(c.phase(), "playing");
    EXPECT_EQ(c.activePlayer(), 1);
    // The hit times copied from Ava's chart serve for Ben too, because both play the same song at
    // the same speed. at() reads chartStart() afresh, so they land on his chart.
    for (int i = 0; i < 2; ++i) {
        at(c, notes[static_cast<std::size_t>(i)].hitMs + 90);
        c.tap(notes[static_cast<std::size_t>(i)].lane);
    }
    c.advance(40000);
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.roundEnd().title, "Ben owns the beat!");
    EXPECT_EQ(c.roundEnd().subtitle, "100 vs 120");
    EXPECT_EQ(c.winnerIndex(), 1);
    EXPECT_EQ(c.soundLog().back(), "win");
}

// Runs a solo round and then a duet in the real window for each look, with the fake clock deciding
// the timing and real key and pointer events doing the presses.
TEST(RhythmTapScreen, AWholeChartPlayedOnTheLaneKeys) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<RhythmTapController>(w, "rhythm-tap", 1);
        ASSERT_TRUE(c);
        c->useFakeClock(0);
        c->setSong("rocket");
        c->setSpeed("medium");
        shot(w, QString("rhythm-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        const auto notes = c->chart().notes();
        // Indexed by lane, 0 to 3.
        const char keys[] = {'d', 'f', 'j', 'k'};
        for (std::size_t i = 0; i < notes.size(); ++i) {
            // Every third press comes 30 ms early, which is still inside the 60 ms perfect window,
            // so all 32 notes must count as perfect.
            at(*c, notes[i].hitMs - (i % 3 == 0 ? 30 : 0));
            if (i == 6) shot(w, QString("rhythm-play-") + look.tag, 50);
            if (i == 10) {
                // A pointer press on the lane's pad is judged at the press.
                QQuickItem* pad = w.find(QString("rhythmPad%1").arg(notes[i].lane).toLatin1().constData());
                ASSERT_TRUE(pad);
                // Item coordinates are mapped to the scene because mousePress() expects a position
                // in the window.
                const QPoint centre = pad->mapToScene(QPointF(pad->width() / 2, pad->height() / 2)).toPoint();
                QTest::mousePress(w.window, Qt::LeftButton, {}, centre);
                // Asserted before the release, so a pad that waited for the full click would fail
                // here.
                EXPECT_EQ(c->chart().notes()[i].judgment, rhythm::Judgment::Perfect);
                QTest::mouseRelease(w.window, Qt::LeftButton, {}, centre);
                continue;
            }
            QTest::keyClick(w.window, keys[notes[i].lane]);
        }
        EXPECT_EQ(c->chart().count(rhythm::Judgment::Perfect), 32);
        EXPECT_EQ(c->combo(), 32);
        // The last note was judged by its key press, so the finish delay counts from that moment
        // and 600 ms is enough without waiting for a miss.
        c->advance(600);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().subtitle, "100% timing accuracy");
        EXPECT_EQ(c->roundEnd().stars, 3);
        shot(w, QString("rhythm-over-") + look.tag, 900);
        StatsQueries results;
        // Read before the duet is played, so the solo round is the only entry. Each look's window
        // has to begin with an empty history for this to hold.
        ASSERT_EQ(results.historyForGame("rhythm-tap", 5).size(), 1);
        EXPECT_EQ(results.historyForGame("rhythm-tap", 5)[0].toMap().value("variant"), "rocket-medium");

        // The duet: the first chart runs out untouched, then "I'm ready!" by keyboard.
        c->toMenu();
        c->setMode("multi");
        c->setParticipants({QVariantMap{{"name", "Ava"}, {"avatarKey", "cat"}, {"profileId", QVariant()}},
                            QVariantMap{{"name", "Ben"}, {"avatarKey", "dog"}, {"profileId", QVariant()}}});
        c->start();
        ASSERT_TRUE(w.settle());
        // Rocket on medium has its last note near 14578 ms, so this runs well past the end. Ava
        // presses nothing and scores 0.
        c->advance(30000);
        ASSERT_EQ(c->phase(), "handoff");
        shot(w, QString("rhythm-handoff-") + look.tag, 200);
        QTest::qWait(30);
        key(w, Qt::Key_Return);
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->activePlayer(), 1);
        const auto second = c->chart().notes();
        // One perfect hit is enough for Ben to beat that 0.
        at(*c, second[0].hitMs);
        QTest::keyClick(w.window, keys[second[0].lane]);
        c->advance(30000);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().title, "Ben owns the beat!");
        shot(w, QString("rhythm-duet-over-") + look.tag, 900);
        EXPECT_EQ(warnings(), "");
    }
}
