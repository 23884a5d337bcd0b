#pragma once

// A kit peer of the test serving on loopback in a thread of its own: each
// packet that arrives goes to the handler, which answers through the peer.

#include "Platform/NetKit/Peer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

class TestLoopbackService
{
public:
    using Handler = std::function<void(NetKit::Peer& peer, const NetKit::Packet& packet)>;

    // Listens on the port at once, letting in those who give the password;
    // false from IsRunning when it could not.
    TestLoopbackService(uint16_t port, Handler handler, const std::string& password = std::string());
    ~TestLoopbackService();
    TestLoopbackService(const TestLoopbackService&) = delete;
    TestLoopbackService& operator=(const TestLoopbackService&) = delete;

    bool IsRunning() const { return m_Started; }

private:
    void Run(uint16_t port, const std::string& password);

    Handler m_Handler;
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_Started{false};
    std::atomic<bool> m_Ready{false};
    std::thread m_Thread;
};
