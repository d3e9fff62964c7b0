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

class QAudioSink;
class QIODevice;

namespace quorvy {

class SynthSource;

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
    bool hasOutput() const { return sink_ != nullptr; }

private:
    // Opens the output on first use and keeps it; false when there is no device.
    bool ensureOutput();
    void closeOutput();
    // Tops the device buffer up with mixed frames; pauses itself once nothing plays.
    void startFeeding();
    void feed();

    std::shared_ptr<SettingsService> settings_;
    bool enabled_ = true;
    // Declared after the source, so the sink it feeds closes first.
    std::unique_ptr<SynthSource> source_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr;  ///< The sink's input, owned by the sink.
    QTimer feedTimer_;
    QByteArray feedBuffer_;
    int idleFeeds_ = 0;
    std::uint64_t nextGroup_ = 1;
};

}  // namespace quorvy
