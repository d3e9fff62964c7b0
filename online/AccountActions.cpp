/*
 * Keeps the store's sign-in state in step with the authentication and guest services. At start-up
 * it tries a silent refresh first, then the guest identity, and otherwise ends as anonymous; each
 * step is a continuation on this object, and one shared promise reports the end. Later account
 * changes reach the store through a watcher that is registered once and removed in the destructor.
 */
#include "online/AccountActions.h"

#include "app/core/Log.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "online/AuthService.h"
#include "online/GuestIdentityService.h"

#include <QPointer>
#include <QPromise>
#include <memory>

namespace quorvy {

namespace {
const QString kAuthStatus = QStringLiteral("authStatus");
const QString kAccount = QStringLiteral("account");

// Rethrowing is the only way to read an exception_ptr; the pointer must not be null.
QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}
}  // namespace

AccountActions::AccountActions(ServiceContainer& services, AppStore* store, ProfileActions* profiles, QObject* parent)
    : QObject(parent), services_(services), store_(store), profiles_(profiles) {}

AccountActions::~AccountActions() {
    if (stopWatching_) stopWatching_();
}

// One merge changes the status, the account and the guest fields together, so the store is not
// left with both a signed-in account and a guest.
void AccountActions::markAuthenticated(const Account& account) {
    store_->merge({{kAuthStatus, QStringLiteral("authenticated")},
                   {kAccount, account.toVariant()},
                   {QStringLiteral("guestIdentity"), QVariant()},
                   {QStringLiteral("guestRooms"), QVariantList()},
                   {QStringLiteral("guestWasPromoted"), false}});
}

void AccountActions::markGuest(const QVariantMap& guestIdentity, const std::optional<QVariantList>& rooms) {
    QVariantMap changes{{kAuthStatus, QStringLiteral("guest")}, {QStringLiteral("guestIdentity"), guestIdentity}};
    // Without a room list the key is left out, so the rooms already in the store stay as they are.
    if (rooms) changes.insert(QStringLiteral("guestRooms"), *rooms);
    store_->merge(changes);
}

QFuture<void> AccountActions::signOut() {
    auto auth = services_.get<AuthService>("AuthService");
    // The continuation takes no future, so it runs only after logout() succeeded; an exception
    // would skip the merge and pass on to the caller.
    return auth->logout().then(this, [this] {
        store_->merge({{kAuthStatus, QStringLiteral("anonymous")}, {kAccount, QVariant()}});
    });
}

QFuture<int> AccountActions::deleteAccountAndSignOut(const QJsonObject& body) {
    auto auth = services_.get<AuthService>("AuthService");
    return auth->deleteAccount(body).then(this, [this](int deleted) {
        store_->merge({{kAuthStatus, QStringLiteral("anonymous")}, {kAccount, QVariant()}});
        return deleted;
    });
}

QVariantMap AccountActions::ensureProfileForAccount(const Account& account) {
    return profiles_->adoptForAccount(account.toVariant());
}

void AccountActions::watchAccount() {
    // The stored stop function doubles as the "already watching" mark, so a repeated start-up does
    // not register a second listener.
    if (stopWatching_) return;
    // A changed account (profile update, refresh) shows at once while signed in.
    auto auth = services_.get<AuthService>("AuthService");
    QPointer<AccountActions> self(this);
    stopWatching_ = auth->onAccountChange([self](const std::optional<Account>& account) {
        // An empty account is ignored, because signing out sets the store itself. Updates that
        // arrive while the user is a guest or anonymous are ignored too, so they cannot put an
        // account beside that state.
        if (!self || !account || self->store_->authStatus() != QLatin1String("authenticated")) return;
        self->store_->merge({{kAccount, account->toVariant()}});
    });
}

QFuture<void> AccountActions::initOnlineIdentity() {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> settled = promise->future();
    // The shared end of each failing path: it logs, falls back to anonymous and finishes the
    // promise normally, so callers waiting for start-up see no exception.
    auto failed = [this, promise](const std::exception_ptr& error) {
        logFailure(QStringLiteral("Online identity init failed"), describe(error));
        store_->merge({{kAuthStatus, QStringLiteral("anonymous")}});
        promise->finish();
    };

    std::shared_ptr<AuthService> auth;
    std::shared_ptr<GuestIdentityService> guest;
    try {
        auth = services_.get<AuthService>("AuthService");
        guest = services_.get<GuestIdentityService>("GuestIdentityService");
        watchAccount();
    } catch (...) {
        failed(std::current_exception());
        return settled;
    }

    // 3. Neither an account nor a guest came back.
    auto resumeGuest = [this, guest, promise, failed] {
        // Loading comes first, so that resume() has an identity to work with. unwrap() flattens
        // the future inside a future, so the last step waits for the resumed guest itself.
        guest->loadIdentity()
            .then(this, [guest] { return guest->resume(); })
            .unwrap()
            .then(this, [this, promise, failed](QFuture<GuestResume> done) {
                try {
                    // The step takes the future rather than its value, so it also runs after a
                    // failure; result() then rethrows that error into the catch below.
                    const GuestResume result = done.result();
                    if (result.status == QLatin1String("active") && result.guest) {
                        markGuest(result.guest->toVariant(), result.rooms.toVariantList());
                    } else {
                        // A "promoted" status gives anonymous with guestWasPromoted true; other
                        // statuses, and "active" without a guest, give it as false.
                        store_->merge({{kAuthStatus, QStringLiteral("anonymous")},
                                       {QStringLiteral("guestWasPromoted"), result.status == QLatin1String("promoted")}});
                    }
                    promise->finish();
                } catch (...) {
                    failed(std::current_exception());
                }
            });
    };

    // 1. A stored sign-in comes back; 2. else the guest of this installation.
    auth->ready()
        .then(this, [auth] { return auth->silentRefresh(); })
        .unwrap()
        .then(this, [this, promise, failed, resumeGuest](QFuture<std::optional<Account>> done) {
            try {
                const std::optional<Account> account = done.result();
                if (!account) {
                    // The promise stays open here, because the guest path finishes it.
                    resumeGuest();
                    return;
                }
                markAuthenticated(*account);
                // A profile that is already active is kept; one is adopted for the account only
                // when there is none.
                if (!store_->hasActiveProfile()) ensureProfileForAccount(*account);
                promise->finish();
            } catch (...) {
                failed(std::current_exception());
            }
        });
    return settled;
}

}  // namespace quorvy
