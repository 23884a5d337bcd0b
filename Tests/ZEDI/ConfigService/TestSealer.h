#pragma once
// Seals documents the way the configuration service does, under a signing
// key made for the test run and a fixed test document key.

#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ZEDI::Kit {

using Bytes = std::vector<uint8_t>;

inline const Bytes kDocumentKey = {0x13, 0x57, 0x9b, 0xdf, 0x02, 0x46, 0x8a, 0xce};

inline std::string Base64(const Bytes& bytes)
{
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), int(bytes.size()));
    text.resize(size_t(length));
    return text;
}

// A signing key made for the test run, standing in for the service's key.
class TestSealer {
public:
    TestSealer()
    {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_CTX_set_rsa_keygen_bits(context, 2048);
        EVP_PKEY_keygen(context, &key_);
        EVP_PKEY_CTX_free(context);
    }
    ~TestSealer() { EVP_PKEY_free(key_); }

    std::string PublicKeyText() const
    {
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(key_, &der);
        const std::string text = Base64(Bytes(der, der + length));
        OPENSSL_free(der);
        return text;
    }

    Bytes Sign(const Bytes& payload) const
    {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        size_t length = 0;
        EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key_);
        EVP_DigestSign(context, nullptr, &length, payload.data(), payload.size());
        Bytes signature(length);
        EVP_DigestSign(context, signature.data(), &length, payload.data(), payload.size());
        EVP_MD_CTX_free(context);
        return signature;
    }

    // Signed, encrypted and written as base64, the way the service sends it.
    std::string Seal(const Bytes& payload, const Bytes& documentKey, const Bytes* signature = nullptr) const
    {
        Bytes signedBytes = payload;
        const Bytes made = signature == nullptr ? Sign(payload) : *signature;
        signedBytes.insert(signedBytes.end(), made.begin(), made.end());
        size_t length = 0;
        uint8_t* cipher =
            KitDesEcb(signedBytes.data(), signedBytes.size(), documentKey.data(), documentKey.size(), 1, &length);
        const std::string text = Base64(Bytes(cipher, cipher + length));
        KitSystemFree(cipher);
        return text;
    }

private:
    EVP_PKEY* key_ = nullptr;
};

}  // namespace ZEDI::Kit
