#pragma once
// Sound effects and single tones, synthesised on the fly and mixed into one audio output.
// A global switch (the stored sound setting) turns all sound off; with sound off, or with
// no audio device, nothing is opened and nothing is said.

#include "data/SettingsService.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

#include "audio/synth/tone_synth.h"

class QThread;

namespace quorvy {

class SynthSource;
class AudioFeeder;

class AudioService : public QObject {
    Q_OBJECT

public:
    static constexpr const char* serviceName = "AudioService";
    using Dependencies = DependsOn<SettingsService>;

    /// Starts enabled, then adopts the stored sound setting before anything can play.
    explicit AudioService(std::shared_ptr<SettingsService> settings);
    ~AudioService() override;

    bool isEnabled() const { return enabled_; }
    /// Switches all sound on or off at once; tones still waiting for their time stay
    /// silent while sound is off.
    void setEnabled(bool enabled);

    /// Plays the named effect (click, flip, match, wrong, success, win, lose, tick, pop,
    /// whack, slide) when sound is on; an unknown name plays nothing.
    Q_INVOKABLE void play(const QString& name);
    /// Plays one tone now when sound is on; an unknown waveform plays as a sine.
    Q_INVOKABLE void playTone(double frequency, double durationMs = 300, const QString& waveform = QStringLiteral("sine"),
                              double volume = 0.3);

    /// Schedules a phrase of tones (each at its delay from now) on the output's own sample
    /// clock, so their spacing is exact whatever the interface thread is doing. Returns a
    /// handle for cancelTones (0 when nothing was scheduled: sound off or no device).
    std::uint64_t scheduleTones(std::span<const audio::ToneSpec> tones);
    /// Calls off the tones of a phrase that have not started yet.
    void cancelTones(std::uint64_t handle);

    /// Whether the audio output has been opened (it is opened by the first sound).
    bool hasOutput() const { return feeder_ != nullptr; }

private:
    // Opens the output on first use and keeps it; false when there is no device.
    bool ensureOutput();
    void closeOutput();
    // Has the audio thread top the device buffer up; it pauses itself once nothing plays.
    void startFeeding();

    std::shared_ptr<SettingsService> settings_;
    bool enabled_ = true;
    std::shared_ptr<SynthSource> source_;
    // The output lives on its own thread: the device and its feeding never wait for the
    // interface thread. The feeder is created, used and deleted there.
    std::unique_ptr<QThread> thread_;
    QObject* threadContext_ = nullptr;  ///< lives on thread_, for running code there
    AudioFeeder* feeder_ = nullptr;
    std::uint64_t nextGroup_ = 1;
};

}  // namespace quorvy
