#pragma once
// Checks Google ID tokens (JWTs): RS256 signature against Google's published
// key set, issuer, audience (our client ids), expiry and the sign-in nonce.

#include "server/auth/rsa_key.h"
#include "server/core/clock.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quorvy::server {

/// Parses a JSON Web Key Set; keeps the RSA keys usable for RS256, by key id.
std::map<std::string, std::shared_ptr<RsaPublicKey>> parseJwks(const std::string& text);

/// Where signing keys come from.
class KeySet {
public:
    virtual ~KeySet() = default;
    /// The key with that id, or nullptr.
    virtual std::shared_ptr<RsaPublicKey> find(const std::string& keyId) = 0;
};

/// A fixed key set (read once from a file; for tests and offline set-ups).
class StaticKeySet final : public KeySet {
public:
    explicit StaticKeySet(const std::string& jwksText);
    /// Reads the key set from a file; throws when it cannot be read.
    static std::shared_ptr<StaticKeySet> fromFile(const std::string& path);
    std::shared_ptr<RsaPublicKey> find(const std::string& keyId) override;

private:
    std::map<std::string, std::shared_ptr<RsaPublicKey>> keys_;
};

/// Google's key set fetched over HTTPS and cached. Fetches run in the background, one at a time, with a
/// short time-out, and never while a lock is held: a request whose key id is known goes on with the cached
/// key even when the set is due for renewal; only a request with an unknown key id waits, briefly, for
/// the fetch in flight. Unknown ids trigger a fetch at most once a minute.
class UrlKeySet final : public KeySet {
public:
    /// Gets the key-set text from the URL (nothing on failure) and the answer's max-age in seconds.
    using Fetcher = std::function<std::optional<std::string>(const std::string& url, long long& maxAgeSeconds)>;

    UrlKeySet(std::string url, const Clock& clock, Fetcher fetcher = {},
              std::chrono::milliseconds waitForUnknown = std::chrono::seconds(3));
    ~UrlKeySet() override;
    UrlKeySet(const UrlKeySet&) = delete;
    UrlKeySet& operator=(const UrlKeySet&) = delete;

    std::shared_ptr<RsaPublicKey> find(const std::string& keyId) override;

private:
    void startFetchLocked(std::int64_t now);
    void fetchInBackground();

    std::string url_;
    const Clock& clock_;
    Fetcher fetcher_;
    std::chrono::milliseconds waitForUnknown_;
    std::mutex mutex_;
    std::condition_variable fetched_;
    std::map<std::string, std::shared_ptr<RsaPublicKey>> keys_;
    std::int64_t freshUntilMs_ = 0;
    std::int64_t lastFetchMs_ = 0;
    bool everFetched_ = false;
    bool fetching_ = false;
    std::thread thread_;
};

/// What a valid token says about the person.
struct GoogleIdentity {
    std::string subject;
    std::string email;
    bool emailVerified = false;
    std::string name;
    std::int64_t issuedAtMs = 0;
    std::int64_t expiresAtMs = 0;
    std::string nonce;  ///< "" when the token carries none
};

/// Verifies ID tokens for our client ids.
class GoogleIdTokenVerifier {
public:
    GoogleIdTokenVerifier(std::vector<std::string> audiences, std::shared_ptr<KeySet> keys, const Clock& clock);

    /// True when client ids and keys are configured.
    bool enabled() const { return !audiences_.empty() && keys_ != nullptr; }
    /// The identity when the token is valid (and carries expectedNonce when one is given); else nothing,
    /// with the reason (for the log) in failure.
    std::optional<GoogleIdentity> verify(const std::string& idToken, const std::optional<std::string>& expectedNonce,
                                         std::string& failure) const;
    /// Marks the token's (subject, nonce) as used; false when it was used before, so a captured token
    /// cannot sign in a second time. Remembered until the token expires (a bounded number at once).
    bool claimOnce(const GoogleIdentity& identity) const;

private:
    std::vector<std::string> audiences_;
    std::shared_ptr<KeySet> keys_;
    const Clock& clock_;
    mutable std::mutex usedMutex_;
    mutable std::map<std::string, std::int64_t> used_;  // sha256(subject, nonce) -> expiry
    mutable std::multimap<std::int64_t, std::string> usedByExpiry_;
};

}  // namespace quorvy::server
