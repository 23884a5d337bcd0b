// libFuzzer target: packet bytes read as the kit's handshake messages and
// opened as sealed messages of a secured connection. Nothing may crash; a
// message that reads must write back to what was read; a side's confirmation
// never stands for the other side's, whatever share the other side sent; a sealed message opens at most once, and not with a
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

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/PasswordExchange.h"
#include "Platform/NetKit/SessionCipher.h"

using namespace NetKit;

namespace
{
// A fixed session key, so that the sealed seeds written by one run open in the next.
const uint8_t kSessionKey[kSessionKeySize] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                              17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// The connector's side sealing, the acceptor's side opening (or the other way round).
void Ciphers(SessionCipher& connector, SessionCipher& acceptor)
{
    if (!connector.Establish(kSessionKey, false) || !acceptor.Establish(kSessionKey, true))
        abort();
}

std::vector<uint8_t> Bytes(const BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// A message that reads writes back to the bytes it was read from (the last one up to its padding bits).
template<class Message>
void ReadsBack(const uint8_t* data, size_t size)
{
    Message message;
    if (!ReadHandshake(data, size, message))
        return;
    BitStream written;
    WriteHandshake(written, message);
    const std::vector<uint8_t> bytes = Bytes(written);
    if (bytes.size() > size || (bytes.size() > 1 && std::memcmp(bytes.data(), data, bytes.size() - 1) != 0))
        abort();
    Message again;
    if (!ReadHandshake(bytes.data(), bytes.size(), again))
        abort();
    BitStream rewritten;
    WriteHandshake(rewritten, again);
    if (Bytes(rewritten) != bytes)
        abort();
}

// The first 32 bytes: the other side's share, the rest: the password. A share that is taken gives
// confirmations of each side that differ.
void Proofs(const uint8_t* data, size_t size)
{
    if (size < kShareSize)
        return;
    const std::string password(reinterpret_cast<const char*>(data + kShareSize), std::min<size_t>(size - kShareSize, 24));
    const uint8_t session[kNonceSize] = {7};
    PasswordExchange exchange;
    if (!exchange.Start(password, session, sizeof(session)))
        abort();
    if (!exchange.Finish(data, size % 2 == 1 ? HandshakeSide::kAcceptor : HandshakeSide::kConnector))
        return;
    uint8_t connector[kProofSize];
    exchange.Confirm(HandshakeSide::kConnector, connector);
    if (exchange.Confirms(HandshakeSide::kAcceptor, connector))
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
    if (!acceptor.Establish(kSessionKey, true))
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
        PasswordExchange acceptor, connector;
        if (!acceptor.Start("door", challenge.nonce, kNonceSize) || !connector.Start("door", challenge.nonce, kNonceSize) ||
            !connector.Finish(acceptor.Share(), HandshakeSide::kConnector))
            abort();
        std::memcpy(challenge.share, acceptor.Share(), kShareSize);
        BitStream stream;
        WriteHandshake(stream, challenge);
        WriteSeed(folder, secure ? "challenge-secure" : "challenge", Bytes(stream));

        HandshakeProof proof;
        std::memcpy(proof.share, connector.Share(), kShareSize);
        connector.Confirm(HandshakeSide::kConnector, proof.proof);
        proof.guid = 5678;
        BitStream proofStream;
        WriteHandshake(proofStream, proof);
        WriteSeed(folder, secure ? "proof-secure" : "proof", Bytes(proofStream));
        // The connector's share with a password, for the exchange itself.
        std::vector<uint8_t> share(connector.Share(), connector.Share() + kShareSize);
        share.insert(share.end(), {'d', 'o', 'o', 'r'});
        if (!secure)
            WriteSeed(folder, "share", share);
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
    ReadsBack<HandshakeProof>(data, size);
    ReadsBack<HandshakeAccept>(data, size);
    Proofs(data, size);
    Opens(data, size);
    return 0;
}
