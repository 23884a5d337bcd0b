#pragma once

// A NAT facilitator of our own for the scenarios, on loopback: it knows its
// connected peers by GUID and introduces a peer that asks for a GUID to that
// peer, each side getting the other's address (69 when the GUID is unknown).

#include "Tests/Scenarios/TestLoopbackService.h"

#include <map>

class TestFacilitator
{
public:
    explicit TestFacilitator(uint16_t port);

    bool IsRunning() const { return m_Service.IsRunning(); }

private:
    void Handle(NetKit::Peer& peer, const NetKit::Packet& packet);

    std::map<uint64_t, NetKit::SystemAddress> m_Peers;
    TestLoopbackService m_Service;
};
