#pragma once
// Digests, the DES cipher and the publisher's data signature check of the
// platform layer. Buffers handed out come from KitSystemMalloc and are freed
// by the receiver with KitSystemFree. Bad arguments leave platform error
// code 2.

#include <cstddef>
#include <cstdint>

// A new 20-byte SHA-1 digest of length bytes; digestLength receives 20.
uint8_t* KitSha1(const void* data, size_t length, size_t* digestLength);

// DES, ECB mode, PKCS#7 padding. mode 1 encrypts (the output is padded to a
// whole block), any other value decrypts (a bad block count or padding
// fails). The key is 8 bytes. Null without a code when the cipher fails.
uint8_t* KitDesEcb(const void* input, size_t inputLength, const void* key, size_t keyLength, int32_t mode,
                   size_t* outputLength);

// 1 when signature is an RSASSA-PKCS1-v1_5 SHA-256 signature of the data
// under publicKey (DER SubjectPublicKeyInfo of an RSA key) and exactly as
// long as the key's modulus; 0 otherwise.
int KitVerifySignature(const void* data, size_t dataLength, const void* signature, size_t signatureLength,
                       const void* publicKey, size_t publicKeyLength);

// The publisher key the library's data files and profile documents are
// checked against: the base64 text of a DER SubjectPublicKeyInfo. It is a
// setting, unset at start, so every check fails closed until the application
// sets it. 0 on success; -1 with code 2 for text that is not base64. A null
// text unsets the key.
int KitSetPublisherKey(const char* base64);
// The same from a PEM file of an RSA public key ("-----BEGIN PUBLIC KEY-----",
// as "openssl pkey -pubout" writes it). -1 with code 2, and the setting
// unchanged, when the file cannot be read or holds no RSA public key.
int KitSetPublisherKeyFile(const char* path);
// The decoded publisher key, or null when none is set.
uint8_t* KitGetPublisherKey(size_t* length);
// KitVerifySignature under the publisher key; 0 while no key is set.
int KitVerifyPublisherSignature(const void* data, size_t dataLength, const void* signature, size_t signatureLength);
