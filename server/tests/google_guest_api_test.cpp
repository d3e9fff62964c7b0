// Google sign-in, re-authentication for deletion, and the guest family:
// creation by room code, resume with fresh tokens, promotion to an account.

#include "server/tests/api_fixture.h"

namespace quorvy::server::testing {
namespace {

using GoogleApiTest = ApiFixture;
using GuestApiTest = ApiFixture;

// One installation's key, 64 characters long. Guests are recognised by it, so calls that reuse it
// within a test speak for the same device, and a different key means a stranger.
const std::string kClientKey(64, 'a');

TEST_F(GoogleApiTest, FirstSignInCreatesAVerifiedAccountAndLaterOnesFindIt)
{
    // The nonce in the body has to equal the one inside the token. The address comes back in lower
    // case, so later lookups do not depend on how Google spells it.
    const Answer first = call("POST", "/auth/google", {{"idToken", googleToken("g-1", "Goo@Example.com", "nonce-1")}, {"nonce", "nonce-1"}});
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body["account"]["email"], "goo@example.com");
    EXPECT_EQ(first.body["account"]["displayName"], "Goo Gler");
    EXPECT_EQ(first.body["account"]["authProviders"], nlohmann::json::array({"google"}));
    const Answer second = call("POST", "/auth/google", googleBody("g-1", "goo@example.com"));
    EXPECT_EQ(second.body["account"]["id"], first.body["account"]["id"]);
    // The account has no password yet, so Google is the only way it can prove itself before
    // deletion.
    EXPECT_EQ(call("GET", "/profile/deletion-preview", nullptr, second.body["accessToken"]).body["reauthMethod"], "google");

    // Setting a password by reset code adds the password provider.
    call("POST", "/auth/password/forgot", {{"email", "goo@example.com"}});
    const std::string code = nextCode("goo@example.com");
    // A reset works even though no password existed before. It adds a provider beside Google and
    // does not replace it.
    EXPECT_EQ(call("POST", "/auth/password/reset", {{"email", "goo@example.com"}, {"code", code}, {"password", "password1"}}).status, 204);
    const Answer login = call("POST", "/auth/login", {{"email", "goo@example.com"}, {"password", "password1"}});
    EXPECT_EQ(login.body["account"]["authProviders"], nlohmann::json::array({"password", "google"}));
}

TEST_F(GoogleApiTest, RefusedTokensAndAddresses)
{
    EXPECT_EQ(call("POST", "/auth/google", {{"idToken", googleToken("g-1", "goo@example.com", "n1")}, {"nonce", "n2"}}).code(),
              "GOOGLE_TOKEN_INVALID");
    EXPECT_EQ(call("POST", "/auth/google", {{"idToken", "abc.def.ghi"}}).code(), "GOOGLE_TOKEN_INVALID");
    // A missing idToken is a malformed request, so it gets a different code from a token that is
    // present but cannot be verified.
    EXPECT_EQ(call("POST", "/auth/google", nlohmann::json::object()).code(), "VALIDATION_ERROR");
    // The claims are altered before signing, so the signature and nonce are good and only
    // email_verified can cause the refusal. That gives a 403 with its own code, which a client can
    // tell from a bad token.
    auto claims = TestGoogleSigner::claims("g-2", "new@example.com", kGoogleClient, clock.nowMs(), "n-u");
    claims["email_verified"] = false;
    const Answer unverified =
        call("POST", "/auth/google", {{"idToken", TestGoogleSigner::instance().sign(claims)}, {"nonce", "n-u"}});
    EXPECT_EQ(unverified.status, 403);
    EXPECT_EQ(unverified.code(), "GOOGLE_EMAIL_UNVERIFIED");
}

TEST_F(GoogleApiTest, SigningInNeedsANonceAndEachTokenWorksOnce)
{
    // A token copied from somewhere (a log, another site's sign-in) must not sign in as its owner.
    const std::string bare = googleToken("g-1", "goo@example.com");
    const std::string withNonce = googleToken("g-1", "goo@example.com", "n-1");
    // The three refusals are: no nonce on either side, an empty nonce sent for a token that has
    // none, and a nonce in the token that the request leaves out. The second matters because a
    // plain comparison could take empty and absent as equal.
    const nlohmann::json refused[] = {
        {{"idToken", bare}},
        {{"idToken", bare}, {"nonce", ""}},
        {{"idToken", withNonce}},
    };
    for (const auto& body : refused) EXPECT_EQ(call("POST", "/auth/google", body).code(), "GOOGLE_TOKEN_INVALID") << body.dump();
    const nlohmann::json body = {{"idToken", withNonce}, {"nonce", "n-1"}};
    // The same token was refused a moment ago for lack of a nonce. It still works here, so a
    // refused attempt does not use it up; only a successful sign-in does.
    EXPECT_EQ(call("POST", "/auth/google", body).status, 200);
    EXPECT_EQ(call("POST", "/auth/google", body).code(), "GOOGLE_TOKEN_INVALID");  // replayed

    rooms->byCode["ABC123"] = RoomRef{"r_1", false};
    const Answer joined = call("POST", "/auth/guest", {{"roomCode", "ABC123"}, {"displayName", "Pixel"}, {"avatarKey", "robot"},
                                                       {"clientKey", kClientKey}});
    EXPECT_EQ(call("POST", "/auth/guest/promote-google", {{"idToken", googleToken("g-1", "goo@example.com")}},
                   joined.body["token"]).code(),
              "GOOGLE_TOKEN_INVALID");
    // Sign-in and promotion share the record of used tokens, so one spent on /auth/google cannot
    // be spent again here.
    EXPECT_EQ(call("POST", "/auth/guest/promote-google", body, joined.body["token"]).code(), "GOOGLE_TOKEN_INVALID");
}

TEST_F(GoogleApiTest, AVerifiedGoogleAddressJoinsTheMatchingAccount)
{
    const auto session = signedInAccount("sam@example.com");
    const Answer google = call("POST", "/auth/google", googleBody("g-sam", "sam@example.com"));
    ASSERT_EQ(google.status, 200);
    // Both sides have proved the address, one by mailed code and one through Google, so the
    // existing account gains a provider and no second account appears.
    EXPECT_EQ(google.body["account"]["id"], session["account"]["id"]);
    EXPECT_EQ(google.body["account"]["authProviders"], nlohmann::json::array({"password", "google"}));
    // Another Google account with the same address cannot take it over.
    EXPECT_EQ(call("POST", "/auth/google", googleBody("g-other", "sam@example.com")).status, 409);

    // An address nobody verified: the password set at sign-up is dropped when Google proves the address.
    signUp("kim@example.com", "squatter1");
    const Answer kim = call("POST", "/auth/google", googleBody("g-kim", "kim@example.com"));
    EXPECT_EQ(kim.body["account"]["authProviders"], nlohmann::json::array({"google"}));
    EXPECT_EQ(call("POST", "/auth/login", {{"email", "kim@example.com"}, {"password", "squatter1"}}).status, 400);
}

TEST_F(GoogleApiTest, DeletionWithGoogleNeedsAFreshSignInOfTheSameAccount)
{
    const Answer session = call("POST", "/auth/google", googleBody("g-1", "goo@example.com"));
    const std::string token = session.body["accessToken"];
    // Issued now but used only after the clock moves, so its age is the only thing wrong with it.
    const std::string stale = googleToken("g-1", "goo@example.com");
    // A valid, recent token is still refused when it belongs to a different Google identity from
    // the one on the account.
    EXPECT_EQ(call("DELETE", "/profile", {{"idToken", googleToken("g-2", "other@example.com")}}, token).code(), "REAUTH_FAILED");
    // Eleven minutes is too old for re-authentication, yet the access token from the sign-in still
    // works, as the successful deletion below shows.
    clock.advance(11 * 60 * 1000);
    EXPECT_EQ(call("DELETE", "/profile", {{"idToken", stale}}, token).status, 403);
    EXPECT_EQ(call("DELETE", "/profile", {{"password", "anything1"}}, token).status, 403);
    // No nonce is needed here, unlike for signing in: the caller already holds a session, and the
    // token only has to be recent and of the same identity.
    const Answer deleted = call("DELETE", "/profile", {{"idToken", googleToken("g-1", "goo@example.com")}}, token);
    EXPECT_EQ(deleted.status, 200);
}

TEST_F(GuestApiTest, JoiningByCodeMakesOneGuestPerInstallation)
{
    // The second field marks the room as locked. Joining r_1 works, while r_2 is found but
    // refused.
    rooms->byCode["ABC123"] = RoomRef{"r_1", false};
    rooms->byCode["LOCKED"] = RoomRef{"r_2", true};
    const nlohmann::json body = {{"roomCode", "ABC123"}, {"displayName", "Pixel"}, {"avatarKey", "robot"}, {"clientKey", kClientKey}};
    const Answer first = call("POST", "/auth/guest", body);
    ASSERT_EQ(first.status, 201) << first.body.dump();
    EXPECT_EQ(first.body["room"]["id"], "r_1");
    EXPECT_EQ(first.body["guest"]["displayName"], "Pixel");
    const std::string token = first.body["token"];

    auto renamed = body;
    renamed["displayName"] = "Pixel Two";
    const Answer again = call("POST", "/auth/guest", renamed);
    // The same client key leads back to the same guest. The new display name is stored and a new
    // token issued, so joining twice leaves one guest and not two.
    EXPECT_EQ(again.body["guest"]["id"], first.body["guest"]["id"]);
    EXPECT_EQ(again.body["guest"]["displayName"], "Pixel Two");
    EXPECT_NE(again.body["token"], token);

    auto locked = body;
    locked["roomCode"] = "LOCKED";
    EXPECT_EQ(call("POST", "/auth/guest", locked).status, 403);
    // A code that looks like a path and an empty one get the same 404 as an unknown code, so the
    // caller learns only that there is no such room.
    for (const char* code : {"NOPE", "../../profile", ""}) {
        auto unknown = body;
        unknown["roomCode"] = code;
        EXPECT_EQ(call("POST", "/auth/guest", unknown).status, 404) << code;
    }
    auto badKey = body;
    badKey["clientKey"] = "short";
    EXPECT_EQ(call("POST", "/auth/guest", badKey).code(), "VALIDATION_ERROR");
    // A guest token never opens account endpoints.
    EXPECT_EQ(call("GET", "/profile", nullptr, again.body["token"]).status, 403);
}

TEST_F(GuestApiTest, ResumeMintsFreshTokensAndEndsTheOldOnes)
{
    rooms->byCode["ABC123"] = RoomRef{"r_1", false};
    rooms->byCode["XYZ789"] = RoomRef{"r_2", false};
    const nlohmann::json body = {{"roomCode", "ABC123"}, {"displayName", "Pixel"}, {"avatarKey", "robot"}, {"clientKey", kClientKey}};
    const Answer joined = call("POST", "/auth/guest", body);
    auto second = body;
    second["roomCode"] = "XYZ789";
    // Joining a second room with the same key gives one guest two memberships, which resume has to
    // report together.
    call("POST", "/auth/guest", second);

    // An unknown key is a normal answer, not an error. The whole body is compared, so tokens must
    // stay an empty object and rooms an empty array, and clients can read both without checking
    // for null.
    EXPECT_EQ(call("POST", "/auth/guest/resume", {{"clientKey", std::string(64, 'b')}}).body,
              (nlohmann::json{{"status", "unknown"}, {"guest", nullptr}, {"tokens", nlohmann::json::object()},
                              {"rooms", nlohmann::json::array()}}));
    // The room disappears after the guest joined it. Resume must drop it from the list and issue
    // no token for it, while r_1 is unaffected.
    rooms->gone.push_back("r_2");
    const Answer resumed = call("POST", "/auth/guest/resume", {{"clientKey", kClientKey}});
    ASSERT_EQ(resumed.status, 200);
    EXPECT_EQ(resumed.body["status"], "active");
    EXPECT_EQ(resumed.body["guest"]["id"], joined.body["guest"]["id"]);
    EXPECT_EQ(resumed.body["rooms"].size(), 1u);
    EXPECT_EQ(resumed.body["rooms"][0]["id"], "r_1");
    ASSERT_TRUE(resumed.body["tokens"].contains("r_1"));
    EXPECT_FALSE(resumed.body["tokens"].contains("r_2"));
    const std::string fresh = resumed.body["tokens"]["r_1"];
    EXPECT_NE(fresh, joined.body["token"]);
    // The old token is dead, the fresh one works (promotion accepts guest tokens).
    EXPECT_EQ(call("POST", "/auth/guest/promote", nlohmann::json::object(), joined.body["token"]).status, 401);
    EXPECT_EQ(call("POST", "/auth/guest/promote", nlohmann::json::object(), fresh).status, 400);
}

TEST_F(GuestApiTest, PromotionMakesAnAccountThatStillNeedsVerification)
{
    rooms->byCode["ABC123"] = RoomRef{"r_1", false};
    const Answer joined = call("POST", "/auth/guest", {{"roomCode", "ABC123"}, {"displayName", "Pixel"}, {"avatarKey", "robot"},
                                                       {"clientKey", kClientKey}});
    const std::string token = joined.body["token"];
    signedInAccount("taken@example.com");
    // The refused address leaves the guest untouched, and the same token is used for the
    // successful promotion below.
    EXPECT_EQ(call("POST", "/auth/guest/promote", {{"email", "taken@example.com"}, {"password", "password1"}}, token).status, 409);
    EXPECT_EQ(call("POST", "/auth/guest/promote", {{"email", "pix@example.com"}, {"password", "password1"}}).status, 401);

    const Answer promoted = call("POST", "/auth/guest/promote", {{"email", "pix@example.com"}, {"password", "password1"}}, token);
    ASSERT_EQ(promoted.status, 201) << promoted.body.dump();
    // No access token comes back, because the new address is not proved yet. The whole body is
    // compared, so an added field would fail here.
    EXPECT_EQ(promoted.body, (nlohmann::json{{"status", "verificationRequired"}, {"email", "pix@example.com"}}));
    // Only the successful attempt moves room data, so the refused ones must not add a transfer.
    // Each entry pairs the guest ID with the account ID that takes over.
    ASSERT_EQ(rooms->transfers.size(), 1u);
    EXPECT_EQ(rooms->transfers[0].first, joined.body["guest"]["id"]);
    // Promotion ends the guest token, so even a free address gets 401. Resume still knows the key
    // and reports what became of the guest.
    EXPECT_EQ(call("POST", "/auth/guest/promote", {{"email", "pix2@example.com"}, {"password", "password1"}}, token).status, 401);
    EXPECT_EQ(call("POST", "/auth/guest/resume", {{"clientKey", kClientKey}}).body["status"], "promoted");

    const Answer verified = call("POST", "/auth/verify-email", {{"email", "pix@example.com"}, {"code", nextCode("pix@example.com")}});
    ASSERT_EQ(verified.status, 200);
    EXPECT_EQ(verified.body["account"]["displayName"], "Pixel");  // the guest's name and avatar carry over
    EXPECT_EQ(verified.body["account"]["avatarKey"], "robot");
    // The transfer was recorded before verification, so the account ID must be fixed at promotion
    // and stay the same once the address is confirmed.
    EXPECT_EQ(verified.body["account"]["id"], rooms->transfers[0].second);

    // The same installation joining again later starts a new guest.
    const Answer later = call("POST", "/auth/guest", {{"roomCode", "ABC123"}, {"displayName", "Pixel"}, {"avatarKey", "robot"},
                                                      {"clientKey", kClientKey}});
    // A promoted guest is not revived, otherwise a new visitor on the device would act under an
    // identity that now belongs to an account. The key then points to the new guest, so resume
    // changes from "promoted" to "active".
    EXPECT_NE(later.body["guest"]["id"], joined.body["guest"]["id"]);
    EXPECT_EQ(call("POST", "/auth/guest/resume", {{"clientKey", kClientKey}}).body["status"], "active");
}

TEST_F(GuestApiTest, PromotionWithGoogleSignsIn)
{
    rooms->byCode["ABC123"] = RoomRef{"r_1", false};
    const Answer joined = call("POST", "/auth/guest", {{"roomCode", "ABC123"}, {"displayName", "Pixel"}, {"avatarKey", "robot"},
                                                       {"clientKey", kClientKey}});
    const std::string token = joined.body["token"];
    // A bad Google token does not cost the guest their session: the next call succeeds with the
    // same guest token.
    EXPECT_EQ(call("POST", "/auth/guest/promote-google", {{"idToken", "x.y.z"}}, token).code(), "GOOGLE_TOKEN_INVALID");
    const Answer promoted = call("POST", "/auth/guest/promote-google", googleBody("g-9", "pix@example.com"), token);
    // Google has already proved the address, so this path skips the mailed code and answers 200
    // with a session, where promotion by password answers 201 and waits.
    ASSERT_EQ(promoted.status, 200) << promoted.body.dump();
    EXPECT_TRUE(promoted.body.contains("accessToken"));
    EXPECT_EQ(call("GET", "/profile", nullptr, promoted.body["accessToken"]).status, 200);
    // The Google sign-in data is made anew for this call, but the guest token ended with the
    // promotion, so the request stops at 401.
    EXPECT_EQ(call("POST", "/auth/guest/promote-google", googleBody("g-9", "pix@example.com"), token).status, 401);
    // An account token cannot promote.
    EXPECT_EQ(call("POST", "/auth/guest/promote", {{"email", "x@example.com"}, {"password", "password1"}},
                   promoted.body["accessToken"]).status, 403);
}

}  // namespace
}  // namespace quorvy::server::testing
