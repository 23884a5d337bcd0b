// libFuzzer target: the --publisher-key PEM file, read through OpenSSL's PEM
// reader from a file of the input's bytes. A key it keeps must be an RSA
// public key again when its DER is read back.

#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace
{
const std::string& KeyPath()
{
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/publisher-key-fuzz-" +
               std::to_string(getpid()) + ".pem";
    }();
    return path;
}

void Fail(const char* what)
{
    std::fprintf(stderr, "publisher key fuzz: %s\n", what);
    std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(KeyPath().c_str(), "wb");
    if (file == nullptr)
        Fail("cannot write the key file");
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        Fail("cannot write the key file");
    std::fclose(file);

    KitSetPublisherKey(nullptr);
    const int result = KitSetPublisherKeyFile(KeyPath().c_str());
    size_t length = 0;
    uint8_t* der = KitGetPublisherKey(&length);
    if ((result == 0) != (der != nullptr))
        Fail("the key was taken but none is kept, or refused but one is");
    if (der != nullptr)
    {
        const unsigned char* at = der;
        EVP_PKEY* key = d2i_PUBKEY(nullptr, &at, long(length));
        if (key == nullptr || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA)
            Fail("the kept key is not an RSA public key");
        EVP_PKEY_free(key);
        KitSystemFree(der);
    }
    std::remove(KeyPath().c_str());
    return 0;
}
