/*
 * Keeps the header's identity values in step with the app store. Each of five store signals leads
 * to recompute(), which gathers the store's records into a plain IdentityInput, lets
 * identityView() decide, copies the result and emits changed() once. attach() sets the store and
 * runs the first computation, so the values are filled before any signal arrives.
 */
#include "online/account/IdentityMenuController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/store/AppStore.h"
#include "online/AccountActions.h"
#include "online/account/account_screen_rules.h"

#include <QVariantMap>

namespace quorvy {

namespace {
// Keeps absent apart from empty: an invalid or null record or entry gives nullopt, a present empty
// string stays an empty string.
std::optional<std::string> field(const QVariant& record, const char* name) {
    if (!record.isValid() || record.isNull()) return std::nullopt;
    const QVariant v = record.toMap().value(QString::fromLatin1(name));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString().toStdString();
}
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

IdentityMenuController::IdentityMenuController(QObject* parent) : QObject(parent) {
    if (AppContext::exists()) attach(AppContext::current().appStore(), AppContext::current().accounts());
}

void IdentityMenuController::attach(AppStore* store, AccountActions* accounts) {
    // Without this, attaching the same store twice would run recompute() twice per signal, and an
    // old store would keep triggering it.
    if (store_) disconnect(store_, nullptr, this, nullptr);
    store_ = store;
    accounts_ = accounts;
    if (store_) {
        for (auto signal : {&AppStore::activeProfileChanged, &AppStore::authStatusChanged, &AppStore::accountChanged,
                            &AppStore::guestIdentityChanged, &AppStore::onlineAvailableChanged})
            connect(store_, signal, this, &IdentityMenuController::recompute);
    }
    recompute();
}

void IdentityMenuController::recompute() {
    // With no store the defaults stand: online is off, so the chip shows "Guest" and the cat.
    account::IdentityInput in;
    if (store_) {
        in.onlineAvailable = store_->onlineAvailable();
        in.authStatus = store_->authStatus().toStdString();
        in.profileName = field(store_->activeProfile(), "name");
        in.profileAvatar = field(store_->activeProfile(), "avatarKey");
        in.accountName = field(store_->account(), "displayName");
        in.accountAvatar = field(store_->account(), "avatarKey");
        in.accountEmail = field(store_->account(), "email");
        in.guestName = field(store_->guestIdentity(), "displayName");
        in.guestAvatar = field(store_->guestIdentity(), "avatarKey");
    }
    const account::IdentityView v = account::identityView(in);
    chipName_ = q(v.chipName);
    chipAvatar_ = q(v.chipAvatar);
    signedInBadge_ = v.signedInBadge;
    guestTag_ = v.guestTag;
    onlineSection_ = q(v.onlineSection);
    identityName_ = q(v.identityName);
    identityAvatar_ = q(v.identityAvatar);
    identityDetail_ = q(v.identityDetail);
    // No store, no account or no provider list all end as an empty list, hence "Set a password".
    const QStringList providers = store_ ? store_->account().toMap().value(QStringLiteral("authProviders")).toStringList() : QStringList();
    passwordEntry_ = providers.contains(QStringLiteral("password")) ? QStringLiteral("Change password") : QStringLiteral("Set a password");
    emit changed();
}

void IdentityMenuController::signOut() {
    if (!accounts_) return;
    try {
        // The context object drops the continuation if this controller is destroyed first. Taking
        // the QFuture itself lets the handler run after a failure too.
        accounts_->signOut().then(this, [](QFuture<void> done) {
            try {
                // Rethrows the exception stored in the future, if there is one.
                done.waitForFinished();
            } catch (const std::exception& e) {
                logFailure(QStringLiteral("Sign out failed"), QString::fromUtf8(e.what()));
            } catch (...) {
                logFailure(QStringLiteral("Sign out failed"));
            }
        });
    } catch (const std::exception& e) {
        // Reached when the call throws before a continuation is in place.
        logFailure(QStringLiteral("Sign out failed"), QString::fromUtf8(e.what()));
    }
}

}  // namespace quorvy
