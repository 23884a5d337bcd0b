#pragma once

// The encryption of a secured connection: one ChaCha20-Poly1305 key per
// direction, both from the session key of the connection's password exchange. Every sealed message
// carries its 64-bit counter, which also makes the nonce; a counter at or
// below one already opened on its channel is a replay and does not open.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct evp_cipher_ctx_st;

namespace NetKit
{
class SessionCipher
{
public:
    static constexpr size_t kOverhead = 8 + 16;
    static constexpr int kChannels = 2;

    // The 32-byte key both sides share; false when the ciphers could not be set up.
    bool Establish(const uint8_t* sessionKey, bool accepting);
    bool IsEstablished() const { return m_Established; }

    // False when the message could not be sealed; sealed then holds nothing to send.
    bool Seal(const uint8_t* data, size_t length, uint8_t channel, std::vector<uint8_t>& sealed);
    // False for a message that was changed, replayed or is too short.
    bool Open(const uint8_t* data, size_t length, uint8_t channel, std::vector<uint8_t>& opened);

private:
    struct ContextFree
    {
        void operator()(evp_cipher_ctx_st* context) const;
    };
    using Context = std::unique_ptr<evp_cipher_ctx_st, ContextFree>;

    // Each direction's context holds its key from Establish on; a message sets only its nonce.
    Context m_SendContext;
    Context m_ReceiveContext;
    uint64_t m_SendCounter[kChannels] = {};
    uint64_t m_ReceiveNext[kChannels] = {};
    bool m_Established = false;
};
} // namespace NetKit
