#include "Tests/Support/TestSigningKeys.h"

#include "Tests/Platform/Foundation/TemporaryFolder.h"

#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Aborts the test process: a test run without its keys would only fail later and less clearly.
[[noreturn]] void Abort(const char* what)
{
    std::fprintf(stderr, "test signing keys: %s\n", what);
    std::abort();
}

template <typename Writer>
void WritePem(const std::string& path, Writer write)
{
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (file == nullptr || write(file.get()) != 1)
        Abort("cannot write a PEM file");
}

// A new pair in a folder of its own, removed with the pair.
class TemporaryKeyPair
{
public:
    TemporaryKeyPair()
    {
        if (m_Folder.Path().empty())
            Abort("cannot make the key folder");
        const Key key(EVP_RSA_gen(2048), EVP_PKEY_free);
        if (key == nullptr)
            Abort("cannot make an RSA key");
        m_Files = {m_Folder.File("private.pem"), m_Folder.File("public.pem")};
        WritePem(m_Files.privateKey, [&](FILE* file) {
            return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
        WritePem(m_Files.publicKey, [&](FILE* file) { return PEM_write_PUBKEY(file, key.get()); });
    }
    TemporaryKeyPair(const TemporaryKeyPair&) = delete;
    TemporaryKeyPair& operator=(const TemporaryKeyPair&) = delete;

    const TestKeyFiles& Files() const { return m_Files; }

private:
    TemporaryFolder m_Folder;
    TestKeyFiles m_Files;
};
} // namespace

const TestKeyFiles& TestPublisherKeys()
{
    static const TemporaryKeyPair pair;
    return pair.Files();
}

const TestKeyFiles& TestStrangerKeys()
{
    static const TemporaryKeyPair pair;
    return pair.Files();
}
