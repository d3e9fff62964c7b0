// Account endpoints end to end on one Application (no sockets): sign-up,
// verification, sign-in, codes, limits, tokens, passwords, profile, deletion.

#include "server/auth/email_codes.h"
#include "server/storage/sqlite_database.h"
#include "server/tests/api_fixture.h"

#include <mutex>

namespace quorvy::server::testing {
namespace {

using AccountApiTest = ApiFixture;

// Registering creates an account that cannot sign in yet: its answer holds a status and an address
// but no token. The first token pair comes from verify-email, and the test walks that order from
// mail to profile.
TEST_F(AccountApiTest, SignUpSendsACodeAndOnlyVerificationSignsIn)
{
    const Answer registered = call("POST", "/auth/register",
                                   {{"displayName", "  Sam "}, {"email", " Sam@Example.com"}, {"password", "password1"},
                                    {"avatarKey", "fox"}});
    EXPECT_EQ(registered.status, 201);
    EXPECT_EQ(registered.body, (nlohmann::json{{"status", "verificationRequired"}, {"email", "sam@example.com"}}));
    EXPECT_FALSE(registered.body.contains("accessToken"));
    const std::string code = nextCode("sam@example.com");
    ASSERT_EQ(code.size(), 6u);

    // The password is right here, so the answer must be 403 rather than the 400 given for wrong
    // credentials. The client can then tell the user to verify, which is why the message has to
    // contain "verif".
    const Answer early = call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}});
    EXPECT_EQ(early.status, 403);
    EXPECT_EQ(early.code(), "FORBIDDEN");
    EXPECT_NE(early.message().find("verif"), std::string::npos);

    // The address differs in case from the stored one and the code has a space on either side, as
    // pasted text may. Both must still match.
    const Answer verified = call("POST", "/auth/verify-email", {{"email", "SAM@example.com"}, {"code", " " + code + " "}});
    ASSERT_EQ(verified.status, 200) << verified.body.dump();
    EXPECT_EQ(verified.body["account"]["displayName"], "Sam");
    EXPECT_EQ(verified.body["account"]["avatarKey"], "fox");
    EXPECT_EQ(verified.body["account"]["authProviders"], nlohmann::json::array({"password"}));
    // The whole object is compared, so verify-email and GET /profile have to build the account
    // alike. A field added to just one of them fails here.
    const Answer profile = call("GET", "/profile", nullptr, verified.body["accessToken"]);
    EXPECT_EQ(profile.status, 200);
    EXPECT_EQ(profile.body, verified.body["account"]);

    const Answer again = call("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", code}});
    EXPECT_EQ(again.code(), "INVALID_CODE");  // single use
    const Answer login = call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}});
    EXPECT_EQ(login.status, 200);
    // Signing in by password opens a session of its own, with a refresh token different from the
    // one handed out at verification.
    EXPECT_NE(login.body["refreshToken"], verified.body["refreshToken"]);
}

// Covers the three states of a repeated sign-up: unverified with the same password (201),
// unverified with another password (409) and already verified (409 even with the right password).
TEST_F(AccountApiTest, SigningUpAgainWithTheSameAddress)
{
    signUp("kim@example.com", "password1");
    // Before verifying, the same password just sends a fresh code; another password is refused.
    const Answer same = call("POST", "/auth/register", {{"displayName", "Kim"}, {"email", "kim@example.com"},
                                                        {"password", "password1"}, {"avatarKey", "owl"}});
    EXPECT_EQ(same.status, 201);
    const std::string code = nextCode("kim@example.com");
    // This refused attempt sits between the mailing of the code and its use. The code must still
    // verify on the next call, so a 409 may not replace or cancel the pending code.
    const Answer other = call("POST", "/auth/register", {{"displayName", "Kim"}, {"email", "kim@example.com"},
                                                         {"password", "different1"}, {"avatarKey", "owl"}});
    EXPECT_EQ(other.status, 409);
    EXPECT_EQ(call("POST", "/auth/verify-email", {{"email", "kim@example.com"}, {"code", code}}).status, 200);
    // Once the address is verified, knowing the password no longer helps: registering is a
    // conflict and sends the user to sign in instead.
    const Answer verifiedAgain = call("POST", "/auth/register", {{"displayName", "Kim"}, {"email", "kim@example.com"},
                                                                 {"password", "password1"}, {"avatarKey", "owl"}});
    EXPECT_EQ(verifiedAgain.status, 409);
    EXPECT_EQ(verifiedAgain.code(), "CONFLICT");
}

TEST_F(AccountApiTest, ValidationAnswersNameTheFieldWithTheScreenMessage)
{
    // One bad sign-up: the body to send, the field that must be blamed and the exact text expected
    // for it.
    struct Case {
        nlohmann::json body;
        const char* field;
        const char* message;
    };
    const nlohmann::json good = {{"displayName", "Sam"}, {"email", "sam@example.com"}, {"password", "password1"},
                                 {"avatarKey", "cat"}};
    // Builds a body that differs from the good one in a single field, so just one message can
    // apply. It works on a copy, which keeps the cases independent of each other.
    const auto with = [&](const char* key, nlohmann::json value) {
        auto b = good;
        // A null value means the key is left out altogether. The cases with nullptr therefore test
        // a missing field, not a JSON null.
        if (value.is_null()) b.erase(key);
        else b[key] = value;
        return b;
    };
    // The values sit next to the limits: " x " trims to 1 character where 2 are needed, and 25
    // letters are one more than the 24 allowed. The number 42 is not a string and is answered like
    // a missing address.
    const Case cases[] = {
        {with("email", nullptr), "email", "Email is required"},
        {with("email", "nope"), "email", "Enter a valid email address"},
        {with("email", 42), "email", "Email is required"},
        {with("password", "short"), "password", "Password must be at least 8 characters"},
        {with("password", nullptr), "password", "Password is required"},
        {with("displayName", " x "), "displayName", "Name must be at least 2 characters"},
        {with("displayName", std::string(25, 'n')), "displayName", "Name must be 24 characters or fewer"},
        {with("avatarKey", "unicorn"), "avatarKey", "Choose one of the avatars"},
    };
    for (const Case& c : cases) {
        const Answer a = call("POST", "/auth/register", c.body);
        EXPECT_EQ(a.status, 400) << c.body.dump();
        EXPECT_EQ(a.code(), "VALIDATION_ERROR");
        EXPECT_EQ(a.message(), c.message);
        // The text appears twice in the answer, as the overall message and under the field's name,
        // and the two have to be identical.
        EXPECT_EQ(a.body["fields"][c.field], c.message);
    }
    // No account exists in this test, yet the answer is about the shape of the code: "12" is
    // refused for its length before the address matters.
    const Answer code = call("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", "12"}});
    EXPECT_EQ(code.message(), "Enter the 6-digit code");
    // None of the refused requests may have led to a mail.
    EXPECT_EQ(mail->count(), 0u);
}

// A sign-in attempt must not reveal whether an address has an account.
TEST_F(AccountApiTest, WrongCredentialsLookTheSameForUnknownAddresses)
{
    signedInAccount("sam@example.com");
    const Answer wrong = call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password2"}});
    const Answer unknown = call("POST", "/auth/login", {{"email", "nobody@example.com"}, {"password", "password2"}});
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(wrong.code(), "INVALID_CREDENTIALS");
    // Comparing whole bodies rather than codes also catches a differing message or an extra field,
    // either of which would tell the two cases apart.
    EXPECT_EQ(unknown.body, wrong.body);
}

// Limits the guesses per code, which matters because a 6-digit code has just a million values.
TEST_F(AccountApiTest, CodeGuessingStopsAfterFiveTries)
{
    const std::string code = signUp("sam@example.com");
    // Picks a guess that is sure to be wrong: if the mailed code happens to be "000000", "111111"
    // is used instead. A fixed guess would make the test fail on rare runs.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(call("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", wrong}}).code(), "INVALID_CODE");
    }
    // The fifth wrong try is itself answered with TOO_MANY_ATTEMPTS; the four before it say
    // INVALID_CODE.
    EXPECT_EQ(call("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", wrong}}).code(), "TOO_MANY_ATTEMPTS");
    // The right code no longer works either. Otherwise guessing could go on after the limit and
    // still succeed.
    EXPECT_EQ(call("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", code}}).status, 400);
    // A new code starts over.
    EXPECT_EQ(call("POST", "/auth/resend-verification", {{"email", "sam@example.com"}}).status, 204);
    const std::string fresh = nextCode("sam@example.com");
    EXPECT_EQ(call("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", fresh}}).status, 200);
}

TEST_F(AccountApiTest, CodesExpireAfterFifteenMinutes)
{
    const std::string code = signUp("sam@example.com");
    // Advances by exactly the lifetime and not a millisecond more, so a code whose age equals the
    // lifetime already counts as expired.
    clock.advance(kCodeLifetimeMs);
    EXPECT_EQ(call("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", code}}).code(), "CODE_EXPIRED");
}

// Both endpoints answer 204 whether or not the address is known, so they cannot be used to find
// out who has an account.
TEST_F(AccountApiTest, ResendAndForgotAnswerAlikeForUnknownAddresses)
{
    EXPECT_EQ(call("POST", "/auth/resend-verification", {{"email", "nobody@example.com"}}).status, 204);
    EXPECT_EQ(call("POST", "/auth/password/forgot", {{"email", "nobody@example.com"}}).status, 204);
    signedInAccount("sam@example.com");
    EXPECT_EQ(call("POST", "/auth/resend-verification", {{"email", "sam@example.com"}}).status, 204);  // verified: no mail
    // Mails are sent by background tasks after the answer. Without waiting for them, the count
    // below could be zero simply because nothing had run yet.
    app->backgroundTasks().waitIdle();
    EXPECT_EQ(mail->count(), 0u);
}

// Separate limits overlap here: failures per account, attempts per client, and mails per address.
// The client addresses are chosen to keep them apart.
TEST_F(AccountApiTest, RateLimitsPerAddressAndPerClient)
{
    signedInAccount("sam@example.com");
    const nlohmann::json attempt = {{"email", "sam@example.com"}, {"password", "wrong-password"}};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(call("POST", "/auth/login", attempt, "", "10.0.0." + std::to_string(i)).status, 400);
    // Ten failures slow the account down for clients that failed, not for others.
    const Answer limited = call("POST", "/auth/login", attempt, "", "10.0.0.1");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.code(), "RATE_LIMITED");
    // Retry-After has to be the first extra header, since the tests read it by position.
    EXPECT_EQ(limited.headers.at(0).first, "Retry-After");
    // This client has not failed before, so its correct password is accepted although the account
    // is being slowed down.
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}, "", "10.0.0.99").status, 200);
    // Other addresses from a failing client go on until the per-client limit.
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "kim@example.com"}, {"password", "x"}}, "", "10.0.0.1").status, 400);
    for (int i = 0; i < 100; ++i) call("POST", "/auth/login", {{"email", "kim@example.com"}, {"password", "x"}}, "", "10.0.0.7");
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}, "", "10.0.0.7").status, 429);
    // Fifteen minutes later the same client gets in with the same request, so the limits lapse
    // with time and need no reset.
    clock.advance(15 * 60 * 1000);
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}, "", "10.0.0.7").status, 200);

    // Five requests from one client use up what the address may receive, and the sixth is refused
    // although it comes from another client. The address has no account in this test, so unknown
    // addresses are counted too.
    for (int i = 0; i < 5; ++i) call("POST", "/auth/password/forgot", {{"email", "kim@example.com"}}, "", "10.0.1.1");
    EXPECT_EQ(call("POST", "/auth/password/forgot", {{"email", "kim@example.com"}}, "", "10.0.1.2").status, 429);
}

// Guards against limits being turned into a lockout: a noisy client may exhaust its own allowance,
// but not that of the account owners.
TEST_F(AccountApiTest, OneClientCannotLockOthersOutOfTheirAccounts)
{
    signedInAccount("sam@example.com");
    signedInAccount("kim@example.com");
    // One address hammers both accounts (and many more) far past its own limit.
    for (int i = 0; i < 300; ++i) {
        const std::string target = i % 3 == 0 ? "sam@example.com" : i % 3 == 1 ? "kim@example.com" : "x" + std::to_string(i) + "@example.com";
        const int status = call("POST", "/auth/login", {{"email", target}, {"password", "guess-" + std::to_string(i)}}, "", "10.6.6.6").status;
        // Either status is fine, because the point at which the client's limit sets in is not what
        // this test fixes. Anything else, such as a 200 or a server error, stops it.
        ASSERT_TRUE(status == 400 || status == 429) << status;
    }
    // The owners, elsewhere, sign in with their passwords at once.
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}, "", "10.0.0.2").status, 200);
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "kim@example.com"}, {"password", "password1"}}, "", "10.0.0.3").status, 200);
    // The same holds for mails: requests refused for the client's own limit use up nothing of the address's.
    for (int i = 0; i < 30; ++i) call("POST", "/auth/password/forgot", {{"email", "x" + std::to_string(i) + "@example.com"}}, "", "10.6.6.6");
    // The 30 requests above have used up the client's limit, so these 20 are refused. Were they
    // still charged to the address, its allowance of five would be gone and the owner's request
    // below would get 429. The client's limit must therefore be checked before the address is
    // counted.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(call("POST", "/auth/password/forgot", {{"email", "sam@example.com"}}, "", "10.6.6.6").status, 429);
    }
    EXPECT_EQ(call("POST", "/auth/password/forgot", {{"email", "sam@example.com"}}, "", "10.0.0.2").status, 204);
}

// After ten failures a client that has failed before must wait, and each further failure after a
// wait lengthens the next one.
TEST_F(AccountApiTest, FailedPasswordsSlowTheAccountDownWithGrowingDelays)
{
    signedInAccount("sam@example.com");
    const auto attempt = [&](const std::string& password, const std::string& client) {
        return call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", password}}, "", client);
    };
    // Reads the delay in seconds from the first header. It throws when the answer has no headers,
    // so call it on a 429, as the assertions before its uses ensure.
    const auto retryAfter = [](const Answer& a) { return std::stoi(a.headers.at(0).second); };
    for (int i = 0; i < 10; ++i) EXPECT_EQ(attempt("wrong-pass", "10.1.0." + std::to_string(i)).status, 400);
    const Answer first = attempt("wrong-pass", "10.1.0.1");
    ASSERT_EQ(first.status, 429);
    // Retry-After is in seconds and the clock in milliseconds, hence the factor. Advancing by just
    // that much checks that the announced delay is enough.
    clock.advance(retryAfter(first) * 1000);
    EXPECT_EQ(attempt("wrong-pass", "10.1.0.1").status, 400);  // checked again once the delay is over
    // The failure just above started a new delay, so the same client is refused at once, and this
    // time for longer.
    const Answer second = attempt("wrong-pass", "10.1.0.1");
    ASSERT_EQ(second.status, 429);
    EXPECT_GT(retryAfter(second), retryAfter(first));
    // A client with no recent failure still gets its password checked: wrong counts, right signs in.
    EXPECT_EQ(attempt("wrong-pass", "10.2.0.1").status, 400);
    EXPECT_EQ(attempt("password1", "10.2.0.2").status, 200);
    // The right password is refused here, and that right after another client signed in with it. A
    // success elsewhere does not lift the delay of a client that has been failing.
    EXPECT_EQ(attempt("password1", "10.1.0.1").status, 429);  // that client has been failing
}

// If an answer waited for the lookup or the mail, its timing would show whether the address has an
// account. This test blocks the background work to prove the answers do not depend on it.
TEST_F(AccountApiTest, ForgotAndResendDoTheirWorkAfterAnswering)
{
    signUp("new@example.com");
    signedInAccount("sam@example.com");
    // Hold the background work: the answers must not wait for it, whatever the address.
    std::mutex gate;
    // The lock must be held before the task is submitted; otherwise the task could pass straight
    // through and hold nothing back.
    std::unique_lock hold(gate);
    // This task blocks until the lock is released and keeps those submitted later waiting behind
    // it. The test relies on tasks running one after another; a second worker would let the mail
    // out early. The mutex is captured by reference, so it has to outlive the task.
    app->backgroundTasks().submit([&gate] { std::lock_guard wait(gate); });
    EXPECT_EQ(call("POST", "/auth/password/forgot", {{"email", "sam@example.com"}}).status, 204);
    EXPECT_EQ(call("POST", "/auth/password/forgot", {{"email", "nobody@example.com"}}).status, 204);
    EXPECT_EQ(call("POST", "/auth/resend-verification", {{"email", "new@example.com"}}).status, 204);
    // Waits a tenth of a second for a mail that must not come, which shows that the answers above
    // were given while the work was still pending.
    EXPECT_FALSE(mail->take("sam@example.com", std::chrono::milliseconds(100)).has_value());
    hold.unlock();
    const std::string code = nextCode("sam@example.com");
    EXPECT_EQ(code.size(), 6u);
    EXPECT_EQ(nextCode("new@example.com").size(), 6u);
    // The code from the delayed mail has to work like any other, so putting the work off loses
    // nothing.
    EXPECT_EQ(call("POST", "/auth/password/reset", {{"email", "sam@example.com"}, {"code", code}, {"password", "password2"}}).status, 204);
}

// Anyone can register somebody else's address. A name chosen by the sender must not reach that
// mailbox, or the service could be made to deliver a stranger's text.
TEST_F(AccountApiTest, MailToAnUnprovedAddressCarriesNoChosenName)
{
    // The name has 18 characters, within the limits of 2 to 24, so registration accepts it and it
    // is the mail that has to leave it out.
    call("POST", "/auth/register",
         {{"displayName", "Visit evil.example"}, {"email", "kim@example.com"}, {"password", "password1"}, {"avatarKey", "fox"}});
    const auto verify = mail->take("kim@example.com");
    ASSERT_TRUE(verify.has_value());
    EXPECT_EQ(verify->body.find("evil"), std::string::npos);
    // An account that is not verified yet still gets a reset mail, so this second kind of mail
    // needs the same check.
    call("POST", "/auth/password/forgot", {{"email", "kim@example.com"}});
    const auto reset = mail->take("kim@example.com");
    ASSERT_TRUE(reset.has_value());
    EXPECT_EQ(reset->body.find("evil"), std::string::npos);
    // Once the address is proved, the account's own name is fine to use.
    signedInAccount("sam@example.com");
    call("POST", "/auth/password/forgot", {{"email", "sam@example.com"}});
    const auto samReset = mail->take("sam@example.com");
    ASSERT_TRUE(samReset.has_value());
    EXPECT_NE(samReset->body.find("Hi Sam,"), std::string::npos);
}

// Refreshing replaces both tokens. An old refresh token shown again later means that two parties
// hold it, and since the server cannot tell which is the owner, the whole session ends.
TEST_F(AccountApiTest, RefreshRotatesAndAReplayedTokenEndsTheSession)
{
    const auto session = signedInAccount("sam@example.com");
    const Answer first = call("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}});
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["account"]["email"], "sam@example.com");
    EXPECT_EQ(call("GET", "/profile", nullptr, session["accessToken"]).status, 401);  // replaced
    EXPECT_EQ(call("GET", "/profile", nullptr, first.body["accessToken"]).status, 200);

    clock.advance(31 * 1000);  // past the grace period
    const Answer replay = call("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}});
    EXPECT_EQ(replay.status, 401);
    // The replay also ends the tokens issued by the proper refresh, access and refresh alike, not
    // just the one that was shown twice.
    EXPECT_EQ(call("GET", "/profile", nullptr, first.body["accessToken"]).status, 401);
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", first.body["refreshToken"]}}).status, 401);
    // A body without a token is a malformed request and gets 400; 401 is kept for tokens that are
    // present but not accepted.
    EXPECT_EQ(call("POST", "/auth/refresh", nlohmann::json::object()).status, 400);
}

// Allows for honest repeats: within the grace period the previous token yields the pair already
// issued instead of ending the session.
TEST_F(AccountApiTest, ATokenJustRotatedGivesTheSamePairWithinTheGracePeriod)
{
    const auto session = signedInAccount("sam@example.com");
    const nlohmann::json old = {{"refreshToken", session["refreshToken"]}};
    const Answer first = call("POST", "/auth/refresh", old);
    ASSERT_EQ(first.status, 200);
    // 20 seconds lie inside the grace period, while the 31 seconds of the replay test lie outside
    // it.
    clock.advance(20 * 1000);
    // The answer was lost, or two refreshes raced: the same pair again, and the session lives on.
    const Answer again = call("POST", "/auth/refresh", old);
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body["accessToken"], first.body["accessToken"]);
    EXPECT_EQ(again.body["refreshToken"], first.body["refreshToken"]);
    EXPECT_EQ(call("GET", "/profile", nullptr, again.body["accessToken"]).status, 200);
    // This second rotation makes the pair from the first refresh the previous one, which puts the
    // original token two steps back.
    const Answer next = call("POST", "/auth/refresh", {{"refreshToken", again.body["refreshToken"]}});
    ASSERT_EQ(next.status, 200);
    // Two rotations back is a copy, grace or not: the family ends.
    EXPECT_EQ(call("POST", "/auth/refresh", old).status, 401);
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", next.body["refreshToken"]}}).status, 401);

    // A forged token naming the family of a live session, or a token cut short, is refused.
    const auto other = call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}).body;
    // Takes a live token and drops its last character. It can be refused only if the token is
    // checked in full and not merely by its leading part.
    std::string cut = other["refreshToken"];
    cut.pop_back();
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", "qr_nonsense"}}).status, 401);
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", std::string(200, 'q')}}).status, 401);
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", cut}}).status, 401);
}

// Checks two properties of a long-lived session: 30 refreshes are allowed before the limit, and
// they leave no extra rows behind.
TEST_F(AccountApiTest, RefreshesAreLimitedPerSessionAndKeepStorageFlat)
{
    const auto session = signedInAccount("sam@example.com");
    // Opens a second handle, with a single connection, on the database the application is using,
    // so that the test can count rows directly.
    const auto db = openDatabaseOf(appConfig, 1);
    const auto rows = [&] {
        std::int64_t total = 0;
        // Counts the rows of all listed tables, so growth is noticed wherever a refresh might
        // leave something. A table name cannot be bound as a parameter, hence the joined SQL text.
        db->read([&](Connection& c) {
            for (const std::string& table : tableNames(c)) {
                total += c.queryOne("SELECT COUNT(*) FROM " + table)->integer(0);
            }
        });
        return total;
    };
    const std::int64_t before = rows();
    std::string token = session["refreshToken"];
    for (int i = 0; i < 30; ++i) {
        const Answer r = call("POST", "/auth/refresh", {{"refreshToken", token}});
        ASSERT_EQ(r.status, 200) << i;
        // Each round must carry on with the token it was just given. Sending the first one again
        // would be a replay and end the session instead of reaching the limit.
        token = r.body["refreshToken"];
    }
    EXPECT_EQ(rows(), before);
    // The 31st refresh is refused without using up its token: the same token succeeds at the end
    // of the test, once 15 minutes have passed.
    const Answer limited = call("POST", "/auth/refresh", {{"refreshToken", token}});
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.code(), "RATE_LIMITED");
    // Another session of the same account is not held up, and the limited one goes on later.
    const auto other = call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}).body;
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", other["refreshToken"]}}).status, 200);
    clock.advance(15 * 60 * 1000);
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", token}}).status, 200);
}

TEST_F(AccountApiTest, AccessTokensExpireAndLogoutEndsTheSession)
{
    const auto session = signedInAccount("sam@example.com");
    // An access token is already invalid when exactly 15 minutes old. The refresh token outlives
    // it and renews the session below without a valid access token.
    clock.advance(15 * 60 * 1000);
    const Answer expired = call("GET", "/profile", nullptr, session["accessToken"]);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.code(), "UNAUTHORIZED");
    const Answer renewed = call("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}});
    ASSERT_EQ(renewed.status, 200);
    // Logout is given the access token alone, yet it also ends the refresh token of that session,
    // as the two checks below show.
    EXPECT_EQ(call("POST", "/auth/logout", nullptr, renewed.body["accessToken"]).status, 204);
    EXPECT_EQ(call("GET", "/profile", nullptr, renewed.body["accessToken"]).status, 401);
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", renewed.body["refreshToken"]}}).status, 401);
    for (const char* bad : {"", "qa_nothing", "Basic abc", "qr_x"}) {
        EXPECT_EQ(call("GET", "/profile", nullptr, bad).status, 401) << bad;
    }
}

// A password change ends the other sessions, in case one of them is not the owner's, but spares
// the one that made the change.
TEST_F(AccountApiTest, PasswordChangeKeepsThisSessionAndEndsTheOthers)
{
    const auto here = signedInAccount("sam@example.com");
    const Answer there = call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}});
    const Answer wrong = call("POST", "/auth/password/change", {{"currentPassword", "nope-nope"}, {"newPassword", "password2"}},
                              here["accessToken"]);
    EXPECT_EQ(wrong.status, 400);  // never 401: that would look like an expired session
    EXPECT_EQ(wrong.code(), "WRONG_PASSWORD");
    // The current password is right and the new one too short, so nothing may change. The next
    // call depends on that, as it still gives "password1" as the current password.
    EXPECT_EQ(call("POST", "/auth/password/change", {{"currentPassword", "password1"}, {"newPassword", "short"}},
                   here["accessToken"]).code(), "VALIDATION_ERROR");
    EXPECT_EQ(call("POST", "/auth/password/change", {{"currentPassword", "password1"}, {"newPassword", "password2"}},
                   here["accessToken"]).status, 204);
    EXPECT_EQ(call("GET", "/profile", nullptr, here["accessToken"]).status, 200);
    EXPECT_EQ(call("GET", "/profile", nullptr, there.body["accessToken"]).status, 401);
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}).status, 400);
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password2"}}).status, 200);
}

// A reset is made without a session, so there is none to spare: unlike a password change, it ends
// them all.
TEST_F(AccountApiTest, ResetByCodeSetsThePasswordAndEndsEverySession)
{
    const auto session = signedInAccount("sam@example.com");
    EXPECT_EQ(call("POST", "/auth/password/forgot", {{"email", "sam@example.com"}}).status, 204);
    const std::string code = nextCode("sam@example.com");
    ASSERT_EQ(code.size(), 6u);
    // Swaps in "654321" if the mailed code happens to be "123456", so the guess is always wrong.
    // One wrong guess must not use up the code, which succeeds in the next call.
    const Answer bad = call("POST", "/auth/password/reset", {{"email", "sam@example.com"}, {"code", code == "123456" ? "654321" : "123456"},
                                                             {"password", "password9"}});
    EXPECT_EQ(bad.code(), "INVALID_CODE");
    EXPECT_EQ(call("POST", "/auth/password/reset", {{"email", "sam@example.com"}, {"code", code}, {"password", "password9"}}).status,
              204);
    EXPECT_EQ(call("GET", "/profile", nullptr, session["accessToken"]).status, 401);
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}}).status, 401);
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password9"}}).status, 200);
}

TEST_F(AccountApiTest, ProfileUpdateAndItsChecks)
{
    const auto session = signedInAccount("sam@example.com");
    const std::string token = session["accessToken"];
    const Answer updated = call("PUT", "/profile", {{"displayName", " Samantha "}, {"avatarKey", "owl"}}, token);
    EXPECT_EQ(updated.status, 200);
    EXPECT_EQ(updated.body["displayName"], "Samantha");
    EXPECT_EQ(updated.body["avatarKey"], "owl");
    EXPECT_EQ(call("PUT", "/profile", {{"displayName", "S"}}, token).message(), "Name must be at least 2 characters");
    // An explicit null is an error and is not taken to mean that the avatar stays as it is.
    EXPECT_EQ(call("PUT", "/profile", {{"avatarKey", nullptr}}, token).code(), "VALIDATION_ERROR");
    // Reads the profile back to show that the two refused updates left the stored name alone.
    EXPECT_EQ(call("GET", "/profile", nullptr, token).body["displayName"], "Samantha");
}

TEST_F(AccountApiTest, DeletionNeedsThePasswordAndRemovesTheAccount)
{
    const auto session = signedInAccount("sam@example.com");
    const std::string token = session["accessToken"];
    // With no rooms the preview still has all its fields, zeros and an empty array, so a client
    // need not handle missing ones. The reauthMethod tells it what to ask for before deleting.
    const Answer preview = call("GET", "/profile/deletion-preview", nullptr, token);
    EXPECT_EQ(preview.body, (nlohmann::json{{"ownedRoomCount", 0}, {"joinedRoomCount", 0},
                                            {"ownedRoomNames", nlohmann::json::array()}, {"reauthMethod", "password"}}));
    // A missing password is an invalid request (400), a wrong one a failed check (403). Neither is
    // a 401, as the session itself is still valid.
    EXPECT_EQ(call("DELETE", "/profile", nlohmann::json::object(), token).status, 400);
    const Answer wrong = call("DELETE", "/profile", {{"password", "not-it-at-all"}}, token);
    EXPECT_EQ(wrong.status, 403);
    EXPECT_EQ(wrong.code(), "REAUTH_FAILED");
    const Answer deleted = call("DELETE", "/profile", {{"password", "password1"}}, token);
    EXPECT_EQ(deleted.status, 200);
    EXPECT_EQ(deleted.body, (nlohmann::json{{"deletedRoomCount", 0}}));
    // The access token, the refresh token and the password all stop working with the deletion.
    // Signing in now gets the same 400 as an address that was never registered.
    EXPECT_EQ(call("GET", "/profile", nullptr, token).status, 401);
    EXPECT_EQ(call("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}}).status, 401);
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}).status, 400);
    // A verified address would be refused with 409, so getting through sign-up again proves that
    // the old account no longer holds it.
    signUp("sam@example.com");  // the address is free again
}

}  // namespace
}  // namespace quorvy::server::testing
