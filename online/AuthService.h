#pragma once
// Accounts and sessions: sign-up, verification, sign-in (password or Google), password
// reset and change, the account profile, deletion and sign-out. The access token lives
// in memory only; the refresh token is stored (in the secret store) and rotated on
// every refresh. Installs itself as the REST client's token bridge.

#include "app/container/service_container.h"
#include "data/DatabaseService.h"
#include "online/AjaxService.h"
#include "online/IdentityStore.h"

#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <optional>

namespace quorvy {

/// A signed-in account as the server describes it.
struct Account {
    QString id;
    QString email;
    QString displayName;
    QString avatarKey;
    QStringList authProviders;

    /// Reads an account record; throws ApiError (SERVER_ERROR) when it has no id.
    static Account fromJson(const QJsonValue& value);
    QVariantMap toVariant() const;
    bool hasPassword() const { return authProviders.contains(QStringLiteral("password")); }
};

/// Tokens and account of a sign-in.
struct Session {
    QString accessToken;
    QString refreshToken;
    Account account;
    /// Reads a session answer; throws ApiError (SERVER_ERROR) when a part is missing.
    static Session fromJson(const QJsonValue& value);
};

/// What deleting the account would remove.
struct DeletionPreview {
    int ownedRoomCount = 0;
    int joinedRoomCount = 0;
    QStringList ownedRoomNames;
    QString reauthMethod;  ///< "password" or "google"
};

class AuthService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "AuthService";
    using Dependencies = DependsOn<AjaxService, DatabaseService>;

    AuthService(std::shared_ptr<AjaxService> ajax, std::shared_ptr<DatabaseService> db,
                std::shared_ptr<SecretStore> secrets = std::make_shared<MemorySecretStore>());
    ~AuthService() override;

    /// POST /auth/register; the server's answer. No session: the address must be verified first.
    QFuture<QJsonValue> registerAccount(const QString& displayName, const QString& email, const QString& password,
                                        const QString& avatarKey);
    /// POST /auth/verify-email; adopts the session.
    QFuture<Account> verifyEmail(const QString& email, const QString& code);
    QFuture<void> resendVerification(const QString& email);
    /// POST /auth/login; adopts the session.
    QFuture<Account> login(const QString& email, const QString& password);
    /// POST /auth/google; `nonce` is left out when empty. Adopts the session.
    QFuture<Account> loginWithGoogle(const QString& idToken, const QString& nonce = {});
    QFuture<void> forgotPassword(const QString& email);
    QFuture<void> resetPassword(const QString& email, const QString& code, const QString& password);
    QFuture<void> changePassword(const QString& currentPassword, const QString& newPassword);

    /// Exchanges the stored refresh token for a new session; none when there is no token or
    /// it failed ("Silent refresh failed"). The stored token is forgotten only when the
    /// server refused it (400, 401, 403): offline or a server fault keeps it for next time.
    /// Concurrent calls share one exchange.
    QFuture<std::optional<Account>> silentRefresh();
    /// Keeps the access token and account, stores the refresh token, notifies listeners.
    Account adoptTokens(const Session& session);

    QFuture<Account> getProfile();
    QFuture<Account> updateProfile(const QString& displayName, const QString& avatarKey);
    QFuture<DeletionPreview> getDeletionPreview();
    /// DELETE /profile with {password} or {idToken}; clears the session; the number of rooms deleted.
    QFuture<int> deleteAccount(const QJsonObject& body);
    /// POST /auth/logout when an access token is held; a failure is logged and ignored. Clears the session.
    QFuture<void> logout();

    std::optional<Account> currentAccount() const { return account_; }
    bool isAuthenticated() const { return !accessToken_.isEmpty() && account_.has_value(); }
    QString getAccessToken() const { return accessToken_; }
    /// The bridge's refresh: the new access token, or an empty text.
    QFuture<QString> refreshAccessToken();

    /// Calls `listener` with the account (or none) after every change; returns its removal.
    std::function<void()> onAccountChange(std::function<void(const std::optional<Account>&)> listener);

    /// Waits until the stored identity can be read (the secret store has loaded).
    QFuture<void> ready() { return identity_.load(); }

signals:
    void accountChanged();

private:
    QFuture<Account> signIn(const QString& path, const QJsonObject& body);
    void clearSession();
    void notify();

    std::shared_ptr<AjaxService> ajax_;
    std::shared_ptr<DatabaseService> db_;
    IdentityStore identity_;
    QString accessToken_;
    std::optional<Account> account_;
    std::optional<QFuture<std::optional<Account>>> refreshing_;
    std::map<int, std::function<void(const std::optional<Account>&)>> listeners_;
    int nextListener_ = 0;
};

}  // namespace quorvy
