#include "audio/AudioService.h"

#include "app/services/MessageService.h"
#include "data/DatabaseService.h"
#include "data/SettingsService.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QStringList>

using namespace quorvy;

namespace {

// Collects every message the program logs while it is alive.
class LogCapture {
public:
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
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

    std::shared_ptr<SettingsService> settingsWithSound(bool soundEnabled) {
        auto db = std::make_shared<DatabaseService>(std::make_shared<MessageService>());
        auto settings = std::make_shared<SettingsService>(db);
        settings->setSoundEnabled(soundEnabled);
        return settings;
    }
};

TEST_F(AudioServiceTest, StoredSoundOffHoldsFromTheFirstEffectAndOpensNothing) {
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
    const bool haveDevice = !QMediaDevices::defaultAudioOutput().isNull();
    EXPECT_EQ(audio.hasOutput(), haveDevice);
    if (!haveDevice) {
        EXPECT_TRUE(LogCapture::lines().isEmpty()) << LogCapture::lines().join('\n').toStdString();
    }
}

TEST_F(AudioServiceTest, WithoutSettingsItLogsAndStaysOn) {
    LogCapture capture;
    AudioService audio(nullptr);
    EXPECT_TRUE(audio.isEnabled());
    ASSERT_FALSE(LogCapture::lines().isEmpty());
    EXPECT_TRUE(LogCapture::lines().first().startsWith(QStringLiteral("AudioService failed reading settings")));
}

}  // namespace
