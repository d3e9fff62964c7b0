#pragma once
// Local profiles: a name, an avatar and an age group per player on this device, kept in
// the `profiles` table. Names are unique ignoring letter case and extra spaces.

#include "data/DatabaseService.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quorvy {

/// One local player.
struct Profile {
    qint64 id = 0;
    QString name;
    QString avatarKey;
    QString ageGroup;  ///< kid, teen or adult
    qint64 createdAt = 0;
    /// The record as QML sees it: id, name, avatarKey, ageGroup, createdAt.
    QVariantMap toVariant() const;
};

/// The fields a profile update changes; an empty field stays as stored.
struct ProfileChanges {
    std::optional<QString> name;
    std::optional<QString> avatarKey;
    std::optional<QString> ageGroup;
};

/// Raised when another profile already has the name (ignoring case and extra spaces).
class DuplicateProfileNameError : public std::runtime_error {
public:
    DuplicateProfileNameError() : std::runtime_error("A profile with this name already exists on this device.") {}
};

/// Raised when the profile to change no longer exists.
class ProfileNotFoundError : public std::runtime_error {
public:
    ProfileNotFoundError() : std::runtime_error("The profile no longer exists.") {}
};

/// Trims and folds every inner run of white space into one space.
QString normaliseProfileName(const QString& name);
/// The key two names are compared by: the normalised name, lower-cased.
QString profileNameKey(const QString& name);

/// The eight avatar keys, in alphabetical order.
const QStringList& avatarKeys();

/// A name for a profile made for an account: the display name (normalised; "Player" when
/// empty) if no profile has it, else the first free "{name} 2" … "{name} 99", else
/// "{name} {nowMs}". `taken` says whether a profile already has a name.
QString freeAccountProfileName(const QString& displayName, const std::function<bool(const QString&)>& taken,
                               qint64 nowMs);

class ProfileService {
public:
    static constexpr const char* serviceName = "ProfileService";
    using Dependencies = DependsOn<DatabaseService>;
    explicit ProfileService(std::shared_ptr<DatabaseService> db) : db_(std::move(db)) {}

    /// All profiles, oldest first.
    std::vector<Profile> getProfiles();
    std::optional<Profile> getProfile(qint64 id);
    /// The profile whose name matches ignoring case and extra spaces.
    std::optional<Profile> findByName(const QString& name);
    /// True when no profile has the name, or only the profile `exceptId`.
    bool isNameAvailable(const QString& name, std::optional<qint64> exceptId = std::nullopt);
    /// Adds a profile with the normalised name, in one transaction that also checks the
    /// name. Throws DuplicateProfileNameError (after the transaction's toast);
    /// std::invalid_argument for a name that is empty after trimming.
    Profile createProfile(const QString& name, const QString& avatarKey, const QString& ageGroup);
    /// Changes a profile in one transaction; a new name is normalised and checked against
    /// the other profiles. Throws DuplicateProfileNameError or ProfileNotFoundError.
    Profile updateProfile(qint64 id, const ProfileChanges& changes);
    /// Deletes the profile and every best score, saved game and history row of it, in one transaction.
    void deleteProfile(qint64 id);

private:
    std::shared_ptr<DatabaseService> db_;
};

}  // namespace quorvy
