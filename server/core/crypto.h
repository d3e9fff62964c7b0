#pragma once
// Cryptography used by the server, all from libsodium: random tokens and ids,
// token hashes, keyed MACs for e-mail codes and Argon2id password hashes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvy::server {

/// Initialises libsodium once; throws when the library cannot start.
void initCrypto();

/// A bearer token: the prefix followed by 32 random bytes in base64url.
std::string randomToken(std::string_view prefix);

/// A record id: the prefix followed by 12 random bytes in hex.
std::string randomId(std::string_view prefix);

/// Uniform random number in [0, bound).
std::uint32_t randomBelow(std::uint32_t bound);

/// A random 6-digit code, zero-padded.
std::string randomSixDigitCode();

/// SHA-256 of the text in lower-case hex; tokens are stored only this way.
std::string sha256Hex(std::string_view text);

/// Compares two texts in time that depends only on their lengths.
bool constantTimeEquals(std::string_view a, std::string_view b);

/// A 32-byte secret key.
using SecretKey = std::array<unsigned char, 32>;

/// Fills a key with random bytes.
SecretKey randomSecretKey();

/// HMAC-SHA-512-256 (libsodium crypto_auth) of a message under a server key, in hex.
std::string keyedMacHex(const SecretKey& key, std::string_view message);

/// True when macHex is the keyed MAC of the message (constant time).
bool verifyKeyedMac(const SecretKey& key, std::string_view message, std::string_view macHex);

/// A key for one purpose derived from a server key (BLAKE2b keyed with the server key over the label).
SecretKey deriveKey(const SecretKey& key, std::string_view label);

/// Encrypts and authenticates a text (XSalsa20-Poly1305) under a key derived from the server key and a
/// secret the caller holds (such as a token), so that opening it needs both. Base64url text.
std::string sealWithSecret(const SecretKey& key, std::string_view secret, std::string_view plaintext);

/// Opens what sealWithSecret made with the same key and secret; nothing when either differs or the box was altered.
std::optional<std::string> openWithSecret(const SecretKey& key, std::string_view secret, std::string_view box);

/// Argon2id work factors.
struct PasswordCost {
    unsigned long long opsLimit;
    std::size_t memLimit;

    /// libsodium's INTERACTIVE values (the default).
    static PasswordCost interactive();
    /// libsodium's MODERATE values (slower, stronger).
    static PasswordCost moderate();
    /// The smallest values libsodium allows; only for tests.
    static PasswordCost minimum();
};

/// Hashes and checks passwords with Argon2id; CPU heavy, so called off the I/O threads.
class PasswordHasher {
public:
    explicit PasswordHasher(PasswordCost cost);

    /// An Argon2id hash string (salt and parameters included).
    std::string hash(std::string_view password) const;
    /// True when the password matches the stored hash.
    bool verify(std::string_view storedHash, std::string_view password) const;
    /// True when the stored hash was made with other work factors.
    bool needsRehash(std::string_view storedHash) const;
    /// Spends the same work as a real check, for unknown accounts (even timing).
    void verifyDummy(std::string_view password) const;

private:
    PasswordCost cost_;
    std::string dummyHash_;
};

}  // namespace quorvy::server
