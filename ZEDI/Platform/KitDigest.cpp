#include "ZEDI/Platform/KitCrypto.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <openssl/evp.h>

namespace {

constexpr size_t kSha1Length = 20;

}  // namespace

uint8_t* KitSha1(const void* data, size_t length, size_t* digestLength)
{
    if (data == nullptr || digestLength == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    auto* digest = static_cast<uint8_t*>(KitSystemMalloc(kSha1Length));
    if (digest == nullptr) {
        return nullptr;
    }
    unsigned int written = 0;
    if (EVP_Digest(data, length, digest, &written, EVP_sha1(), nullptr) != 1 || written != kSha1Length) {
        KitSystemFree(digest);
        return nullptr;
    }
    *digestLength = kSha1Length;
    return digest;
}
