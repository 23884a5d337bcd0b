#include "Tests/Support/LoopbackKitClient.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/Handshake.h"

#include <enet/enet.h>

#include <arpa/inet.h>

#include <cstring>
#include <vector>

namespace
{
// The kit's largest message.
constexpr uint32_t kMessageSize = 256 * 1024;
constexpr uint32_t kFragmentSize = 16;
constexpr uint8_t kChannel = 1;
} // namespace

LoopbackKitClient::LoopbackKitClient(uint16_t serverPort, uint32_t host,
                                                 std::optional<std::string> password)
    : m_Password(std::move(password))
{
    ENetAddress own;
    own.host = htonl(host);
    own.port = 0;
    m_Host = enet_host_create(&own, 1, 2, 0, 0);
    ENetAddress server;
    enet_address_set_host(&server, "127.0.0.1");
    server.port = serverPort;
    m_Peer = m_Host != nullptr ? enet_host_connect(m_Host, &server, 2, 0) : nullptr;
    dropped = m_Peer == nullptr;
}

LoopbackKitClient::~LoopbackKitClient()
{
    if (m_Host != nullptr)
        enet_host_destroy(m_Host);
}

bool LoopbackKitClient::IsReady() const
{
    return m_Connected && !dropped && (m_Password ? accepted : challenged);
}

void LoopbackKitClient::Pump()
{
    ENetEvent event;
    while (m_Host != nullptr && enet_host_service(m_Host, &event, 0) > 0)
        if (event.type == ENET_EVENT_TYPE_CONNECT)
            m_Connected = true;
        else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            dropped = true;
        else if (event.type == ENET_EVENT_TYPE_RECEIVE)
        {
            NetKit::HandshakeChallenge challenge;
            NetKit::HandshakeAccept accept;
            if (NetKit::ReadHandshake(event.packet->data, event.packet->dataLength, challenge))
            {
                challenged = true;
                NetKit::HandshakeProof proof;
                proof.guid = 0x5E4D;
                uint8_t context[NetKit::kHandshakeContextSize];
                NetKit::MakeHandshakeContext(challenge, proof.guid, context);
                if (m_Password && m_Exchange.Start(*m_Password, challenge.nonce, NetKit::kNonceSize) &&
                    m_Exchange.Finish(challenge.share, NetKit::HandshakeSide::kConnector, context, sizeof(context)))
                {
                    std::memcpy(proof.share, m_Exchange.Share(), NetKit::kShareSize);
                    m_Exchange.Confirm(NetKit::HandshakeSide::kConnector, proof.proof);
                    NetKit::BitStream message;
                    NetKit::WriteHandshake(message, proof);
                    enet_peer_send(m_Peer, 0,
                                   enet_packet_create(message.GetData(), message.GetNumberOfBytesUsed(),
                                                      ENET_PACKET_FLAG_RELIABLE));
                }
            }
            else if (accepted && event.packet->dataLength > 0)
                receivedIDs.push_back(event.packet->data[0]);
            else if (NetKit::ReadHandshake(event.packet->data, event.packet->dataLength, accept))
                accepted = m_Exchange.Confirms(NetKit::HandshakeSide::kAcceptor, accept.proof);
            enet_packet_destroy(event.packet);
        }
}

bool LoopbackKitClient::Send(const uint8_t* data, size_t length)
{
    if (!accepted || dropped)
        return false;
    ENetPacket* packet = enet_packet_create(data, length, ENET_PACKET_FLAG_RELIABLE);
    if (packet == nullptr || enet_peer_send(m_Peer, 0, packet) != 0)
    {
        enet_packet_destroy(packet);
        return false;
    }
    enet_host_flush(m_Host);
    return true;
}

void LoopbackKitClient::Leave()
{
    if (m_Host == nullptr)
        return;
    if (m_Peer != nullptr && !dropped)
        enet_peer_disconnect_later(m_Peer, 0);
    enet_host_flush(m_Host);
}

bool LoopbackKitClient::SendUnfinishedMessages(int count)
{
    if (!IsReady())
        return false;
    // What ENet would put in one datagram for the connection: its header, then commands.
    std::vector<uint8_t> datagram;
    const auto flush = [&] {
        if (datagram.size() <= sizeof(ENetProtocolHeader))
            return true;
        ENetBuffer buffer;
        buffer.data = datagram.data();
        buffer.dataLength = datagram.size();
        const bool sent = enet_socket_send(m_Host->socket, &m_Peer->address, &buffer, 1) ==
                          static_cast<int>(datagram.size());
        datagram.clear();
        return sent;
    };
    const auto begin = [&] {
        ENetProtocolHeader header;
        header.peerID = htons(static_cast<uint16_t>(m_Peer->outgoingPeerID |
                                                    (m_Peer->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT) |
                                                    ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
        header.sentTime = htons(static_cast<uint16_t>(enet_time_get()));
        const auto bytes = reinterpret_cast<const uint8_t*>(&header);
        datagram.assign(bytes, bytes + sizeof(header));
    };
    const uint8_t filler[kFragmentSize] = {0x5A};
    for (int message = 0; message < count; ++message)
    {
        const uint16_t start = m_NextStart;
        m_NextStart = static_cast<uint16_t>(m_NextStart + kFragmentsSent + 1);
        for (uint32_t fragment = 0; fragment < kFragmentsSent; ++fragment)
        {
            if (datagram.empty() || datagram.size() + sizeof(ENetProtocolSendFragment) + kFragmentSize > 1200)
            {
                if (!flush())
                    return false;
                begin();
            }
            ENetProtocolSendFragment command;
            command.header.command = static_cast<uint8_t>(int(ENET_PROTOCOL_COMMAND_SEND_FRAGMENT) |
                                                          int(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE));
            command.header.channelID = kChannel;
            command.header.reliableSequenceNumber = htons(static_cast<uint16_t>(start + fragment));
            command.startSequenceNumber = htons(start);
            command.dataLength = htons(kFragmentSize);
            command.fragmentCount = htonl(kFragmentsSent + 1);
            command.fragmentNumber = htonl(fragment);
            command.totalLength = htonl(kMessageSize);
            command.fragmentOffset = htonl(fragment * (kMessageSize / (kFragmentsSent + 1)));
            const auto bytes = reinterpret_cast<const uint8_t*>(&command);
            datagram.insert(datagram.end(), bytes, bytes + sizeof(command));
            datagram.insert(datagram.end(), filler, filler + kFragmentSize);
        }
    }
    return flush();
}
