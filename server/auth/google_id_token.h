#pragma once
// Checks Google ID tokens (JWTs): RS256 signature against Google's published
// key set, issuer, audience (our client ids), expiry and the sign-in nonce.

#include "server/auth/rsa_key.h"
#include "server/core/clock.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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

/// Google's key set fetched over HTTPS and cached; refetched when stale or when an unknown key id shows up.
class UrlKeySet final : public KeySet {
public:
    UrlKeySet(std::string url, const Clock& clock);
    std::shared_ptr<RsaPublicKey> find(const std::string& keyId) override;

private:
    void fetchLocked(std::int64_t now);

    std::string url_;
    const Clock& clock_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<RsaPublicKey>> keys_;
    std::int64_t freshUntilMs_ = 0;
    std::int64_t lastFetchMs_ = -1'000'000;
};

/// What a valid token says about the person.
struct GoogleIdentity {
    std::string subject;
    std::string email;
    bool emailVerified = false;
    std::string name;
    std::int64_t issuedAtMs = 0;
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

private:
    std::vector<std::string> audiences_;
    std::shared_ptr<KeySet> keys_;
    const Clock& clock_;
};

}  // namespace quorvy::server
