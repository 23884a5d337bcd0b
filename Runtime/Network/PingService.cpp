#include "Runtime/Network/PingService.h"

#include "Runtime/Network/PingTime.h"

PingService::~PingService()
{
    for (PingTime* ping : m_Waiting)
        ping->Release();
    m_Waiting.clear();
    WaitForExit();
}

void PingService::Queue(PingTime& ping)
{
    ping.Retain();
    if (m_Thread.IsRunning() || !m_Waiting.empty())
        m_Waiting.push_back(&ping);
    else
        Start(ping);
}

void PingService::Update()
{
    if (m_Waiting.empty() || m_Thread.IsRunning())
        return;
    PingTime* next = m_Waiting.front();
    m_Waiting.pop_front();
    Start(*next);
}

void PingService::WaitForExit()
{
    m_Thread.WaitForExit(false);
}

void PingService::Start(PingTime& ping)
{
    // The finished thread is joined before the next one reuses the wrapper.
    m_Thread.WaitForExit(false);
    m_Thread.SetName("Ping");
    if (!m_Thread.Run(RunPing, &ping))
        ping.Release();
}

void* PingService::RunPing(void* ping)
{
    PingTime& record = *static_cast<PingTime*>(ping);
    record.Run();
    record.Release();
    return nullptr;
}
