// The form controllers against a scripted server: field rules stop requests, the e-mail
// is sent trimmed and the password as typed, where each form goes next, the verification
// redirect, the return path, the server's words in the error box, the password dialog's
// two steps for a Google-only account and the delete dialog's confirmation.

#include "online/account/AccountDialogs.h"
#include "online/account/AuthScreens.h"
#include "online/account/IdentityMenuController.h"
#include "online/account/tests/account_env.h"
#include "online/tests/fake_http_server.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvy::testing {
namespace {

QByteArray sessionBody(const QStringList& providers = {QStringLiteral("password")}) {
    QJsonObject account{{"id", "u_1"}, {"email", "sam@example.com"}, {"displayName", "Sam"}, {"avatarKey", "fox"},
                        {"authProviders", QJsonArray::fromStringList(providers)}};
    return QJsonDocument(QJsonObject{{"accessToken", "qa_1"}, {"refreshToken", "qr_1"}, {"account", account}}).toJson();
}
// The shape of a refusal: the status text is what the forms branch on, the message is what they
// show.
QByteArray errorBody(const char* status, const char* message) {
    return QJsonDocument(QJsonObject{{"status", status}, {"message", message}}).toJson();
}
// A body that is not a JSON object gives an empty one, so a missing field reads as "" and fails
// the comparison instead of crashing the test.
QJsonObject bodyOf(const FakeRequest& r) { return QJsonDocument::fromJson(r.body).object(); }

class AccountFormsTest : public ::testing::Test {
protected:
    // The captured log is shared by the whole process, so it is emptied before each test;
    // otherwise lines from an earlier test would count here.
    void SetUp() override { startCapturingLog(); }
    // Looks for each secret as a substring of each line, so a secret inside a longer message is
    // found too. Call it at the end of a test, when the flows have written their lines.
    void expectNotLogged(const QStringList& secrets) {
        for (const QString& line : capturedLog())
            for (const QString& s : secrets) EXPECT_FALSE(line.contains(s)) << line.toStdString();
    }
};

// Tries one bad field, then several at once, and expects a message on each bad field and none on
// the good ones.
TEST_F(AccountFormsTest, FieldRulesStopTheRequestAndNameEveryBadField) {
    // The server would accept anything, so an empty request list at the end shows that the forms
    // themselves held the requests back.
    FakeHttpServer server([](const FakeRequest&) { return FakeResponse{200, sessionBody()}; });
    AccountClient client(server.baseUrl());

    struct Case { const char* email; const char* password; const char* emailError; const char* passwordError; };
    // Each row has at least one bad field, so none may reach the server. An empty expected text
    // means that field must carry no error. Three blanks count as a missing address, and "1234567"
    // is one character short of the minimum of 8.
    const Case cases[] = {
        {"", "", "Email is required", "Password is required"},
        {"   ", "short", "Email is required", "Password must be at least 8 characters"},
        {"sam@example", "1234567", "Enter a valid email address", "Password must be at least 8 characters"},
        {"sam example@x.io", "password1", "Enter a valid email address", ""},
        {"sam@example.com", "", "", "Password is required"},
    };
    for (const Case& c : cases) {
        // A new form for each row, so no message can be left over from the row before.
        SignInController form;
        form.setEnv(client.env());
        // Sets the field through Qt's property system, the same route a QML binding takes, because
        // the members are private.
        form.setProperty("email", QString::fromUtf8(c.email));
        form.setProperty("password", QString::fromUtf8(c.password));
        form.submit();
        ASSERT_TRUE(settle(form));
        EXPECT_EQ(form.errorFor("email"), QString::fromUtf8(c.emailError)) << c.email;
        EXPECT_EQ(form.errorFor("password"), QString::fromUtf8(c.passwordError)) << c.password;
    }
    SignUpController signUp;
    signUp.setEnv(client.env());
    // Three characters as typed but one after trimming, so the minimum of 2 must be applied to the
    // trimmed name.
    signUp.setProperty("displayName", QStringLiteral(" A "));
    signUp.setProperty("email", QStringLiteral("sam@example.com"));
    signUp.setProperty("password", QStringLiteral("password1"));
    signUp.submit();
    EXPECT_EQ(signUp.errorFor("displayName"), QStringLiteral("Name must be at least 2 characters"));

    ResetPasswordController reset;
    reset.setEnv(client.env());
    reset.setProperty("email", QStringLiteral("sam@example.com"));
    // Five digits beside a valid address and password, so the code is the only field that can stop
    // this form.
    reset.setProperty("code", QStringLiteral("12345"));
    reset.setProperty("password", QStringLiteral("password1"));
    reset.submit();
    EXPECT_EQ(reset.errorFor("code"), QStringLiteral("Enter the 6-digit code"));

    // Covers all the forms above at once, since they share this server and client.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(client.navigations.empty());
}

// Runs a full sign-in for each return path and checks what was sent, what the store holds and
// where the form went.
TEST_F(AccountFormsTest, SignInSendsTheTrimmedAddressAndThePasswordAsTypedThenFollowsOnlyInAppPaths) {
    struct Case { const char* from; const char* target; };
    // The last row starts with "/", so a test of the first character alone would follow it to
    // another host.
    const Case cases[] = {{"/rooms/r_42", "/rooms/r_42"}, {"", "/"}, {"https://evil.example/x", "/"}, {"//evil.example", "/"}};
    for (const Case& c : cases) {
        // Server and client are new for each row, so the request count and the navigation list
        // start at zero.
        FakeHttpServer server([](const FakeRequest&) { return FakeResponse{200, sessionBody()}; });
        AccountClient client(server.baseUrl());
        SignInController form;
        form.setEnv(client.env());
        form.setProperty("email", QStringLiteral("  sam@example.com \t"));
        // Blanks before, inside and after the password must all arrive, while the address above
        // loses its surrounding blanks and tab.
        form.setProperty("password", QStringLiteral("  pass word  "));
        form.setProperty("from", QString::fromUtf8(c.from));
        form.submit();
        // The form is busy as soon as submit() returns, before the event loop has run. This also
        // makes the wait below meaningful.
        EXPECT_TRUE(form.busy());
        ASSERT_TRUE(settle(form));
        ASSERT_EQ(server.count("/auth/login"), 1);
        const QJsonObject sent = bodyOf(server.requests().front());
        EXPECT_EQ(sent.value("email").toString(), QStringLiteral("sam@example.com"));
        EXPECT_EQ(sent.value("password").toString(), QStringLiteral("  pass word  "));
        EXPECT_EQ(client.store.authStatus(), QStringLiteral("authenticated"));
        // The test creates no profile itself; "Sam" comes from the account in the reply, which
        // shows that signedIn() adopted a local profile.
        EXPECT_EQ(client.store.activeProfile().toMap().value("name").toString(), QStringLiteral("Sam"));
        ASSERT_EQ(client.navigations.size(), 1u);
        // The second value is the replace flag: a finished sign-in replaces the sign-in screen.
        EXPECT_EQ(client.navigations.back(), std::make_pair(QString::fromUtf8(c.target), true)) << c.from;
        EXPECT_TRUE(form.formError().isEmpty());
    }
    // Searches for the inner text without its outer blanks, so both a trimmed and an untrimmed
    // copy in the log would be found.
    expectNotLogged({QStringLiteral("pass word")});
}

// Feeds four refusals to the same form and checks that just the one about verification navigates.
TEST_F(AccountFormsTest, ARefusalAboutVerificationOpensTheCodeScreenAndOthersShowTheServersWords) {
    struct Case { int status; QByteArray body; const char* target; const char* shown; };
    // The first two rows share status code and flag, so the wording alone separates a redirect
    // from a shown error. The last row has no JSON body, so the general message has to stand in
    // for the server's words. An empty target means no navigation.
    const Case cases[] = {
        {403, errorBody("FORBIDDEN", "Please verify your email before signing in."), "/verify-email?email=sam%2Btest%40example.com", ""},
        {403, errorBody("FORBIDDEN", "This account is blocked."), "", "This account is blocked."},
        {400, errorBody("INVALID_CREDENTIALS", "Wrong email or password."), "", "Wrong email or password."},
        {500, "<html>oops</html>", "", "Something went wrong. Please try again."},
    };
    for (const Case& c : cases) {
        // The content type follows the row as well: the 500 reply is declared as HTML, like an
        // error page from something in front of the service.
        FakeHttpServer server([&](const FakeRequest&) { return FakeResponse{c.status, c.body, c.status == 500 ? "text/html" : "application/json"}; });
        AccountClient client(server.baseUrl());
        SignInController form;
        form.setEnv(client.env());
        // The outer blanks must go, and the plus sign must reach the link as %2B and the at sign
        // as %40.
        form.setProperty("email", QStringLiteral(" sam+test@example.com "));
        form.setProperty("password", QStringLiteral("secret-pass-1"));
        form.submit();
        ASSERT_TRUE(settle(form));
        // lastTarget() gives a null QString when nothing was navigated, and Qt treats null and
        // empty strings as equal here.
        EXPECT_EQ(client.lastTarget(), QString::fromUtf8(c.target)) << c.body.constData();
        EXPECT_EQ(form.formError(), QString::fromUtf8(c.shown));
        // A row without navigation counts as false and passes; a redirect must not replace the
        // sign-in screen.
        EXPECT_EQ(client.navigations.empty() ? false : client.navigations.back().second, false);
        EXPECT_NE(client.store.authStatus(), QStringLiteral("authenticated"));
        // The first row gets its line through logOnly(), because its refusal is never shown on the
        // form.
        EXPECT_TRUE(capturedLog().filter(QStringLiteral("Sign in failed")).size() >= 1);
    }
    expectNotLogged({QStringLiteral("secret-pass-1")});
}

// Walks registration, verification, forgotten password and reset through one server and one
// client. The steps build on their order: requests().back() and navigations.back() refer to the
// form that was submitted last.
TEST_F(AccountFormsTest, EachFormGoesWhereItsFlowLeadsWithTheAddressEncoded) {
    // Registration answers without a session and verification with one. Resend, forgot and reset
    // fall through to an empty 204, which those forms must take as success.
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/auth/register") return FakeResponse{201, R"({"status":"verificationRequired"})"};
        if (r.path == "/auth/verify-email") return FakeResponse{200, sessionBody()};
        return FakeResponse{204, {}};
    });
    AccountClient client(server.baseUrl());

    SignUpController signUp;
    signUp.setEnv(client.env());
    signUp.startFrom(QVariantMap{{"name", "Mia"}, {"avatarKey", "owl"}});
    EXPECT_EQ(signUp.property("displayName").toString(), QStringLiteral("Mia"));
    EXPECT_EQ(signUp.property("avatarKey").toString(), QStringLiteral("owl"));
    // Starting again without a profile must drop the owl set just above and return to "cat", not
    // keep the earlier choice.
    signUp.startFrom(QVariant());
    EXPECT_EQ(signUp.property("avatarKey").toString(), QStringLiteral("cat"));
    // The outer blanks are removed and the one between the words stays: "Mia Flow" is what the
    // server must get.
    signUp.setProperty("displayName", QStringLiteral("  Mia Flow "));
    signUp.setProperty("email", QStringLiteral(" mia+1@example.com "));
    // The trailing blank belongs to the password and has to survive.
    signUp.setProperty("password", QStringLiteral("password1 "));
    signUp.submit();
    ASSERT_TRUE(settle(signUp));
    const QJsonObject registered = bodyOf(server.requests().back());
    EXPECT_EQ(registered.value("displayName").toString(), QStringLiteral("Mia Flow"));
    EXPECT_EQ(registered.value("email").toString(), QStringLiteral("mia+1@example.com"));
    EXPECT_EQ(registered.value("password").toString(), QStringLiteral("password1 "));
    EXPECT_EQ(registered.value("avatarKey").toString(), QStringLiteral("cat"));
    // false keeps the sign-up screen in the history. The address is the trimmed one, with its plus
    // sign encoded.
    EXPECT_EQ(client.navigations.back(), std::make_pair(QStringLiteral("/verify-email?email=mia%2B1%40example.com"), false));

    VerifyEmailController verify;
    verify.setEnv(client.env());
    verify.setProperty("email", QStringLiteral("mia+1@example.com"));
    // The reverse of the link built above: %2B and %40 must come back as "+" and "@", or the code
    // would be checked for a different address.
    EXPECT_EQ(verify.queryValue(QStringLiteral("email=mia%2B1%40example.com"), QStringLiteral("email")), QStringLiteral("mia+1@example.com"));
    // Called before a code is entered, so it also shows that an empty code does not block a
    // resend.
    verify.resend();
    ASSERT_TRUE(settle(verify));
    EXPECT_TRUE(verify.resent());
    EXPECT_EQ(bodyOf(server.requests().back()).value("email").toString(), QStringLiteral("mia+1@example.com"));
    // Codes are often pasted with blanks around them; the request must carry just the six digits.
    verify.setProperty("code", QStringLiteral(" 123456 "));
    verify.submit();
    ASSERT_TRUE(settle(verify));
    EXPECT_EQ(bodyOf(server.requests().back()).value("code").toString(), QStringLiteral("123456"));
    EXPECT_EQ(client.navigations.back(), std::make_pair(QStringLiteral("/"), true));
    // The name is taken from the account in the reply, not from the "Mia Flow" typed at
    // registration.
    EXPECT_TRUE(client.toasts().contains(QStringLiteral("Welcome, Sam! Your email is verified.")));
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("authenticated"));

    ForgotPasswordController forgot;
    forgot.setEnv(client.env());
    forgot.setProperty("email", QStringLiteral(" sam@example.com"));
    forgot.submit();
    ASSERT_TRUE(settle(forgot));
    // Submitting must ask for a code by mail, and nothing else may be sent after it.
    EXPECT_EQ(server.requests().back().path, QByteArray("/auth/password/forgot"));
    EXPECT_EQ(client.navigations.back(), std::make_pair(QStringLiteral("/reset-password?email=sam%40example.com"), false));

    ResetPasswordController reset;
    reset.setEnv(client.env());
    reset.setProperty("email", QStringLiteral("sam@example.com "));
    reset.setProperty("code", QStringLiteral("654321"));
    // The inner blank must arrive unchanged, as the body check below confirms.
    reset.setProperty("password", QStringLiteral("new password"));
    reset.submit();
    ASSERT_TRUE(settle(reset));
    const QJsonObject resetBody = bodyOf(server.requests().back());
    EXPECT_EQ(resetBody.value("email").toString(), QStringLiteral("sam@example.com"));
    EXPECT_EQ(resetBody.value("code").toString(), QStringLiteral("654321"));
    EXPECT_EQ(resetBody.value("password").toString(), QStringLiteral("new password"));
    // The reset screen is replaced, since its code has been used.
    EXPECT_EQ(client.navigations.back(), std::make_pair(QStringLiteral("/signin"), true));
    EXPECT_TRUE(client.toasts().contains(QStringLiteral("Password updated. Sign in with your new password.")));
    // The client is shared, so this goes through the toasts of all the forms above. A toast may
    // confirm a step but must not repeat a code.
    for (const QString& toast : client.toasts()) {
        EXPECT_FALSE(toast.contains(QStringLiteral("654321")));
        EXPECT_FALSE(toast.contains(QStringLiteral("123456")));
    }
    expectNotLogged({QStringLiteral("654321"), QStringLiteral("123456"), QStringLiteral("new password")});
}

// Follows an account with Google as its sole provider through asking for a code, a wrong code, the
// right code and the menu's changed offer.
TEST_F(AccountFormsTest, AGoogleOnlyAccountSetsAPasswordInTwoStepsAndTheMenuThenOffersChangingIt) {
    // The server's memory for this test: it turns true only on a correct code, and the profile
    // reply depends on it.
    bool passwordSet = false;
    FakeHttpServer server([&](const FakeRequest& r) {
        if (r.path == "/auth/google") return FakeResponse{200, sessionBody({"google"})};
        if (r.path == "/auth/password/reset") {
            // Compared as exact text, so a code sent with blanks around it would be refused.
            if (bodyOf(r).value("code").toString() != QLatin1String("246810"))
                return FakeResponse{400, errorBody("INVALID_CODE", "That code is not right. Check your email and try again.")};
            passwordSet = true;
            return FakeResponse{204, {}};
        }
        if (r.path == "/profile") {
            // Reuses the session reply and takes out its account part, so both replies describe
            // the same player. After the reset the provider list holds "google" and "password".
            QJsonObject account = QJsonDocument::fromJson(sessionBody(passwordSet ? QStringList{"google", "password"} : QStringList{"google"}))
                                      .object().value("account").toObject();
            return FakeResponse{200, QJsonDocument(account).toJson()};
        }
        return FakeResponse{204, {}};
    });
    AccountClient client(server.baseUrl());
    SignInController signIn;
    signIn.setEnv(client.env());
    signIn.googleCredential(QStringLiteral("id-token"), QStringLiteral("nonce"));
    ASSERT_TRUE(settle(signIn));
    ASSERT_EQ(client.store.authStatus(), QStringLiteral("authenticated"));

    IdentityMenuController menu;
    // attach() computes at once, so the entry below is right without waiting for a store signal.
    menu.attach(&client.store, client.accounts.get());
    EXPECT_EQ(menu.passwordEntry(), QStringLiteral("Set a password"));

    PasswordDialogController dialog;
    dialog.setEnv(client.env());
    // Runs after the sign-in, so the dialog starts from an account that has no password yet.
    dialog.reset();
    EXPECT_FALSE(dialog.hasPassword());
    EXPECT_EQ(dialog.title(), QStringLiteral("Set a password"));
    EXPECT_EQ(dialog.actionLabel(), QStringLiteral("Email me a code"));
    // The first submit only asks for the code. The dialog was given no address, so the one checked
    // below must come from the signed-in account.
    dialog.submit();
    ASSERT_TRUE(settle(dialog));
    EXPECT_EQ(server.requests().back().path, QByteArray("/auth/password/forgot"));
    EXPECT_EQ(bodyOf(server.requests().back()).value("email").toString(), QStringLiteral("sam@example.com"));
    EXPECT_EQ(dialog.step(), 2);
    EXPECT_EQ(dialog.actionLabel(), QStringLiteral("Set password"));
    EXPECT_TRUE(client.toasts().contains(QStringLiteral("We sent a 6-digit code to your email. Enter it below with your new password.")));

    bool finished = false;
    // The flag must stay false through the refused code and turn true only after the accepted one.
    QObject::connect(&dialog, &PasswordDialogController::finished, [&] { finished = true; });
    // A well-formed but wrong code: it passes the field rules, so the refusal has to come from the
    // server.
    dialog.setProperty("code", QStringLiteral("111111"));
    dialog.setProperty("newPassword", QStringLiteral("password2"));
    dialog.submit();
    ASSERT_TRUE(settle(dialog));
    EXPECT_EQ(dialog.formError(), QStringLiteral("That code is not right. Check your email and try again."));
    // A refusal keeps the second step open, so another code can be entered without asking for a
    // new mail.
    EXPECT_EQ(dialog.step(), 2);
    EXPECT_FALSE(finished);

    // Only the code is replaced. The second submit therefore depends on the new password still
    // being in its field after the refusal.
    dialog.setProperty("code", QStringLiteral(" 246810 "));
    dialog.submit();
    ASSERT_TRUE(settle(dialog));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(client.toasts().contains(QStringLiteral("Password set. You can now sign in with your email and password too.")));
    // The menu was not attached again; the new provider list reaches it through the store's
    // signals.
    EXPECT_EQ(menu.passwordEntry(), QStringLiteral("Change password"));
    // On success the dialog returns to its first step and empties code and password by itself,
    // before reset() is called.
    EXPECT_EQ(dialog.step(), 1);
    EXPECT_TRUE(dialog.property("code").toString().isEmpty());
    EXPECT_TRUE(dialog.property("newPassword").toString().isEmpty());
    // Opening the dialog again must now find a password and offer the change form in place of the
    // mailed code.
    dialog.reset();
    EXPECT_TRUE(dialog.hasPassword());
    EXPECT_EQ(dialog.actionLabel(), QStringLiteral("Change password"));
    expectNotLogged({QStringLiteral("password2"), QStringLiteral("246810")});
}

// Checks the local rules first, then a change that the server turns down.
TEST_F(AccountFormsTest, ChangingAPasswordNeedsTheCurrentOneAndShowsTheServersRefusal) {
    // The sign-in reply uses the default provider list, which contains "password", so the dialog
    // shows the form for changing one.
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/auth/login") return FakeResponse{200, sessionBody()};
        if (r.path == "/auth/password/change") return FakeResponse{400, errorBody("WRONG_PASSWORD", "Your current password is not right.")};
        return FakeResponse{204, {}};
    });
    AccountClient client(server.baseUrl());
    SignInController signIn;
    signIn.setEnv(client.env());
    signIn.setProperty("email", QStringLiteral("sam@example.com"));
    signIn.setProperty("password", QStringLiteral("password1"));
    signIn.submit();
    ASSERT_TRUE(settle(signIn));

    PasswordDialogController dialog;
    dialog.setEnv(client.env());
    dialog.reset();
    ASSERT_TRUE(dialog.hasPassword());
    // The current password is left empty and the new one is too short, so both messages must
    // appear from a single submit.
    dialog.setProperty("newPassword", QStringLiteral("short"));
    dialog.submit();
    EXPECT_EQ(dialog.errorFor("currentPassword"), QStringLiteral("Current password is required"));
    EXPECT_EQ(dialog.errorFor("newPassword"), QStringLiteral("Password must be at least 8 characters"));
    EXPECT_EQ(server.count("/auth/password/change"), 0);

    // Differs from the sign-in password and from the new one, so the body check below would notice
    // a mix-up between the fields.
    dialog.setProperty("currentPassword", QStringLiteral("password0"));
    dialog.setProperty("newPassword", QStringLiteral("password9"));
    dialog.submit();
    ASSERT_TRUE(settle(dialog));
    const QJsonObject sent = bodyOf(server.requests().back());
    EXPECT_EQ(sent.value("currentPassword").toString(), QStringLiteral("password0"));
    EXPECT_EQ(sent.value("newPassword").toString(), QStringLiteral("password9"));
    // The server's own sentence appears on the form, while the log gets the fixed label checked
    // below.
    EXPECT_EQ(dialog.formError(), QStringLiteral("Your current password is not right."));
    EXPECT_TRUE(capturedLog().filter(QStringLiteral("Change password failed")).size() >= 1);
    expectNotLogged({QStringLiteral("password0"), QStringLiteral("password9")});
}

// Meets the conditions for deletion one after another and checks that each missing one holds the
// request back.
TEST_F(AccountFormsTest, DeletionNeedsThePreviewTheTypedWordAndThePassword) {
    // One owned and two joined rooms, so the sentence must use the singular and the plural. The
    // reauth method decides that a password is asked for.
    QByteArray preview = R"({"ownedRoomCount":1,"joinedRoomCount":2,"ownedRoomNames":["Family night"],"reauthMethod":"password"})";
    FakeHttpServer server([&](const FakeRequest& r) {
        if (r.path == "/auth/login") return FakeResponse{200, sessionBody()};
        if (r.path == "/profile/deletion-preview") return FakeResponse{200, preview};
        // Matches on the method too, because other requests to the same path are not deletions.
        if (r.path == "/profile" && r.method == "DELETE") return FakeResponse{200, R"({"deletedRoomCount":1})"};
        return FakeResponse{204, {}};
    });
    AccountClient client(server.baseUrl());
    SignInController signIn;
    signIn.setEnv(client.env());
    signIn.setProperty("email", QStringLiteral("sam@example.com"));
    signIn.setProperty("password", QStringLiteral("password1"));
    signIn.submit();
    ASSERT_TRUE(settle(signIn));

    DeleteAccountController dialog;
    dialog.setEnv(client.env());
    // Typed before opening, so it must not count as a confirmation for the dialog opened next.
    dialog.setProperty("confirmText", QStringLiteral("DELETE"));
    dialog.open();
    EXPECT_TRUE(dialog.loading());
    EXPECT_FALSE(dialog.confirmed());  // cleared on opening, and nothing counts while loading
    // Entered while the preview loads: it does not count yet, but the text is kept, so confirmed()
    // turns true after loading without retyping.
    dialog.setProperty("confirmText", QStringLiteral(" delete "));
    EXPECT_FALSE(dialog.confirmed());
    // Waits on loading(), as settle() watches only busy().
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.loading(); }, 10000));
    EXPECT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.impactSentence(), QStringLiteral("1 room you created will be deleted, and you will leave 2 rooms you joined."));
    EXPECT_EQ(dialog.ownedRoomNames(), QStringList{QStringLiteral("Family night")});
    EXPECT_FALSE(dialog.canDelete());  // no password yet
    dialog.setProperty("password", QStringLiteral("password1"));
    EXPECT_TRUE(dialog.canDelete());
    // Starts with the right word but is longer; the whole text has to match.
    dialog.setProperty("confirmText", QStringLiteral("DELETED"));
    EXPECT_FALSE(dialog.canDelete());
    // Called directly, as a screen that failed to disable its button would do. The controller has
    // to refuse by itself.
    dialog.deleteWithPassword();
    // For this to be 0, count() must treat "/profile/deletion-preview", already requested, as a
    // different path.
    EXPECT_EQ(server.count("/profile"), 0);
    // Mixed case is accepted, since the text is put in upper case before it is compared.
    dialog.setProperty("confirmText", QStringLiteral("Delete"));

    bool finished = false;
    QObject::connect(&dialog, &DeleteAccountController::finished, [&] { finished = true; });
    dialog.deleteWithPassword();
    ASSERT_TRUE(settle(dialog));
    EXPECT_TRUE(finished);
    EXPECT_EQ(bodyOf(server.requests().back()).value("password").toString(), QStringLiteral("password1"));
    // The number comes from the deletion reply, and 1 gives the singular "room".
    EXPECT_TRUE(client.toasts().contains(QStringLiteral("Account deleted. 1 room removed.")));
    // Deleting the account also ends the session in the store.
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("anonymous"));
    expectNotLogged({QStringLiteral("password1")});
}

// Opens the dialog twice: the first preview fails, the second succeeds for an account that
// confirms through Google.
TEST_F(AccountFormsTest, AFailedPreviewIsShownAndAGoogleAccountGetsNoPasswordDeletion) {
    int previews = 0;
    FakeHttpServer server([&](const FakeRequest& r) {
        if (r.path == "/auth/google") return FakeResponse{200, sessionBody({"google"})};
        if (r.path == "/profile/deletion-preview") {
            // The counter is raised before the comparison, so exactly the first request fails and
            // reopening the dialog gets a preview.
            if (++previews == 1) return FakeResponse{503, errorBody("SERVER_ERROR", "The server is busy. Please try again.")};
            return FakeResponse{200, R"({"ownedRoomCount":0,"joinedRoomCount":0,"ownedRoomNames":[],"reauthMethod":"google"})"};
        }
        if (r.path == "/profile" && r.method == "DELETE") return FakeResponse{200, R"({"deletedRoomCount":0})"};
        return FakeResponse{204, {}};
    });
    AccountClient client(server.baseUrl());
    SignInController signIn;
    signIn.setEnv(client.env());
    // Leaves out the nonce, which then defaults to an empty string.
    signIn.googleCredential(QStringLiteral("id-token"));
    ASSERT_TRUE(settle(signIn));

    DeleteAccountController dialog;
    dialog.setEnv(client.env());
    dialog.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.loading(); }, 10000));
    EXPECT_EQ(dialog.formError(), QStringLiteral("The server is busy. Please try again."));
    // A failed preview must not count as loaded, although loading has ended.
    EXPECT_FALSE(dialog.previewLoaded());
    EXPECT_TRUE(capturedLog().filter(QStringLiteral("Failed to load account deletion preview")).size() >= 1);

    dialog.open();
    // The old error has to vanish as soon as the dialog reopens; no event loop turn has run since,
    // so the new reply cannot have cleared it.
    EXPECT_TRUE(dialog.formError().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.loading(); }, 10000));
    EXPECT_EQ(dialog.impactSentence(), QStringLiteral("You are not a member of any rooms."));
    EXPECT_EQ(dialog.reauthMethod(), QStringLiteral("google"));
    // The word is right and a password is filled in, so the Google reauth method alone keeps
    // canDelete() false.
    dialog.setProperty("confirmText", QStringLiteral("delete"));
    dialog.setProperty("password", QStringLiteral("anything1"));
    EXPECT_FALSE(dialog.canDelete());
    dialog.deleteWithGoogle(QStringLiteral("fresh-id-token"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    ASSERT_TRUE(settle(dialog));
    // Compares the whole object, so the password typed above must not travel along with the token
    // and nonce.
    EXPECT_EQ(bodyOf(server.requests().back()),
              (QJsonObject{{"idToken", "fresh-id-token"}, {"nonce", "0123456789abcdef0123456789abcdef"}}));
    // With 0 rooms deleted the toast leaves out the count.
    EXPECT_TRUE(client.toasts().contains(QStringLiteral("Your account has been deleted.")));
}

}  // namespace
}  // namespace quorvy::testing
