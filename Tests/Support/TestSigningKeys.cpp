#include "Tests/Support/TestSigningKeys.h"

#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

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
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvo-keys-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            Abort("cannot make the key folder");
        m_Folder = pattern;
        const Key key(EVP_RSA_gen(2048), EVP_PKEY_free);
        if (key == nullptr)
            Abort("cannot make an RSA key");
        m_Files = {(m_Folder / "private.pem").string(), (m_Folder / "public.pem").string()};
        WritePem(m_Files.privateKey, [&](FILE* file) {
            return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
        WritePem(m_Files.publicKey, [&](FILE* file) { return PEM_write_PUBKEY(file, key.get()); });
    }
    ~TemporaryKeyPair()
    {
        std::error_code error;
        std::filesystem::remove_all(m_Folder, error);
    }
    TemporaryKeyPair(const TemporaryKeyPair&) = delete;
    TemporaryKeyPair& operator=(const TemporaryKeyPair&) = delete;

    const TestKeyFiles& Files() const { return m_Files; }

private:
    std::filesystem::path m_Folder;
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
