#include "Tests/Scenarios/TestLoopbackService.h"

#include <unistd.h>

TestLoopbackService::TestLoopbackService(uint16_t port, Handler handler, const std::string& password)
    : m_Handler(std::move(handler)), m_Thread([this, port, password] { Run(port, password); })
{
    while (!m_Ready)
        usleep(1000);
}

TestLoopbackService::~TestLoopbackService()
{
    m_Quit = true;
    m_Thread.join();
}

void TestLoopbackService::Run(uint16_t port, const std::string& password)
{
    NetKit::Peer peer;
    m_Started = peer.Startup(32, 1, port);
    peer.SetMaximumIncomingConnections(32);
    peer.SetIncomingPassword(password);
    m_Ready = true;
    while (m_Started && !m_Quit)
    {
        while (std::unique_ptr<NetKit::Packet> packet = peer.Receive())
            if (!packet->data.empty())
                m_Handler(peer, *packet);
        peer.Flush();
        usleep(2000);
    }
    peer.Shutdown(100);
}
