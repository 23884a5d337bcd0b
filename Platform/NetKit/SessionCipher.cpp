#include "Platform/NetKit/SessionCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstring>
#include <memory>

namespace NetKit
{
namespace
{
constexpr size_t kTagSize = 16;
constexpr size_t kCounterSize = 8;

// A direction's key from the session key.
void DeriveKey(const char* direction, const uint8_t* sessionKey, uint8_t* key)
{
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    unsigned int size = 32;
    EVP_DigestInit_ex(digest, EVP_sha256(), nullptr);
    EVP_DigestUpdate(digest, direction, std::strlen(direction));
    EVP_DigestUpdate(digest, sessionKey, 32);
    EVP_DigestFinal_ex(digest, key, &size);
    EVP_MD_CTX_free(digest);
}

void MakeNonce(uint8_t channel, const uint8_t* counter, uint8_t* nonce)
{
    std::memset(nonce, 0, 12);
    nonce[0] = channel;
    std::memcpy(nonce + 4, counter, kCounterSize);
}
} // namespace

bool SessionCipher::Establish(const uint8_t* sessionKey, bool accepting)
{
    uint8_t sendKey[32];
    uint8_t receiveKey[32];
    DeriveKey(accepting ? "acceptor to connector" : "connector to acceptor", sessionKey, sendKey);
    DeriveKey(accepting ? "connector to acceptor" : "acceptor to connector", sessionKey, receiveKey);
    m_SendContext.reset(EVP_CIPHER_CTX_new());
    m_ReceiveContext.reset(EVP_CIPHER_CTX_new());
    m_Established =
        m_SendContext != nullptr && m_ReceiveContext != nullptr &&
        EVP_EncryptInit_ex(m_SendContext.get(), EVP_chacha20_poly1305(), nullptr, sendKey, nullptr) > 0 &&
        EVP_DecryptInit_ex(m_ReceiveContext.get(), EVP_chacha20_poly1305(), nullptr, receiveKey, nullptr) > 0;
    OPENSSL_cleanse(sendKey, sizeof(sendKey));
    OPENSSL_cleanse(receiveKey, sizeof(receiveKey));
    return m_Established;
}

void SessionCipher::ContextFree::operator()(evp_cipher_ctx_st* context) const
{
    EVP_CIPHER_CTX_free(context);
}

bool SessionCipher::Seal(const uint8_t* data, size_t length, uint8_t channel, std::vector<uint8_t>& sealed)
{
    // A counter is never used twice, even for a message that failed to seal.
    const uint64_t counter = ++m_SendCounter[channel % kChannels];
    sealed.resize(kCounterSize + length + kTagSize);
    for (size_t i = 0; i < kCounterSize; ++i)
        sealed[i] = static_cast<uint8_t>(counter >> (56 - 8 * i));
    uint8_t nonce[12];
    MakeNonce(channel, sealed.data(), nonce);
    EVP_CIPHER_CTX* context = m_SendContext.get();
    int written = 0;
    int finalWritten = 0;
    const bool ok =
        context != nullptr && length <= static_cast<size_t>(INT_MAX) &&
        EVP_EncryptInit_ex(context, nullptr, nullptr, nullptr, nonce) > 0 &&
        EVP_EncryptUpdate(context, sealed.data() + kCounterSize, &written, data, static_cast<int>(length)) > 0 &&
        EVP_EncryptFinal_ex(context, sealed.data() + kCounterSize + written, &finalWritten) > 0 &&
        static_cast<size_t>(written + finalWritten) == length &&
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_GET_TAG, kTagSize, sealed.data() + kCounterSize + length) > 0;
    if (!ok)
        sealed.clear();
    return ok;
}

bool SessionCipher::Open(const uint8_t* data, size_t length, uint8_t channel, std::vector<uint8_t>& opened)
{
    if (length < kOverhead)
        return false;
    uint64_t counter = 0;
    for (size_t i = 0; i < kCounterSize; ++i)
        counter = counter << 8 | data[i];
    uint64_t& next = m_ReceiveNext[channel % kChannels];
    if (counter < next)
        return false;
    const size_t plainLength = length - kOverhead;
    opened.resize(plainLength);
    uint8_t nonce[12];
    MakeNonce(channel, data, nonce);
    uint8_t tag[kTagSize];
    std::memcpy(tag, data + length - kTagSize, kTagSize);
    EVP_CIPHER_CTX* context = m_ReceiveContext.get();
    int written = 0;
    const bool ok =
        context != nullptr && plainLength <= static_cast<size_t>(INT_MAX) &&
        EVP_DecryptInit_ex(context, nullptr, nullptr, nullptr, nonce) > 0 &&
        EVP_DecryptUpdate(context, opened.data(), &written, data + kCounterSize, static_cast<int>(plainLength)) > 0 &&
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_SET_TAG, kTagSize, tag) > 0 &&
        EVP_DecryptFinal_ex(context, opened.data() + written, &written) > 0;
    if (!ok)
        return false;
    next = counter + 1;
    return true;
}
} // namespace NetKit
