#pragma once
// The one settings record (`appSettings`, id "app"): active profile, theme and sound.
// It is created with its defaults by the first read.

#include "data/DatabaseService.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace quorvy {

/// The settings record with its defaults.
struct Settings {
    std::optional<qint64> activeProfileId;
    QString theme = QStringLiteral("light");  ///< light or dark
    bool soundEnabled = true;

    bool operator==(const Settings&) const = default;
};

/// The fields a settings update changes; an empty field stays as stored.
struct SettingsChanges {
    std::optional<std::optional<qint64>> activeProfileId;  ///< set to a profile id or to none
    std::optional<QString> theme;
    std::optional<bool> soundEnabled;
};

class SettingsService {
public:
    static constexpr const char* serviceName = "SettingsService";
    using Dependencies = DependsOn<DatabaseService>;
    explicit SettingsService(std::shared_ptr<DatabaseService> db) : db_(std::move(db)) {}

    /// The stored settings over the defaults; stores the defaults when there is no record.
    /// Never throws: a failed read logs "SettingsService.getSettings failed" and gives the defaults.
    Settings getSettings();
    /// Reads, overlays `changes` and stores the whole record inside one transaction; returns
    /// the new settings. When the read or the write fails nothing is written and the failure
    /// is passed on (after the transaction's toast). An unknown theme is refused the same way.
    Settings update(const SettingsChanges& changes);
    Settings setActiveProfile(std::optional<qint64> profileId);
    Settings setTheme(const QString& theme);
    Settings setSoundEnabled(bool enabled);

private:
    // Reads the record, storing the defaults when it is missing; throws on failure.
    Settings readOrCreate();

    std::shared_ptr<DatabaseService> db_;
};

}  // namespace quorvy
