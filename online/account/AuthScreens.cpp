/*
 * Runs the submit paths of the account screens: begin() gates each one, field checks stop bad
 * input, then run() takes an AuthService request, a failure label and a success continuation.
 * Requests that yield an Account pass it through signedIn() before navigating; the others only
 * lead to the next screen. The continuations hold a QPointer to their form, because a reply can
 * arrive after the screen is gone. Addresses and codes are sent trimmed, passwords exactly as
 * typed.
 */
#include "online/account/AuthScreens.h"

#include "online/AccountActions.h"
#include "online/ApiError.h"
#include "online/AuthService.h"
#include "online/account/account_screen_rules.h"

namespace quorvy {

// Marks the account before ensuring its local profile. Without account actions in the environment
// both steps are skipped, and the callers still navigate.
void SigningInForm::signedIn(const Account& account) {
    if (env().accounts) {
        env().accounts->markAuthenticated(account);
        env().accounts->ensureProfileForAccount(account);
    }
}

// Sign in ------------------------------------------------------------------------------

void SignInController::submit() {
    if (!begin()) return;
    // The single | evaluates both checks. With || a bad address would hide the password's message
    // until the next attempt.
    const bool bad = check(QStringLiteral("email"), emailError(email_)) | check(QStringLiteral("password"), passwordError(password_));
    if (bad) return;
    // Request and verification link share this copy, so editing the field while the request runs
    // cannot make them differ.
    const QString email = email_.trimmed();
    QPointer<SignInController> self(this);
    run(auth()->login(email, password_), QStringLiteral("Sign in failed"),
        [self](const Account& account) {
            if (!self) return;
            const QString target = QString::fromStdString(account::afterSignInPath(self->from_.toStdString()));
            self->signedIn(account);
            self->go(target, true);
        },
        [self, email](const std::exception_ptr& error) {
            // An address that still needs its code goes to verification instead of an error.
            try {
                // Rethrowing is how the type inside an exception_ptr is reached.
                std::rethrow_exception(error);
            } catch (const ApiError& e) {
                // Returning false leaves the failure to the form's usual error display.
                if (!account::asksForVerification(e.statusFlag().toStdString(), e.message().toStdString())) return false;
                // The redirect shows no error, so the log is where the refusal is recorded.
                logOnly(QStringLiteral("Sign in failed"), error);
                if (self) self->go(QStringLiteral("/verify-email?email=") + encodeQueryValue(email), false);
                return true;
            } catch (...) {
                return false;
            }
        });
}

// Checks no fields, since the token replaces both address and password.
void SignInController::googleCredential(const QString& idToken, const QString& nonce) {
    if (!begin()) return;
    QPointer<SignInController> self(this);
    run(auth()->loginWithGoogle(idToken, nonce), QStringLiteral("Google sign in failed"), [self](const Account& account) {
        if (!self) return;
        const QString target = QString::fromStdString(account::afterSignInPath(self->from_.toStdString()));
        self->signedIn(account);
        self->go(target, true);
    });
}

// Create an account --------------------------------------------------------------------

void SignUpController::startFrom(const QVariant& profile) {
    // A variant without a map converts to an empty map, which is how a missing profile gives an
    // empty name and "cat".
    const QVariantMap p = profile.toMap();
    displayName_ = p.value(QStringLiteral("name")).toString();
    const QString avatar = p.value(QStringLiteral("avatarKey")).toString();
    avatarKey_ = avatar.isEmpty() ? QStringLiteral("cat") : avatar;
    email_.clear();
    password_.clear();
    clearErrors();
    // The members are assigned directly, bypassing the property setters, so the signal must be
    // emitted here. One emission serves all four properties.
    emit fieldsChanged();
}

void SignUpController::submit() {
    if (!begin()) return;
    const bool bad = check(QStringLiteral("displayName"), displayNameError(displayName_)) |
                     check(QStringLiteral("email"), emailError(email_)) |
                     check(QStringLiteral("password"), passwordError(password_));
    if (bad) return;
    const QString email = email_.trimmed();
    QPointer<SignUpController> self(this);
    // Registration yields no Account, so nobody is signed in yet; that happens once the code is
    // verified.
    run(auth()->registerAccount(displayName_.trimmed(), email, password_, avatarKey_), QStringLiteral("Registration failed"),
        [self, email](const QJsonValue&) {
            if (self) self->go(QStringLiteral("/verify-email?email=") + encodeQueryValue(email), false);
        });
}

// Sends the same request as the sign-in screen, so the form's own fields are neither checked nor
// sent.
void SignUpController::googleCredential(const QString& idToken, const QString& nonce) {
    if (!begin()) return;
    QPointer<SignUpController> self(this);
    run(auth()->loginWithGoogle(idToken, nonce), QStringLiteral("Google sign up failed"), [self](const Account& account) {
        if (!self) return;
        self->signedIn(account);
        self->go(QStringLiteral("/"), true);
    });
}

// Verify the e-mail address ------------------------------------------------------------

void VerifyEmailController::submit() {
    if (!begin()) return;
    const bool bad = check(QStringLiteral("email"), emailError(email_)) | check(QStringLiteral("code"), codeError(code_));
    if (bad) return;
    QPointer<VerifyEmailController> self(this);
    run(auth()->verifyEmail(email_.trimmed(), code_.trimmed()), QStringLiteral("Email verification failed"),
        [self](const Account& account) {
            if (!self) return;
            self->signedIn(account);
            self->toast(QStringLiteral("success"), QStringLiteral("Welcome, %1! Your email is verified.").arg(account.displayName));
            self->go(QStringLiteral("/"), true);
        });
}

// Checks the address alone, because the code is what the player is still waiting for.
void VerifyEmailController::resend() {
    if (!begin()) return;
    if (check(QStringLiteral("email"), emailError(email_))) return;
    QPointer<VerifyEmailController> self(this);
    run(auth()->resendVerification(email_.trimmed()), QStringLiteral("Resend verification failed"), [self] {
        // resent_ changes once and stays true; later resends still send a request but emit
        // nothing.
        if (!self || self->resent_) return;
        self->resent_ = true;
        emit self->resentChanged();
    });
}

// Forgotten password and reset ----------------------------------------------------------

void ForgotPasswordController::submit() {
    if (!begin()) return;
    if (check(QStringLiteral("email"), emailError(email_))) return;
    const QString email = email_.trimmed();
    QPointer<ForgotPasswordController> self(this);
    run(auth()->forgotPassword(email), QStringLiteral("Forgot password failed"), [self, email] {
        if (self) self->go(QStringLiteral("/reset-password?email=") + encodeQueryValue(email), false);
    });
}

// Does not sign in: the player is sent to "/signin" to use the new password.
void ResetPasswordController::submit() {
    if (!begin()) return;
    const bool bad = check(QStringLiteral("email"), emailError(email_)) | check(QStringLiteral("code"), codeError(code_)) |
                     check(QStringLiteral("password"), passwordError(password_));
    if (bad) return;
    QPointer<ResetPasswordController> self(this);
    run(auth()->resetPassword(email_.trimmed(), code_.trimmed(), password_), QStringLiteral("Password reset failed"), [self] {
        if (!self) return;
        self->toast(QStringLiteral("success"), QStringLiteral("Password updated. Sign in with your new password."));
        self->go(QStringLiteral("/signin"), true);
    });
}

}  // namespace quorvy
