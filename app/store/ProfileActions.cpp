/*
 * Carries out what screens ask for around profiles, theme, sound and the online account, by
 * calling the services and then copying the result into the AppStore. Profile changes are written
 * to storage first and shown afterwards, while theme and sound switch at once and are stored
 * second. Exceptions from storage are turned into a false result or a map with an error text,
 * mostly with a log entry. An id of 0 stands for "no profile" throughout.
 */
#include "app/store/ProfileActions.h"

#include "app/container/service_container.h"
#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/services/MessageService.h"
#include "app/store/AppStore.h"
#include "audio/AudioService.h"
#include "data/ProfileService.h"
#include "data/SettingsService.h"
#include "online/ApiError.h"
#include "online/AuthService.h"

#include <QDateTime>

namespace quorvy {

namespace {

constexpr int kMaxNameLength = 20;

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Gives 0 for an invalid value or a map without an id, since each conversion falls back to its
// default.
qint64 idOf(const QVariant& profile) { return profile.toMap().value(QStringLiteral("id")).toLongLong(); }

}  // namespace

ProfileActions::ProfileActions(ServiceContainer& services, AppStore* store, QObject* parent)
    : QObject(parent), services_(services), store_(store) {}

ProfileActions* ProfileActions::create(QQmlEngine*, QJSEngine*) {
    return AppContext::exposeToQml(AppContext::current().profiles());
}

QStringList ProfileActions::avatarKeys() const { return quorvy::avatarKeys(); }

// Only the outer blanks are left out of the count; inner ones still count as typed. "  Anna   Lee
// " counts 10 here, although it is stored as the 8 characters "Anna Lee". The length is in UTF-16
// units, so many emoji count as two.
bool ProfileActions::isNameValid(const QString& name) const {
    const qsizetype length = name.trimmed().size();
    return length >= 1 && length <= kMaxNameLength;
}

// A failed check answers false, so a name is not reported as free when storage could not be asked.
bool ProfileActions::isNameAvailable(const QString& name, qint64 exceptId) const {
    try {
        auto profiles = services_.get<ProfileService>("ProfileService");
        // An id of 0 means that no profile is left out of the comparison, as for a new profile.
        // When editing, the profile's own id keeps its present name from counting as taken.
        return profiles->isNameAvailable(name, exceptId ? std::optional<qint64>(exceptId) : std::nullopt);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("Profile name check failed"), failureText(e));
        return false;
    }
}

// Writes `*active` only when a profile with `activeId` turns up; otherwise the caller's value
// stays as it was. Pass null when just the list is wanted. Exceptions go on to the caller.
QVariantList ProfileActions::loadProfiles(qint64 activeId, QVariant* active) const {
    QVariantList list;
    for (const auto& p : services_.get<ProfileService>("ProfileService")->getProfiles()) {
        list << p.toVariant();
        if (active && p.id == activeId) *active = p.toVariant();
    }
    return list;
}

bool ProfileActions::refreshProfiles() {
    try {
        QVariant active;
        // The active profile is looked up again by id so that the store gets its current name and
        // avatar, not the old copy. If it no longer exists, `active` stays invalid and the merge
        // clears the selection.
        const qint64 activeId = store_->hasActiveProfile() ? idOf(store_->activeProfile()) : 0;
        const QVariantList list = loadProfiles(activeId, &active);
        // Both fields go in one merge, so no listener sees the new list beside an outdated active
        // profile.
        store_->merge({{QStringLiteral("profiles"), list}, {QStringLiteral("activeProfile"), active}});
        return true;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("Refreshing profiles failed"), failureText(e));
        return false;
    }
}

// Stores the id as the active profile, reloads the list and shows both. Throws.
QVariantMap ProfileActions::activate(const Profile& profile) {
    // The steps that can throw come before the merge, so a failure leaves the store showing the
    // previous profile.
    services_.get<SettingsService>("SettingsService")->setActiveProfile(profile.id);
    const QVariantList list = loadProfiles(0, nullptr);
    store_->merge({{QStringLiteral("profiles"), list}, {QStringLiteral("activeProfile"), profile.toVariant()}});
    return {{QStringLiteral("profile"), profile.toVariant()}};
}

// The result holds either "profile" or "error" with "duplicate". The flag lets the caller tell a
// taken name, which the user can change, from any other failure.
QVariantMap ProfileActions::createAndActivate(const QString& name, const QString& avatarKey, const QString& ageGroup) {
    try {
        auto profiles = services_.get<ProfileService>("ProfileService");
        return activate(profiles->createProfile(name, avatarKey, ageGroup));
    } catch (const DuplicateProfileNameError& e) {
        return {{QStringLiteral("error"), failureText(e)}, {QStringLiteral("duplicate"), true}};
    } catch (const std::exception& e) {
        return {{QStringLiteral("error"), failureText(e)}, {QStringLiteral("duplicate"), false}};
    }
}

// When the name already exists, that profile is activated as it is: `avatarKey` and `ageGroup` are
// used only for a new one.
QVariantMap ProfileActions::findOrCreateAndActivate(const QString& name, const QString& avatarKey,
                                                    const QString& ageGroup) {
    try {
        auto profiles = services_.get<ProfileService>("ProfileService");
        if (auto found = profiles->findByName(name)) return activate(*found);
    } catch (const std::exception& e) {
        return {{QStringLiteral("error"), failureText(e)}, {QStringLiteral("duplicate"), false}};
    }
    // Stands outside the try because createAndActivate() turns its own exceptions into a result,
    // including the duplicate flag if the name is refused after all.
    return createAndActivate(name, avatarKey, ageGroup);
}

// Finds a local profile for a signed-in account. One whose name matches the display name is reused
// with its own avatar; otherwise a new one is created under a free name derived from it.
QVariantMap ProfileActions::adoptForAccount(const QVariantMap& account) {
    const QString displayName = account.value(QStringLiteral("displayName")).toString();
    QString avatarKey = account.value(QStringLiteral("avatarKey")).toString();
    // An account may lack an avatar key or carry one this app does not have; both cases end up
    // with "cat".
    if (!quorvy::avatarKeys().contains(avatarKey)) avatarKey = QStringLiteral("cat");
    try {
        auto profiles = services_.get<ProfileService>("ProfileService");
        if (auto found = profiles->findByName(displayName)) return activate(*found);
        // Free names are compared exactly as the uniqueness rule compares them, so the
        // name picked here can always be created.
        const QString name = freeAccountProfileName(
            displayName, [&](const QString& n) { return profiles->findByName(n).has_value(); },
            QDateTime::currentMSecsSinceEpoch());
        // No age group is read from the account, so a new profile gets a fixed one.
        return createAndActivate(name, avatarKey, QStringLiteral("adult"));
    } catch (const std::exception& e) {
        return {{QStringLiteral("error"), failureText(e)}, {QStringLiteral("duplicate"), false}};
    }
}

// Makes an existing profile the active one and leaves the loaded list alone. Both pick() and
// switchTo() rely on it to log the cause of a failure; they add only which action it was.
bool ProfileActions::select(qint64 profileId) {
    try {
        auto profile = services_.get<ProfileService>("ProfileService")->getProfile(profileId);
        // Thrown for the catch below, so that an unknown id is logged and answered like a storage
        // failure.
        if (!profile) throw ProfileNotFoundError();
        // The setting is stored before the store changes, so a failed write leaves the old
        // selection on screen.
        services_.get<SettingsService>("SettingsService")->setActiveProfile(profile->id);
        store_->merge({{QStringLiteral("activeProfile"), profile->toVariant()}});
        return true;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("Selecting the profile failed"), failureText(e));
        return false;
    }
}

bool ProfileActions::pick(qint64 profileId) {
    // The sound answers the tap itself and plays whether or not the selection then succeeds.
    services_.get<AudioService>("AudioService")->play(QStringLiteral("pop"));
    if (select(profileId)) return true;
    logFailure(QStringLiteral("Profile pick failed"));
    return false;
}

bool ProfileActions::switchTo(qint64 profileId) {
    if (select(profileId)) return true;
    logFailure(QStringLiteral("Profile switch failed"));
    return false;
}

bool ProfileActions::clearSelection() {
    try {
        // An empty optional, not 0, is what tells the settings that no profile is active.
        services_.get<SettingsService>("SettingsService")->setActiveProfile(std::nullopt);
        store_->merge({{QStringLiteral("activeProfile"), QVariant()}});
        return true;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("Clearing the profile selection failed"), failureText(e));
        return false;
    }
}

// Any theme other than "dark" counts as light, so an unexpected value also switches to "dark".
void ProfileActions::toggleTheme() {
    // The look switches at once; storing it follows (a failure there keeps the switch for this run).
    const QString next = store_->theme() == QLatin1String("dark") ? QStringLiteral("light") : QStringLiteral("dark");
    store_->merge({{QStringLiteral("theme"), next}});
    try {
        services_.get<SettingsService>("SettingsService")->setTheme(next);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("toggleTheme failed"), failureText(e));
    }
}

void ProfileActions::toggleSound() {
    const bool next = !store_->soundEnabled();
    // Audio is switched before the store, so a listener to soundEnabledChanged that plays
    // something already gets the new setting.
    services_.get<AudioService>("AudioService")->setEnabled(next);
    store_->merge({{QStringLiteral("soundEnabled"), next}});
    try {
        services_.get<SettingsService>("SettingsService")->setSoundEnabled(next);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("toggleSound failed"), failureText(e));
    }
}

// Creates a profile when `profileId` is 0 and also activates it; otherwise it updates that profile
// without changing which one is active. A taken name comes back in "nameError" for the form to
// show, without a toast. Other failures show a toast and leave "nameError" empty.
QVariantMap ProfileActions::saveProfile(qint64 profileId, const QString& name, const QString& avatarKey,
                                        const QString& ageGroup) {
    auto messages = services_.get<MessageService>("MessageService");
    try {
        // Ends in the general catch below: the text goes to the log, while the user sees the
        // common "Could not save the profile" notice.
        if (!isNameValid(name)) throw std::invalid_argument("A profile name has 1 to 20 characters.");
        if (profileId == 0) {
            auto profiles = services_.get<ProfileService>("ProfileService");
            const QVariantMap made = activate(profiles->createProfile(name, avatarKey, ageGroup));
            // The greeting uses the name as stored, not as typed: "  Anna   Lee " is greeted as
            // "Welcome, Anna Lee!".
            const QVariantMap profile = made.value(QStringLiteral("profile")).toMap();
            messages->success(QStringLiteral("Welcome, %1!").arg(profile.value(QStringLiteral("name")).toString()));
            return {{QStringLiteral("ok"), true}, {QStringLiteral("profile"), profile}};
        }
        const Profile updated = services_.get<ProfileService>("ProfileService")
                                    ->updateProfile(profileId, ProfileChanges{name, avatarKey, ageGroup});
        // Brings the new name or avatar into the list and, if this profile is active, into the
        // active profile too. Its result is not needed: the save has already succeeded, and a
        // failed reload logs itself.
        refreshProfiles();
        messages->success(QStringLiteral("Profile updated"));
        return {{QStringLiteral("ok"), true}, {QStringLiteral("profile"), updated.toVariant()}};
    } catch (const DuplicateProfileNameError& e) {
        // This handler has to stand before the general one, which would otherwise catch the
        // duplicate too and lose the text meant for the name field.
        logFailure(QStringLiteral("Profile save failed"), failureText(e));
        return {{QStringLiteral("ok"), false}, {QStringLiteral("nameError"), failureText(e)}};
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("Profile save failed"), failureText(e));
        messages->error(QStringLiteral("Could not save the profile"));
        return {{QStringLiteral("ok"), false}, {QStringLiteral("nameError"), QString()}};
    }
}

bool ProfileActions::deleteProfile(qint64 profileId) {
    auto messages = services_.get<MessageService>("MessageService");
    try {
        // The selection is cleared before the delete, so neither the settings nor the store point
        // at a profile that is already gone.
        if (store_->hasActiveProfile() && idOf(store_->activeProfile()) == profileId) {
            services_.get<SettingsService>("SettingsService")->setActiveProfile(std::nullopt);
            store_->merge({{QStringLiteral("activeProfile"), QVariant()}});
        }
        services_.get<ProfileService>("ProfileService")->deleteProfile(profileId);
        refreshProfiles();
        messages->info(QStringLiteral("Profile deleted"));
        return true;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("Profile delete failed"), failureText(e));
        messages->error(QStringLiteral("Could not delete the profile"));
        return false;
    }
}

// True when the account shows exactly this name and avatar. Case matters here, unlike in the local
// search by name, and only the outer blanks are ignored. Without an account the map is empty and
// the answer is false.
bool ProfileActions::isOnlineProfile(const QString& name, const QString& avatarKey) const {
    const QVariantMap account = store_->account().toMap();
    return !account.isEmpty() && account.value(QStringLiteral("displayName")).toString() == name.trimmed() &&
           account.value(QStringLiteral("avatarKey")).toString() == avatarKey;
}

// Returns true once the request has been sent, not when it has succeeded. The outcome arrives
// later as a toast and, on success, as a new account in the store.
bool ProfileActions::useProfileOnline(const QString& name, const QString& avatarKey) {
    auto messages = services_.get<MessageService>("MessageService");
    const QString fallback = QStringLiteral("Could not update your online profile");
    // Both conditions are checked before AuthService is asked for, so without a signed-in account
    // no request is started.
    if (!store_->onlineAvailable() || store_->authStatus() != QLatin1String("authenticated")) {
        logFailure(QStringLiteral("Online profile update failed"), QStringLiteral("not signed in"));
        messages->error(fallback);
        return false;
    }
    // Passing `this` as context runs the handlers in this object's thread and drops them if it is
    // destroyed first, so they can use `store_` without a check of their own.
    services_.get<AuthService>("AuthService")
        ->updateProfile(name.trimmed(), avatarKey)
        .then(this,
              [this, messages](const Account& account) {
                  // The store takes the account as the service returned it, not the values passed
                  // in, so it shows what was really accepted.
                  store_->merge({{QStringLiteral("account"), account.toVariant()}});
                  messages->success(QStringLiteral("Your online profile now uses this name and avatar"));
              })
        .onFailed(this, [messages, fallback](const std::exception& e) {
            logFailure(QStringLiteral("Online profile update failed"), failureText(e));
            // The fallback text is handed along for errors that bring no message of their own for
            // the user.
            messages->error(quorvy::errorText(e, fallback));
        });
    return true;
}

}  // namespace quorvy
