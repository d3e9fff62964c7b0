/*
 * Checks the rules with plain numbers, without a controller, a window or a clock: times are passed
 * by hand to buildChart()'s notes, Chart and the small scoring functions. The song checks run over
 * the real tables, so an edited song is tested too, while the judging tests build tiny charts of
 * their own where each distance is easy to work out.
 */
#include "games/memory/rhythm-tap/rhythm_tap_rules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvy::rhythm;

// Starlight has 30 beats of 652.17 ms after the lead-in, which ends at 21365. Bubble on hard has
// 18.5 beats of 500 ms, which ends at 11050.
TEST(RhythmCharts, SongsBuildToTheirLengthsAndLastNotes) {
    const struct { const char* song; const char* speed; std::size_t notes; double last; } table[] = {
        {"starlight", "medium", 28, 21365}, {"bubble", "hard", 26, 11050}, {"rocket", "easy", 32, 0}};
    for (const auto& c : table) {
        const auto notes = buildChart(song(c.song), speed(c.speed));
        ASSERT_EQ(notes.size(), c.notes) << c.song;
        EXPECT_DOUBLE_EQ(notes.front().hitMs, kLeadInMs) << "every song opens on a zero-beat step";
        // A last time of 0 means the row checks only the note count and the opening note.
        if (c.last > 0) {
            EXPECT_NEAR(notes.back().hitMs, c.last, 0.5) << c.song;
        }
    }
    EXPECT_NEAR(60000 / (92 * 1.0), 652.2, 0.05);
    EXPECT_EQ(song("nope").id, "starlight");
    EXPECT_EQ(speed("nope").id, "easy");
}

TEST(RhythmCharts, EverySongIsWellFormed) {
    // The content check: lanes 1–4 only, beats never negative, notes in time order, and no two
    // notes of one lane so close that a tap could not tell them apart.
    for (const Song& s : songs()) {
        for (const Step& step : s.steps) {
            EXPECT_TRUE(step.lane >= 0 && step.lane < 4) << s.id;
            EXPECT_GE(step.beats, 0) << s.id;
        }
        for (const Speed& sp : speeds()) {
            const auto notes = buildChart(s, sp);
            for (std::size_t i = 1; i < notes.size(); ++i) {
                EXPECT_GE(notes[i].hitMs, notes[i - 1].hitMs);
                // Compares with every earlier note, as notes of other lanes may lie between two of
                // the same lane.
                for (std::size_t j = 0; j < i; ++j)
                    if (notes[j].lane == notes[i].lane) {
                        // The tightest case is rocket on hard, where two lane 0 notes are half a
                        // beat apart: 60000 / 129.6 / 2 is about 231 ms.
                        EXPECT_GT(notes[i].hitMs - notes[j].hitMs, 200) << s.id << " " << sp.id;
                    }
            }
        }
    }
}

// Each limit is tried on the edge and just beyond it, with both signs in use.
TEST(RhythmJudging, WindowsAtTheirEdges) {
    const struct { double offset; Judgment j; } table[] = {
        {0, Judgment::Perfect},    {60, Judgment::Perfect},  {-60, Judgment::Perfect}, {60.001, Judgment::Great},
        {61, Judgment::Great},     {-120, Judgment::Great},  {120.001, Judgment::Good}, {220, Judgment::Good},
        {-220, Judgment::Good},    {220.001, Judgment::None}, {-221, Judgment::None}};
    for (const auto& c : table) EXPECT_EQ(judgeOffset(c.offset), c.j) << c.offset;
    EXPECT_EQ(points(Judgment::Great), 60);
    EXPECT_EQ(popupWord(Judgment::Miss), "Miss…");
}

// At 1160 the notes are 160 and 140 ms away, so the later one is taken. At 1150 both are 150 ms
// away and the earlier wins.
TEST(RhythmJudging, ATapTakesTheNearestNoteOfItsLaneAndTiesGoToTheEarlier) {
    Chart chart({{0, 1000}, {0, 1300}, {1, 1100}});
    EXPECT_EQ(chart.tap(2, 1000).note, -1) << "an empty lane costs nothing";
    auto r = chart.tap(0, 1160);  // nearer to 1300
    EXPECT_EQ(r.note, 1);
    EXPECT_EQ(r.judgment, Judgment::Good);
    EXPECT_EQ(chart.combo(), 1);
    Chart tie({{0, 1000}, {0, 1300}});
    EXPECT_EQ(tie.tap(0, 1150).note, 0);
    Chart far({{0, 1000}});
    EXPECT_EQ(far.tap(0, 1221).note, -1);
    EXPECT_EQ(far.notes()[0].judgment, Judgment::None) << "an ignored tap judges nothing";
}

TEST(RhythmJudging, MissesAfter220MsAccuracyAndStars) {
    Chart chart({{0, 1000}, {1, 2000}});
    // Hitting the later note first gives the sweep a combo to break.
    chart.tap(1, 2000);
    // Exactly 220 ms late is not a miss yet. The sweep only compares times, so it may be given one
    // before the last tap.
    EXPECT_EQ(chart.sweepMisses(1220), 0);
    EXPECT_EQ(chart.combo(), 1);
    EXPECT_EQ(chart.sweepMisses(1220.001), 1);
    EXPECT_EQ(chart.combo(), 0);
    EXPECT_TRUE(chart.allJudged());
    // One perfect note out of two: 100 of 200 points.
    EXPECT_EQ(chart.accuracy(), 50);
    EXPECT_EQ(Chart().accuracy(), 0);
    const struct { int acc, stars; } table[] = {{100, 3}, {85, 3}, {84, 2}, {60, 2}, {59, 1}, {35, 1}, {34, 0}, {0, 0}};
    for (auto c : table) EXPECT_EQ(stars(c.acc), c.stars) << c.acc;
}

// Covers the top of the track, the middle, the line and the cap, then half a millisecond outside
// each end of the drawn range.
TEST(RhythmTrack, NotesFallToTheLineAndPastIt) {
    EXPECT_DOUBLE_EQ(*notePosition(2000, 2000), 0);
    EXPECT_DOUBLE_EQ(*notePosition(0, 2000), 0.92);
    EXPECT_DOUBLE_EQ(*notePosition(1000, 2000), 0.46);
    EXPECT_DOUBLE_EQ(*notePosition(-260, 1400), 1.0);
    EXPECT_FALSE(notePosition(2000.5, 2000));
    EXPECT_FALSE(notePosition(-260.5, 2000));
}
