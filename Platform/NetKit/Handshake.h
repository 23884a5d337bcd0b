#pragma once

// The messages of the kit's connection handshake and the proofs they carry.
// The accepting side challenges with a fresh nonce (and, secured, its public
// key); the connecting side answers with a nonce of its own and its proof;
// the accepting side accepts with its own proof. Each proof is an HMAC keyed
// by the password over a label of the proving side, both nonces and, secured,
// both public keys, so neither side's proof can stand for the other's, be
// replayed on another connection or survive a swapped key.

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/SessionCipher.h"
#include "Platform/NetKit/SystemAddress.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace NetKit
{
constexpr size_t kNonceSize = 16;
constexpr size_t kProofSize = 32;

struct HandshakeChallenge
{
    uint8_t nonce[kNonceSize] = {};
    uint64_t guid = 0;
    // The connecting side's address as the accepting side sees it.
    SystemAddress seenAs;
    bool secure = false;
    uint8_t publicKey[kPublicKeySize] = {};
};

struct HandshakeProof
{
    uint8_t nonce[kNonceSize] = {};
    uint8_t proof[kProofSize] = {};
    uint64_t guid = 0;
    // Present when the challenge was secured.
    uint8_t publicKey[kPublicKeySize] = {};
};

struct HandshakeAccept
{
    uint8_t proof[kProofSize] = {};
};

// Each message with its ID first; a read fails on another ID or a short message.
void WriteHandshake(BitStream& stream, const HandshakeChallenge& challenge);
void WriteHandshake(BitStream& stream, const HandshakeProof& proof, bool secure);
void WriteHandshake(BitStream& stream, const HandshakeAccept& accept);
bool ReadHandshake(const uint8_t* data, size_t length, HandshakeChallenge& challenge);
bool ReadHandshake(const uint8_t* data, size_t length, HandshakeProof& proof, bool secure);
bool ReadHandshake(const uint8_t* data, size_t length, HandshakeAccept& accept);

enum class HandshakeSide : uint8_t
{
    kConnector = 'C',
    kAcceptor = 'A',
};

// The side's proof; the keys are null on a plain connection.
void ProveHandshake(HandshakeSide side, const std::string& password, const uint8_t* acceptorNonce,
                    const uint8_t* connectorNonce, const uint8_t* acceptorKey, const uint8_t* connectorKey,
                    uint8_t* out);
// A fresh random nonce.
void MakeNonce(uint8_t* out);
// Compared in constant time.
bool ProofsMatch(const uint8_t* proof, const uint8_t* expected);
} // namespace NetKit
