#pragma once

// A host at a server's address that speaks the kit's handshake but need not
// know the password: it challenges each client with an exchange of the
// password it is given, takes its proof and answers with the accept that its
// answer function makes of them and of its own confirmation (zeros when the
// exchange failed). Whatever a client sends once it takes the accept is counted.
// All its exchanges use one secret of its own.

#include "Platform/NetKit/Handshake.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct _ENetHost;

class StandInKitServer
{
public:
    using Answer = std::function<std::vector<uint8_t>(const NetKit::HandshakeChallenge&,
                                                      const NetKit::HandshakeProof&, const uint8_t* ownProof)>;

    // Listens on a free port of every interface.
    StandInKitServer(const std::string& password, Answer answer);
    ~StandInKitServer();
    StandInKitServer(const StandInKitServer&) = delete;
    StandInKitServer& operator=(const StandInKitServer&) = delete;

    uint16_t Port() const;
    // Serves what has arrived, without waiting.
    void Pump();
    // Messages clients sent after their proof.
    int MessagesAfterProof() const { return m_MessagesAfterProof; }
    // The secret scalar of its exchanges, for a check of what it could learn with it.
    const uint8_t* Secret() const { return m_Secret; }

    // The accept message carrying that proof.
    static std::vector<uint8_t> AcceptWith(const uint8_t* proof);

private:
    _ENetHost* m_Host = nullptr;
    std::string m_Password;
    NetKit::HandshakeChallenge m_Challenge;
    NetKit::PasswordExchange m_Exchange;
    uint8_t m_Secret[NetKit::PasswordExchange::kScalarSize] = {};
    Answer m_Answer;
    int m_MessagesAfterProof = 0;
};
