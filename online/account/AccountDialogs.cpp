/*
 * Drives two account dialogs as state machines on top of AccountForm. Each action passes begin(),
 * then local checks, then hands a future to run(), whose success callback shows a toast, clears
 * what was typed and emits finished; a failure stays in the dialog as the form error. The password
 * controller picks one of three requests from hasPassword_ and step_, so reset() has to come
 * before a submit. The delete controller needs open() first: both of its delete calls stay shut
 * until the preview has loaded, and both end in remove().
 */
#include "online/account/AccountDialogs.h"

#include "online/AccountActions.h"
#include "online/AuthService.h"
#include "online/account/account_screen_rules.h"

#include <QJsonObject>

namespace quorvy {

namespace {
const QString kCodeSent = QStringLiteral("We sent a 6-digit code to your email. Enter it below with your new password.");
}

// Password ------------------------------------------------------------------------------

QString PasswordDialogController::title() const { return hasPassword_ ? QStringLiteral("Change password") : QStringLiteral("Set a password"); }

// Mirrors the branches of submit(), so the button names the request it will send.
QString PasswordDialogController::actionLabel() const {
    if (hasPassword_) return QStringLiteral("Change password");
    return step_ == 1 ? QStringLiteral("Email me a code") : QStringLiteral("Set password");
}

// With no current account this falls back to the change form and an empty email_. It also runs
// after a success, so typed passwords do not linger in the controller.
void PasswordDialogController::reset() {
    const std::optional<Account> account = auth()->currentAccount();
    email_ = account ? account->email : QString();
    hasPassword_ = account ? account->hasPassword() : true;
    step_ = 1;
    currentPassword_.clear();
    newPassword_.clear();
    code_.clear();
    clearErrors();
    emit fieldsChanged();
    emit stepChanged();
}

void PasswordDialogController::submit() {
    if (!begin()) return;
    QPointer<PasswordDialogController> self(this);
    if (hasPassword_) {
        // The single | is deliberate: || would stop at the first bad field, while here an empty
        // current password and a bad new one both get their message in one press.
        const bool bad = check(QStringLiteral("currentPassword"),
                               currentPassword_.isEmpty() ? QStringLiteral("Current password is required") : QString()) |
                         check(QStringLiteral("newPassword"), passwordError(newPassword_));
        if (bad) return;
        run(auth()->changePassword(currentPassword_, newPassword_), QStringLiteral("Change password failed"), [self] {
            if (!self) return;
            self->toast(QStringLiteral("success"), QStringLiteral("Password changed successfully"));
            self->reset();
            emit self->finished();
        });
        return;
    }
    // Step 1 sends the address alone. step_ moves to 2 only on success, so after a failure the
    // same button asks for a code again.
    if (step_ == 1) {
        run(auth()->forgotPassword(email_), QStringLiteral("Password set code request failed"), [self] {
            if (!self) return;
            self->toast(QStringLiteral("info"), kCodeSent);
            self->step_ = 2;
            emit self->stepChanged();
        });
        return;
    }
    const bool bad = check(QStringLiteral("code"), codeError(code_)) | check(QStringLiteral("newPassword"), passwordError(newPassword_));
    if (bad) return;
    auto service = auth();
    // The inner request makes this a future of a future, and unwrap() flattens it so run() sees
    // one Account or one failure. If the reset fails, getProfile() is skipped. The lambda holds
    // `service` by value to keep it alive between the two requests.
    auto done = service->resetPassword(email_, code_.trimmed(), newPassword_)
                    .then(this, [service] { return service->getProfile(); })
                    .unwrap();
    run(done, QStringLiteral("Set password failed"), [self](const Account& account) {
        if (!self) return;
        // The fresh profile is handed over before reset(), which reads the current account again.
        if (self->env().accounts) self->env().accounts->markAuthenticated(account);
        self->toast(QStringLiteral("success"), QStringLiteral("Password set. You can now sign in with your email and password too."));
        self->reset();
        emit self->finished();
    });
}

// Delete account --------------------------------------------------------------------------

DeleteAccountController::DeleteAccountController(QObject* parent) : AccountForm(parent) {
    // "Delete my account" is off while the deletion runs.
    connect(this, &AccountForm::busyChanged, this, &DeleteAccountController::fieldsChanged);
}

// open() leaves owned_ and joined_ untouched, so previewLoaded_ is what keeps the counts of an
// earlier opening from showing.
QString DeleteAccountController::impactSentence() const {
    return previewLoaded_ ? QString::fromStdString(account::impactSentence(owned_, joined_)) : QString();
}

bool DeleteAccountController::confirmed() const { return !loading_ && account::deletionConfirmed(confirmText_.toStdString()); }

// Covers the password route only; with any other reauthMethod_ it stays false, and
// deleteWithGoogle() tests its own conditions.
bool DeleteAccountController::canDelete() const {
    return confirmed() && previewLoaded_ && reauthMethod_ == QLatin1String("password") && !password_.isEmpty() && !busy();
}

void DeleteAccountController::open() {
    confirmText_.clear();
    password_.clear();
    clearErrors();
    previewLoaded_ = false;
    ownedRoomNames_.clear();
    reauthMethod_.clear();
    loading_ = true;
    emit previewChanged();
    // For example, opening twice gives 1, then 2: the first answer finds 1 != 2 and returns, and
    // loading_ stays true until the second arrives.
    emit fieldsChanged();
    // A preview from an earlier opening that answers late is dropped.
    const int generation = ++generation_;
    QPointer<DeleteAccountController> self(this);
    // Taking the QFuture rather than its value makes this run on failure too; result() then
    // rethrows inside the try. A value parameter would skip the continuation and leave loading_
    // stuck at true.
    auth()->getDeletionPreview().then(this, [self, generation](QFuture<DeletionPreview> done) {
        if (!self || generation != self->generation_) return;
        self->loading_ = false;
        try {
            const DeletionPreview preview = done.result();
            self->owned_ = preview.ownedRoomCount;
            self->joined_ = preview.joinedRoomCount;
            self->ownedRoomNames_ = preview.ownedRoomNames;
            self->reauthMethod_ = preview.reauthMethod;
            self->previewLoaded_ = true;
        } catch (...) {
            // previewLoaded_ is still false here, so neither delete call can proceed until open()
            // is called again and succeeds.
            self->fail(QStringLiteral("Failed to load account deletion preview"), std::current_exception());
        }
        emit self->previewChanged();
        // confirmed and canDelete notify through fieldsChanged yet depend on loading_ and the
        // preview, so previewChanged alone would leave their bindings stale.
        emit self->fieldsChanged();
    });
}

void DeleteAccountController::deleteWithPassword() {
    if (!canDelete()) return;
    remove(QJsonObject{{QStringLiteral("password"), password_}});
}

void DeleteAccountController::deleteWithGoogle(const QString& idToken, const QString& nonce) {
    if (!confirmed() || !previewLoaded_ || idToken.isEmpty() || busy()) return;
    QJsonObject body{{QStringLiteral("idToken"), idToken}};
    // The nonce key is left out entirely when there is none, instead of being sent as an empty
    // text.
    if (!nonce.isEmpty()) body.insert(QStringLiteral("nonce"), nonce);
    remove(body);
}

// Common end of both routes; `body` carries the proof of identity. The callers have already
// checked the confirmation, so a new caller must do the same.
void DeleteAccountController::remove(const QJsonObject& body) {
    if (!begin() || !env().accounts) return;
    QPointer<DeleteAccountController> self(this);
    run(env().accounts->deleteAccountAndSignOut(body), QStringLiteral("Delete account failed"), [self](int deleted) {
        if (!self) return;
        self->toast(QStringLiteral("success"), QString::fromStdString(account::deletedToast(deleted)));
        // Cleared on success only: after a failure the typed word and password remain for another
        // try.
        self->password_.clear();
        self->confirmText_.clear();
        emit self->fieldsChanged();
        emit self->finished();
    });
}

}  // namespace quorvy
