#pragma once

// A host at a server's address that speaks the kit's handshake but need not
// know the password: it challenges each client, takes its proof and answers
// with the accept that its answer function makes of them. Whatever a client
// sends once it takes the accept is counted.

#include "Platform/NetKit/Handshake.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct _ENetHost;

class StandInKitServer
{
public:
    using Answer =
        std::function<std::vector<uint8_t>(const NetKit::HandshakeChallenge&, const NetKit::HandshakeProof&)>;

    // Listens on a free port of every interface.
    explicit StandInKitServer(Answer answer);
    ~StandInKitServer();
    StandInKitServer(const StandInKitServer&) = delete;
    StandInKitServer& operator=(const StandInKitServer&) = delete;

    uint16_t Port() const;
    // Serves what has arrived, without waiting.
    void Pump();
    // Messages clients sent after their proof.
    int MessagesAfterProof() const { return m_MessagesAfterProof; }

    // The accept message carrying that proof.
    static std::vector<uint8_t> AcceptWith(const uint8_t* proof);

private:
    _ENetHost* m_Host = nullptr;
    NetKit::HandshakeChallenge m_Challenge;
    Answer m_Answer;
    int m_MessagesAfterProof = 0;
};
