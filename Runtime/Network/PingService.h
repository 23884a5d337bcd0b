#pragma once

// The network manager's ping thread: pings run one at a time, in the order
// they were asked for. The queue and the thread are touched on the main
// thread only; the running ping shares nothing but its record.

#include "Runtime/Threads/Thread.h"

#include <deque>

class PingTime;

class PingService
{
public:
    PingService() = default;
    // Releases the waiting records and waits for the running one.
    ~PingService();
    PingService(const PingService&) = delete;
    PingService& operator=(const PingService&) = delete;

    // Takes a reference of its own for the thread.
    void Queue(PingTime& ping);
    // Each frame: starts the next waiting ping when the thread is idle.
    void Update();
    void WaitForExit();

private:
    void Start(PingTime& ping);
    static void* RunPing(void* ping);

    Thread m_Thread;
    std::deque<PingTime*> m_Waiting;
};
