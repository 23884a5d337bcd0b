#pragma once

// A connection-tester service of our own for the scenarios, on loopback: it
// answers NAT-type detection with the type it was given, and a public-address
// test by connecting back to the asker's listen port from its own port
// (254 to the asker when that fails).

#include "Tests/Scenarios/TestLoopbackService.h"

#include <map>

class TestConnectionTester
{
public:
    TestConnectionTester(uint16_t port, uint8_t natType);

    bool IsRunning() const { return m_Service.IsRunning(); }

private:
    void Handle(NetKit::Peer& peer, const NetKit::Packet& packet);

    uint8_t m_NatType;
    // Connect-back target -> the peer that asked for it.
    std::map<std::pair<uint32_t, uint16_t>, NetKit::SystemAddress> m_Probes;
    TestLoopbackService m_Service;
};
