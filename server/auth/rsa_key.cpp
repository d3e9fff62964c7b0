/*
 * Turns the two numbers of a JSON Web Key into an OpenSSL public key and checks RS256 signatures
 * with it. The key object owns the OpenSSL handle and frees it once, when the last shared pointer
 * goes. Bad input and OpenSSL failures both come back as null or false, not as exceptions.
 */
#include "server/auth/rsa_key.h"

#include "server/core/text.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace quorvy::server {

RsaPublicKey::~RsaPublicKey()
{
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
}

std::shared_ptr<RsaPublicKey> RsaPublicKey::fromJwk(std::string_view modulusB64, std::string_view exponentB64)
{
    const auto n = base64UrlDecode(modulusB64);
    const auto e = base64UrlDecode(exponentB64);
    // The usual exponent "AQAB" decodes to 3 bytes (65537), well under the limit of 8.
    if (!n || !e || n->empty() || e->empty() || e->size() > 8) return nullptr;
    std::unique_ptr<BIGNUM, void (*)(BIGNUM*)> bn(
        BN_bin2bn(reinterpret_cast<const unsigned char*>(n->data()), static_cast<int>(n->size()), nullptr), BN_free);
    std::unique_ptr<BIGNUM, void (*)(BIGNUM*)> be(
        BN_bin2bn(reinterpret_cast<const unsigned char*>(e->data()), static_cast<int>(e->size()), nullptr), BN_free);
    // Counts significant bits, so leading zero bytes do not make a short modulus pass.
    if (!bn || !be || BN_num_bits(bn.get()) < 2048 || BN_num_bits(bn.get()) > 8192) return nullptr;

    std::unique_ptr<OSSL_PARAM_BLD, void (*)(OSSL_PARAM_BLD*)> builder(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    if (!builder || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, bn.get()) ||
        !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, be.get())) {
        return nullptr;
    }
    // The builder refers to the two big numbers until this call, so they must stay alive up to
    // here.
    std::unique_ptr<OSSL_PARAM, void (*)(OSSL_PARAM*)> params(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr),
                                                                EVP_PKEY_CTX_free);
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0) return nullptr;
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0 || !key) return nullptr;
    // Ownership of the handle passes to the new object. The constructor is private, which rules
    // out make_shared.
    return std::shared_ptr<RsaPublicKey>(new RsaPublicKey(key));
}

bool RsaPublicKey::verifySha256(std::string_view data, std::string_view signature) const
{
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx) return false;
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, static_cast<EVP_PKEY*>(key_)) != 1) return false;
    // Only 1 means a match; 0 is a wrong signature and negative values are errors, so a plain
    // truth test would accept errors.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace quorvy::server
