// Feeds arbitrary bytes as a sealed device-profile document through the whole
// handler chain (base64, decryption, signature check, compact form, XML),
// under a fixed document key and a signing key made at start-up, so inputs
// that decrypt reach the signature check with hostile lengths.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitObject.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/DeviceProfileDocumentHandler.h"
#include "ZEDI/ConfigService/SealedDocument.h"

namespace {

void InstallKeys()
{
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_CTX_set_rsa_keygen_bits(context, 2048);
    EVP_PKEY_keygen(context, &key);
    EVP_PKEY_CTX_free(context);
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key, &der);
    std::vector<char> text(size_t(4 * ((length + 2) / 3) + 1));
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), der, length);
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    ZEDI::Kit::SetSealedDocumentKeys("E1eb3wJGis4=", text.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (InstallKeys(), true);
    (void)installed;
    if (size > 1u << 20) {
        return 0;
    }
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(size), 1);
    if (stream == nullptr) {
        return 0;
    }
    if (size != 0) {
        std::memcpy(stream->Data(), data, size);
    }
    const ZEDI::Kit::ConfigDocument document(stream, ZEDI::Kit::kConfigTypeDeviceProfile, ZEDI::Kit::kConfigEncodingSealed);
    std::vector<ZEDI::Kit::Object*> results;
    ZEDI::Kit::DeviceProfileDocumentHandler handler(document);
    handler.Process(results);
    for (ZEDI::Kit::Object* result : results) {
        result->AddRef();
        KitReleaseObject(result);
    }
    return 0;
}
