#pragma once
// The six settings fixed when the program is built, normalised as the online
// features expect them. The raw values come from CMake cache variables.

#include <QString>

namespace quorvy {

/// Raw build settings before normalisation.
struct RawConfig {
    QString apiBaseUrl;
    QString realtimeBaseUrl;
    QString googleWebClientId;
    QString googleServerClientId;
    QString onlineEnabled;
    QString shareBaseUrl;
};

/// Normalised build settings.
struct AppConfig {
    QString apiBaseUrl;
    QString realtimeBaseUrl;
    QString googleWebClientId;
    QString googleServerClientId;
    bool onlineEnabled = false;
    /// Public origin of share links; empty means "none known" (no origin check on deep links).
    QString shareBaseUrl;

    /// Online features are available when switched on and the API base URL is set.
    bool onlineAvailable() const { return onlineEnabled && !apiBaseUrl.isEmpty(); }

    /// Applies the normalisation rules to raw values.
    static AppConfig normalise(const RawConfig& raw);
    /// The configuration this build was made with.
    static const AppConfig& build();
};

}  // namespace quorvy
