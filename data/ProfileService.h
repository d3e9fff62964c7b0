#pragma once
// Local profiles: a name and an avatar per player on this device. Kept in memory for
// this run until the local store lands.

#include "data/DatabaseService.h"

#include <QString>
#include <QVariantMap>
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
    QVariantMap toVariant() const;
};

/// Raised when another profile already has the name (ignoring case and extra spaces).
class DuplicateProfileNameError : public std::runtime_error {
public:
    DuplicateProfileNameError() : std::runtime_error("A profile with this name already exists on this device.") {}
};

/// Trims and folds every inner run of white space into one space.
QString normaliseProfileName(const QString& name);

/// The eight avatar keys, in alphabetical order.
const QStringList& avatarKeys();

class ProfileService {
public:
    static constexpr const char* serviceName = "ProfileService";
    using Dependencies = DependsOn<DatabaseService>;
    explicit ProfileService(std::shared_ptr<DatabaseService> db) : db_(std::move(db)) {}

    std::vector<Profile> getProfiles() const { return profiles_; }
    std::optional<Profile> getProfile(qint64 id) const;
    std::optional<Profile> findByName(const QString& name) const;
    bool isNameAvailable(const QString& name, std::optional<qint64> exceptId = std::nullopt) const;
    /// Adds a profile with the normalised name; throws DuplicateProfileNameError.
    Profile createProfile(const QString& name, const QString& avatarKey, const QString& ageGroup);

private:
    std::shared_ptr<DatabaseService> db_;
    std::vector<Profile> profiles_;
    qint64 nextId_ = 1;
};

}  // namespace quorvy
