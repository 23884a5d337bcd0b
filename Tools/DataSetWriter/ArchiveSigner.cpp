#include "Tools/DataSetWriter/ArchiveSigner.h"

#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace DataSetWriter {

bool ArchiveSigningKey::Read(const std::string& pemPath, std::string* error)
{
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(pemPath.c_str(), "rb"), std::fclose);
    if (file == nullptr) {
        *error = "cannot open the key '" + pemPath + "'";
        return false;
    }
    key_.reset(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr));
    if (key_ == nullptr || EVP_PKEY_get_base_id(key_.get()) != EVP_PKEY_RSA ||
        EVP_PKEY_get_bits(key_.get()) != int(kArchiveSignatureLength * 8)) {
        key_.reset();
        *error = "the key '" + pemPath + "' is no RSA-2048 private key";
        return false;
    }
    return true;
}

std::vector<uint8_t> ArchiveSigningKey::Sign(const std::vector<uint8_t>& bytes) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_PKEY_CTX* settings = nullptr;
    std::vector<uint8_t> signature(kArchiveSignatureLength);
    size_t length = signature.size();
    if (key_ == nullptr || context == nullptr ||
        EVP_DigestSignInit(context.get(), &settings, EVP_sha256(), nullptr, key_.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(settings, RSA_PKCS1_PADDING) != 1 ||
        EVP_DigestSign(context.get(), signature.data(), &length, bytes.data(), bytes.size()) != 1 ||
        length != kArchiveSignatureLength) {
        return {};
    }
    return signature;
}

bool SignArchiveFile(const std::string& path, const ArchiveSigningKey& key, std::string* error)
{
    std::vector<uint8_t> archive;
    {
        std::ifstream file(path, std::ios::binary);
        archive.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::vector<uint8_t> signature = key.Sign(archive);
    if (archive.empty() || signature.empty()) {
        *error = "cannot sign the archive '" + path + "'";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file.write(reinterpret_cast<const char*>(signature.data()), std::streamsize(signature.size()));
    file.close();
    if (!file) {
        *error = "cannot write the signature into '" + path + "'";
        return false;
    }
    return true;
}

} // namespace DataSetWriter
