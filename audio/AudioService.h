#pragma once
// Sound effects and tones. Not built yet: this minimal service follows the sound
// switch but plays nothing (the synthesiser arrives with the sound work).

#include "data/SettingsService.h"

#include <QString>

namespace quorvy {

class AudioService {
public:
    static constexpr const char* serviceName = "AudioService";
    using Dependencies = DependsOn<SettingsService>;
    explicit AudioService(std::shared_ptr<SettingsService> settings)
        : settings_(std::move(settings)), enabled_(settings_->getSettings().soundEnabled) {}

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// Plays nothing yet.
    void play(const QString&) {}

private:
    std::shared_ptr<SettingsService> settings_;
    bool enabled_ = true;
};

}  // namespace quorvy
