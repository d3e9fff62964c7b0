/*
 * Synthesises tones and mixes them on a frame clock that advances only as frames are rendered.
 * Scheduling checks a tone and turns it into a voice with a start frame, a phase step and a
 * per-frame gain factor. Rendering adds the part of each voice that falls in the block, drops
 * finished voices, soft-clips the sum and moves the clock on. Named effects are constant tone
 * tables, and the offline renderers play them or a single tone through a temporary mixer, so they
 * follow the same path as live sound.
 */
#include "audio/synth/tone_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quorvy::audio {

namespace {

using W = Waveform;

// Each effect is a small chord or arpeggio: frequency Hz, duration ms, shape, volume, delay ms.
constexpr ToneSpec kClick[] = {{620, 60, W::Triangle, 0.25, 0}};
constexpr ToneSpec kFlip[] = {{440, 70, W::Sine, 0.3, 0}, {660, 70, W::Sine, 0.25, 40}};
constexpr ToneSpec kMatch[] = {{523, 110, W::Triangle, 0.3, 0}, {784, 150, W::Triangle, 0.3, 90}};
constexpr ToneSpec kWrong[] = {{220, 160, W::Sawtooth, 0.18, 0}, {165, 220, W::Sawtooth, 0.15, 120}};
constexpr ToneSpec kSuccess[] = {
    {523, 120, W::Triangle, 0.3, 0}, {659, 120, W::Triangle, 0.3, 100}, {784, 200, W::Triangle, 0.3, 200}};
// Each note starts 20 ms before the one before it ends, and the last stops at 360 + 320 = 680 ms.
constexpr ToneSpec kWin[] = {{523, 140, W::Triangle, 0.3, 0},
                             {659, 140, W::Triangle, 0.3, 120},
                             {784, 140, W::Triangle, 0.3, 240},
                             {1047, 320, W::Triangle, 0.3, 360}};
constexpr ToneSpec kLose[] = {
    {392, 180, W::Triangle, 0.3, 0}, {330, 180, W::Triangle, 0.3, 160}, {262, 320, W::Triangle, 0.3, 320}};
constexpr ToneSpec kTick[] = {{880, 40, W::Square, 0.08, 0}};
constexpr ToneSpec kPop[] = {{720, 80, W::Sine, 0.35, 0}};
constexpr ToneSpec kWhack[] = {{180, 90, W::Square, 0.3, 0}, {90, 60, W::Square, 0.2, 40}};
constexpr ToneSpec kSlide[] = {{300, 100, W::Sine, 0.15, 0}};

struct Effect {
    std::string_view name;
    std::span<const ToneSpec> tones;
};

// The spans point at the constant arrays above, so a span handed out by effectTones stays valid
// for the whole run.
constexpr std::array<Effect, 11> kEffects = {{
    {"click", kClick},
    {"flip", kFlip},
    {"match", kMatch},
    {"wrong", kWrong},
    {"success", kSuccess},
    {"win", kWin},
    {"lose", kLose},
    {"tick", kTick},
    {"pop", kPop},
    {"whack", kWhack},
    {"slide", kSlide},
}};

// Repeats the names of kEffects in the same order; a new effect has to be added to both tables.
constexpr std::array<std::string_view, 11> kEffectNames = {
    "click", "flip", "match", "wrong", "success", "win", "lose", "tick", "pop", "whack", "slide"};

// Polynomial band-limited step: smooths the jump of a square or sawtooth over the two
// samples around it, which removes most of the harsh aliasing of naive edges.
double polyBlep(double t, double dt) {
    // The divisions below need a positive step.
    if (dt <= 0.0) return 0.0;
    // Just after the edge the correction climbs from -1 at t = 0 to 0 at t = dt; just before it,
    // it climbs from 0 towards 1. Added to an upward jump from -1 to 1, this makes both sides meet
    // at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Using floor keeps negative phases in range too: -0.25 becomes 0.75.
double wrap(double phase) { return phase - std::floor(phase); }

// Rounds to the nearest frame: 40 ms at 48000 is 1920 frames.
std::int64_t msToFrames(double ms, int sampleRate) {
    return static_cast<std::int64_t>(std::llround(ms * sampleRate / 1000.0));
}

constexpr float kClipKnee = 0.8f;

}  // namespace

std::optional<Waveform> waveformFromName(std::string_view name) {
    if (name == "sine") return W::Sine;
    if (name == "triangle") return W::Triangle;
    if (name == "square") return W::Square;
    if (name == "sawtooth") return W::Sawtooth;
    return std::nullopt;
}

std::string_view waveformName(Waveform waveform) {
    switch (waveform) {
        case W::Sine: return "sine";
        case W::Triangle: return "triangle";
        case W::Square: return "square";
        case W::Sawtooth: return "sawtooth";
    }
    // Reached only by a value outside the four enumerators.
    return "sine";
}

// The match is exact, including case and spaces.
std::span<const ToneSpec> effectTones(std::string_view name) {
    for (const Effect& effect : kEffects)
        if (effect.name == name) return effect.tones;
    return {};
}

std::span<const std::string_view> effectNames() { return kEffectNames; }

double oscillatorSample(Waveform waveform, double phase, double phaseStep) {
    phase = wrap(phase);
    switch (waveform) {
        case W::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case W::Triangle:
            // 0 at the start, +1 at a quarter, -1 at three quarters.
            return 1.0 - 4.0 * std::abs(wrap(phase + 0.25) - 0.5);
        case W::Square: {
            const double naive = phase < 0.5 ? 1.0 : -1.0;
            // The upward edge is at phase 0 and the downward one at 0.5. Shifting by half a cycle
            // brings the second to 0, and subtracting flips its correction.
            return naive + polyBlep(phase, phaseStep) - polyBlep(wrap(phase + 0.5), phaseStep);
        }
        case W::Sawtooth: {
            // Rises from 0 to +1 over the first half, drops to -1, and rises back to 0.
            const double t = wrap(phase + 0.5);
            // The half-cycle shift makes the wave start at 0 and puts its drop at t = 0. The jump
            // is downward, so the correction is subtracted.
            return 2.0 * t - 1.0 - polyBlep(t, phaseStep);
        }
    }
    return 0.0;
}

double fadeGain(double volume, double elapsedMs, double durationMs) {
    if (volume <= 0.0 || durationMs <= 0.0) return 0.0;
    const double progress = std::clamp(elapsedMs / durationMs, 0.0, 1.0);
    return volume * std::pow(kFadeFloor / volume, progress);
}

// A rate below 1 is raised to 1, since the phase step divides by it.
Mixer::Mixer(int sampleRate, std::size_t maxVoices) : sampleRate_(std::max(sampleRate, 1)), maxVoices_(maxVoices) {}

bool Mixer::schedule(const ToneSpec& tone, std::uint64_t group) {
    // Only the delay is checked here, before it is turned into frames; scheduleAtFrame checks the
    // rest.
    if (!std::isfinite(tone.delayMs)) return false;
    return scheduleAtFrame(tone, position_ + msToFrames(std::max(tone.delayMs, 0.0), sampleRate_), group);
}

// Group 0 is matched like any other tag, so passing 0 drops the waiting untagged tones.
std::size_t Mixer::cancelGroup(std::uint64_t group) {
    return std::erase_if(voices_, [group](const Voice& v) { return v.group == group && !v.started; });
}

bool Mixer::scheduleAtFrame(const ToneSpec& tone, std::int64_t startFrame, std::uint64_t group) {
    const double nyquist = sampleRate_ / 2.0;
    if (!std::isfinite(tone.frequencyHz) || !std::isfinite(tone.durationMs) || !std::isfinite(tone.volume))
        return false;
    // A frequency at or above half the sample rate cannot be represented and would alias to
    // another pitch.
    if (tone.frequencyHz <= 0.0 || tone.frequencyHz >= nyquist || tone.volume <= 0.0) return false;
    // Waiting voices count against the limit as well as sounding ones.
    if (voices_.size() >= maxVoices_) return false;
    const std::int64_t length = msToFrames(tone.durationMs, sampleRate_);
    // A positive duration can still round to no frames: 0.01 ms at 48000 is 0.48 of a frame.
    if (length <= 0) return false;

    Voice voice;
    voice.tone = tone;
    voice.tone.volume = std::min(tone.volume, 1.0);
    // A late tone is moved to the next frame and plays in full rather than losing its beginning.
    voice.startFrame = std::max(startFrame, position_);
    voice.group = group;
    voice.lengthFrames = length;
    voice.phaseStep = tone.frequencyHz / sampleRate_;
    voice.gain = voice.tone.volume;
    // The length-th root, so that multiplying once per frame takes the gain from the volume to
    // kFadeFloor over the whole tone.
    voice.gainStep = std::pow(kFadeFloor / voice.tone.volume, 1.0 / static_cast<double>(length));
    voices_.push_back(voice);
    return true;
}

void Mixer::render(float* out, std::size_t frames) {
    scratch_.assign(frames, 0.0f);
    const std::int64_t end = position_ + static_cast<std::int64_t>(frames);
    for (Voice& voice : voices_) {
        // The enabled switch matters only in the block where a voice starts; once started, it
        // plays to its end.
        if (!voice.started) {
            if (voice.startFrame >= end) continue;
            // A tone whose time comes while sound is off never sounds.
            if (!enabled_) {
                // With no length left, the voice meets the erase condition at the end of this same
                // call.
                voice.lengthFrames = 0;
                continue;
            }
            voice.started = true;
        }
        // Both bounds are relative to the block. With position_ 1000, a start at 1200 and a length
        // of 100, frames 200 to 299 are filled.
        const std::int64_t from = std::max(voice.startFrame, position_) - position_;
        const std::int64_t to = std::min(voice.startFrame + voice.lengthFrames, end) - position_;
        for (std::int64_t i = from; i < to; ++i) {
            scratch_[static_cast<std::size_t>(i)] +=
                static_cast<float>(voice.gain * oscillatorSample(voice.tone.waveform, voice.phase, voice.phaseStep));
            // Phase and gain live in the voice, so a tone continues smoothly into the next block,
            // whatever its size.
            voice.phase = wrap(voice.phase + voice.phaseStep);
            voice.gain *= voice.gainStep;
        }
    }
    std::erase_if(voices_, [end](const Voice& v) { return v.startFrame + v.lengthFrames <= end; });
    // Clipping follows the sum, because tones that are each in range can exceed it together.
    for (std::size_t i = 0; i < frames; ++i) out[i] = softClip(scratch_[i]);
    position_ = end;
}

void Mixer::renderInt16(std::int16_t* out, std::size_t frames) {
    std::vector<float> buffer(frames);
    render(buffer.data(), frames);
    std::transform(buffer.begin(), buffer.end(), out, toInt16);
}

float softClip(float sample) {
    const float magnitude = std::abs(sample);
    if (magnitude <= kClipKnee) return sample;
    // Slope 1 at the knee, then a gentle approach to full scale (x / (1 + x) keeps its
    // resolution for large sums, where tanh in float would already be flat).
    const float headroom = 1.0f - kClipKnee;
    // For 1.0, over is 1 and the result is 0.8 + 0.2 * 1 / 2 = 0.9.
    const float over = (magnitude - kClipKnee) / headroom;
    const float bent = kClipKnee + headroom * over / (1.0f + over);
    return std::copysign(bent, sample);
}

std::int16_t toInt16(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // The scale is symmetric, so -1 gives -32767 and -32768 is not produced.
    return static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
}

std::vector<float> renderTone(const ToneSpec& tone, int sampleRate) {
    ToneSpec now = tone;
    now.delayMs = 0.0;
    Mixer mixer(sampleRate, 1);
    if (!mixer.schedule(now)) return {};
    // Uses the same rounding as the voice's length, so the buffer holds the tone exactly.
    std::vector<float> frames(static_cast<std::size_t>(msToFrames(now.durationMs, sampleRate)));
    mixer.render(frames.data(), frames.size());
    return frames;
}

std::vector<float> renderEffect(std::string_view name, int sampleRate) {
    const auto tones = effectTones(name);
    if (tones.empty()) return {};
    // One voice per tone, so none is refused for lack of room.
    Mixer mixer(sampleRate, tones.size());
    std::int64_t total = 0;
    for (const ToneSpec& tone : tones) {
        mixer.schedule(tone);
        // Tones may overlap, so the length is the latest end, not the sum. Delay and duration are
        // rounded separately, as they are when scheduled.
        total = std::max(total, msToFrames(tone.delayMs, sampleRate) + msToFrames(tone.durationMs, sampleRate));
    }
    std::vector<float> frames(static_cast<std::size_t>(total));
    mixer.render(frames.data(), frames.size());
    return frames;
}

}  // namespace quorvy::audio
