#pragma once
// The stored online identity: one record ("identity") that both account and guest
// services read and write. Non-secret fields live in the onlineIdentity table; the
// credentials (client key, refresh token, guest room tokens) live only in the secret store.
// Every write merges: read the stored record afresh, overlay the changes, write it whole.

#include "online/SecretStore.h"

#include <QFuture>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace quorvy {

class DatabaseService;

/// The stored identity; an empty text means none.
struct OnlineIdentity {
    QString clientKey;
    QString guestId;
    QString guestDisplayName;
    QString guestAvatarKey;
    QString refreshToken;
    QMap<QString, QString> guestTokens;  ///< room id → guest token
};

/// The fields a write changes; the others keep their stored values.
///     store.merge(IdentityChanges().withRefreshToken(token));
struct IdentityChanges {
    std::optional<QString> clientKey;
    std::optional<QString> guestId;
    std::optional<QString> guestDisplayName;
    std::optional<QString> guestAvatarKey;
    std::optional<QString> refreshToken;
    std::optional<QMap<QString, QString>> guestTokens;

    IdentityChanges& withClientKey(const QString& v) { clientKey = v; return *this; }
    IdentityChanges& withRefreshToken(const QString& v) { refreshToken = v; return *this; }
    IdentityChanges& withGuestTokens(const QMap<QString, QString>& v) { guestTokens = v; return *this; }
    /// The guest's id, name and avatar together (empty texts: no guest).
    IdentityChanges& withGuest(const QString& id, const QString& name, const QString& avatar) {
        guestId = id;
        guestDisplayName = name;
        guestAvatarKey = avatar;
        return *this;
    }
};

/// Reads and merges the identity record.
class IdentityStore {
public:
    IdentityStore(std::shared_ptr<DatabaseService> db, std::shared_ptr<SecretStore> secrets);

    /// Resolves once the secrets can be read; call before the first read.
    QFuture<void> load() { return secrets_->load(); }
    /// The stored record, or all-none with no guest tokens when there is none. Throws on a database failure.
    OnlineIdentity read() const;
    /// Merges the changes into the stored record and returns the result. Throws on a database failure.
    OnlineIdentity merge(const IdentityChanges& changes);

    const std::shared_ptr<SecretStore>& secrets() const { return secrets_; }

private:
    std::shared_ptr<DatabaseService> db_;
    std::shared_ptr<SecretStore> secrets_;
};

}  // namespace quorvy
