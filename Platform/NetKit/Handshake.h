#pragma once

// The messages of the kit's connection handshake, a password exchange
// (PasswordExchange) in three messages. The accepting side challenges with
// a fresh nonce, the session of the exchange, and its share; the connecting
// side answers with its share and its confirmation of the key; the accepting
// side, once that confirms, accepts with its own confirmation. The key covers
// the rest of the challenge and the connecting side's GUID as well. Neither
// message carries anything a guess of the password can be checked against.

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/PasswordExchange.h"
#include "Platform/NetKit/SystemAddress.h"

#include <cstddef>
#include <cstdint>

namespace NetKit
{
constexpr size_t kNonceSize = 16;
constexpr size_t kProofSize = kConfirmationSize;

struct HandshakeChallenge
{
    uint8_t nonce[kNonceSize] = {};
    uint64_t guid = 0;
    // The connecting side's address as the accepting side sees it.
    SystemAddress seenAs;
    // What the connection carries once accepted is encrypted under the exchange's key.
    bool secure = false;
    uint8_t share[kShareSize] = {};
};

struct HandshakeProof
{
    uint8_t share[kShareSize] = {};
    uint8_t proof[kProofSize] = {};
    uint64_t guid = 0;
};

struct HandshakeAccept
{
    uint8_t proof[kProofSize] = {};
};

// What both sides saw of a handshake besides the shares, for the exchange's
// context: the accepting side's GUID, the connecting side's, the connecting
// side's address as the accepting side saw it and whether the connection is
// secured. Each side makes it of the challenge it sent or read.
constexpr size_t kHandshakeContextSize = 8 + 8 + 6 + 1;
void MakeHandshakeContext(const HandshakeChallenge& challenge, uint64_t connectorGuid,
                          uint8_t (&context)[kHandshakeContextSize]);

// Each message with its ID first; a read fails on another ID or a short message.
void WriteHandshake(BitStream& stream, const HandshakeChallenge& challenge);
void WriteHandshake(BitStream& stream, const HandshakeProof& proof);
void WriteHandshake(BitStream& stream, const HandshakeAccept& accept);
bool ReadHandshake(const uint8_t* data, size_t length, HandshakeChallenge& challenge);
bool ReadHandshake(const uint8_t* data, size_t length, HandshakeProof& proof);
bool ReadHandshake(const uint8_t* data, size_t length, HandshakeAccept& accept);

// A fresh random nonce.
void MakeNonce(uint8_t* out);
} // namespace NetKit
