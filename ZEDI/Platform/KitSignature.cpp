#include "ZEDI/Platform/KitCrypto.h"

#include "ZEDI/Platform/KitKeyStore.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Names the single key-store item of the library's publisher key.
constexpr char kKeyTag[] = "com.zedi.publisherkey";

constexpr uint8_t kRsaEncryptionId[] = {0x30, 0x0D, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86,
                                        0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};
constexpr uint8_t kSha256DigestInfo[] = {0x30, 0x31, 0x30, 0x0D, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01,
                                         0x65, 0x03, 0x04, 0x02, 0x01, 0x05, 0x00, 0x04, 0x20};
constexpr size_t kSha256Length = 32;
// 00 01, at least eight FF, 00, DigestInfo and digest.
constexpr size_t kSmallestModulus = 3 + 8 + sizeof(kSha256DigestInfo) + kSha256Length;

// Moves offset past a DER tag and length header; false when the header does
// not fit in the key.
bool SkipHeader(const uint8_t* key, size_t length, size_t& offset)
{
    if (length - offset < 2) {
        return false;
    }
    const uint8_t lengthByte = key[offset + 1];
    const size_t header = lengthByte < 0x81 ? 2 : 2 + size_t(lengthByte - 0x80);
    if (header > length - offset) {
        return false;
    }
    offset += header;
    return true;
}

// The RSAPublicKey inside a SubjectPublicKeyInfo, read by its fixed layout.
bool FindRsaPublicKey(const uint8_t* key, size_t length, size_t& start)
{
    size_t offset = 0;
    if (key[0] != 0x30 || !SkipHeader(key, length, offset)) {
        return false;
    }
    if (length - offset < sizeof(kRsaEncryptionId) ||
        std::memcmp(key + offset, kRsaEncryptionId, sizeof(kRsaEncryptionId)) != 0) {
        return false;
    }
    offset += sizeof(kRsaEncryptionId);
    if (offset >= length || key[offset] != 0x03 || !SkipHeader(key, length, offset)) {
        return false;
    }
    if (offset >= length || key[offset] != 0x00) {
        return false;
    }
    start = offset + 1;
    return true;
}

std::vector<uint8_t> ExpectedMessage(const void* data, size_t dataLength, size_t modulusLength)
{
    std::vector<uint8_t> message(modulusLength, 0xFF);
    message[0] = 0x00;
    message[1] = 0x01;
    const size_t separator = modulusLength - sizeof(kSha256DigestInfo) - kSha256Length - 1;
    message[separator] = 0x00;
    std::memcpy(message.data() + separator + 1, kSha256DigestInfo, sizeof(kSha256DigestInfo));
    unsigned int written = 0;
    if (EVP_Digest(data, dataLength, message.data() + modulusLength - kSha256Length, &written, EVP_sha256(),
                   nullptr) != 1 ||
        written != kSha256Length) {
        return {};
    }
    return message;
}

// signature^e mod n with no padding removed; empty on failure.
std::vector<uint8_t> RawPublicOperation(EVP_PKEY* key, const uint8_t* signature, size_t signatureLength)
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key, nullptr),
                                                                         EVP_PKEY_CTX_free);
    if (context == nullptr || EVP_PKEY_verify_recover_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_NO_PADDING) != 1) {
        return {};
    }
    std::vector<uint8_t> recovered(signatureLength);
    size_t recoveredLength = recovered.size();
    if (EVP_PKEY_verify_recover(context.get(), recovered.data(), &recoveredLength, signature, signatureLength) != 1) {
        return {};
    }
    recovered.resize(recoveredLength);
    return recovered;
}

}  // namespace

int KitVerifySignature(const void* data, size_t dataLength, const void* signature, size_t signatureLength,
                       const void* publicKey, size_t publicKeyLength)
{
    if (data == nullptr || dataLength == 0 || signature == nullptr || signatureLength == 0 || publicKey == nullptr ||
        publicKeyLength == 0) {
        KitSetError(kKitErrorInvalidArgument);
        return 0;
    }
    const auto* key = static_cast<const uint8_t*>(publicKey);
    size_t start = 0;
    if (!FindRsaPublicKey(key, publicKeyLength, start)) {
        return 0;
    }
    // The reference is this call's own: a concurrent import under the same
    // tag cannot change the key checked here.
    const KitKeyReference imported = KitKeyStoreReplaceRsaPublicKey(kKeyTag, key + start, publicKeyLength - start);
    if (imported == nullptr) {
        return 0;
    }
    const int modulusLength = EVP_PKEY_get_size(imported.get());
    if (modulusLength <= 0 || size_t(modulusLength) != signatureLength || signatureLength < kSmallestModulus) {
        return 0;
    }
    const std::vector<uint8_t> expected = ExpectedMessage(data, dataLength, signatureLength);
    const std::vector<uint8_t> recovered =
        RawPublicOperation(imported.get(), static_cast<const uint8_t*>(signature), signatureLength);
    if (expected.empty() || recovered.size() != expected.size()) {
        return 0;
    }
    return CRYPTO_memcmp(recovered.data(), expected.data(), expected.size()) == 0 ? 1 : 0;
}
