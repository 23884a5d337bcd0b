#include "Platform/NetKit/Handshake.h"

#include "Platform/NetKit/PacketIDs.h"

#include <sodium.h>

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

void MakeHandshakeContext(const HandshakeChallenge& challenge, uint64_t connectorGuid,
                          uint8_t (&context)[kHandshakeContextSize])
{
    BitStream stream;
    stream.Write(challenge.guid);
    stream.Write(connectorGuid);
    stream.Write(challenge.seenAs);
    stream.Write(static_cast<uint8_t>(challenge.secure ? 1 : 0));
    std::memcpy(context, stream.GetData(), kHandshakeContextSize);
}

void WriteHandshake(BitStream& stream, const HandshakeChallenge& challenge)
{
    stream.Write(static_cast<uint8_t>(kIDHandshakeChallenge));
    stream.WriteBytes(challenge.nonce, kNonceSize);
    stream.Write(challenge.guid);
    stream.Write(challenge.seenAs);
    stream.WriteBit(challenge.secure);
    stream.WriteBytes(challenge.share, kShareSize);
}

void WriteHandshake(BitStream& stream, const HandshakeProof& proof)
{
    stream.Write(static_cast<uint8_t>(kIDHandshakeProof));
    stream.WriteBytes(proof.share, kShareSize);
    stream.WriteBytes(proof.proof, kProofSize);
    stream.Write(proof.guid);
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
           stream.ReadBytes(challenge.share, kShareSize);
}

bool ReadHandshake(const uint8_t* data, size_t length, HandshakeProof& proof)
{
    BitStream stream(data, length);
    return ReadID(stream, kIDHandshakeProof) && stream.ReadBytes(proof.share, kShareSize) &&
           stream.ReadBytes(proof.proof, kProofSize) && stream.Read(proof.guid);
}

bool ReadHandshake(const uint8_t* data, size_t length, HandshakeAccept& accept)
{
    BitStream stream(data, length);
    return ReadID(stream, kIDHandshakeAccept) && stream.ReadBytes(accept.proof, kProofSize);
}

void MakeNonce(uint8_t* out)
{
    // Unlike RAND_bytes, randombytes_buf cannot fail; the initialisation only makes it safe across threads.
    if (sodium_init() < 0)
        randombytes_stir();
    randombytes_buf(out, kNonceSize);
}
} // namespace NetKit
