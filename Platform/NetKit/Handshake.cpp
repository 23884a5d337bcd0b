#include "Platform/NetKit/Handshake.h"

#include "Platform/NetKit/PacketIDs.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstring>

namespace NetKit
{
namespace
{
bool ReadID(BitStream& stream, PacketID expected)
{
    uint8_t id = 0;
    return stream.Read(id) && id == expected;
}
} // namespace

void WriteHandshake(BitStream& stream, const HandshakeChallenge& challenge)
{
    stream.Write(static_cast<uint8_t>(kIDHandshakeChallenge));
    stream.WriteBytes(challenge.nonce, kNonceSize);
    stream.Write(challenge.guid);
    stream.Write(challenge.seenAs);
    stream.WriteBit(challenge.secure);
    if (challenge.secure)
        stream.WriteBytes(challenge.publicKey, kPublicKeySize);
}

void WriteHandshake(BitStream& stream, const HandshakeProof& proof, bool secure)
{
    stream.Write(static_cast<uint8_t>(kIDHandshakeProof));
    stream.WriteBytes(proof.nonce, kNonceSize);
    stream.WriteBytes(proof.proof, kProofSize);
    stream.Write(proof.guid);
    if (secure)
        stream.WriteBytes(proof.publicKey, kPublicKeySize);
}

void WriteHandshake(BitStream& stream, const HandshakeAccept& accept)
{
    stream.Write(static_cast<uint8_t>(kIDHandshakeAccept));
    stream.WriteBytes(accept.proof, kProofSize);
}

bool ReadHandshake(const uint8_t* data, size_t length, HandshakeChallenge& challenge)
{
    BitStream stream(data, length);
    return ReadID(stream, kIDHandshakeChallenge) && stream.ReadBytes(challenge.nonce, kNonceSize) &&
           stream.Read(challenge.guid) && stream.Read(challenge.seenAs) && stream.ReadBit(challenge.secure) &&
           (!challenge.secure || stream.ReadBytes(challenge.publicKey, kPublicKeySize));
}

bool ReadHandshake(const uint8_t* data, size_t length, HandshakeProof& proof, bool secure)
{
    BitStream stream(data, length);
    return ReadID(stream, kIDHandshakeProof) && stream.ReadBytes(proof.nonce, kNonceSize) &&
           stream.ReadBytes(proof.proof, kProofSize) && stream.Read(proof.guid) &&
           (!secure || stream.ReadBytes(proof.publicKey, kPublicKeySize));
}

bool ReadHandshake(const uint8_t* data, size_t length, HandshakeAccept& accept)
{
    BitStream stream(data, length);
    return ReadID(stream, kIDHandshakeAccept) && stream.ReadBytes(accept.proof, kProofSize);
}

void ProveHandshake(HandshakeSide side, const std::string& password, const uint8_t* acceptorNonce,
                    const uint8_t* connectorNonce, const uint8_t* acceptorKey, const uint8_t* connectorKey,
                    uint8_t* out)
{
    uint8_t message[1 + 2 * kNonceSize + 2 * kPublicKeySize];
    size_t length = 0;
    message[length++] = static_cast<uint8_t>(side);
    std::memcpy(message + length, acceptorNonce, kNonceSize);
    length += kNonceSize;
    std::memcpy(message + length, connectorNonce, kNonceSize);
    length += kNonceSize;
    if (acceptorKey != nullptr && connectorKey != nullptr)
    {
        std::memcpy(message + length, acceptorKey, kPublicKeySize);
        std::memcpy(message + length + kPublicKeySize, connectorKey, kPublicKeySize);
        length += 2 * kPublicKeySize;
    }
    unsigned int size = kProofSize;
    HMAC(EVP_sha256(), password.data(), static_cast<int>(password.size()), message, length, out, &size);
}

void MakeNonce(uint8_t* out)
{
    RAND_bytes(out, kNonceSize);
}

bool ProofsMatch(const uint8_t* proof, const uint8_t* expected)
{
    return CRYPTO_memcmp(proof, expected, kProofSize) == 0;
}
} // namespace NetKit
