#pragma once
// The account operations of the application store: marking the signed-in or guest state,
// signing out, deleting the account, adopting a local profile for an account, and the
// online identity start-up (silent refresh, else guest resumption, else anonymous).
// Online services are resolved only when one of these runs, so with online features
// off nothing online is ever created.

#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace quorvy {

class AppStore;
class ProfileActions;
class ServiceContainer;
struct Account;

class AccountActions : public QObject {
    Q_OBJECT
public:
    AccountActions(ServiceContainer& services, AppStore* store, ProfileActions* profiles, QObject* parent = nullptr);
    ~AccountActions() override;

    /// authenticated with this account; the guest fields of the store are cleared.
    void markAuthenticated(const Account& account);
    /// guest with this identity ({guestId, displayName, avatarKey}); the rooms when given.
    void markGuest(const QVariantMap& guestIdentity, const std::optional<QVariantList>& rooms = std::nullopt);
    /// Logs out (never fails towards the user), then anonymous with no account; guest fields stay.
    QFuture<void> signOut();
    /// Deletes the account, then anonymous with no account; the number of rooms deleted.
    QFuture<int> deleteAccountAndSignOut(const QJsonObject& body);
    /// Makes a local profile the active one for this account: the profile with its name, else
    /// a new adult profile with a free name. Returns {profile} or {error}.
    QVariantMap ensureProfileForAccount(const Account& account);

    /// Restores the online identity in the background. Never fails: a failure is logged
    /// ("Online identity init failed") and leaves the user anonymous. Resolves when settled.
    QFuture<void> initOnlineIdentity();

private:
    void watchAccount();

    ServiceContainer& services_;
    AppStore* store_;
    ProfileActions* profiles_;
    std::function<void()> stopWatching_;
};

}  // namespace quorvy
