#pragma once
// The guest identity: this installation's client key, the guest made when joining a
// friend's room by invite, and one guest token per room. Installs itself as the REST
// client's guest-token resolver.

#include "app/container/service_container.h"
#include "data/DatabaseService.h"
#include "online/AjaxService.h"
#include "online/IdentityStore.h"

#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QVariantMap>
#include <optional>

namespace quorvy {

/// A guest as the server describes it.
struct Guest {
    QString id;
    QString displayName;
    QString avatarKey;
    QVariantMap toVariant() const;  ///< {guestId, displayName, avatarKey}, as the app store keeps it
};

/// The answer of a guest resumption.
struct GuestResume {
    QString status;  ///< "active", "unknown" or "promoted"
    std::optional<Guest> guest;
    QJsonArray rooms;  ///< room summaries
};

class GuestIdentityService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "GuestIdentityService";
    using Dependencies = DependsOn<DatabaseService, AjaxService>;
    static constexpr const char* kNoGuestText = "No guest session available to promote";

    GuestIdentityService(std::shared_ptr<DatabaseService> db, std::shared_ptr<AjaxService> ajax,
                         std::shared_ptr<SecretStore> secrets = std::make_shared<MemorySecretStore>());
    ~GuestIdentityService() override;

    /// Reads the stored record once (after the secret store has loaded) and keeps it.
    QFuture<void> loadIdentity();
    /// The stored client key, made (32 random bytes as 64 lower-case hex digits) and stored when absent.
    QString getClientKey();
    /// POST /auth/guest; stores the guest and this room's token (other rooms' tokens stay).
    QFuture<QJsonObject> createGuestSession(const QString& roomCode, const QString& displayName, const QString& avatarKey);
    /// POST /auth/guest/resume (no request without a client key and a guest): `active` replaces
    /// the guest and all its tokens, `unknown` forgets them, `promoted` changes nothing.
    QFuture<GuestResume> resume();
    /// POST /auth/guest/promote with any held guest token; on success forgets the guest and its tokens.
    QFuture<QJsonValue> promote(const QJsonObject& body);
    /// POST /auth/guest/promote-google, the same way.
    QFuture<QJsonValue> promoteWithGoogle(const QString& idToken);
    void setRoomToken(const QString& roomId, const QString& token);
    void clearRoomToken(const QString& roomId);

    QString guestId() const { return current_.guestId; }
    QString guestDisplayName() const { return current_.guestDisplayName; }
    QString guestAvatarKey() const { return current_.guestAvatarKey; }
    bool hasGuestIdentity() const { return !current_.guestId.isEmpty(); }
    QString getRoomToken(const QString& roomId) const { return current_.guestTokens.value(roomId); }
    int roomTokenCount() const { return static_cast<int>(current_.guestTokens.size()); }

private:
    void ensureLoaded();
    void write(const IdentityChanges& changes);
    void clearGuest();
    QFuture<QJsonValue> promoteWith(const QString& path, const QJsonObject& body);

    std::shared_ptr<DatabaseService> db_;
    std::shared_ptr<AjaxService> ajax_;
    IdentityStore identity_;
    OnlineIdentity current_;
    bool loaded_ = false;
};

}  // namespace quorvy
