#include "audio/AudioService.h"

#include "app/core/Log.h"
#include "audio/synth/tone_synth.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

namespace quorvy {

namespace {

constexpr int kPreferredRate = 48000;
// About two feeding periods of the audio back end: short enough that a tap and its sound
// feel together, long enough that a busy frame does not starve the output.
constexpr qint64 kBufferUs = 40000;

// The audio back end reports a missing sound server with a warning the first time it
// starts. Having no sound is an ordinary set-up here, so that one report is dropped while
// the devices are first listed; every other message passes on unchanged.
QtMessageHandler g_previousHandler = nullptr;

void dropSoundServerReport(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("PulseAudioService:"))) return;
    if (g_previousHandler) g_previousHandler(type, context, message);
}

QAudioDevice defaultOutputDevice() {
    static bool listedBefore = false;
    if (listedBefore) return QMediaDevices::defaultAudioOutput();
    listedBefore = true;
    g_previousHandler = qInstallMessageHandler(dropSoundServerReport);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(g_previousHandler);
    return device;
}

}  // namespace

/// The pull source of the audio output: mixes the scheduled tones into the sink's format.
/// The back end may read on its own thread, so the mixer sits behind a mutex.
class SynthSource : public QIODevice {
public:
    explicit SynthSource(const QAudioFormat& format) : format_(format), mixer_(format.sampleRate()) {
        open(QIODevice::ReadOnly);
    }

    /// Schedules tones on one clock, so their delays stay exact relative to each other.
    void schedule(std::span<const audio::ToneSpec> tones) {
        QMutexLocker lock(&mutex_);
        for (const audio::ToneSpec& tone : tones) mixer_.schedule(tone);
    }

    void setEnabled(bool enabled) {
        QMutexLocker lock(&mutex_);
        mixer_.setEnabled(enabled);
    }

    bool isSequential() const override { return true; }
    // An endless stream: there is always another block of sound or silence.
    qint64 bytesAvailable() const override { return format_.bytesForDuration(kBufferUs) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const int bytesPerFrame = format_.bytesPerFrame();
        if (bytesPerFrame <= 0) return 0;
        const auto frames = static_cast<std::size_t>(maxSize / bytesPerFrame);
        mono_.resize(frames);
        {
            QMutexLocker lock(&mutex_);
            mixer_.render(mono_.data(), frames);
        }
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

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void writeSample(char* out, float sample) const {
        switch (format_.sampleFormat()) {
            case QAudioFormat::UInt8: {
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

    QAudioFormat format_;
    QMutex mutex_;
    audio::Mixer mixer_;
    std::vector<float> mono_;
};

AudioService::AudioService(std::shared_ptr<SettingsService> settings) : settings_(std::move(settings)) {
    // Read now rather than later: the very first effect must already honour "sound off".
    try {
        if (!settings_) throw std::runtime_error("no settings service");
        enabled_ = settings_->getSettings().soundEnabled;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("AudioService failed reading settings"), QString::fromUtf8(e.what()));
    } catch (...) {
        logFailure(QStringLiteral("AudioService failed reading settings"));
    }
}

AudioService::~AudioService() { closeOutput(); }

void AudioService::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (source_) source_->setEnabled(enabled);
}

void AudioService::play(const QString& name) {
    if (!enabled_) return;
    const auto tones = audio::effectTones(name.toStdString());
    if (tones.empty() || !ensureOutput()) return;
    source_->schedule(tones);
}

void AudioService::playTone(double frequency, double durationMs, const QString& waveform, double volume) {
    if (!enabled_ || !ensureOutput()) return;
    const audio::ToneSpec tone{frequency, durationMs,
                               audio::waveformFromName(waveform.toStdString()).value_or(audio::Waveform::Sine), volume,
                               0.0};
    source_->schedule({&tone, 1});
}

bool AudioService::ensureOutput() {
    if (sink_) {
        // An output that failed (device gone) is opened afresh on the default device.
        if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
            closeOutput();
        } else {
            if (sink_->state() == QAudio::SuspendedState) {
                sink_->resume();
                if (sink_->error() != QAudio::NoError) logFailure(QStringLiteral("AudioContext resume failed"));
            }
            return true;
        }
    }

    const QAudioDevice device = defaultOutputDevice();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(kPreferredRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    if (!format.isValid() || format.sampleFormat() == QAudioFormat::Unknown) return false;

    source_ = std::make_unique<SynthSource>(format);
    source_->setEnabled(enabled_);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->setBufferSize(format.bytesForDuration(kBufferUs));
    sink_->start(source_.get());
    if (sink_->error() != QAudio::NoError) {
        closeOutput();
        return false;
    }
    return true;
}

void AudioService::closeOutput() {
    if (sink_) sink_->stop();
    sink_.reset();
    source_.reset();
}

}  // namespace quorvy
