#pragma once
// Sealed configuration documents: the compact form signed with the
// configuration service's key, DES-encrypted under the document key and
// written as base64 text. They are opened in three steps so a handler can
// chain them, stopping at the first false; only a document whose signature
// checks becomes usable (compact binary encoding).
//
// The document key and the service's signing key are settings, unset at
// start, so every sealed document is refused until the application sets them.

#include <cstdint>

class KitMemoryStream;

namespace ZEDI::Kit {

struct ConfigDocument;

inline constexpr uint32_t kSealedSignatureLength = 256;

// Base64 text of the 8-byte DES key and of the DER SubjectPublicKeyInfo of
// the service's RSA-2048 key; a null text unsets that key. False, and nothing
// changed, for text that does not decode to a key of the right form.
bool SetSealedDocumentKeys(const char* documentKeyBase64, const char* signingKeyBase64);

// Lenient base64: both alphabets, '=' anywhere counts as padding, other bytes
// are skipped. The output slot receives a new stream with one reference (its
// previous stream released).
bool DecodeBase64(KitMemoryStream* in, KitMemoryStream** out);
// The first count bytes and the rest, each in a new stream with one reference.
bool SplitStream(KitMemoryStream* in, KitMemoryStream** head, KitMemoryStream** tail, uint32_t count);
bool LoadDocumentKey(KitMemoryStream** out);
// 0: the configuration signing key; 1: the publisher key data sets are
// checked with. Any other index, or an unset key, fails.
bool LoadPublicKey(KitMemoryStream** out, uint32_t index);

bool DecodeSealedText(ConfigDocument& document);
bool DecryptSealedDocument(ConfigDocument& document);
bool VerifySealedDocument(ConfigDocument& document);
// The three steps in turn, stopping at the first refusal.
bool UnsealDocument(ConfigDocument& document);

}  // namespace ZEDI::Kit
