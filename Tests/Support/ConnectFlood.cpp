#include "Tests/Support/ConnectFlood.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

ConnectFlood::ConnectFlood(uint16_t serverPort, uint32_t host) : m_ServerPort(serverPort)
{
    m_Socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in own = {};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = htonl(host);
    if (m_Socket >= 0 && bind(m_Socket, reinterpret_cast<const sockaddr*>(&own), sizeof(own)) != 0)
    {
        close(m_Socket);
        m_Socket = -1;
    }
}

ConnectFlood::~ConnectFlood()
{
    if (m_Socket >= 0)
        close(m_Socket);
}

bool ConnectFlood::Send(int count)
{
    if (m_Socket < 0)
        return false;
    uint8_t answer[1500];
    while (recv(m_Socket, answer, sizeof(answer), 0) > 0)
    {
    }
    sockaddr_in server = {};
    server.sin_family = AF_INET;
    server.sin_port = htons(m_ServerPort);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < count; ++i)
    {
        // What enet_host_connect sends: a header for no peer yet, then the connect command.
        struct
        {
            ENetProtocolHeader header;
            ENetProtocolConnect connect;
        } ENET_PACKED request = {};
        request.header.peerID = htons(static_cast<uint16_t>(int(ENET_PROTOCOL_MAXIMUM_PEER_ID) | int(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME)));
        request.header.sentTime = htons(static_cast<uint16_t>(m_Sent));
        request.connect.header.command =
            static_cast<uint8_t>(int(ENET_PROTOCOL_COMMAND_CONNECT) | int(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE));
        request.connect.header.channelID = 0xFF;
        request.connect.header.reliableSequenceNumber = htons(1);
        request.connect.incomingSessionID = 0xFF;
        request.connect.outgoingSessionID = 0xFF;
        request.connect.mtu = htonl(ENET_HOST_DEFAULT_MTU);
        request.connect.windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
        request.connect.channelCount = htonl(2);
        request.connect.packetThrottleInterval = htonl(ENET_PEER_PACKET_THROTTLE_INTERVAL);
        request.connect.packetThrottleAcceleration = htonl(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
        request.connect.packetThrottleDeceleration = htonl(ENET_PEER_PACKET_THROTTLE_DECELERATION);
        request.connect.connectID = m_NextConnectID++;
        if (sendto(m_Socket, &request, sizeof(request), 0, reinterpret_cast<const sockaddr*>(&server),
                   sizeof(server)) != static_cast<ssize_t>(sizeof(request)))
            return false;
        ++m_Sent;
    }
    return true;
}
