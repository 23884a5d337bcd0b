#include "Platform/NetKit/PasswordExchange.h"

#include <sodium.h>

#include <cstring>

namespace NetKit
{
namespace
{
// Every field with its length first, so that no two inputs hash alike.
void HashField(crypto_hash_sha512_state& state, const uint8_t* data, size_t size)
{
    const uint8_t length[2] = {static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
    crypto_hash_sha512_update(&state, length, sizeof(length));
    crypto_hash_sha512_update(&state, data, size);
}

void HashLabel(crypto_hash_sha512_state& state, const char* label)
{
    HashField(state, reinterpret_cast<const uint8_t*>(label), std::strlen(label));
}
} // namespace

PasswordExchange::~PasswordExchange()
{
    sodium_memzero(m_Scalar, sizeof(m_Scalar));
    sodium_memzero(m_SessionKey, sizeof(m_SessionKey));
    sodium_memzero(m_ConfirmationKey, sizeof(m_ConfirmationKey));
}

bool PasswordExchange::Start(const std::string& password, const uint8_t* session, size_t sessionSize)
{
    uint8_t scalar[kScalarSize];
    if (sodium_init() < 0)
        return false;
    crypto_core_ristretto255_scalar_random(scalar);
    const bool started = Start(password, session, sessionSize, scalar);
    sodium_memzero(scalar, sizeof(scalar));
    return started;
}

bool PasswordExchange::Start(const std::string& password, const uint8_t* session, size_t sessionSize,
                             const uint8_t* scalar)
{
    m_Started = m_Finished = false;
    if (sodium_init() < 0 || sessionSize > kMaximumSessionSize || password.size() > 0xFFFF)
        return false;
    std::memcpy(m_Session, session, sessionSize);
    m_SessionSize = sessionSize;
    crypto_hash_sha512_state state;
    crypto_hash_sha512_init(&state);
    HashLabel(state, "NetKit CPace ristretto255 generator");
    HashField(state, reinterpret_cast<const uint8_t*>(password.data()), password.size());
    HashField(state, m_Session, m_SessionSize);
    uint8_t hash[crypto_core_ristretto255_HASHBYTES];
    crypto_hash_sha512_final(&state, hash);
    uint8_t generator[crypto_core_ristretto255_BYTES];
    crypto_core_ristretto255_from_hash(generator, hash);
    sodium_memzero(hash, sizeof(hash));
    std::memcpy(m_Scalar, scalar, kScalarSize);
    // Fails only for the identity, which a random scalar all but never gives.
    m_Started = crypto_scalarmult_ristretto255(m_Share, m_Scalar, generator) == 0;
    sodium_memzero(generator, sizeof(generator));
    return m_Started;
}

bool PasswordExchange::Finish(const uint8_t* otherShare, HandshakeSide ownSide, const uint8_t* context,
                              size_t contextSize)
{
    if (!m_Started || m_Finished)
        return false;
    if (contextSize > kMaximumContextSize)
    {
        sodium_memzero(m_Scalar, sizeof(m_Scalar));
        m_Started = false;
        return false;
    }
    uint8_t shared[crypto_scalarmult_ristretto255_BYTES];
    // Refuses an invalid encoding and a share that makes the identity.
    const bool valid = crypto_scalarmult_ristretto255(shared, m_Scalar, otherShare) == 0;
    sodium_memzero(m_Scalar, sizeof(m_Scalar));
    m_Started = false;
    if (!valid)
        return false;
    const bool accepting = ownSide == HandshakeSide::kAcceptor;
    std::memcpy(m_Transcript, accepting ? m_Share : otherShare, kShareSize);
    std::memcpy(m_Transcript + kShareSize, accepting ? otherShare : m_Share, kShareSize);
    crypto_hash_sha512_state state;
    crypto_hash_sha512_init(&state);
    HashLabel(state, "NetKit CPace ristretto255 session key");
    HashField(state, m_Session, m_SessionSize);
    HashField(state, shared, sizeof(shared));
    HashField(state, m_Transcript, sizeof(m_Transcript));
    HashField(state, context, contextSize);
    uint8_t keys[crypto_hash_sha512_BYTES];
    crypto_hash_sha512_final(&state, keys);
    sodium_memzero(shared, sizeof(shared));
    std::memcpy(m_SessionKey, keys, kSessionKeySize);
    std::memcpy(m_ConfirmationKey, keys + kSessionKeySize, sizeof(m_ConfirmationKey));
    sodium_memzero(keys, sizeof(keys));
    m_Finished = true;
    return true;
}

void PasswordExchange::Confirm(HandshakeSide side, uint8_t* out) const
{
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, m_ConfirmationKey, sizeof(m_ConfirmationKey));
    const uint8_t label = static_cast<uint8_t>(side);
    crypto_auth_hmacsha256_update(&state, &label, 1);
    crypto_auth_hmacsha256_update(&state, m_Transcript, sizeof(m_Transcript));
    crypto_auth_hmacsha256_final(&state, out);
}

bool PasswordExchange::Confirms(HandshakeSide side, const uint8_t* given) const
{
    if (!m_Finished)
        return false;
    uint8_t expected[kConfirmationSize];
    Confirm(side, expected);
    return sodium_memcmp(expected, given, kConfirmationSize) == 0;
}
} // namespace NetKit
