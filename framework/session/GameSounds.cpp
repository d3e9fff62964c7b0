/*
 * Forwards sound requests to the registered AudioService, which is looked up on each call rather
 * than kept. Without an app context or the service, requests are silently dropped, so game code
 * can call these methods unconditionally.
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

// A result of 0 means that nothing was scheduled, and cancelTones ignores it, so a caller can
// store and pass back the handle without testing it.
std::uint64_t GameSounds::scheduleTones(std::span<const audio::ToneSpec> tones) {
    if (!AppContext::exists()) return 0;
    if (auto audio = AppContext::current().services().get<AudioService>("AudioService")) return audio->scheduleTones(tones);
    return 0;
}

void GameSounds::cancelTones(std::uint64_t handle) {
    if (handle == 0 || !AppContext::exists()) return;
    if (auto audio = AppContext::current().services().get<AudioService>("AudioService")) audio->cancelTones(handle);
}

}  // namespace quorvy
