// Google ID token checks against a key set made for the test run.

#include "server/auth/google_id_token.h"
#include "server/core/text.h"
#include "server/tests/test_support.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

namespace quorvy::server {
namespace {

using testing::TestGoogleSigner;

// Checks the ID token verifier and its key sources without any network: tokens are signed in the
// test process, and the verifier gets the matching public key and a manual clock. Most cases start
// from well-formed claims and break one thing, so a refusal points at that thing. The key set
// tests feed JSON straight to the parser, then put a URL-backed key set in front of a fetcher that
// blocks on demand, to see which lookups wait for a stalled server. The fixture builds a new
// verifier for each test, so no claimed token carries over.
constexpr const char* kAudience = "123-web.apps.googleusercontent.com";

class GoogleTokenTest : public ::testing::Test {
protected:
    const TestGoogleSigner& signer = TestGoogleSigner::instance();
    ManualClock clock;
    // Members are initialised in declaration order, so signer and clock have to stay above this
    // one: the initialiser calls signer.jwks() and passes clock. The second client id lets a test
    // use an accepted audience other than kAudience.
    GoogleIdTokenVerifier verifier{{kAudience, "456-desktop.apps.googleusercontent.com"},
                                   std::make_shared<StaticKeySet>(signer.jwks()), clock};
    // Stamped with the manual clock's time, the same clock the verifier gets, so the claims are
    // current whatever the real time is. Each call returns a fresh object that a test may change.
    nlohmann::json claims() const { return TestGoogleSigner::claims("sub-1", "goo@example.com", kAudience, clock.nowMs()); }
    // Without a nonce argument the verifier is told to expect none. The failure text is dropped,
    // so these tests see only whether an identity came back.
    std::optional<GoogleIdentity> check(const std::string& token, std::optional<std::string> nonce = std::nullopt)
    {
        std::string failure;
        return verifier.verify(token, nonce, failure);
    }
};

TEST_F(GoogleTokenTest, AcceptsAValidTokenAndReadsTheIdentity)
{
    auto c = claims();
    c["nonce"] = "n-1";
    const auto identity = check(signer.sign(c), "n-1");
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->subject, "sub-1");
    EXPECT_EQ(identity->email, "goo@example.com");
    EXPECT_TRUE(identity->emailVerified);
    EXPECT_EQ(identity->name, "Goo Gler");
    // Covers the other accepted spellings: an audience list needs only one configured client id
    // among its entries, and the issuer may come without its scheme.
    auto second = claims();
    second["aud"] = nlohmann::json::array({"someone-else", "456-desktop.apps.googleusercontent.com"});
    second["iss"] = "accounts.google.com";
    EXPECT_TRUE(check(signer.sign(second)).has_value());
}

TEST_F(GoogleTokenTest, RefusesEveryBrokenClaim)
{
    // Token times are in seconds while the clock gives milliseconds: 1700000000000 ms becomes
    // 1700000000.
    const std::int64_t nowS = clock.nowMs() / 1000;
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
    };
    const Case cases[] = {
        {"issuer", [](nlohmann::json& c) { c["iss"] = "https://evil.example.com"; }},
        {"audience", [](nlohmann::json& c) { c["aud"] = "other-client"; }},
        {"audience type", [](nlohmann::json& c) { c["aud"] = 5; }},
        {"expired", [&](nlohmann::json& c) { c["exp"] = nowS - 120; }},
        {"no expiry", [](nlohmann::json& c) { c.erase("exp"); }},
        {"from the future", [&](nlohmann::json& c) { c["iat"] = nowS + 3600; }},
        {"no subject", [](nlohmann::json& c) { c.erase("sub"); }},
    };
    for (const Case& c : cases) {
        // Claims are rebuilt for each case, so one broken field never hides behind another.
        auto changed = claims();
        c.change(changed);
        EXPECT_FALSE(check(signer.sign(changed)).has_value()) << c.what;
    }
    auto withNonce = claims();
    withNonce["nonce"] = "n-1";
    EXPECT_FALSE(check(signer.sign(withNonce), "n-2").has_value()) << "nonce";
    EXPECT_FALSE(check(signer.sign(claims()), "n-1").has_value()) << "missing nonce";
}

TEST_F(GoogleTokenTest, RefusesForgedAndMalformedTokens)
{
    const std::string good = signer.sign(claims());
    const auto dot = good.rfind('.');
    std::string tampered = good;
    // The last dot starts the signature, so dot - 3 lies in the claims part. The final base64url
    // character can carry unused bits, but the third from the end does not, so swapping it always
    // changes the decoded bytes.
    tampered[dot - 3] = tampered[dot - 3] == 'A' ? 'B' : 'A';  // claims changed after signing
    TestGoogleSigner stranger;  // a key that is not in the key set
    const std::string other = stranger.sign(claims());
    // Valid claims, a known key id and an empty third part: the header's algorithm is the only
    // thing that could excuse the missing signature.
    const std::string none = base64UrlEncode(std::string(R"({"alg":"none","kid":"test-key"})")) + "." +
                             base64UrlEncode(claims().dump()) + ".";
    // The malformed ones have too few parts ("a.b"), too many ("..." and good + ".x"), none at
    // all, or 20000 characters without a dot. The HS256 token names the known key id, so its
    // algorithm has to be what gets it refused.
    for (const std::string& token : {tampered, other, none, signer.sign(claims(), "unknown-key"),
                                     signer.sign(claims(), "test-key", "HS256"), std::string("a.b"), std::string("..."),
                                     std::string(""), good + ".x", std::string(20000, 'a')}) {
        EXPECT_FALSE(check(token).has_value()) << token.substr(0, 40);
    }
}

TEST(GoogleKeySetTest, KeepsOnlyUsableRsaKeys)
{
    const auto& signer = TestGoogleSigner::instance();
    auto set = nlohmann::json::parse(signer.jwks());
    // A copy, so the edits below leave the usable key in the set as it was and differ from it only
    // in id and modulus.
    auto weak = set["keys"][0];
    weak["kid"] = "short";
    weak["n"] = base64UrlEncode(std::string(64, '\x7f'));  // 512 bits: too short
    auto ec = nlohmann::json{{"kty", "EC"}, {"kid", "ec"}};
    set["keys"].push_back(weak);
    set["keys"].push_back(ec);
    const auto keys = parseJwks(set.dump());
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.count("test-key"), 1u);
    // Text that is not JSON, and JSON whose "keys" is not an array, both give an empty map rather
    // than an exception.
    EXPECT_TRUE(parseJwks("not json").empty());
    EXPECT_TRUE(parseJwks("{\"keys\":5}").empty());
}

// A key server the test holds back at will.
class SlowKeyServer {
public:
    explicit SlowKeyServer(std::string jwks) : jwks_(std::move(jwks)) {}
    UrlKeySet::Fetcher fetcher()
    {
        // The lambda keeps a pointer to this object, so the server has to outlive the key set that
        // holds the fetcher.
        return [this](const std::string&, long long& maxAge) -> std::optional<std::string> {
            maxAge = 3600;
            std::unique_lock lock(mutex_);
            ++fetches_;
            ++inFlight_;
            // Wakes waitInFlight() before this fetch blocks. The wait below gives up the mutex, so
            // the other methods keep working while a fetch is held.
            changed_.notify_all();
            changed_.wait(lock, [&] { return open_; });
            --inFlight_;
            return jwks_;
        };
    }
    void setOpen(bool open)
    {
        std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }
    bool waitInFlight()
    {
        std::unique_lock lock(mutex_);
        // Useful only while the server is held back: an open server raises and lowers inFlight_
        // without letting go of the mutex, so nobody sees it above zero.
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return inFlight_ > 0; });
    }
    int fetches()
    {
        std::lock_guard lock(mutex_);
        return fetches_;
    }

private:
    std::string jwks_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int fetches_ = 0;
    int inFlight_ = 0;
};

TEST(GoogleKeySetTest, AStalledKeyServerHoldsUpOnlyUnknownKeyIds)
{
    ManualClock clock;
    SlowKeyServer keyServer(TestGoogleSigner::instance().jwks());
    // Locals are destroyed in reverse order: reopen first, then this key set, then the key server
    // its fetcher points to.
    UrlKeySet keys("https://keys.invalid/certs", clock, keyServer.fetcher(), std::chrono::milliseconds(50));
    struct Reopen {  // lets a held fetch finish before the key set joins it, whatever happens below
        SlowKeyServer& server;
        ~Reopen() { server.setOpen(true); }
    } reopen{keyServer};
    ASSERT_NE(keys.find("test-key"), nullptr);  // the first fetch is awaited
    EXPECT_EQ(keyServer.fetches(), 1);

    // Due for renewal while the key server hangs: the known key answers at once, from several
    // threads, and only one fetch runs.
    clock.advance(2 * 3600 * 1000);
    // The clock has moved two hours, past the 3600 seconds the first answer allowed, so the next
    // lookup starts a renewal that gets stuck here.
    keyServer.setOpen(false);
    const auto lookup = [&] { return keys.find("test-key"); };
    auto first = std::async(std::launch::async, lookup);
    ASSERT_EQ(first.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_NE(first.get(), nullptr);
    // The known key was answered without waiting for the renewal, so the fetch may not have begun
    // yet; counting before this point would be a race.
    ASSERT_TRUE(keyServer.waitInFlight());
    std::vector<std::future<std::shared_ptr<RsaPublicKey>>> more;
    for (int i = 0; i < 4; ++i) more.push_back(std::async(std::launch::async, lookup));
    for (auto& f : more) {
        ASSERT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_NE(f.get(), nullptr);
    }
    // One fetch from the start and one held renewal: the four later lookups joined it instead of
    // starting their own.
    EXPECT_EQ(keyServer.fetches(), 2);
    // An unknown key id waits only briefly for the fetch in flight.
    auto unknown = std::async(std::launch::async, [&] { return keys.find("rotated-key"); });
    ASSERT_EQ(unknown.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(unknown.get(), nullptr);
}

TEST_F(GoogleTokenTest, EachTokenCanBeClaimedOnce)
{
    const auto identity = check(signer.sign(TestGoogleSigner::claims("sub-1", "goo@example.com", kAudience, clock.nowMs(), "n-1")), "n-1");
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->nonce, "n-1");
    // Verifying does not use a token up; only this call records it. The changed nonce below counts
    // as a different token although the subject is the same.
    EXPECT_TRUE(verifier.claimOnce(*identity));
    EXPECT_FALSE(verifier.claimOnce(*identity));
    GoogleIdentity other = *identity;
    other.nonce = "n-2";
    EXPECT_TRUE(verifier.claimOnce(other));
}

}  // namespace
}  // namespace quorvy::server
