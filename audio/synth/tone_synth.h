#pragma once
// The program's synthesiser: plain oscillator tones with an exponential fade, the named
// sound effects built from them, and a mixer that renders overlapping tones to PCM.
// No Qt here: the audio output pulls frames from the mixer, and tests render offline.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quorvy::audio {

/// The four oscillator shapes a tone can use.
enum class Waveform { Sine, Triangle, Square, Sawtooth };

/// The waveform called `name` ("sine", "triangle", "square", "sawtooth"), if any.
std::optional<Waveform> waveformFromName(std::string_view name);

/// The lower-case name of a waveform.
std::string_view waveformName(Waveform waveform);

/// One tone: pitch, length, shape, start volume and the wait before it sounds.
struct ToneSpec {
    double frequencyHz = 440.0;
    double durationMs = 300.0;
    Waveform waveform = Waveform::Triangle;
    double volume = 0.3;  ///< Gain at the start, 0..1; the tone then falls to kFadeFloor.
    double delayMs = 0.0;
};

/// The gain every tone has fallen to when it stops.
inline constexpr double kFadeFloor = 0.001;

/// The tones of the effect called `name`; empty for an unknown name.
std::span<const ToneSpec> effectTones(std::string_view name);

/// The names of every effect, in table order.
std::span<const std::string_view> effectNames();

/// One sample of a waveform at `phase` (cycles, 0..1), band-limited at the edges for a
/// phase step of `phaseStep` per sample. Every shape starts at 0 and rises first.
double oscillatorSample(Waveform waveform, double phase, double phaseStep);

/// The gain `elapsedMs` into a tone of `durationMs` starting at `volume`: an exponential
/// fall from the volume to kFadeFloor at the end.
double fadeGain(double volume, double elapsedMs, double durationMs);

/// Sums tones scheduled on its own frame clock into mono frames. Not thread-safe: the
/// owner serialises scheduling and rendering.
class Mixer {
public:
    /// A mixer for `sampleRate` frames per second holding at most `maxVoices` tones.
    explicit Mixer(int sampleRate, std::size_t maxVoices = 64);

    int sampleRate() const { return sampleRate_; }

    /// Schedules `tone` to start its delay after the next frame rendered. Returns false
    /// (and schedules nothing) for an inaudible tone or when every voice is taken.
    /// `group` tags the tone so a whole phrase can be called off together (0: untagged).
    bool schedule(const ToneSpec& tone, std::uint64_t group = 0);
    /// Schedules `tone` to start exactly at frame `startFrame` of this mixer's clock (its
    /// delay ignored); a frame already rendered starts it with the next frame.
    bool scheduleAtFrame(const ToneSpec& tone, std::int64_t startFrame, std::uint64_t group = 0);
    /// Drops the tones of `group` that have not started yet; sounding ones finish their fade.
    /// Returns how many were dropped.
    std::size_t cancelGroup(std::uint64_t group);

    /// While disabled, tones whose start comes up are dropped; sounding tones fade out.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    /// Renders the next `frames` mono frames into `out`, in -1..1 (silence when idle).
    void render(float* out, std::size_t frames);
    /// The same as 16-bit signed samples.
    void renderInt16(std::int16_t* out, std::size_t frames);

    /// Tones waiting or sounding.
    std::size_t voiceCount() const { return voices_.size(); }
    /// Frames rendered so far.
    std::int64_t framePosition() const { return position_; }
    /// Drops every tone.
    void clear() { voices_.clear(); }

private:
    struct Voice {
        ToneSpec tone;
        std::int64_t startFrame = 0;
        std::int64_t lengthFrames = 0;
        double phase = 0.0;
        double phaseStep = 0.0;
        double gain = 0.0;
        double gainStep = 1.0;  ///< Per-frame factor of the exponential fall.
        bool started = false;
        std::uint64_t group = 0;
    };

    int sampleRate_;
    std::size_t maxVoices_;
    bool enabled_ = true;
    std::int64_t position_ = 0;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
};

/// Keeps a mixed sum inside -1..1: unchanged up to a knee, then bent smoothly towards 1.
float softClip(float sample);

/// Converts -1..1 to a 16-bit sample, clamping anything outside.
std::int16_t toInt16(float sample);

/// Renders one tone (delay ignored) at `sampleRate`: its frames from start to stop;
/// empty for a tone the mixer refuses.
std::vector<float> renderTone(const ToneSpec& tone, int sampleRate);

/// Renders the effect called `name` from its first tone to the end of its last one;
/// empty for an unknown name.
std::vector<float> renderEffect(std::string_view name, int sampleRate);

}  // namespace quorvy::audio
