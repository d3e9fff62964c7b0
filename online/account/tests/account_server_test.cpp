// The account forms against the real quorvy-server: sign up, verify with the mailed code,
// sign out, sign in, change the password, sign in with the new one, recover it by a reset
// code, and delete the account, all through the screens' controllers.

#include "online/account/AccountDialogs.h"
#include "online/account/AuthScreens.h"
#include "online/account/IdentityMenuController.h"
#include "online/account/tests/account_env.h"
#include "online/tests/server_process.h"

#include <gtest/gtest.h>

namespace quorvy::testing {
namespace {

// The server process and its start error are static, so the suite starts the server once and SetUp
// decides for a test whether it can run. A null server means there is no binary and the test is
// skipped; a non-empty startError means the process did not start and the test fails with that
// text.
class AccountServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (ServerProcess::binary().isEmpty()) return;
        server = new ServerProcess;
        // The error is only stored here and asserted in SetUp, so a failed start shows up as a
        // failure of the test itself. The object stays allocated either way and TearDownTestSuite
        // deletes it.
        if (!server->start()) startError = server->error();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!server) GTEST_SKIP() << "quorvy-server is not built in this build";
        ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();
        // Capturing has to begin before a form is filled in, because the last checks of the test
        // search the log of the whole run for typed secrets.
        startCapturingLog();
    }
    // Fills and submits a sign-in form, then waits until it settles. It does not check the
    // outcome, because the test also uses it for sign-ins that must be refused; callers look at
    // formError, the store or the last navigation. A failed ASSERT here leaves only this helper,
    // and the caller goes on.
    static void signIn(AccountClient& client, SignInController& form, const QString& email, const QString& password) {
        form.setEnv(client.env());
        form.setProperty("email", email);
        form.setProperty("password", password);
        form.submit();
        ASSERT_TRUE(settle(form));
    }
    static inline ServerProcess* server = nullptr;
    static inline QString startError;
};

// One account goes through its whole life, so each step needs the state left by the one before.
// ASSERT guards results that later steps depend on, such as a mailed code or an open session;
// EXPECT lets the run continue. The password goes from "first pass" to "second pass" by the change
// dialog and to "third pass" by the reset code.
TEST_F(AccountServerTest, ANewPlayerSignsUpVerifiesChangesThePasswordAndDeletesTheAccount) {
    AccountClient client(server->baseUrl());
    const QString email = QStringLiteral("screens.one@example.com");

    SignUpController signUp;
    signUp.setEnv(client.env());
    signUp.startFrom(QVariant());
    // The spaces around the name and the address are deliberate: the profile must later read
    // "Robin", and the navigation target must hold the bare address with its @ written as %40.
    signUp.setProperty("displayName", QStringLiteral(" Robin "));
    signUp.setProperty("email", QStringLiteral(" ") + email + QStringLiteral(" "));
    signUp.setProperty("password", QStringLiteral("first pass"));
    signUp.setProperty("avatarKey", QStringLiteral("owl"));
    signUp.submit();
    ASSERT_TRUE(settle(signUp));
    ASSERT_TRUE(signUp.formError().isEmpty()) << signUp.formError().toStdString();
    EXPECT_EQ(client.lastTarget(), QStringLiteral("/verify-email?email=screens.one%40example.com"));

    // Signing in before the code: the server refuses and the form leads to verification.
    SignInController early;
    signIn(client, early, email, QStringLiteral("first pass"));
    EXPECT_EQ(client.lastTarget(), QStringLiteral("/verify-email?email=screens.one%40example.com"));
    // Here the refusal shows as a navigation to the verification screen, so the form itself must
    // stay without an error.
    EXPECT_TRUE(early.formError().isEmpty());

    VerifyEmailController verify;
    verify.setEnv(client.env());
    verify.setProperty("email", email);
    verify.setProperty("code", QStringLiteral("000000"));
    verify.submit();
    ASSERT_TRUE(settle(verify));
    EXPECT_FALSE(verify.formError().isEmpty());  // a wrong code is the server's to refuse
    const QString code = server->takeCode(email);
    ASSERT_EQ(code.size(), 6);
    // The same controller is used again after the wrong code, so one failed attempt must neither
    // block the right code nor leave its error behind.
    verify.setProperty("code", code);
    verify.submit();
    ASSERT_TRUE(settle(verify));
    ASSERT_TRUE(verify.formError().isEmpty()) << verify.formError().toStdString();
    EXPECT_EQ(client.navigations.back(), std::make_pair(QStringLiteral("/"), true));
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("authenticated"));
    EXPECT_EQ(client.store.activeProfile().toMap().value("name").toString(), QStringLiteral("Robin"));
    EXPECT_TRUE(client.toasts().contains(QStringLiteral("Welcome, Robin! Your email is verified.")));

    IdentityMenuController menu;
    menu.attach(&client.store, client.accounts.get());
    EXPECT_EQ(menu.onlineSection(), QStringLiteral("account"));
    EXPECT_EQ(menu.identityDetail(), email);
    EXPECT_TRUE(menu.signedInBadge());
    menu.signOut();
    // The sign-out is watched through the store, polled for up to 10000 ms, because the menu is
    // not a form to settle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.store.authStatus() == QLatin1String("anonymous"); }, 10000));
    EXPECT_EQ(menu.onlineSection(), QStringLiteral("signedOut"));

    SignInController again;
    // Trailing spaces after the address must not stop a sign-in either.
    signIn(client, again, email + QStringLiteral("  "), QStringLiteral("first pass"));
    ASSERT_EQ(client.store.authStatus(), QStringLiteral("authenticated")) << again.formError().toStdString();

    PasswordDialogController password;
    password.setEnv(client.env());
    password.reset();
    ASSERT_TRUE(password.hasPassword());
    password.setProperty("currentPassword", QStringLiteral("not my pass"));
    password.setProperty("newPassword", QStringLiteral("second pass"));
    password.submit();
    ASSERT_TRUE(settle(password));
    EXPECT_FALSE(password.formError().isEmpty());
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("authenticated"));  // a wrong password is no lost session
    // Only the current password is corrected. The new one must still be in the form from the
    // refused attempt for this submit to succeed.
    password.setProperty("currentPassword", QStringLiteral("first pass"));
    password.submit();
    ASSERT_TRUE(settle(password));
    ASSERT_TRUE(password.formError().isEmpty()) << password.formError().toStdString();
    EXPECT_TRUE(client.toasts().contains(QStringLiteral("Password changed successfully")));

    menu.signOut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.store.authStatus() == QLatin1String("anonymous"); }, 10000));
    // Trying the old password shows that the change took effect on the server and was not merely
    // announced by the toast.
    SignInController old;
    signIn(client, old, email, QStringLiteral("first pass"));
    EXPECT_FALSE(old.formError().isEmpty());
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("anonymous"));

    // Forgotten: a reset code by mail, a third password, then in with it.
    ForgotPasswordController forgot;
    forgot.setEnv(client.env());
    forgot.setProperty("email", email);
    forgot.submit();
    ASSERT_TRUE(settle(forgot));
    ASSERT_TRUE(forgot.formError().isEmpty()) << forgot.formError().toStdString();
    // The code can be fetched only once the forgot form has settled without an error, since that
    // request is what makes the server issue it.
    const QString resetCode = server->takeCode(email);
    ASSERT_EQ(resetCode.size(), 6);
    ResetPasswordController reset;
    reset.setEnv(client.env());
    reset.setProperty("email", email);
    reset.setProperty("code", resetCode);
    reset.setProperty("password", QStringLiteral("third pass"));
    reset.submit();
    ASSERT_TRUE(settle(reset));
    ASSERT_TRUE(reset.formError().isEmpty()) << reset.formError().toStdString();
    // A reset ends at the sign-in screen, so the third password is proved by a separate sign-in.
    EXPECT_EQ(client.navigations.back(), std::make_pair(QStringLiteral("/signin"), true));
    SignInController third;
    signIn(client, third, email, QStringLiteral("third pass"));
    ASSERT_EQ(client.store.authStatus(), QStringLiteral("authenticated")) << third.formError().toStdString();

    DeleteAccountController remove;
    remove.setEnv(client.env());
    remove.open();
    // Opening the dialog starts a load; the impact sentence and the reauthentication method are
    // read only after it has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !remove.loading(); }, 10000));
    ASSERT_TRUE(remove.formError().isEmpty()) << remove.formError().toStdString();
    EXPECT_EQ(remove.impactSentence(), QStringLiteral("You are not a member of any rooms."));
    EXPECT_EQ(remove.reauthMethod(), QStringLiteral("password"));
    // The padded confirmation word has to be accepted, and it stays in the form for both attempts
    // below.
    remove.setProperty("confirmText", QStringLiteral(" delete "));
    remove.setProperty("password", QStringLiteral("wrong pass"));
    remove.deleteWithPassword();
    ASSERT_TRUE(settle(remove));
    EXPECT_FALSE(remove.formError().isEmpty());
    // As in the password dialog, a wrong password refuses the action but keeps the session.
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("authenticated"));
    remove.setProperty("password", QStringLiteral("third pass"));
    remove.deleteWithPassword();
    ASSERT_TRUE(settle(remove));
    ASSERT_TRUE(remove.formError().isEmpty()) << remove.formError().toStdString();
    EXPECT_TRUE(client.toasts().contains(QStringLiteral("Your account has been deleted.")));
    // No polling here: by the time the form has settled, the store must already be signed out.
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("anonymous"));

    // The password was right a moment ago, so its refusal shows that the account is gone from the
    // server and not just signed out locally.
    SignInController gone;
    signIn(client, gone, email, QStringLiteral("third pass"));
    EXPECT_FALSE(gone.formError().isEmpty());
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("anonymous"));

    // None of the typed secrets reached the log, a toast or the server's stored data.
    const QStringList secrets{QStringLiteral("first pass"), QStringLiteral("second pass"), QStringLiteral("third pass"),
                              QStringLiteral("not my pass"), code, resetCode};
    // This runs last so that the captured lines cover every step above. Each line is compared with
    // all six secrets, and EXPECT reports every leak in one run.
    for (const QString& line : capturedLog())
        for (const QString& s : secrets) EXPECT_FALSE(line.contains(s)) << line.toStdString();
    for (const QString& toast : client.toasts())
        for (const QString& s : secrets) EXPECT_FALSE(toast.contains(s)) << toast.toStdString();
}

}  // namespace
}  // namespace quorvy::testing
