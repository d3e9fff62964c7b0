/*
 * Turns libsodium primitives into the server's tokens, ids, codes, MACs, sealed boxes and password
 * hashes. Binary results leave as hex or base64url text through the helpers in text.h, and text
 * coming back is decoded and checked for length before libsodium reads it. deriveKey is the base
 * for sealing: the caller's secret serves as its label, which gives each secret its own box key.
 * The free functions don't initialise the library themselves, so initCrypto has to run before
 * them; the PasswordHasher constructor calls it on its own.
 */
#include "server/core/crypto.h"

#include "server/core/text.h"

#include <sodium.h>

#include <stdexcept>

namespace quorvy::server {

void initCrypto()
{
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure and repeated calls do no harm.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string randomToken(std::string_view prefix)
{
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    std::string token(prefix);
    // The 32 bytes become 43 characters, without padding.
    token += base64UrlEncode(bytes, sizeof bytes);
    // Clears the stack copy of the random bytes; the returned text still carries the token.
    sodium_memzero(bytes, sizeof bytes);
    return token;
}

std::string randomId(std::string_view prefix)
{
    unsigned char bytes[12];
    randombytes_buf(bytes, sizeof bytes);
    return std::string(prefix) + hexEncode(bytes, sizeof bytes);
}

std::uint32_t randomBelow(std::uint32_t bound)
{
    // Draws without the bias that a plain remainder would give; a bound of 0 or 1 yields 0.
    return randombytes_uniform(bound);
}

std::string randomSixDigitCode()
{
    // The bound is exclusive, so the number has at most six digits and the subtraction below can't
    // wrap. A draw of 42 becomes "000042".
    std::string code = std::to_string(randombytes_uniform(1'000'000));
    return std::string(6 - code.size(), '0') + code;
}

std::string sha256Hex(std::string_view text)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return hexEncode(digest, sizeof digest);
}

bool constantTimeEquals(std::string_view a, std::string_view b)
{
    // A difference in length returns at once; only the contents are compared in constant time.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

SecretKey randomSecretKey()
{
    SecretKey key{};
    randombytes_buf(key.data(), key.size());
    return key;
}

std::string keyedMacHex(const SecretKey& key, std::string_view message)
{
    static_assert(crypto_auth_KEYBYTES == 32);
    unsigned char mac[crypto_auth_BYTES];
    crypto_auth(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(), key.data());
    return hexEncode(mac, sizeof mac);
}

bool verifyKeyedMac(const SecretKey& key, std::string_view message, std::string_view macHex)
{
    const auto mac = hexDecode(macHex);
    // crypto_auth_verify reads exactly crypto_auth_BYTES from the MAC, so a shorter one must be
    // turned away here.
    if (!mac || mac->size() != crypto_auth_BYTES) return false;
    return crypto_auth_verify(mac->data(), reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                              key.data()) == 0;
}

SecretKey deriveKey(const SecretKey& key, std::string_view label)
{
    SecretKey out{};
    // The label is the hashed message and the server key is the BLAKE2b key. The same pair gives
    // the same result each time, so derived keys needn't be stored.
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(label.data()), label.size(),
                       key.data(), key.size());
    return out;
}

namespace {

// The box key for one secret: BLAKE2b keyed with the server key over the secret.
SecretKey boxKey(const SecretKey& key, std::string_view secret)
{
    static_assert(crypto_secretbox_KEYBYTES == 32);
    return deriveKey(key, secret);
}

}  // namespace

std::string sealWithSecret(const SecretKey& key, std::string_view secret, std::string_view plaintext)
{
    SecretKey k = boxKey(key, secret);
    // Layout: 24-byte nonce, 16-byte MAC, then ciphertext as long as the plaintext. A 10-byte text
    // makes 50 bytes, or 67 characters in base64url.
    std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plaintext.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    // The box key is the same for every box under one secret, so each box needs a fresh nonce. It
    // travels in front because opening needs it again.
    randombytes_buf(bytes, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(bytes + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plaintext.data()),
                          plaintext.size(), bytes, k.data());
    sodium_memzero(k.data(), k.size());
    return base64UrlEncode(out);
}

std::optional<std::string> openWithSecret(const SecretKey& key, std::string_view secret, std::string_view box)
{
    const auto raw = base64UrlDecode(box);
    // Without this check the size subtraction below would wrap around on short input. Exactly 40
    // bytes is a valid length and means an empty plaintext.
    if (!raw || raw->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    SecretKey k = boxKey(key, secret);
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw->data());
    std::string plain(raw->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), bytes + crypto_secretbox_NONCEBYTES,
                                              raw->size() - crypto_secretbox_NONCEBYTES, bytes, k.data());
    sodium_memzero(k.data(), k.size());
    // The MAC didn't match, so no part of the buffer is handed out.
    if (rc != 0) return std::nullopt;
    return plain;
}

PasswordCost PasswordCost::interactive()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::moderate()
{
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

PasswordCost PasswordCost::minimum()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(PasswordCost cost) : cost_(cost)
{
    // Must come before hash, which draws a random salt.
    initCrypto();
    // Made with the same cost as new hashes, so verifyDummy works as hard as a check against one
    // of them.
    dummyHash_ = hash("quorvy-dummy-password-for-even-timing");
}

std::string PasswordHasher::hash(std::string_view password) const
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost_.opsLimit, cost_.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        // Running out of memory is the usual cause: Argon2id allocates memLimit bytes for each
        // call.
        throw std::runtime_error("password hashing ran out of memory");
    }
    return std::string(out);
}

bool PasswordHasher::verify(std::string_view storedHash, std::string_view password) const
{
    const std::string stored(storedHash);  // libsodium wants a terminated string
    // The salt and cost are read from the stored string, not from cost_, so hashes made under
    // earlier settings still verify.
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

bool PasswordHasher::needsRehash(std::string_view storedHash) const
{
    const std::string stored(storedHash);
    // libsodium returns 1 for other parameters and -1 for a string it can't parse; both count as
    // needing a new hash.
    return crypto_pwhash_str_needs_rehash(stored.c_str(), cost_.opsLimit, cost_.memLimit) != 0;
}

void PasswordHasher::verifyDummy(std::string_view password) const
{
    (void)verify(dummyHash_, password);
}

}  // namespace quorvy::server
