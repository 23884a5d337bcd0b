#include "Tests/Support/UnfinishedKitClient.h"

#include "Platform/NetKit/PacketIDs.h"

#include <enet/enet.h>

#include <arpa/inet.h>

UnfinishedKitClient::UnfinishedKitClient(uint16_t serverPort, uint32_t host)
{
    ENetAddress own;
    own.host = htonl(host);
    own.port = 0;
    m_Host = enet_host_create(host != 0 ? &own : nullptr, 1, 2, 0, 0);
    ENetAddress server;
    enet_address_set_host(&server, "127.0.0.1");
    server.port = serverPort;
    if (m_Host == nullptr || enet_host_connect(m_Host, &server, 2, 0) == nullptr)
        dropped = true;
}

UnfinishedKitClient::~UnfinishedKitClient()
{
    if (m_Host != nullptr)
        enet_host_destroy(m_Host);
}

void UnfinishedKitClient::Pump()
{
    ENetEvent event;
    while (m_Host != nullptr && enet_host_service(m_Host, &event, 0) > 0)
        if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            dropped = true;
        else if (event.type == ENET_EVENT_TYPE_RECEIVE)
        {
            const uint8_t* data = event.packet->data;
            const size_t length = event.packet->dataLength;
            challenged = challenged || (length > 0 && data[0] == NetKit::kIDHandshakeChallenge);
            if (length > 1 && data[0] == NetKit::kIDHandshakeRefuse)
                refusal = data[1];
            enet_packet_destroy(event.packet);
        }
}

void UnfinishedKitClient::SendOnly()
{
    if (m_Host != nullptr)
        enet_host_flush(m_Host);
}
