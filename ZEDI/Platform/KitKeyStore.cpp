#include "ZEDI/Platform/KitKeyStore.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <climits>
#include <map>
#include <mutex>
#include <string>

namespace {

struct KeyStore {
    std::mutex mutex;
    std::map<std::string, KitKeyReference> items;
};

KeyStore& Store()
{
    static KeyStore store;
    return store;
}

}  // namespace

KitKeyReference KitKeyStoreReplaceRsaPublicKey(const char* tag, const uint8_t* bytes, size_t length)
{
    const unsigned char* cursor = bytes;
    EVP_PKEY* parsed = length <= size_t(LONG_MAX) ? d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, long(length)) : nullptr;
    KitKeyReference key = parsed != nullptr ? KitKeyReference(parsed, EVP_PKEY_free) : nullptr;
    KeyStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.items.erase(tag);
    if (key != nullptr) {
        store.items.emplace(tag, key);
    }
    return key;
}
