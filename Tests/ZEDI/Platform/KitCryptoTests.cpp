#include "ZEDI/Platform/KitCrypto.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Takes a platform buffer and frees it.
Bytes Take(uint8_t* buffer, size_t length)
{
    Bytes bytes(buffer, buffer + length);
    KitSystemFree(buffer);
    return bytes;
}

// An RSA key pair made for the test run.
class TestKey {
public:
    explicit TestKey(unsigned bits) : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(bits)), EVP_PKEY_free)
    {
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(key_.get(), &der);
        publicDer_.assign(der, der + length);
        OPENSSL_free(der);
    }

    Bytes Sign(const std::string& data, const EVP_MD* digest = EVP_sha256()) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        EVP_DigestSignInit(context.get(), nullptr, digest, nullptr, key_.get());
        size_t length = 0;
        EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        Bytes signature(length);
        EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size());
        signature.resize(length);
        return signature;
    }

    const Bytes& PublicDer() const { return publicDer_; }
    EVP_PKEY* Key() const { return key_.get(); }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
    Bytes publicDer_;
};

const TestKey& Key2048()
{
    static const TestKey key(2048);
    return key;
}

int Verify(const std::string& data, const Bytes& signature, const Bytes& key)
{
    return KitVerifySignature(data.data(), data.size(), signature.data(), signature.size(), key.data(), key.size());
}

class KitCryptoTest : public ::testing::Test {
protected:
    void SetUp() override { KitErrorInit(); }
};

}  // namespace

TEST_F(KitCryptoTest, Sha1OfAbcIsTheStandardDigest)
{
    size_t length = 0;
    uint8_t* digest = KitSha1("abc", 3, &length);
    ASSERT_NE(digest, nullptr);
    EXPECT_EQ(length, 20u);
    EXPECT_EQ(Take(digest, length), FromHex("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(KitTakeError(), 0);

    EXPECT_EQ(KitSha1(nullptr, 3, &length), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitSha1("abc", 3, nullptr), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
}

TEST_F(KitCryptoTest, DesEcbMatchesTheClassicVectorAndRoundTripsWithPadding)
{
    const Bytes key = FromHex("133457799bbcdff1");
    const Bytes plain = FromHex("0123456789abcdef");
    size_t length = 0;
    uint8_t* cipher = KitDesEcb(plain.data(), plain.size(), key.data(), key.size(), 1, &length);
    ASSERT_NE(cipher, nullptr);
    ASSERT_EQ(length, 16u);
    const Bytes encrypted = Take(cipher, length);
    EXPECT_EQ(Bytes(encrypted.begin(), encrypted.begin() + 8), FromHex("85e813540f0ab405"));

    uint8_t* decrypted = KitDesEcb(encrypted.data(), encrypted.size(), key.data(), key.size(), 0, &length);
    ASSERT_NE(decrypted, nullptr);
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(Take(decrypted, length), plain);

    const std::string text = "profile document";
    cipher = KitDesEcb(text.data(), 13, key.data(), key.size(), 1, &length);
    ASSERT_EQ(length, 16u);
    const Bytes shortCipher = Take(cipher, length);
    decrypted = KitDesEcb(shortCipher.data(), shortCipher.size(), key.data(), key.size(), 7, &length);
    ASSERT_NE(decrypted, nullptr);
    EXPECT_EQ(std::string(decrypted, decrypted + length), text.substr(0, 13));
    KitSystemFree(decrypted);
}

TEST_F(KitCryptoTest, DesEcbRefusesBadArgumentsWithCodeAndBadCipherInputWithout)
{
    const Bytes key = FromHex("133457799bbcdff1");
    const Bytes block = FromHex("0123456789abcdef0123456789abcdef");
    size_t length = 99;
    struct Case {
        const void* input;
        size_t inputLength;
        const void* key;
        size_t keyLength;
        size_t* output;
    };
    const Case bad[] = {{nullptr, 16, key.data(), 8, &length},
                        {block.data(), 0, key.data(), 8, &length},
                        {block.data(), 16, nullptr, 8, &length},
                        {block.data(), 16, key.data(), 0, &length},
                        {block.data(), 16, key.data(), 8, nullptr}};
    for (const Case& c : bad) {
        EXPECT_EQ(KitDesEcb(c.input, c.inputLength, c.key, c.keyLength, 0, c.output), nullptr);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    }
    // A 7-byte key, a partial block and a last block whose padding is not
    // PKCS#7 all fail in the cipher.
    EXPECT_EQ(KitDesEcb(block.data(), 16, key.data(), 7, 0, &length), nullptr);
    EXPECT_EQ(KitDesEcb(block.data(), 12, key.data(), 8, 0, &length), nullptr);
    Bytes badPadding(8, 0x03);
    badPadding[7] = 0x02;
    badPadding[6] = 0x05;
    uint8_t* cipher = KitDesEcb(badPadding.data(), 8, key.data(), 8, 1, &length);
    const Bytes encrypted = Take(cipher, length);
    EXPECT_EQ(KitDesEcb(encrypted.data(), 8, key.data(), 8, 0, &length), nullptr);
    EXPECT_EQ(KitTakeError(), 0);
    EXPECT_EQ(length, 16u);
}

TEST_F(KitCryptoTest, SignatureVerifiesOnlyForTheSignedBytesUnderTheSigningKey)
{
    const TestKey& key = Key2048();
    ASSERT_GE(key.PublicDer().size(), 4u);
    // The outer length of a 2048-bit key takes the long form 82 01 22.
    EXPECT_EQ(Bytes(key.PublicDer().begin(), key.PublicDer().begin() + 4), FromHex("30820122"));
    const std::string data = "config.info config.feat config.src";
    const Bytes signature = key.Sign(data);
    ASSERT_EQ(signature.size(), 256u);
    EXPECT_EQ(Verify(data, signature, key.PublicDer()), 1);

    std::string changed = data;
    changed[5] ^= 0x20;
    EXPECT_EQ(Verify(changed, signature, key.PublicDer()), 0);
    Bytes damaged = signature;
    damaged[100] ^= 0x01;
    EXPECT_EQ(Verify(data, damaged, key.PublicDer()), 0);

    const TestKey other(2048);
    EXPECT_EQ(Verify(data, signature, other.PublicDer()), 0);
    EXPECT_EQ(Verify(data, other.Sign(data), key.PublicDer()), 0);
    EXPECT_EQ(Verify(data, other.Sign(data), other.PublicDer()), 1);
    // The digest inside the signature must be SHA-256.
    EXPECT_EQ(Verify(data, key.Sign(data, EVP_sha1()), key.PublicDer()), 0);
    EXPECT_EQ(KitTakeError(), 0);
}

TEST_F(KitCryptoTest, SignatureMustBeExactlyTheModulusLength)
{
    const TestKey& key = Key2048();
    const std::string data = "payload";
    const Bytes signature = key.Sign(data);
    Bytes shorter(signature.begin() + 1, signature.end());
    Bytes longer = signature;
    longer.insert(longer.begin(), 0x00);
    EXPECT_EQ(Verify(data, shorter, key.PublicDer()), 0);
    EXPECT_EQ(Verify(data, longer, key.PublicDer()), 0);
    EXPECT_EQ(Verify(data, signature, key.PublicDer()), 1);
}

TEST_F(KitCryptoTest, MalformedKeysGiveZeroWithoutReadingPastTheirEnd)
{
    const TestKey& key = Key2048();
    const std::string data = "payload";
    const Bytes signature = key.Sign(data);
    const Bytes& good = key.PublicDer();

    Bytes notSequence = good;
    notSequence[0] = 0x31;
    Bytes wrongAlgorithm = good;
    wrongAlgorithm[4 + 10] ^= 0x01;
    Bytes notBitString = good;
    notBitString[4 + 15] = 0x04;
    Bytes unusedBits = good;
    unusedBits[4 + 15 + 4] = 0x01;
    // Headers whose long-form lengths run past the end of the key.
    const Bytes runaway = FromHex("30ff");
    const Bytes runawayBitString = [&] {
        Bytes bytes(good.begin(), good.begin() + 4 + 15);
        bytes.push_back(0x03);
        bytes.push_back(0xfe);
        return bytes;
    }();
    for (const Bytes& bad : {notSequence, wrongAlgorithm, notBitString, unusedBits, runaway, runawayBitString,
                             Bytes(good.begin(), good.begin() + 1), Bytes(good.begin(), good.begin() + 30)}) {
        // Copied to an exact-size heap block so a read past its end is caught
        // by the address checker.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bad.size()]);
        std::copy(bad.begin(), bad.end(), exact.get());
        EXPECT_EQ(KitVerifySignature(data.data(), data.size(), signature.data(), signature.size(), exact.get(),
                                     bad.size()),
                  0);
    }
    EXPECT_EQ(KitTakeError(), 0);
}

TEST_F(KitCryptoTest, MissingArgumentsSetCodeTwo)
{
    const TestKey& key = Key2048();
    const std::string data = "payload";
    const Bytes signature = key.Sign(data);
    const Bytes& der = key.PublicDer();
    EXPECT_EQ(KitVerifySignature(nullptr, 7, signature.data(), 256, der.data(), der.size()), 0);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitVerifySignature(data.data(), 0, signature.data(), 256, der.data(), der.size()), 0);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitVerifySignature(data.data(), 7, nullptr, 256, der.data(), der.size()), 0);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitVerifySignature(data.data(), 7, signature.data(), 0, der.data(), der.size()), 0);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitVerifySignature(data.data(), 7, signature.data(), 256, nullptr, der.size()), 0);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitVerifySignature(data.data(), 7, signature.data(), 256, der.data(), 0), 0);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
}

TEST_F(KitCryptoTest, PublisherKeyIsASettingThatStartsUnsetAndDecodesBase64)
{
    size_t length = 0;
    const std::string data = "signed profile";
    const Bytes signature = Key2048().Sign(data);
    EXPECT_EQ(KitGetPublisherKey(&length), nullptr);
    EXPECT_EQ(KitVerifyPublisherSignature(data.data(), data.size(), signature.data(), signature.size()), 0);

    const Bytes& der = Key2048().PublicDer();
    std::string base64(4 * ((der.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), der.data(), int(der.size()));
    EXPECT_EQ(base64.size(), 392u);
    ASSERT_EQ(KitSetPublisherKey(base64.c_str()), 0);
    uint8_t* stored = KitGetPublisherKey(&length);
    ASSERT_NE(stored, nullptr);
    const Bytes decoded = Take(stored, length);
    EXPECT_EQ(decoded, der);

    EXPECT_EQ(KitVerifyPublisherSignature(data.data(), data.size(), signature.data(), signature.size()), 1);
    EXPECT_EQ(KitVerifyPublisherSignature(data.data(), data.size() - 1, signature.data(), signature.size()), 0);

    for (const char* bad : {"", "abc", "ab!d", "===="}) {
        EXPECT_EQ(KitSetPublisherKey(bad), -1) << bad;
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    }
    stored = KitGetPublisherKey(&length);
    EXPECT_EQ(Take(stored, length), der);

    ASSERT_EQ(KitSetPublisherKey(nullptr), 0);
    EXPECT_EQ(KitGetPublisherKey(&length), nullptr) << "unset again";
    EXPECT_EQ(KitVerifyPublisherSignature(data.data(), data.size(), signature.data(), signature.size()), 0);
}

TEST_F(KitCryptoTest, PublisherKeyIsReadFromAPemFileOfAnRsaPublicKeyOnly)
{
    char pattern[] = "/tmp/zedi-publisher-key-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const auto writePem = [&](const std::string& name, auto write) {
        FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
        EXPECT_NE(file, nullptr);
        EXPECT_EQ(write(file), 1);
        std::fclose(file);
        return folder + "/" + name;
    };
    const std::string rsa = writePem("rsa.pem", [](FILE* file) { return PEM_write_PUBKEY(file, Key2048().Key()); });
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> curve(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                                                                    EVP_PKEY_free);
    const std::string ec = writePem("ec.pem", [&](FILE* file) { return PEM_write_PUBKEY(file, curve.get()); });
    const std::string privateOnly = writePem("private.pem", [](FILE* file) {
        return PEM_write_PrivateKey(file, Key2048().Key(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    std::ofstream(folder + "/text.pem") << "-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n";

    const auto storedKey = [] {
        size_t length = 0;
        uint8_t* stored = KitGetPublisherKey(&length);
        return stored != nullptr ? Take(stored, length) : Bytes();
    };
    ASSERT_EQ(KitSetPublisherKeyFile(rsa.c_str()), 0);
    EXPECT_EQ(storedKey(), Key2048().PublicDer());
    for (const std::string& bad : {folder + "/missing.pem", ec, privateOnly, folder + "/text.pem", folder}) {
        EXPECT_EQ(KitSetPublisherKeyFile(bad.c_str()), -1) << bad;
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument) << bad;
    }
    EXPECT_EQ(KitSetPublisherKeyFile(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(storedKey(), Key2048().PublicDer()) << "kept after each refusal";
    KitSetPublisherKey(nullptr);
    std::filesystem::remove_all(folder);
}
