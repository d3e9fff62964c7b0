#pragma once
// Sound effects and tones for game screens, through AudioService.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <span>

namespace quorvy::audio {
struct ToneSpec;
}

namespace quorvy {

class GameSounds : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    /// Plays a named effect (click, flip, match, wrong, success, win, lose, tick, pop, whack, slide).
    Q_INVOKABLE static void play(const QString& name);
    /// Plays one synthesised tone.
    Q_INVOKABLE static void playTone(double frequency, int durationMs = 300, const QString& waveform = QStringLiteral("sine"),
                                     double volume = 0.3);
    /// Schedules a phrase of tones, each at its delay from now, on the audio output's own
    /// sample clock. Returns a handle for cancelTones (0: nothing scheduled).
    static std::uint64_t scheduleTones(std::span<const audio::ToneSpec> tones);
    /// Calls off the tones of a phrase still waiting.
    static void cancelTones(std::uint64_t handle);
};

}  // namespace quorvy
