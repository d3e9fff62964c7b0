/*
 * Exercises the audio path at three levels: the service with its stored switch, the tone stream
 * read directly, and the feeder on a real thread. The service tests judge by hasOutput whether a
 * device was opened, and hold with or without sound hardware. The stream tests need no clock,
 * because time advances only by the bytes they read, so a tone's position can be checked to the
 * sample. The feeder test replaces the device with a memory output and shares atomics with it
 * across threads. Log messages go to one process-wide list that the service fixture empties before
 * each test.
 */
#include "audio/AudioService.h"
#include "audio/AudioFeeder.h"
#include "audio/SynthSource.h"

#include "app/services/MessageService.h"
#include "data/DatabaseService.h"
#include "data/SettingsService.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QStringList>
#include <QThread>
#include <QCoreApplication>
#include <atomic>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace quorvy;

namespace {

// Collects every message the program logs while it is alive.
class LogCapture {
public:
    // Captured messages are not passed on to the previous handler. Captures must end in reverse
    // order of creation, since each restores the handler it found.
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    // Static because a Qt message handler is a plain function pointer and has no object to write
    // to.
    static QStringList& lines() {
        static QStringList all;
        return all;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }
    QtMessageHandler previous_ = nullptr;
};

class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override { LogCapture::lines().clear(); }

    // The setting is stored before the service is built, because the service reads it once, in its
    // constructor.
    std::shared_ptr<SettingsService> settingsWithSound(bool soundEnabled) {
        auto db = std::make_shared<DatabaseService>(std::make_shared<MessageService>(false));
        auto settings = std::make_shared<SettingsService>(db);
        settings->setSoundEnabled(soundEnabled);
        return settings;
    }
};

TEST_F(AudioServiceTest, StoredSoundOffHoldsFromTheFirstEffectAndOpensNothing) {
    // Installed before the service is constructed, so anything logged while reading the settings
    // counts too.
    LogCapture capture;
    AudioService audio(settingsWithSound(false));
    EXPECT_FALSE(audio.isEnabled());
    audio.play(QStringLiteral("win"));
    audio.playTone(440);
    EXPECT_FALSE(audio.hasOutput());
    EXPECT_TRUE(LogCapture::lines().isEmpty()) << LogCapture::lines().join('\n').toStdString();
}

TEST_F(AudioServiceTest, SwitchFollowsTheToggleAndUnknownEffectsOpenNothing) {
    AudioService audio(settingsWithSound(true));
    EXPECT_TRUE(audio.isEnabled());
    // An unknown name yields no tones, and play returns before it tries to open the output. So
    // this holds even on a machine with a sound device.
    audio.play(QStringLiteral("boom"));
    EXPECT_FALSE(audio.hasOutput());
    audio.setEnabled(false);
    audio.play(QStringLiteral("pop"));
    EXPECT_FALSE(audio.isEnabled());
    EXPECT_FALSE(audio.hasOutput());
    audio.setEnabled(true);
    EXPECT_TRUE(audio.isEnabled());
}

TEST_F(AudioServiceTest, PlaysOnTheDefaultDeviceOrQuietlyNothing) {
    LogCapture capture;
    AudioService audio(settingsWithSound(true));
    audio.play(QStringLiteral("click"));
    audio.playTone(523, 120, QStringLiteral("triangle"), 0.3);
    // Asked only after the service has played: the service's own first listing drops the missing
    // sound server report, while a listing made here beforehand could put it into the capture.
    const bool haveDevice = !QMediaDevices::defaultAudioOutput().isNull();
    EXPECT_EQ(audio.hasOutput(), haveDevice);
    if (!haveDevice) {
        EXPECT_TRUE(LogCapture::lines().isEmpty()) << LogCapture::lines().join('\n').toStdString();
    }
}

TEST_F(AudioServiceTest, WithoutSettingsItLogsAndStaysOn) {
    LogCapture capture;
    // The constructor turns the null pointer into an exception that it catches and logs itself, so
    // enabled_ keeps its initial true.
    AudioService audio(nullptr);
    EXPECT_TRUE(audio.isEnabled());
    ASSERT_FALSE(LogCapture::lines().isEmpty());
    EXPECT_TRUE(LogCapture::lines().first().startsWith(QStringLiteral("AudioService failed reading settings")));
}

// Reads `ms` of the stream and decodes it back to -1..1, one vector per channel.
std::vector<std::vector<double>> readChannels(SynthSource& source, const QAudioFormat& format, int ms) {
    // bytesForDuration takes microseconds. The stream must fill the whole request even when no
    // tone is left: 60 ms of mono Int16 at 48000 is 2880 frames, or 5760 bytes.
    const QByteArray bytes = source.read(format.bytesForDuration(ms * 1000));
    EXPECT_EQ(bytes.size(), format.bytesForDuration(ms * 1000));
    std::vector<std::vector<double>> channels(static_cast<std::size_t>(format.channelCount()));
    const char* p = bytes.constData();
    for (int f = 0; f < format.framesForBytes(bytes.size()); ++f) {
        for (auto& channel : channels) {
            channel.push_back(format.normalizedSampleValue(p));
            p += format.bytesPerSample();
        }
    }
    return channels;
}

// Largest magnitude in the half-open range from..to, with the end clamped to the data. An empty
// range gives 0, so a check for silence proves something only if enough was read.
double peak(const std::vector<double>& v, std::size_t from, std::size_t to) {
    double best = 0;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) best = std::max(best, std::abs(v[i]));
    return best;
}

struct FormatCase {
    QAudioFormat::SampleFormat sampleFormat;
    int channels;
    int rate;
};

class SynthSourceFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SynthSourceFormats, ToneOnEveryChannelThenEndlessSilence) {
    QAudioFormat format;
    format.setSampleFormat(GetParam().sampleFormat);
    format.setChannelCount(GetParam().channels);
    format.setSampleRate(GetParam().rate);
    SynthSource source(format);
    const audio::ToneSpec tone{1000, 50, audio::Waveform::Sine, 0.3, 0};
    source.schedule({&tone, 1});

    const auto sound = readChannels(source, format, 60);
    // One period of the 1000 Hz tone: 48 frames at 48000, 8 at 8000. The full volume must
    // therefore be reached within the first cycle.
    const std::size_t periodFrames = static_cast<std::size_t>(format.sampleRate() / 1000);
    for (const auto& channel : sound) {
        EXPECT_EQ(channel, sound.front());  // the same signal on every channel
        EXPECT_NEAR(peak(channel, 0, periodFrames), 0.3, 0.02);
        // The 50 ms tone must have faded out by 49 ms. The limit of 0.01 still allows one UInt8
        // step, about 0.008.
        EXPECT_LT(peak(channel, static_cast<std::size_t>(format.framesForDuration(49000)), channel.size()), 0.01);
    }
    EXPECT_GE(source.bytesAvailable(), format.bytesForDuration(SynthSource::kReadAheadUs));
    for (const auto& channel : readChannels(source, format, 30)) EXPECT_LT(peak(channel, 0, channel.size()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Formats, SynthSourceFormats,
                         ::testing::Values(FormatCase{QAudioFormat::Int16, 1, 48000},
                                           FormatCase{QAudioFormat::Int16, 2, 44100},
                                           FormatCase{QAudioFormat::Float, 2, 48000},
                                           FormatCase{QAudioFormat::Int32, 1, 22050},
                                           FormatCase{QAudioFormat::UInt8, 2, 8000}));

TEST(SynthSource, ReadsWholeFramesAndHoldsTonesWhileOff) {
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(2);
    format.setSampleRate(48000);
    SynthSource source(format);
    char buffer[4 * 10 + 3];
    EXPECT_EQ(source.read(buffer, sizeof buffer), 40);  // ten whole frames, never a part

    source.setEnabled(false);
    const audio::ToneSpec tone{440, 100, audio::Waveform::Square, 0.3, 0};
    source.schedule({&tone, 1});
    // The 120 ms read spans the whole 100 ms tone. Exactly 0.0 is expected: off means muted, not
    // merely quiet.
    for (const auto& channel : readChannels(source, format, 120)) EXPECT_EQ(peak(channel, 0, channel.size()), 0.0);
}

}  // namespace

TEST(SynthSource, APhraseKeepsItsSampleTimesThroughTheDeviceStreamAndCancelsAsOne) {
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(2);
    format.setSampleRate(48000);
    SynthSource source(format);
    // Eight beats 250 ms apart, scheduled at once, then read in the device's uneven blocks.
    std::vector<audio::ToneSpec> beats;
    // Beats start at 100, 350 and so on up to 1850 ms. Each lasts 120 ms, leaving 130 ms of
    // silence before the next.
    for (int i = 0; i < 8; ++i) beats.push_back({523.25, 120, audio::Waveform::Triangle, 0.35, 100.0 + 250.0 * i});
    source.schedule(beats, 3);
    source.schedule(std::vector<audio::ToneSpec>{{330, 120, audio::Waveform::Sine, 0.3, 2500}}, 4);
    std::vector<double> left;
    for (int ms : {3, 17, 20, 9, 20, 20, 1, 20}) {
        const auto block = readChannels(source, format, ms)[0];
        left.insert(left.end(), block.begin(), block.end());
    }
    // The uneven blocks above add up to 110 ms, and 20 ms steps carry on to 2310 ms. By then the
    // last beat has ended at 1970 ms, while group 4, due at 2500 ms, is still waiting.
    while (left.size() < 48u * 2300) {
        const auto block = readChannels(source, format, 20)[0];
        left.insert(left.end(), block.begin(), block.end());
    }
    source.cancel(4);
    source.cancel(3);  // all of group 3 has sounded: nothing left to drop
    // Another 600 ms, to 2910 ms, covers the time in which the cancelled tone would have sounded.
    for (int i = 0; i < 30; ++i) {
        const auto block = readChannels(source, format, 20)[0];
        left.insert(left.end(), block.begin(), block.end());
    }
    std::size_t from = 0;
    for (int i = 0; i < 8; ++i) {
        std::size_t onset = from;
        while (onset < left.size() && std::abs(left[onset]) < 1e-4) ++onset;
        EXPECT_NEAR(static_cast<double>(onset) / 48.0, 100.0 + 250.0 * i, 1.0) << "beat " << i;
        // Skips 125 ms, past the 120 ms beat and into the gap, so the next search starts in
        // silence. A missing beat would make the search land on the following one, 250 ms off.
        from = onset + 48 * 125;
    }
    EXPECT_EQ(peak(left, 48 * 2400, left.size()), 0.0) << "the cancelled tone never sounds";
    EXPECT_TRUE(source.idle());
}

TEST_F(AudioServiceTest, ScheduledPhrasesStaySilentWithSoundOff) {
    AudioService audio(settingsWithSound(false));
    const audio::ToneSpec tone{440, 100, audio::Waveform::Sine, 0.3, 50};
    EXPECT_EQ(audio.scheduleTones({&tone, 1}), 0u);
    audio.cancelTones(0);
    // With no stream open, an unknown handle must be ignored just like 0.
    audio.cancelTones(12345);
    EXPECT_FALSE(audio.hasOutput());
}

namespace {
// Stands in for the device: takes up to `capacity` bytes, counting what arrived.
class MemoryOutput : public AudioFeeder::Output {
public:
    // The counter and the flag belong to the test and must outlive the feeder, which owns this
    // output.
    MemoryOutput(qint64 capacity, std::atomic<qint64>* written, std::atomic_bool* stop)
        : capacity_(capacity), written_(written), stop_(stop) {}
    // Nothing drains the memory, so the room shrinks to 0 and the total stops exactly at the
    // capacity.
    qint64 bytesFree() const override { return capacity_ - *written_; }
    // Looks for a nonzero Int16 sample before raising the count, so a test that sees the full
    // count can rely on sawSound.
    void write(const char* data, qint64 size) override {
        for (qint64 i = 0; i + 1 < size; i += 2) {
            qint16 v;
            std::memcpy(&v, data + i, 2);
            if (v != 0) sawSound = true;
        }
        *written_ += size;
    }
    bool stopped() const override { return *stop_; }
    int bytesPerFrame() const override { return 2; }
    // Static because the feeder owns the output and the test keeps no pointer to it.
    static inline std::atomic_bool sawSound{false};

private:
    qint64 capacity_;
    std::atomic<qint64>* written_;
    std::atomic_bool* stop_;
};

// Polls up to 2000 times with 1 ms sleeps, roughly two seconds at least before giving up, and
// returns as soon as the condition holds.
template <class F>
bool waitWithoutEvents(F done) {
    // The interface thread is busy (no event loop turns here) while the audio thread feeds.
    for (int i = 0; i < 2000 && !done(); ++i) QThread::msleep(1);
    return done();
}
}  // namespace

TEST(AudioFeeder, FeedsFromItsOwnThreadWhileTheInterfaceThreadIsBusyAndStopsWithTheOutput) {
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(1);
    format.setSampleRate(48000);
    auto source = std::make_shared<SynthSource>(format);
    const audio::ToneSpec tone{440, 200, audio::Waveform::Sine, 0.3, 0};
    source->schedule({&tone, 1});
    std::atomic<qint64> written{0};
    std::atomic_bool stop{false};
    const qint64 capacity = format.bytesForDuration(SynthSource::kReadAheadUs);
    QThread thread;
    thread.start();
    QObject context;
    context.moveToThread(&thread);
    AudioFeeder* feeder = nullptr;
    // The feeder is built on the thread that will run its timer. Blocking keeps the captured
    // locals valid and the pointer set before it is checked.
    QMetaObject::invokeMethod(&context, [&] { feeder = new AudioFeeder(source, std::make_unique<MemoryOutput>(capacity, &written, &stop)); },
                              Qt::BlockingQueuedConnection);
    ASSERT_TRUE(feeder);
    QMetaObject::invokeMethod(feeder, [feeder] { feeder->kick(); }, Qt::QueuedConnection);
    EXPECT_TRUE(waitWithoutEvents([&] { return written.load() == capacity; }));
    EXPECT_TRUE(MemoryOutput::sawSound.load());
    // The device goes away: the feeder notices on its next turn and takes nothing more.
    stop = true;
    EXPECT_TRUE(waitWithoutEvents([&] { return feeder->outputStopped(); }));
    // Deleted on its own thread, where its timer must be stopped.
    QMetaObject::invokeMethod(&context, [&] { delete feeder; }, Qt::BlockingQueuedConnection);
    // An object can be moved only from the thread it lives on, so the context sends itself back
    // while that thread's event loop still runs. It can then be destroyed here.
    QMetaObject::invokeMethod(&context, [&] { context.moveToThread(QCoreApplication::instance()->thread()); }, Qt::BlockingQueuedConnection);
    thread.quit();
    // A QThread must have finished before it is destroyed.
    thread.wait();
}
