/*
 * Reads and writes one settings row through a `Settings` value that starts at the defaults. Both
 * the plain read and the update go through `readOrCreate`, which fills in what the row holds and
 * inserts a row when none is found. The three setters fill one field of a `SettingsChanges` and
 * hand it to `update`, which merges and stores inside a transaction.
 */
#include "data/SettingsService.h"

#include "app/core/Log.h"

namespace quorvy {

namespace {

bool isTheme(const QString& theme) { return theme == QLatin1String("light") || theme == QLatin1String("dark"); }

}  // namespace

Settings SettingsService::readOrCreate() {
    // The fourth column is the stored type: `columnInt64` would turn a text value into a number
    // and pass it off as a profile id. NULL reports `null`, so the id stays empty.
    SqliteStatement read = db_->prepare(QStringLiteral(
        "SELECT activeProfileId, theme, soundEnabled, typeof(activeProfileId) FROM appSettings WHERE id = 'app'"));
    Settings settings;
    if (read.step()) {
        // Fields that are missing or hold something unexpected keep their defaults.
        if (read.columnText(3) == QLatin1String("integer")) settings.activeProfileId = read.columnInt64(0);
        if (isTheme(read.columnText(1))) settings.theme = read.columnText(1);
        if (!read.isNull(2)) settings.soundEnabled = read.columnInt64(2) != 0;
        return settings;
    }
    SqliteStatement insert = db_->prepare(QStringLiteral(
        "INSERT OR IGNORE INTO appSettings (id, activeProfileId, theme, soundEnabled) VALUES ('app', NULL, ?, ?)"));
    insert.bind(1, settings.theme).bind(2, settings.soundEnabled).run();
    return settings;
}

Settings SettingsService::getSettings() {
    try {
        return readOrCreate();
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("SettingsService.getSettings failed"), QString::fromUtf8(e.what()));
        return {};
    }
}

Settings SettingsService::update(const SettingsChanges& changes) {
    // Checked before the transaction, so a refused theme reads and writes nothing.
    if (changes.theme && !isTheme(*changes.theme)) throw std::invalid_argument("unknown theme");
    return db_->transaction([&] {
        // Not `getSettings`, which answers a failed read with defaults; those would then overwrite
        // the stored record.
        Settings next = readOrCreate();
        if (changes.activeProfileId) next.activeProfileId = *changes.activeProfileId;
        if (changes.theme) next.theme = *changes.theme;
        if (changes.soundEnabled) next.soundEnabled = *changes.soundEnabled;
        SqliteStatement put = db_->prepare(QStringLiteral(
            "INSERT OR REPLACE INTO appSettings (id, activeProfileId, theme, soundEnabled) VALUES ('app', ?, ?, ?)"));
        put.bind(1, next.activeProfileId).bind(2, next.theme).bind(3, next.soundEnabled).run();
        return next;
    });
}

Settings SettingsService::setActiveProfile(std::optional<qint64> profileId) {
    SettingsChanges changes;
    // An empty `profileId` still sets the outer optional, so `update` sees a change and stores
    // NULL.
    changes.activeProfileId = profileId;
    return update(changes);
}

Settings SettingsService::setTheme(const QString& theme) {
    SettingsChanges changes;
    changes.theme = theme;
    return update(changes);
}

Settings SettingsService::setSoundEnabled(bool enabled) {
    SettingsChanges changes;
    changes.soundEnabled = enabled;
    return update(changes);
}

}  // namespace quorvy
