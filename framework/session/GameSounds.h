#pragma once
// Sound effects and tones for game screens, through AudioService.

#include <QObject>
#include <QtQml/qqmlregistration.h>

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
};

}  // namespace quorvy
