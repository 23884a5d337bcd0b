#pragma once

// A relay server of our own for the scenarios, on loopback: it grants the
// one server that asks the given relay port, lets in clients that name that
// port, and carries their messages both ways (135 to the server with the
// client's address, the server's 134 to the client it names). As a hostile
// relay server could, it makes up a client of its own (Phantom) that asks to
// join whenever a real one does, and answers with the real one's password
// proof; posing as the server, it runs the password exchange itself.

#include "Platform/NetKit/PasswordExchange.h"
#include "Tests/Scenarios/TestLoopbackService.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

class TestRelay
{
public:
    // Only peers that give the password may connect.
    TestRelay(uint16_t port, uint16_t relayPort, const std::string& password);
    // From now on the relay poses as the server at its relay port to every
    // client that joins: it challenges it with an exchange of the guessed
    // password, proves that and initialises the client, forwarding nothing.
    void PoseAsServer(const std::string& guess);
    // The client's answer to the last challenge the relay posed, empty while none came.
    std::vector<uint8_t> GetHarvestedProof() const;
    // The nonce of that challenge.
    std::vector<uint8_t> GetPosedNonce() const;

    bool IsRunning() const { return m_Service.IsRunning(); }
    // The connect password the last client gave for its server, as it arrived.
    std::string GetLastConnectPassword() const;
    int GetForwardedCount() const;
    NetKit::SystemAddress Phantom() const;

private:
    void Handle(NetKit::Peer& peer, const NetKit::Packet& packet);
    void Forward(NetKit::Peer& peer, const NetKit::SystemAddress& from, const uint8_t* data, size_t length);
    void Pose(NetKit::Peer& peer, const NetKit::SystemAddress& client);
    void AnswerAsServer(NetKit::Peer& peer, const NetKit::SystemAddress& client, const uint8_t* data, size_t length);

    const uint16_t m_RelayPort;
    NetKit::SystemAddress m_Server;
    std::set<std::pair<uint32_t, uint16_t>> m_Clients;
    mutable std::mutex m_Mutex;
    std::string m_LastConnectPassword;
    int m_Forwarded = 0;
    std::string m_Guess;
    bool m_Posing = false;
    NetKit::PasswordExchange m_Exchange;
    std::vector<uint8_t> m_PosedNonce;
    std::vector<uint8_t> m_Harvested;
    // Last, so that it stops before the rest goes.
    TestLoopbackService m_Service;
};
