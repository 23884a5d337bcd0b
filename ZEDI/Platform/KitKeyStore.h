#pragma once
// The platform key store: an in-memory table of public keys by tag. Keys
// are handed out as shared references, so a caller keeps using the key it
// imported even when another call replaces the item under the same tag.

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>

using KitKeyReference = std::shared_ptr<EVP_PKEY>;

// Replaces every item under tag with the RSA public key of the PKCS#1
// RSAPublicKey bytes and answers it; null (and the old items gone) when the
// bytes are not such a key.
KitKeyReference KitKeyStoreReplaceRsaPublicKey(const char* tag, const uint8_t* bytes, size_t length);
