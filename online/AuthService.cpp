/*
 * Signs accounts in and out and keeps the session in step between memory, the identity store and
 * listeners. Sign-in and refresh answers are parsed by Session::fromJson and then go through
 * adoptTokens, while sign-out and account deletion end in clearSession. AjaxService reaches back
 * through the token bridge set in the constructor, so a refresh it asks for takes the same path as
 * silentRefresh. Failed requests reach callers as exceptions in the returned futures, except where
 * refresh and logout turn them into log entries.
 */
#include "online/AuthService.h"

#include "app/core/Log.h"

#include <QJsonArray>
#include <QPointer>

namespace quorvy {

namespace {

/// A 2xx answer that lacks what the product needs counts as a server fault.
ApiError badAnswer() { return ApiError(ApiError::defaultText(), QStringLiteral("SERVER_ERROR"), 200); }

// For requests that must work without a session, including the refresh itself, which proves itself
// with the token in its body.
RequestOptions noToken() {
    RequestOptions o;
    o.auth = false;
    return o;
}

}  // namespace

Account Account::fromJson(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    Account a;
    a.id = o.value(QLatin1String("id")).toString();
    // A value that is not an object reads as an empty one, so an empty or undefined answer also
    // ends here. Other missing fields just become empty texts.
    if (a.id.isEmpty()) throw badAnswer();
    a.email = o.value(QLatin1String("email")).toString();
    a.displayName = o.value(QLatin1String("displayName")).toString();
    a.avatarKey = o.value(QLatin1String("avatarKey")).toString();
    for (const auto& p : o.value(QLatin1String("authProviders")).toArray())
        if (p.isString()) a.authProviders << p.toString();
    return a;
}

QVariantMap Account::toVariant() const {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("email"), email},
            {QStringLiteral("displayName"), displayName},
            {QStringLiteral("avatarKey"), avatarKey},
            {QStringLiteral("authProviders"), authProviders}};
}

Session Session::fromJson(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    Session s;
    s.accessToken = o.value(QLatin1String("accessToken")).toString();
    s.refreshToken = o.value(QLatin1String("refreshToken")).toString();
    // Parsing throws before adoptTokens is reached, so an incomplete answer leaves the current
    // session as it was.
    if (s.accessToken.isEmpty() || s.refreshToken.isEmpty()) throw badAnswer();
    s.account = Account::fromJson(o.value(QLatin1String("account")));
    return s;
}

// The db_ member is declared before identity_, so it copies the pointer before identity_ moves it
// away. Swapping the declarations would leave db_ null.
AuthService::AuthService(std::shared_ptr<AjaxService> ajax, std::shared_ptr<DatabaseService> db,
                         std::shared_ptr<SecretStore> secrets)
    : ajax_(std::move(ajax)), db_(db), identity_(std::move(db), std::move(secrets)) {
    identity_.load();
    // AjaxService is shared and may hold these functions longer than this object lives. The
    // guarded pointer then makes them yield an empty token instead of touching a destroyed
    // service.
    QPointer<AuthService> self(this);
    ajax_->setAuthTokenBridge({
        [self] { return self ? self->accessToken_ : QString(); },
        [self] { return self ? self->refreshAccessToken() : QtFuture::makeReadyFuture(QString()); },
    });
}

AuthService::~AuthService() { ajax_->setAuthTokenBridge({}); }

QFuture<QJsonValue> AuthService::registerAccount(const QString& displayName, const QString& email,
                                                 const QString& password, const QString& avatarKey) {
    return ajax_->post(QStringLiteral("/auth/register"),
                       QJsonObject{{QStringLiteral("displayName"), displayName},
                                   {QStringLiteral("email"), email},
                                   {QStringLiteral("password"), password},
                                   {QStringLiteral("avatarKey"), avatarKey}},
                       noToken());
}

QFuture<Account> AuthService::signIn(const QString& path, const QJsonObject& body) {
    // The continuation runs only when the post succeeds; a request error skips it and passes to
    // the returned future. Using this as context ties it to this object's thread and lifetime.
    return ajax_->post(path, body, noToken()).then(this, [this](const QJsonValue& answer) {
        return adoptTokens(Session::fromJson(answer));
    });
}

QFuture<Account> AuthService::verifyEmail(const QString& email, const QString& code) {
    return signIn(QStringLiteral("/auth/verify-email"),
                  {{QStringLiteral("email"), email}, {QStringLiteral("code"), code}});
}

QFuture<void> AuthService::resendVerification(const QString& email) {
    return ajax_->post(QStringLiteral("/auth/resend-verification"), QJsonObject{{QStringLiteral("email"), email}}, noToken())
        .then([](const QJsonValue&) {});
}

QFuture<Account> AuthService::login(const QString& email, const QString& password) {
    return signIn(QStringLiteral("/auth/login"), {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
}

QFuture<Account> AuthService::loginWithGoogle(const QString& idToken, const QString& nonce) {
    QJsonObject body{{QStringLiteral("idToken"), idToken}};
    if (!nonce.isEmpty()) body.insert(QStringLiteral("nonce"), nonce);
    return signIn(QStringLiteral("/auth/google"), body);
}

QFuture<void> AuthService::forgotPassword(const QString& email) {
    return ajax_->post(QStringLiteral("/auth/password/forgot"), QJsonObject{{QStringLiteral("email"), email}}, noToken())
        .then([](const QJsonValue&) {});
}

QFuture<void> AuthService::resetPassword(const QString& email, const QString& code, const QString& password) {
    return ajax_
        ->post(QStringLiteral("/auth/password/reset"),
               QJsonObject{{QStringLiteral("email"), email},
                           {QStringLiteral("code"), code},
                           {QStringLiteral("password"), password}},
               noToken())
        .then([](const QJsonValue&) {});
}

QFuture<void> AuthService::changePassword(const QString& currentPassword, const QString& newPassword) {
    // Unlike forgot and reset, this uses the default options, so the request goes out with
    // authentication.
    return ajax_
        ->post(QStringLiteral("/auth/password/change"),
               QJsonObject{{QStringLiteral("currentPassword"), currentPassword},
                           {QStringLiteral("newPassword"), newPassword}})
        .then([](const QJsonValue&) {});
}

QFuture<std::optional<Account>> AuthService::silentRefresh() {
    // Copies of a QFuture refer to the same exchange, so a call made meanwhile posts nothing and
    // the stored token is not sent twice. A finished exchange is not reused: the next call starts
    // a new one.
    if (refreshing_ && !refreshing_->isFinished()) return *refreshing_;
    QString stored;
    try {
        stored = identity_.read().refreshToken;
    } catch (const std::exception&) {
        // A store that cannot be read is reported through the future, so callers have one place to
        // handle errors. It is kept apart from the case of no stored token, which yields no
        // account.
        return QtFuture::makeExceptionalFuture<std::optional<Account>>(std::current_exception());
    }
    if (stored.isEmpty()) return QtFuture::makeReadyFuture(std::optional<Account>());

    // The continuation takes the future rather than its value so that it also runs after a
    // failure; result() then rethrows the error. Only ApiError is turned into "no account", and
    // other exceptions pass on to the caller. An incomplete answer counts as status 200, so it
    // keeps the stored token.
    auto future = ajax_->post(QStringLiteral("/auth/refresh"), QJsonObject{{QStringLiteral("refreshToken"), stored}}, noToken())
                      .then(this, [this, stored](QFuture<QJsonValue> reply) -> std::optional<Account> {
                          try {
                              return adoptTokens(Session::fromJson(reply.result()));
                          } catch (const ApiError& e) {
                              logFailure(QStringLiteral("Silent refresh failed"),
                                         QStringLiteral("%1 (%2)").arg(e.httpStatus()).arg(e.statusFlag()));
                              // Only the server's refusal ends the stored sign-in; being offline
                              // or a server fault must not sign the user out for good.
                              const int status = e.httpStatus();
                              // The store is read again because a sign-in may have finished during
                              // the exchange. If token A was sent, a login stored B and the server
                              // then answers 401 for A, B must stay.
                              if ((status == 400 || status == 401 || status == 403) &&
                                  identity_.read().refreshToken == stored)
                                  identity_.merge(IdentityChanges().withRefreshToken(QString()));
                              return std::nullopt;
                          }
                      });
    refreshing_ = future;
    return future;
}

Account AuthService::adoptTokens(const Session& session) {
    // The store comes first: if it throws, the access token and account in memory are unchanged
    // and no listener is told of a new session.
    identity_.merge(IdentityChanges().withRefreshToken(session.refreshToken));
    accessToken_ = session.accessToken;
    account_ = session.account;
    notify();
    return session.account;
}

void AuthService::clearSession() {
    // Memory is cleared before the store, so even if the merge throws, no access token or account
    // is held any more.
    accessToken_.clear();
    account_.reset();
    identity_.merge(IdentityChanges().withRefreshToken(QString()));
    notify();
}

QFuture<Account> AuthService::getProfile() {
    return ajax_->get(QStringLiteral("/profile")).then(this, [this](const QJsonValue& answer) {
        // Parsing comes before the assignment, so a bad answer keeps the previous account. The
        // tokens are not touched.
        account_ = Account::fromJson(answer);
        notify();
        return *account_;
    });
}

QFuture<Account> AuthService::updateProfile(const QString& displayName, const QString& avatarKey) {
    return ajax_
        ->put(QStringLiteral("/profile"),
              QJsonObject{{QStringLiteral("displayName"), displayName}, {QStringLiteral("avatarKey"), avatarKey}})
        .then(this, [this](const QJsonValue& answer) {
            // The account is taken from the server's answer, not from the values sent, so
            // listeners see what the server returned.
            account_ = Account::fromJson(answer);
            notify();
            return *account_;
        });
}

QFuture<DeletionPreview> AuthService::getDeletionPreview() {
    return ajax_->get(QStringLiteral("/profile/deletion-preview")).then([](const QJsonValue& answer) {
        const QJsonObject o = answer.toObject();
        DeletionPreview p;
        // A missing or non-numeric count reads as 0, so an incomplete preview does not raise an
        // error.
        p.ownedRoomCount = o.value(QLatin1String("ownedRoomCount")).toInt();
        p.joinedRoomCount = o.value(QLatin1String("joinedRoomCount")).toInt();
        for (const auto& n : o.value(QLatin1String("ownedRoomNames")).toArray()) p.ownedRoomNames << n.toString();
        p.reauthMethod = o.value(QLatin1String("reauthMethod")).toString();
        return p;
    });
}

QFuture<int> AuthService::deleteAccount(const QJsonObject& body) {
    return ajax_->del(QStringLiteral("/profile"), body).then(this, [this](const QJsonValue& answer) {
        const int deleted = answer.toObject().value(QLatin1String("deletedRoomCount")).toInt();
        // Reached only when the server accepted the deletion; after an error the session stays and
        // the user can try again.
        clearSession();
        return deleted;
    });
}

QFuture<void> AuthService::logout() {
    // Errors from clearing are logged here, so logout completes normally on both paths below.
    auto finish = [this] {
        try {
            clearSession();
        } catch (const std::exception& e) {
            logFailure(QStringLiteral("Clearing the session failed"), QString::fromUtf8(e.what()));
        }
    };
    // With no access token there is no request to make, but a refresh token may still be stored,
    // so the session is cleared all the same.
    if (accessToken_.isEmpty()) {
        finish();
        return QtFuture::makeReadyFuture();
    }
    // The request goes out before clearing because it needs the access token. Taking the future
    // lets finish run after a failed request too.
    return ajax_->post(QStringLiteral("/auth/logout")).then(this, [finish](QFuture<QJsonValue> reply) {
        try {
            reply.result();
        } catch (const std::exception& e) {
            logFailure(QStringLiteral("Logout request failed"), QString::fromUtf8(e.what()));
        }
        finish();
    });
}

QFuture<QString> AuthService::refreshAccessToken() {
    return silentRefresh().then(this, [this](const std::optional<Account>& account) {
        // By the time an account arrives, adoptTokens has already set accessToken_, so this reads
        // the new token.
        return account ? accessToken_ : QString();
    });
}

std::function<void()> AuthService::onAccountChange(std::function<void(const std::optional<Account>&)> listener) {
    // Ids only count up, so a removal function called twice cannot remove someone else's listener.
    // It may also be called after the service is gone.
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    QPointer<AuthService> self(this);
    return [self, id] {
        if (self) self->listeners_.erase(id);
    };
}

void AuthService::notify() {
    // Iterating over a copy lets a listener add or remove listeners while it is being called. One
    // removed during a round may still be called in that round.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(account_);
    emit accountChanged();
}

}  // namespace quorvy
