#pragma once

// A host flooding an ENet server with connect requests from one loopback
// address (127.x.y.z in host order): each request carries a connect ID of its
// own and the server's answers are never acknowledged, so that every request
// the server takes holds a half-open slot until it gives it up.

#include <cstdint>

class ConnectFlood
{
public:
    ConnectFlood(uint16_t serverPort, uint32_t host);
    ~ConnectFlood();
    ConnectFlood(const ConnectFlood&) = delete;
    ConnectFlood& operator=(const ConnectFlood&) = delete;

    bool IsOpen() const { return m_Socket >= 0; }
    // Sends count more requests, and throws away what the server answered; false when one was not sent.
    bool Send(int count);
    long Sent() const { return m_Sent; }

private:
    int m_Socket = -1;
    uint16_t m_ServerPort = 0;
    uint32_t m_NextConnectID = 0x5A000001;
    long m_Sent = 0;
};
