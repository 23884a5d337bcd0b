// libFuzzer target: packet bytes read as the kit's handshake messages and
// opened as sealed messages of a secured connection. Nothing may crash; a
// message that reads must write back to what was read; a proof never stands
// for the other side's; a sealed message opens at most once, and not with a
// bit of it changed, on another channel or by the other direction.
//
// With ZORVO_NETWORK_FUZZ_SEEDS=DIR the target writes its seed corpus there and exits.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <openssl/evp.h>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/SessionCipher.h"

using namespace NetKit;

namespace
{
// Fixed keys, so that the sealed seeds written by one run open in the next.
KeyPair FixedKeys(uint8_t seed)
{
    KeyPair keys;
    for (size_t i = 0; i < sizeof(keys.privateKey); ++i)
        keys.privateKey[i] = static_cast<uint8_t>(seed + i);
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, keys.privateKey, sizeof(keys.privateKey));
    size_t size = sizeof(keys.publicKey);
    if (key == nullptr || EVP_PKEY_get_raw_public_key(key, keys.publicKey, &size) <= 0)
        abort();
    EVP_PKEY_free(key);
    return keys;
}

const KeyPair& Acceptor()
{
    static const KeyPair keys = FixedKeys(1);
    return keys;
}

const KeyPair& Connector()
{
    static const KeyPair keys = FixedKeys(101);
    return keys;
}

// The connector's side sealing, the acceptor's side opening (or the other way round).
void Ciphers(SessionCipher& connector, SessionCipher& acceptor)
{
    if (!connector.Establish(Connector(), Acceptor().publicKey, false) ||
        !acceptor.Establish(Acceptor(), Connector().publicKey, true))
        abort();
}

std::vector<uint8_t> Bytes(const BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// A message that reads writes back to the bytes it was read from (the last one up to its padding bits).
template<class Message, class... Secure>
void ReadsBack(const uint8_t* data, size_t size, Secure... secure)
{
    Message message;
    if (!ReadHandshake(data, size, message, secure...))
        return;
    BitStream written;
    WriteHandshake(written, message, secure...);
    const std::vector<uint8_t> bytes = Bytes(written);
    if (bytes.size() > size || (bytes.size() > 1 && std::memcmp(bytes.data(), data, bytes.size() - 1) != 0))
        abort();
    Message again;
    if (!ReadHandshake(bytes.data(), bytes.size(), again, secure...))
        abort();
    BitStream rewritten;
    WriteHandshake(rewritten, again, secure...);
    if (Bytes(rewritten) != bytes)
        abort();
}

void Proofs(const uint8_t* data, size_t size)
{
    uint8_t nonces[2 * kNonceSize] = {};
    std::memcpy(nonces, data, std::min(size, sizeof(nonces)));
    const std::string password(reinterpret_cast<const char*>(data), std::min<size_t>(size, 24));
    uint8_t connector[kProofSize], acceptor[kProofSize];
    const bool secure = size % 2 == 1;
    const uint8_t* acceptorKey = secure ? Acceptor().publicKey : nullptr;
    const uint8_t* connectorKey = secure ? Connector().publicKey : nullptr;
    ProveHandshake(HandshakeSide::kConnector, password, nonces, nonces + kNonceSize, acceptorKey, connectorKey, connector);
    ProveHandshake(HandshakeSide::kAcceptor, password, nonces, nonces + kNonceSize, acceptorKey, connectorKey, acceptor);
    if (ProofsMatch(connector, acceptor))
        abort();
}

// First byte: the channel; the rest: a sealed message.
void Opens(const uint8_t* data, size_t size)
{
    // Shorter than a counter and a tag nothing opens; the key exchange is the costly part.
    if (size < 1 + SessionCipher::kOverhead)
        return;
    const uint8_t channel = data[0] % SessionCipher::kChannels;
    SessionCipher acceptor;
    if (!acceptor.Establish(Acceptor(), Connector().publicKey, true))
        abort();
    std::vector<uint8_t> opened;
    if (!acceptor.Open(data + 1, size - 1, channel, opened))
        return;
    std::vector<uint8_t> again;
    if (acceptor.Open(data + 1, size - 1, channel, again))
        abort();
    // Not on the other channel, by the other direction, or with a bit changed.
    SessionCipher otherConnector, otherAcceptor;
    Ciphers(otherConnector, otherAcceptor);
    if (otherAcceptor.Open(data + 1, size - 1, channel ^ 1, again) || otherConnector.Open(data + 1, size - 1, channel, again))
        abort();
    std::vector<uint8_t> changed(data + 1, data + size);
    changed[changed.size() / 2] ^= 0x10;
    if (otherAcceptor.Open(changed.data(), changed.size(), channel, again))
        abort();
}

void WriteSeed(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    FILE* file = fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr)
        abort();
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

void WriteSeeds(const std::string& folder)
{
    for (bool secure : {false, true})
    {
        HandshakeChallenge challenge;
        std::memset(challenge.nonce, 7, kNonceSize);
        challenge.guid = 1234;
        challenge.seenAs.SetBinaryAddress("127.0.0.1");
        challenge.seenAs.port = 5000;
        challenge.secure = secure;
        std::memcpy(challenge.publicKey, Acceptor().publicKey, kPublicKeySize);
        BitStream stream;
        WriteHandshake(stream, challenge);
        WriteSeed(folder, secure ? "challenge-secure" : "challenge", Bytes(stream));

        HandshakeProof proof;
        std::memset(proof.nonce, 9, kNonceSize);
        ProveHandshake(HandshakeSide::kConnector, "door", challenge.nonce, proof.nonce,
                       secure ? Acceptor().publicKey : nullptr, secure ? Connector().publicKey : nullptr, proof.proof);
        proof.guid = 5678;
        std::memcpy(proof.publicKey, Connector().publicKey, kPublicKeySize);
        BitStream proofStream;
        WriteHandshake(proofStream, proof, secure);
        WriteSeed(folder, secure ? "proof-secure" : "proof", Bytes(proofStream));
    }
    HandshakeAccept accept;
    std::memset(accept.proof, 3, kProofSize);
    BitStream acceptStream;
    WriteHandshake(acceptStream, accept);
    WriteSeed(folder, "accept", Bytes(acceptStream));
    for (uint8_t channel = 0; channel < SessionCipher::kChannels; ++channel)
    {
        SessionCipher connector, acceptor;
        Ciphers(connector, acceptor);
        const uint8_t message[] = {131, 0, 0, 0, 1};
        std::vector<uint8_t> sealed;
        if (!connector.Seal(message, sizeof(message), channel, sealed))
            abort();
        sealed.insert(sealed.begin(), channel);
        WriteSeed(folder, channel == 0 ? "sealed-reliable" : "sealed-unreliable", sealed);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = getenv("ZORVO_NETWORK_FUZZ_SEEDS"))
    {
        WriteSeeds(folder);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadsBack<HandshakeChallenge>(data, size);
    ReadsBack<HandshakeProof>(data, size, false);
    ReadsBack<HandshakeProof>(data, size, true);
    ReadsBack<HandshakeAccept>(data, size);
    Proofs(data, size);
    Opens(data, size);
    return 0;
}
