/*
 * Forwards effect and tone requests to AudioService, which is looked up for each call. Without an
 * application context or an available service the request is silently dropped, so callers need no
 * check.
 */
#include "framework/session/GameSounds.h"

#include "app/core/AppContext.h"
#include "audio/AudioService.h"

namespace quorvy {

void GameSounds::play(const QString& name) {
    if (!AppContext::exists()) return;
    if (auto audio = AppContext::current().services().get<AudioService>("AudioService")) audio->play(name);
}

void GameSounds::playTone(double frequency, int durationMs, const QString& waveform, double volume) {
    if (!AppContext::exists()) return;
    if (auto audio = AppContext::current().services().get<AudioService>("AudioService"))
        audio->playTone(frequency, durationMs, waveform, volume);
}

}  // namespace quorvy
