#include "audio/AudioService.h"

#include "app/core/Log.h"
#include "audio/SynthSource.h"
#include "audio/synth/tone_synth.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include <exception>
#include <stdexcept>

namespace quorvy {

namespace {

constexpr int kPreferredRate = 48000;
constexpr qint64 kBufferUs = SynthSource::kReadAheadUs;
constexpr int kFeedIntervalMs = 4;
// After this many feeds with nothing to play the feeding pauses; the output then simply
// runs dry until the next sound, and the program does no audio work while quiet.
constexpr int kIdleFeedsBeforePause = 125;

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

AudioService::AudioService(std::shared_ptr<SettingsService> settings) : settings_(std::move(settings)) {
    feedTimer_.setTimerType(Qt::PreciseTimer);
    feedTimer_.setInterval(kFeedIntervalMs);
    connect(&feedTimer_, &QTimer::timeout, this, &AudioService::feed);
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
    startFeeding();
}

void AudioService::playTone(double frequency, double durationMs, const QString& waveform, double volume) {
    if (!enabled_ || !ensureOutput()) return;
    const audio::ToneSpec tone{frequency, durationMs,
                               audio::waveformFromName(waveform.toStdString()).value_or(audio::Waveform::Sine), volume,
                               0.0};
    source_->schedule({&tone, 1});
    startFeeding();
}

std::uint64_t AudioService::scheduleTones(std::span<const audio::ToneSpec> tones) {
    if (!enabled_ || tones.empty() || !ensureOutput()) return 0;
    const std::uint64_t group = nextGroup_++;
    source_->schedule(tones, group);
    startFeeding();
    return group;
}

void AudioService::cancelTones(std::uint64_t handle) {
    if (handle != 0 && source_) source_->cancel(handle);
}

bool AudioService::ensureOutput() {
    if (sink_) {
        // An output that stopped (device gone) is opened afresh on the default device.
        if (sink_->state() == QAudio::StoppedState) {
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
    // Fed by our own timer rather than pulled: the back end's pull feeds whole 20 ms
    // periods only, which stalls when the granted buffer is under two periods, and a
    // buffer that large would make taps feel late.
    output_ = sink_->start();
    if (!output_ || sink_->error() != QAudio::NoError) {
        closeOutput();
        return false;
    }
    return true;
}

void AudioService::startFeeding() {
    idleFeeds_ = 0;
    feed();  // at once, so the first frames reach the device without waiting for a tick
    if (!feedTimer_.isActive()) feedTimer_.start();
}

void AudioService::feed() {
    // A stopped output (device gone) takes nothing more; the next sound reopens it.
    if (!sink_ || !output_ || !source_ || sink_->state() == QAudio::StoppedState) {
        feedTimer_.stop();
        return;
    }
    const int bytesPerFrame = sink_->format().bytesPerFrame();
    qint64 room = sink_->bytesFree();
    if (bytesPerFrame > 0) room -= room % bytesPerFrame;
    if (room > 0) {
        feedBuffer_.resize(room);
        const qint64 got = source_->read(feedBuffer_.data(), room);
        if (got > 0) output_->write(feedBuffer_.constData(), got);
    }
    if (source_->idle()) {
        if (++idleFeeds_ >= kIdleFeedsBeforePause) feedTimer_.stop();
    } else {
        idleFeeds_ = 0;
    }
}

void AudioService::closeOutput() {
    feedTimer_.stop();
    output_ = nullptr;  // owned by the sink
    if (sink_) sink_->stop();
    sink_.reset();
    source_.reset();
}

}  // namespace quorvy
