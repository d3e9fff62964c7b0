#pragma once
// The one settings record: active profile, theme and sound. Kept in memory for this
// run until the local store lands.

#include "data/DatabaseService.h"

#include <QString>
#include <optional>

namespace quorvy {

/// The settings record with its defaults.
struct Settings {
    std::optional<qint64> activeProfileId;
    QString theme = QStringLiteral("light");
    bool soundEnabled = true;
};

class SettingsService {
public:
    static constexpr const char* serviceName = "SettingsService";
    using Dependencies = DependsOn<DatabaseService>;
    explicit SettingsService(std::shared_ptr<DatabaseService> db) : db_(std::move(db)) {}

    Settings getSettings() const { return settings_; }
    Settings setActiveProfile(std::optional<qint64> id) { settings_.activeProfileId = id; return settings_; }
    Settings setTheme(const QString& theme) { settings_.theme = theme; return settings_; }
    Settings setSoundEnabled(bool enabled) { settings_.soundEnabled = enabled; return settings_; }

private:
    std::shared_ptr<DatabaseService> db_;
    Settings settings_;
};

}  // namespace quorvy
