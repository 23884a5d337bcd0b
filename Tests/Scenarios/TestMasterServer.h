#pragma once

// A master server of our own for the scenarios, on loopback in a thread of
// the test: a table of host rows per game type, filled by the rows servers
// update and answered to queries, each row prefixed with four cells of its
// own and followed by the host's GUID.

#include "Platform/NetKit/DatabaseTable.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestMasterServer
{
public:
    // Listens on the port at once; false from IsRunning when it could not.
    explicit TestMasterServer(uint16_t port);
    ~TestMasterServer();

    bool IsRunning() const { return m_Started; }
    // Rows registered so far, over every table.
    int GetRowCount();

private:
    void Run(uint16_t port);

    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_Started{false};
    std::atomic<bool> m_Ready{false};
    std::mutex m_Lock;
    std::map<std::string, NetKit::DatabaseTable> m_Tables;
    uint32_t m_NextRowID = 1;
    std::thread m_Thread;
};
