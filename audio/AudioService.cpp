#include "audio/AudioService.h"

#include "app/core/Log.h"
#include "audio/AudioFeeder.h"
#include "audio/SynthSource.h"
#include "audio/synth/tone_synth.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>

#include <exception>
#include <stdexcept>

namespace quorvy {

namespace {

constexpr int kPreferredRate = 48000;
constexpr qint64 kBufferUs = SynthSource::kReadAheadUs;

// The audio device behind the feeder. Created and used on the audio thread only.
class SinkOutput : public AudioFeeder::Output {
public:
    SinkOutput(std::unique_ptr<QAudioSink> sink, QIODevice* device) : sink_(std::move(sink)), device_(device) {}
    ~SinkOutput() override {
        if (sink_) sink_->stop();
    }
    qint64 bytesFree() const override { return sink_->bytesFree(); }
    void write(const char* data, qint64 size) override { device_->write(data, size); }
    bool stopped() const override { return sink_->state() == QAudio::StoppedState; }
    int bytesPerFrame() const override { return sink_->format().bytesPerFrame(); }
    bool resume() override {
        if (sink_->state() != QAudio::SuspendedState) return true;
        sink_->resume();
        return sink_->error() == QAudio::NoError;
    }

private:
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* device_;  ///< the sink's input, owned by the sink
};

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

AudioService::~AudioService() {
    closeOutput();
    if (thread_) {
        QMetaObject::invokeMethod(threadContext_, [ctx = threadContext_] { delete ctx; }, Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
    }
}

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
    if (feeder_) {
        // An output that stopped (device gone) is opened afresh on the default device.
        if (!feeder_->outputStopped()) return true;
        closeOutput();
    }

    const QAudioDevice device = defaultOutputDevice();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(kPreferredRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    if (!format.isValid() || format.sampleFormat() == QAudioFormat::Unknown) return false;

    if (!thread_) {
        thread_ = std::make_unique<QThread>();
        thread_->setObjectName(QStringLiteral("audio"));
        thread_->start(QThread::TimeCriticalPriority);
        threadContext_ = new QObject;
        threadContext_->moveToThread(thread_.get());
    }
    source_ = std::make_shared<SynthSource>(format);
    source_->setEnabled(enabled_);
    // The sink is made, started and fed on the audio thread. Pushed by the feeder rather
    // than pulled: the back end's pull feeds whole 20 ms periods only, which stalls when the
    // granted buffer is under two periods, and a buffer that large would make taps feel late.
    AudioFeeder* feeder = nullptr;
    QMetaObject::invokeMethod(
        threadContext_,
        [&] {
            auto sink = std::make_unique<QAudioSink>(device, format);
            sink->setBufferSize(format.bytesForDuration(kBufferUs));
            QIODevice* input = sink->start();
            if (!input || sink->error() != QAudio::NoError) {
                sink->stop();
                return;
            }
            feeder = new AudioFeeder(source_, std::make_unique<SinkOutput>(std::move(sink), input));
        },
        Qt::BlockingQueuedConnection);
    if (!feeder) {
        source_.reset();
        return false;
    }
    feeder_ = feeder;
    return true;
}

void AudioService::startFeeding() {
    if (!feeder_) return;
    QMetaObject::invokeMethod(feeder_, [f = feeder_] { f->kick(); }, Qt::QueuedConnection);
}

void AudioService::closeOutput() {
    if (feeder_) {
        QMetaObject::invokeMethod(threadContext_, [f = feeder_] { delete f; }, Qt::BlockingQueuedConnection);
        feeder_ = nullptr;
    }
    source_.reset();
}

}  // namespace quorvy
