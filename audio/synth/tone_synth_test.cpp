/*
 * Checks the synthesiser by rendering tones offline and measuring the samples. Small helpers turn
 * millisecond windows into frame ranges and read peak level, pitch and onset from them, so
 * expectations can be written in musical terms. The tests go from single tones and the effect
 * table to a live mixer driven block by block, where switching, cancelling and scheduling happen
 * between renders. In those, the output is collected from clock zero, so an index into it equals
 * the mixer's frame position.
 */
#include "audio/synth/tone_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quorvy::audio {
namespace {

// A whole millisecond is exactly 48 frames at this rate, so whole-millisecond times need no
// rounding.
constexpr int kRate = 48000;

// Rounds like the mixer's own conversion, which lets buffer sizes be compared for equality.
std::size_t frameAt(double ms) { return static_cast<std::size_t>(std::llround(ms * kRate / 1000.0)); }

// Largest magnitude in [fromMs, toMs).
double peak(const std::vector<float>& frames, double fromMs, double toMs) {
    // Windows reaching past the end are cut to the buffer, and an empty window gives a peak of 0.
    const std::size_t from = std::min(frameAt(fromMs), frames.size());
    const std::size_t to = std::min(frameAt(toMs), frames.size());
    double best = 0.0;
    for (std::size_t i = from; i < to; ++i) best = std::max(best, static_cast<double>(std::abs(frames[i])));
    return best;
}

// Pitch from sign changes in [fromMs, toMs): every cycle crosses zero twice.
double pitchHz(const std::vector<float>& frames, double fromMs, double toMs) {
    const std::size_t from = std::min(frameAt(fromMs), frames.size());
    const std::size_t to = std::min(frameAt(toMs), frames.size());
    int crossings = 0;
    // Starts one frame in because each step looks at its predecessor. Zero counts as positive, so
    // touching zero from above is not a crossing.
    for (std::size_t i = from + 1; i < to; ++i)
        if ((frames[i - 1] < 0.0f) != (frames[i] < 0.0f)) ++crossings;
    // Half the crossings is the number of cycles, divided by the window in seconds: 264 crossings
    // in 300 ms is 132 / 0.3 = 440 Hz. The window must contain frames, and only one tone should
    // sound in it, or the crossings mix.
    return crossings / 2.0 / ((to - from) / static_cast<double>(kRate));
}

struct ToneCase {
    Waveform waveform;
    double frequency;
    double durationMs;
    double volume;
};

// Holds no state; each case supplies one tone to render.
class RenderedTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(RenderedTone, HasLengthFadeAndPitch) {
    const ToneCase c = GetParam();
    const auto frames = renderTone({c.frequency, c.durationMs, c.waveform, c.volume, 0}, kRate);
    ASSERT_EQ(frames.size(), frameAt(c.durationMs));

    // Peaks are taken over one full period, so each window contains an extreme of the wave
    // whatever its phase.
    const double periodMs = 1000.0 / c.frequency;
    // Starts at the volume (within the shape's own peak and the first period's fall)...
    EXPECT_NEAR(peak(frames, 0, periodMs), c.volume, 0.1 * c.volume);
    // ...falls exponentially: the geometric mean halfway through...
    EXPECT_NEAR(peak(frames, c.durationMs / 2, c.durationMs / 2 + periodMs), std::sqrt(c.volume * kFadeFloor),
                0.12 * std::sqrt(c.volume * kFadeFloor));
    // ...and ends near the floor.
    const double tail = peak(frames, c.durationMs - periodMs, c.durationMs);
    // The gain reaches the floor only at the very end, so the last period's peak may lie a little
    // above it; the upper bound leaves more room than the lower.
    EXPECT_GT(tail, 0.8 * kFadeFloor);
    EXPECT_LT(tail, 1.3 * kFadeFloor);

    EXPECT_NEAR(pitchHz(frames, 0, c.durationMs), c.frequency, 0.01 * c.frequency);
}

// Covers all four shapes, with a second sine that is higher and louder.
INSTANTIATE_TEST_SUITE_P(Waveforms, RenderedTone,
                         ::testing::Values(ToneCase{Waveform::Sine, 440, 300, 0.3},
                                           ToneCase{Waveform::Triangle, 523, 400, 0.3},
                                           ToneCase{Waveform::Square, 180, 500, 0.2},
                                           ToneCase{Waveform::Sawtooth, 220, 500, 0.18},
                                           ToneCase{Waveform::Sine, 1047, 320, 0.35}));

TEST(RenderedTone, FadeFollowsTheExponentialCurve) {
    EXPECT_DOUBLE_EQ(fadeGain(0.3, 0, 300), 0.3);
    // Halfway through an exponential fall the gain is the geometric mean of both ends, sqrt(0.3 *
    // 0.001), about 0.0173.
    EXPECT_NEAR(fadeGain(0.3, 150, 300), std::sqrt(0.3 * 0.001), 1e-12);
    EXPECT_NEAR(fadeGain(0.3, 300, 300), 0.001, 1e-12);
    // Zero volume takes the early return, which avoids dividing by it.
    EXPECT_DOUBLE_EQ(fadeGain(0.0, 10, 300), 0.0);
}

TEST(RenderedTone, Int16FramesScaleTheSameWave) {
    Mixer mixer(kRate, 4);
    ASSERT_TRUE(mixer.schedule({1000, 100, Waveform::Sine, 0.3, 0}));
    std::vector<std::int16_t> frames(frameAt(100));
    mixer.renderInt16(frames.data(), frames.size());
    // The first millisecond is one whole cycle at 1000 Hz, so it contains the loudest crest.
    const auto top = std::max_element(frames.begin(), frames.begin() + static_cast<long>(frameAt(1)));
    EXPECT_NEAR(*top, 0.3 * 32767, 0.03 * 32767);
    // The floor gain of 0.001 is about 33 in 16-bit steps, so the last sample stays under 40.
    EXPECT_LE(std::abs(frames.back()), 40);
    EXPECT_EQ(toInt16(2.0f), 32767);
    // Clamped to -1 first, then scaled by 32767, so the result is not -32768.
    EXPECT_EQ(toInt16(-2.0f), -32767);
}

TEST(Effects, EveryNamedEffectSoundsForItsWholeLength) {
    const std::vector<std::string_view> names(effectNames().begin(), effectNames().end());
    // Fixes the order as well as the names, so adding or moving an effect means updating this
    // list.
    EXPECT_EQ(names, (std::vector<std::string_view>{"click", "flip", "match", "wrong", "success", "win", "lose",
                                                    "tick", "pop", "whack", "slide"}));
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        const auto tones = effectTones(name);
        double endMs = 0;
        // Notes overlap, so the effect ends with whichever note stops last.
        for (const ToneSpec& t : tones) endMs = std::max(endMs, t.delayMs + t.durationMs);
        const auto frames = renderEffect(name, kRate);
        EXPECT_EQ(frames.size(), frameAt(endMs));
        // The limit lies below the quietest opening volume in the table, the 0.08 of "tick".
        EXPECT_GT(peak(frames, 0, 5), 0.05);
        // Near its end every effect is close to the fade floor, so stopping there makes no audible
        // step.
        EXPECT_LT(peak(frames, endMs - 2, endMs), 0.01);
    }
}

TEST(Effects, ArpeggiosPlayEachNoteAtItsTime) {
    const auto win = renderEffect("win", kRate);
    EXPECT_NEAR(pitchHz(win, 0, 110), 523, 6);      // alone until 120 ms
    // The third note runs from 240 to 380 ms, so a window from 390 ms hears only the last one.
    EXPECT_NEAR(pitchHz(win, 390, 680), 1047, 10);  // the last note alone after 380 ms
    const auto wrong = renderEffect("wrong", kRate);
    EXPECT_NEAR(pitchHz(wrong, 0, 115), 220, 3);
    // The first note stops at 160 ms and the second at 340 ms, which bounds this window.
    EXPECT_NEAR(pitchHz(wrong, 165, 340), 165, 3);
    // A fresh note restarts at full volume after the previous one has faded.
    EXPECT_NEAR(peak(win, 360, 362), 0.3, 0.05);
}

TEST(Effects, UnknownNamesRenderNothing) {
    // Covers an empty name, wrong case, an unlisted word and a trailing space: lookup trims and
    // folds nothing.
    for (const char* name : {"", "Click", "boom", "win "}) {
        EXPECT_TRUE(effectTones(name).empty()) << name;
        EXPECT_TRUE(renderEffect(name, kRate).empty()) << name;
    }
}

TEST(Waveforms, NamesRoundTrip) {
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Sawtooth})
        EXPECT_EQ(waveformFromName(waveformName(w)), w);
    // Waveform names are case-sensitive as well.
    EXPECT_EQ(waveformFromName("Sine"), std::nullopt);
    EXPECT_EQ(waveformFromName("noise"), std::nullopt);
}

// Renders `mixer` in 10 ms blocks from `fromMs` to `toMs`, appending to `out`.
void renderMs(Mixer& mixer, std::vector<float>& out, double fromMs, double toMs) {
    // The times only set how many blocks are rendered; the mixer carries on from its own clock.
    // Callers pass spans that are multiples of 10 ms and follow on from the last call, which keeps
    // times and indices into `out` aligned.
    for (double t = fromMs; t < toMs; t += 10) {
        std::vector<float> block(frameAt(10));
        mixer.render(block.data(), block.size());
        out.insert(out.end(), block.begin(), block.end());
    }
}

TEST(Mixer, SwitchingOffSilencesTonesStillWaiting) {
    Mixer mixer(kRate);
    for (const ToneSpec& t : effectTones("win")) ASSERT_TRUE(mixer.schedule(t));
    std::vector<float> out;
    renderMs(mixer, out, 0, 100);
    // At 100 ms the first note, 140 ms long, is still sounding and the other three are waiting.
    mixer.setEnabled(false);
    renderMs(mixer, out, 100, 700);
    // After 100 of its 140 ms the first note's gain has fallen from 0.3 to about 0.005, hence the
    // low limit.
    EXPECT_GT(peak(out, 100, 105), 0.003);      // the first note fades out as it would
    EXPECT_EQ(peak(out, 140, 700), 0.0);        // the notes due at 120, 240 and 360 ms never sound
    // Dropped notes also leave the voice list, so they do not hold on to places meant for new
    // tones.
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, TheSwitchIsReadWhenEachToneStarts) {
    Mixer mixer(kRate);
    for (const ToneSpec& t : effectTones("win")) ASSERT_TRUE(mixer.schedule(t));
    std::vector<float> out;
    renderMs(mixer, out, 0, 100);
    // No note starts between 100 and 110 ms, so this short time off drops nothing.
    mixer.setEnabled(false);
    renderMs(mixer, out, 100, 110);
    mixer.setEnabled(true);  // back on before the second note is due
    renderMs(mixer, out, 110, 700);
    // The second note enters at its full 0.3, as if the switch had not been touched.
    EXPECT_NEAR(peak(out, 120, 122), 0.3, 0.05);
    EXPECT_NEAR(pitchHz(out, 390, 680), 1047, 10);
}

TEST(Mixer, DelaysCountFromTheNextRenderedFrame) {
    Mixer mixer(kRate);
    std::vector<float> out;
    renderMs(mixer, out, 0, 50);  // idle: silence, the clock runs on
    EXPECT_EQ(peak(out, 0, 50), 0.0);
    EXPECT_EQ(mixer.framePosition(), static_cast<std::int64_t>(frameAt(50)));
    // The clock stands at 50 ms, so a 30 ms delay starts the tone at 80 ms and its 100 ms end at
    // 180 ms.
    ASSERT_TRUE(mixer.schedule({440, 100, Waveform::Sine, 0.3, 30}));
    renderMs(mixer, out, 50, 200);
    // Compared with exact zero: a waiting tone adds nothing to the mix.
    EXPECT_EQ(peak(out, 50, 80), 0.0);
    // One cycle at 440 Hz takes about 2.3 ms, so 3 ms is enough to reach the crest.
    EXPECT_NEAR(peak(out, 80, 83), 0.3, 0.02);
    EXPECT_EQ(peak(out, 180, 200), 0.0);
}

TEST(Mixer, OverlappingTonesStayInsideFullScale) {
    Mixer mixer(kRate);
    // All six start in phase, so their sum soon comes close to 6. The soft clip turns 6 into 0.8 +
    // 0.2 * 26 / 27, about 0.993, which fits between the two limits below.
    for (double f : {100.0, 150.0, 200.0, 250.0, 300.0, 350.0})
        ASSERT_TRUE(mixer.schedule({f, 200, Waveform::Square, 1.0, 0}));
    std::vector<float> out;
    renderMs(mixer, out, 0, 200);
    EXPECT_GT(peak(out, 0, 20), 0.95);
    EXPECT_LT(peak(out, 0, 200), 1.0);
    // Quiet sums pass unchanged; loud ones bend without flipping order.
    EXPECT_EQ(softClip(0.5f), 0.5f);
    // The knee itself still belongs to the unchanged range.
    EXPECT_EQ(softClip(-0.8f), -0.8f);
    EXPECT_LT(softClip(0.9f), softClip(1.5f));
    EXPECT_LT(softClip(1.5f), 1.0f);
    EXPECT_GT(softClip(-6.0f), -1.0f);
}

TEST(Mixer, RefusesInaudibleTonesAndExtraVoices) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Mixer mixer(kRate, 2);
    for (const ToneSpec& bad : {ToneSpec{0, 100, Waveform::Sine, 0.3, 0}, ToneSpec{-440, 100, Waveform::Sine, 0.3, 0},
                                ToneSpec{nan, 100, Waveform::Sine, 0.3, 0}, ToneSpec{24000, 100, Waveform::Sine, 0.3, 0},
                                ToneSpec{440, 0, Waveform::Sine, 0.3, 0}, ToneSpec{440, 100, Waveform::Sine, 0.0, 0},
                                ToneSpec{440, 100, Waveform::Sine, 0.3, nan}})
        EXPECT_FALSE(mixer.schedule(bad));
    // A refused tone must not take up a voice; with room for only two, leftovers would make the
    // next calls fail.
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_TRUE(mixer.schedule({440, 100, Waveform::Sine, 0.3, 0}));
    EXPECT_TRUE(mixer.schedule({440, 100, Waveform::Sine, 0.3, 0}));
    EXPECT_FALSE(mixer.schedule({440, 100, Waveform::Sine, 0.3, 0}));
    EXPECT_EQ(mixer.voiceCount(), 2u);
    // A volume above full scale is held at full scale.
    EXPECT_NEAR(peak(renderTone({440, 100, Waveform::Sine, 5.0, 0}, kRate), 0, 3), 0.9, 0.02);
}

// The frame of the first sample a tone moves, after `from`; -1 if none.
std::int64_t onsetAfter(const std::vector<float>& out, std::int64_t from) {
    // Silence is exactly zero, so a tiny threshold suffices. Every shape begins with a sample at
    // or near 0, so the reported onset can be a frame after the true start, well inside the 1 ms
    // allowed by the callers.
    for (std::int64_t i = std::max<std::int64_t>(from, 0); i < static_cast<std::int64_t>(out.size()); ++i)
        if (std::abs(out[static_cast<std::size_t>(i)]) > 1e-6f) return i;
    return -1;
}

TEST(ToneOnset, APhraseScheduledAtOnceStartsEveryToneWithinAMillisecondOfItsTime) {
    // A song's worth of tones placed on the clock in one go, then rendered in uneven blocks as
    // an audio device pulls them: each starts on its own sample, however the blocks fall.
    for (int rate : {44100, 48000}) {
        Mixer mixer(rate, 128);
        std::vector<double> times;
        // The gaps repeat as about 489, 652 and 326 ms, because the list has already grown when
        // the step is computed. Even the shortest leaves silence after a 160 ms tone, so each
        // onset can be found separately.
        for (double t = 1800; t < 12000; t += 326.087 + (times.size() % 3) * 163.04) times.push_back(t);
        for (double t : times) ASSERT_TRUE(mixer.scheduleAtFrame({392, 160, Waveform::Triangle, 0.35, 0},
                                                                 std::llround(t * rate / 1000.0), 7));
        std::vector<float> out;
        std::size_t block = 37;
        // Thirteen seconds covers the last tone, which starts before 12 s.
        while (out.size() < static_cast<std::size_t>(rate) * 13) {
            std::vector<float> chunk(block);
            mixer.render(chunk.data(), chunk.size());
            out.insert(out.end(), chunk.begin(), chunk.end());
            // Gives repeatable but irregular sizes from 37 to 1536 frames; the second block is 37
            // + 503 = 540. Tone starts therefore fall at varied places inside blocks.
            block = 37 + (block * 7919) % 1500;
        }
        std::int64_t from = 0;
        for (double t : times) {
            const std::int64_t onset = onsetAfter(out, from);
            ASSERT_GE(onset, 0) << t;
            const double onsetMs = static_cast<double>(onset) * 1000.0 / rate;
            EXPECT_NEAR(onsetMs, t, 1.0) << "rate " << rate;
            // Skips 200 ms, beyond the end of this tone and before the earliest possible next one
            // at 326 ms.
            from = onset + static_cast<std::int64_t>(0.2 * rate);  // past this tone's 160 ms
        }
    }
}

TEST(ToneOnset, DelayedTonesKeepTheirSpacingAndACancelledPhraseNeverSounds) {
    Mixer mixer(kRate, 64);
    std::vector<float> out;
    renderMs(mixer, out, 0, 20);  // the clock is already running
    // Delays count from the clock at 20 ms, so these start at 20, 270.5 and 520.25 ms, and the two
    // of group 2 below at 170 and 720 ms.
    for (double d : {0.0, 250.5, 500.25}) ASSERT_TRUE(mixer.schedule({523.25, 100, Waveform::Sine, 0.3, d}, 1));
    for (double d : {150.0, 700.0}) ASSERT_TRUE(mixer.schedule({261.63, 60, Waveform::Sine, 0.3, d}, 2));
    renderMs(mixer, out, 20, 300);
    EXPECT_EQ(mixer.cancelGroup(2), 1u) << "the tone at 170 ms has started; only the one at 720 ms is dropped";
    // Nothing of group 2 is left waiting, so a repeated cancel is harmless and returns 0.
    EXPECT_EQ(mixer.cancelGroup(2), 0u);
    renderMs(mixer, out, 300, 900);
    std::int64_t from = 0;
    // Absolute start times and lengths in ms of the four tones that should sound, in order and
    // from both groups.
    const struct { double at, length; } expected[] = {{20, 100}, {170, 60}, {270.5, 100}, {520.25, 100}};
    for (const auto& tone : expected) {
        const std::int64_t onset = onsetAfter(out, from);
        EXPECT_NEAR(static_cast<double>(onset) * 1000.0 / kRate, tone.at, 1.0);
        // Skipping the tone's full length lands in the silence after it, so the next search finds
        // the next tone.
        from = onset + static_cast<std::int64_t>(frameAt(tone.length));
    }
    // The last tone ends at 620.25 ms, so from 625 ms on only the cancelled one could have made a
    // sound.
    EXPECT_EQ(peak(out, 625, 900), 0.0) << "the cancelled tone at 720 ms stayed silent";
}

}  // namespace
}  // namespace quorvy::audio
