#pragma once

// A master server of our own for the scenarios, on loopback: a table of host
// rows per game type, filled by the rows servers update and answered to
// queries, each row prefixed with four cells of its own and followed by the
// host's GUID.

#include "Platform/NetKit/DatabaseTable.h"
#include "Tests/Scenarios/TestLoopbackService.h"

#include <map>
#include <mutex>
#include <string>

class TestMasterServer
{
public:
    explicit TestMasterServer(uint16_t port);

    bool IsRunning() const { return m_Service.IsRunning(); }

private:
    void Handle(NetKit::Peer& peer, const NetKit::Packet& packet);

    std::map<std::string, NetKit::DatabaseTable> m_Tables;
    uint32_t m_NextRowID = 1;
    // Last, so that it stops before the tables go.
    TestLoopbackService m_Service;
};
