#pragma once

// A balanced password-authenticated key exchange (CPace over ristretto255):
// each side derives a generator from the password and the session, sends
// that generator raised to a secret scalar of its own, and raises the other
// side's share to it. Only a side that used the same password gets the same
// key; a share shows nothing of the password without its scalar, so neither
// the other side nor a listener can test guesses offline: each attempt to
// join tests one guess, online. The key confirmations prove the key, and so
// the password, to the other side.

#include <cstddef>
#include <cstdint>
#include <string>

namespace NetKit
{
constexpr size_t kShareSize = 32;
constexpr size_t kConfirmationSize = 32;
constexpr size_t kSessionKeySize = 32;

enum class HandshakeSide : uint8_t
{
    kConnector = 'C',
    kAcceptor = 'A',
};

class PasswordExchange
{
public:
    static constexpr size_t kMaximumSessionSize = 64;
    static constexpr size_t kMaximumContextSize = 64;
    static constexpr size_t kScalarSize = 32;

    PasswordExchange() = default;
    PasswordExchange(const PasswordExchange& other) = default;
    PasswordExchange& operator=(const PasswordExchange& other) = default;
    ~PasswordExchange();

    // Makes this side's share for the password and the session (a nonce
    // fresh to this exchange); false when none could be made.
    bool Start(const std::string& password, const uint8_t* session, size_t sessionSize);
    // The same with a secret scalar given (32 bytes, reduced) in place of a
    // fresh random one, for a side that answers for a secret it keeps.
    bool Start(const std::string& password, const uint8_t* session, size_t sessionSize, const uint8_t* scalar);
    const uint8_t* Share() const { return m_Share; }
    // Takes the other side's share; false for a share that is no valid point
    // or gives no key, or a context too long. The scalar is wiped either way.
    // The key and both confirmations cover the context too: what else both
    // sides saw of the exchange, which only agrees when neither was misled.
    bool Finish(const uint8_t* otherShare, HandshakeSide ownSide, const uint8_t* context = nullptr,
                size_t contextSize = 0);
    bool IsFinished() const { return m_Finished; }

    // Valid once finished.
    const uint8_t* SessionKey() const { return m_SessionKey; }
    // The side's confirmation of the key, over both shares.
    void Confirm(HandshakeSide side, uint8_t* out) const;
    // Compared in constant time; false before the exchange is finished.
    bool Confirms(HandshakeSide side, const uint8_t* given) const;

private:
    uint8_t m_Scalar[kScalarSize] = {};
    uint8_t m_Share[kShareSize] = {};
    uint8_t m_Session[kMaximumSessionSize] = {};
    size_t m_SessionSize = 0;
    // The acceptor's share, then the connector's.
    uint8_t m_Transcript[2 * kShareSize] = {};
    uint8_t m_SessionKey[kSessionKeySize] = {};
    uint8_t m_ConfirmationKey[32] = {};
    bool m_Started = false;
    bool m_Finished = false;
};
} // namespace NetKit
