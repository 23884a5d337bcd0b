#pragma once

// An ENet host that connects to a kit server and never answers its
// challenge, so that its handshake stays under way; from a loopback host of
// its own (127.x.y.z in host order) when one is given.

#include <cstdint>

struct _ENetHost;

class UnfinishedKitClient
{
public:
    explicit UnfinishedKitClient(uint16_t serverPort, uint32_t host = 0);
    ~UnfinishedKitClient();
    UnfinishedKitClient(const UnfinishedKitClient&) = delete;
    UnfinishedKitClient& operator=(const UnfinishedKitClient&) = delete;

    // Takes what has arrived, without waiting.
    void Pump();
    // Sends the connect request without taking anything in, so that the server's answer to it is never
    // acknowledged.
    void SendOnly();

    bool challenged = false;
    // Disconnected, or never connected at all.
    bool dropped = false;
    // The reason the server refused with, 0 while it has not.
    uint8_t refusal = 0;

private:
    _ENetHost* m_Host = nullptr;
};
