#pragma once
// The profile, theme and sound operations of the application store: each updates the
// stored settings or profiles, then merges the new values into the store. Also the
// profile editor's save and delete, with their toasts. Nothing here throws towards QML:
// failures come back as results and are logged.

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace quorvy {

class AppStore;
class ServiceContainer;
struct Profile;

class ProfileActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    ProfileActions(ServiceContainer& services, AppStore* store, QObject* parent = nullptr);
    static ProfileActions* create(QQmlEngine*, QJSEngine*);

    /// Reloads the list; the active profile stays only if it still exists (as its fresh record).
    Q_INVOKABLE bool refreshProfiles();
    /// Creates a profile and makes it active. Returns {profile} or {error: text, duplicate: bool}.
    Q_INVOKABLE QVariantMap createAndActivate(const QString& name, const QString& avatarKey, const QString& ageGroup);
    /// Uses the profile with this name (ignoring case and spaces) or creates one; then activates it.
    Q_INVOKABLE QVariantMap findOrCreateAndActivate(const QString& name, const QString& avatarKey = QStringLiteral("cat"),
                                                    const QString& ageGroup = QStringLiteral("kid"));
    /// After signing in: selects the profile named like the account's display name, else
    /// creates and activates an adult profile with a free name derived from it.
    /// `account` holds displayName and avatarKey. Returns {profile} or {error}.
    Q_INVOKABLE QVariantMap adoptForAccount(const QVariantMap& account);
    /// Stores the profile as the active one and shows it; false when that failed.
    Q_INVOKABLE bool select(qint64 profileId);
    /// A tile of the chooser was chosen: the pop sound, then select ("Profile pick failed" on failure).
    Q_INVOKABLE bool pick(qint64 profileId);
    /// The identity menu's choice: select, logging a failure as "Profile switch failed".
    Q_INVOKABLE bool switchTo(qint64 profileId);
    Q_INVOKABLE bool clearSelection();
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void toggleSound();

    /// The editor's save: creates and activates (`profileId` 0) or updates the profile, with
    /// the toasts. Returns {ok: true, profile} or {ok: false, nameError: text} where
    /// nameError is set only for a name another profile has (the dialog stays open).
    Q_INVOKABLE QVariantMap saveProfile(qint64 profileId, const QString& name, const QString& avatarKey,
                                        const QString& ageGroup);
    /// The editor's delete (after the confirmation): clears the selection when the profile
    /// is the active one, deletes it, refreshes, and shows the toast. False on failure.
    Q_INVOKABLE bool deleteProfile(qint64 profileId);
    /// True when the account's display name and avatar already equal these.
    Q_INVOKABLE bool isOnlineProfile(const QString& name, const QString& avatarKey) const;
    /// Sends the name and avatar to the signed-in account; a toast tells how it went.
    /// False (with the error toast) when nobody is signed in.
    Q_INVOKABLE bool useProfileOnline(const QString& name, const QString& avatarKey);

    /// A name the editor accepts: 1 to 20 characters after trimming.
    Q_INVOKABLE bool isNameValid(const QString& name) const;
    Q_INVOKABLE bool isNameAvailable(const QString& name, qint64 exceptId = 0) const;
    /// The eight avatar keys in alphabetical order.
    Q_INVOKABLE QStringList avatarKeys() const;

private:
    QVariantMap activate(const Profile& profile);
    QVariantList loadProfiles(qint64 activeId, QVariant* active) const;

    ServiceContainer& services_;
    AppStore* store_;
};

}  // namespace quorvy
