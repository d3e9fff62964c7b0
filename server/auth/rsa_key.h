#pragma once
// RS256 signature checks with OpenSSL's libcrypto (libsodium has no RSA).

#include <memory>
#include <string>
#include <string_view>

namespace quorvy::server {

/// An RSA public key.
class RsaPublicKey {
public:
    ~RsaPublicKey();
    RsaPublicKey(const RsaPublicKey&) = delete;
    RsaPublicKey& operator=(const RsaPublicKey&) = delete;

    /// Builds a key from a JSON Web Key's base64url modulus and exponent; nothing when invalid
    /// or shorter than 2048 bits.
    static std::shared_ptr<RsaPublicKey> fromJwk(std::string_view modulusB64, std::string_view exponentB64);

    /// True when signature is a valid RSASSA-PKCS1-v1_5 SHA-256 signature of data.
    bool verifySha256(std::string_view data, std::string_view signature) const;

private:
    explicit RsaPublicKey(void* key) : key_(key) {}
    void* key_;  // EVP_PKEY*
};

}  // namespace quorvy::server
