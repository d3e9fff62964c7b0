#pragma once
// The pull source behind the audio output: an endless stream that mixes the scheduled
// tones into the output's sample format, and silence while nothing plays.

#include "audio/synth/tone_synth.h"

#include <QAudioFormat>
#include <QIODevice>
#include <QMutex>
#include <span>
#include <vector>

namespace quorvy {

/// Mixes tones on demand for the audio output. Scheduling and reading may come from
/// different threads, so the mixer sits behind a mutex.
class SynthSource : public QIODevice {
public:
    /// The device buffer asked for: short enough that a tap and its sound feel together,
    /// long enough that a busy frame does not starve the output.
    static constexpr qint64 kReadAheadUs = 20000;

    /// An open, read-only stream of `format` frames.
    explicit SynthSource(const QAudioFormat& format);

    /// Schedules tones on one clock, so their delays stay exact relative to each other.
    void schedule(std::span<const audio::ToneSpec> tones, std::uint64_t group = 0);
    /// Calls off the tones of `group` that have not started yet.
    void cancel(std::uint64_t group);
    /// While off, tones whose time comes are dropped (see audio::Mixer::setEnabled).
    void setEnabled(bool enabled);
    /// True when no tone is waiting or sounding.
    bool idle() const;

    bool isSequential() const override { return true; }
    /// Always another block: the stream never ends.
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void writeSample(char* out, float sample) const;

    QAudioFormat format_;
    mutable QMutex mutex_;
    audio::Mixer mixer_;
    std::vector<float> mono_;
};

}  // namespace quorvy
