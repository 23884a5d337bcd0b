#include "ZEDI/Platform/KitCrypto.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct PublisherKey {
    std::mutex mutex;
    std::vector<uint8_t> der;
};

PublisherKey& Setting()
{
    static PublisherKey setting;
    return setting;
}

// Decoded bytes of whole base64 text (length a multiple of 4, '=' padding
// only at the end); empty when the text is not base64.
std::vector<uint8_t> DecodeBase64(const char* text)
{
    const size_t length = std::strlen(text);
    if (length == 0 || length % 4 != 0 || length > size_t(INT32_MAX)) {
        return {};
    }
    std::vector<uint8_t> decoded(length / 4 * 3);
    const int written = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(text), int(length));
    if (written < 0) {
        return {};
    }
    // EVP_DecodeBlock keeps the bytes of the padding; drop them. Padding is
    // one or two '=' at the very end.
    const size_t firstPad = std::strcspn(text, "=");
    const size_t padding = length - firstPad;
    if (padding > 2 || std::strspn(text + firstPad, "=") != padding) {
        return {};
    }
    decoded.resize(size_t(written) - padding);
    return decoded;
}

// The DER SubjectPublicKeyInfo of the RSA public key in a PEM file; empty
// when the file cannot be read or holds no RSA public key.
std::vector<uint8_t> ReadRsaPublicKeyFile(const char* path)
{
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path, "rb"), std::fclose);
    if (file == nullptr) {
        return {};
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_PUBKEY(file.get(), nullptr, nullptr, nullptr),
                                                            EVP_PKEY_free);
    if (key == nullptr || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        // The reason is the answer; nothing else on this thread should find it queued.
        ERR_clear_error();
        return {};
    }
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key.get(), &der);
    if (length <= 0) {
        return {};
    }
    std::vector<uint8_t> bytes(der, der + length);
    OPENSSL_free(der);
    return bytes;
}

int Store(std::vector<uint8_t> der)
{
    if (der.empty()) {
        KitSetError(kKitErrorInvalidArgument);
        return -1;
    }
    PublisherKey& setting = Setting();
    std::lock_guard lock(setting.mutex);
    setting.der = std::move(der);
    return 0;
}

}  // namespace

int KitSetPublisherKey(const char* base64)
{
    if (base64 == nullptr) {
        PublisherKey& setting = Setting();
        std::lock_guard lock(setting.mutex);
        setting.der.clear();
        return 0;
    }
    return Store(DecodeBase64(base64));
}

int KitSetPublisherKeyFile(const char* path)
{
    return Store(path != nullptr ? ReadRsaPublicKeyFile(path) : std::vector<uint8_t>());
}

uint8_t* KitGetPublisherKey(size_t* length)
{
    if (length == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    PublisherKey& setting = Setting();
    std::lock_guard lock(setting.mutex);
    if (setting.der.empty()) {
        return nullptr;
    }
    auto* copy = static_cast<uint8_t*>(KitSystemMalloc(setting.der.size()));
    if (copy == nullptr) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    std::memcpy(copy, setting.der.data(), setting.der.size());
    *length = setting.der.size();
    return copy;
}

int KitVerifyPublisherSignature(const void* data, size_t dataLength, const void* signature, size_t signatureLength)
{
    PublisherKey& setting = Setting();
    std::vector<uint8_t> key;
    {
        std::lock_guard lock(setting.mutex);
        key = setting.der;
    }
    if (key.empty()) {
        return 0;
    }
    return KitVerifySignature(data, dataLength, signature, signatureLength, key.data(), key.size());
}
