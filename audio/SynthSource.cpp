/*
 * Turns scheduled tones into interleaved output samples on demand. Callers queue, cancel or mute
 * tones on the mixer, and each read by the audio output renders as many mono frames as fit and
 * converts them to the device's format. The mixer is shared by both sides, so after construction
 * every use of it holds the mutex. Its clock moves only when readData renders.
 */
#include "audio/SynthSource.h"

#include <QMutexLocker>

#include <cmath>
#include <cstring>

namespace quorvy {

// A whole song is scheduled at once, on top of any effects still sounding.
constexpr std::size_t kVoices = 160;

SynthSource::SynthSource(const QAudioFormat& format) : format_(format), mixer_(format.sampleRate(), kVoices) {
    // Unbuffered: QIODevice's own read-ahead would mix far beyond what the output asked
    // for, and every tone scheduled after it would wait behind that much silence.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SynthSource::schedule(std::span<const audio::ToneSpec> tones, std::uint64_t group) {
    QMutexLocker lock(&mutex_);
    for (const audio::ToneSpec& tone : tones) mixer_.schedule(tone, group);
}

void SynthSource::cancel(std::uint64_t group) {
    QMutexLocker lock(&mutex_);
    mixer_.cancelGroup(group);
}

void SynthSource::setEnabled(bool enabled) {
    QMutexLocker lock(&mutex_);
    mixer_.setEnabled(enabled);
}

bool SynthSource::idle() const {
    QMutexLocker lock(&mutex_);
    return mixer_.voiceCount() == 0;
}

// Reports 20 ms worth of bytes on top of the base class's count, whether or not a tone is queued.
qint64 SynthSource::bytesAvailable() const { return format_.bytesForDuration(kReadAheadUs) + QIODevice::bytesAvailable(); }

qint64 SynthSource::readData(char* data, qint64 maxSize) {
    const int bytesPerFrame = format_.bytesPerFrame();
    if (bytesPerFrame <= 0 || maxSize <= 0) return 0;
    // Rounds down to whole frames: 10 bytes at 4 bytes per frame renders 2 frames and returns 8.
    const auto frames = static_cast<std::size_t>(maxSize / bytesPerFrame);
    mono_.resize(frames);
    {
        // Held for the mixing alone, so a caller scheduling tones does not wait for the format
        // conversion.
        QMutexLocker lock(&mutex_);
        mixer_.render(mono_.data(), frames);
    }
    // The same mono signal on every channel.
    const int channels = format_.channelCount();
    const int bytesPerSample = format_.bytesPerSample();
    char* out = data;
    for (float sample : mono_) {
        for (int c = 0; c < channels; ++c) {
            writeSample(out, sample);
            out += bytesPerSample;
        }
    }
    return static_cast<qint64>(frames) * bytesPerFrame;
}

void SynthSource::writeSample(char* out, float sample) const {
    switch (format_.sampleFormat()) {
        case QAudioFormat::UInt8: {
            // Silence sits at 128, and -1..1 maps to 1..255.
            const auto v = static_cast<quint8>(std::lrint(128.0f + 127.0f * sample));
            std::memcpy(out, &v, sizeof v);
            break;
        }
        case QAudioFormat::Int16: {
            const qint16 v = audio::toInt16(sample);
            std::memcpy(out, &v, sizeof v);
            break;
        }
        case QAudioFormat::Int32: {
            // Scaled in double because float would round 2147483647 up to 2147483648, one past the
            // largest qint32.
            const auto v = static_cast<qint32>(std::lrint(static_cast<double>(sample) * 2147483647.0));
            std::memcpy(out, &v, sizeof v);
            break;
        }
        case QAudioFormat::Float:
            std::memcpy(out, &sample, sizeof sample);
            break;
        default:
            std::memset(out, 0, static_cast<std::size_t>(format_.bytesPerSample()));
            break;
    }
}

}  // namespace quorvy
