#pragma once
// Signs data-set archives for the library's check: the RSA-2048 signature
// (PKCS#1 v1.5 over SHA-256) of every byte of the archive, appended to it.

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace DataSetWriter {

inline constexpr size_t kArchiveSignatureLength = 256;

class ArchiveSigningKey
{
public:
    // False with *error set when the PEM file cannot be read or holds no
    // RSA-2048 private key.
    bool Read(const std::string& pemPath, std::string* error);
    // Empty when signing fails.
    std::vector<uint8_t> Sign(const std::vector<uint8_t>& bytes) const;

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, EVP_PKEY_free};
};

// Appends the signature of the file's bytes to the file.
bool SignArchiveFile(const std::string& path, const ArchiveSigningKey& key, std::string* error);

} // namespace DataSetWriter
