#pragma once

// A relay server of our own for the scenarios, on loopback: it grants the
// one server that asks the given relay port, lets in clients that name that
// port, and carries their messages both ways (135 to the server with the
// client's address, the server's 134 to the client it names). As a hostile
// relay server could, it makes up a client of its own (Phantom) that asks to
// join whenever a real one does, and answers with the real one's password
// proof.

#include "Tests/Scenarios/TestLoopbackService.h"

#include <mutex>
#include <set>
#include <string>

class TestRelay
{
public:
    // Only peers that give the password may connect.
    TestRelay(uint16_t port, uint16_t relayPort, const std::string& password);

    bool IsRunning() const { return m_Service.IsRunning(); }
    // The connect password the last client gave for its server, as it arrived.
    std::string GetLastConnectPassword() const;
    int GetForwardedCount() const;
    NetKit::SystemAddress Phantom() const;

private:
    void Handle(NetKit::Peer& peer, const NetKit::Packet& packet);
    void Forward(NetKit::Peer& peer, const NetKit::SystemAddress& from, const uint8_t* data, size_t length);

    const uint16_t m_RelayPort;
    NetKit::SystemAddress m_Server;
    std::set<std::pair<uint32_t, uint16_t>> m_Clients;
    mutable std::mutex m_Mutex;
    std::string m_LastConnectPassword;
    int m_Forwarded = 0;
    // Last, so that it stops before the rest goes.
    TestLoopbackService m_Service;
};
