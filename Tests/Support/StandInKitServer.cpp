#include "Tests/Support/StandInKitServer.h"

#include "Platform/NetKit/BitStream.h"

#include <enet/enet.h>
#include <sodium.h>

#include <cstring>

namespace
{
void SendReliably(ENetPeer* peer, const uint8_t* data, size_t length)
{
    enet_peer_send(peer, 0, enet_packet_create(data, length, ENET_PACKET_FLAG_RELIABLE));
}
} // namespace

StandInKitServer::StandInKitServer(const std::string& password, Answer answer)
    : m_Password(password), m_Answer(std::move(answer))
{
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = 0;
    m_Host = enet_host_create(&address, 2, 2, 0, 0);
    if (sodium_init() >= 0)
        crypto_core_ristretto255_scalar_random(m_Secret);
}

StandInKitServer::~StandInKitServer()
{
    enet_host_destroy(m_Host);
}

uint16_t StandInKitServer::Port() const
{
    ENetAddress bound;
    enet_socket_get_address(m_Host->socket, &bound);
    return bound.port;
}

void StandInKitServer::Pump()
{
    ENetEvent event;
    while (enet_host_service(m_Host, &event, 0) > 0)
    {
        if (event.type == ENET_EVENT_TYPE_CONNECT)
        {
            for (size_t i = 0; i < NetKit::kNonceSize; ++i)
                m_Challenge.nonce[i] = static_cast<uint8_t>(i * 7 + 1);
            m_Challenge.guid = 77;
            m_Exchange.Start(m_Password, m_Challenge.nonce, NetKit::kNonceSize, m_Secret);
            std::memcpy(m_Challenge.share, m_Exchange.Share(), NetKit::kShareSize);
            NetKit::BitStream message;
            NetKit::WriteHandshake(message, m_Challenge);
            SendReliably(event.peer, message.GetData(), message.GetNumberOfBytesUsed());
        }
        else if (event.type == ENET_EVENT_TYPE_RECEIVE)
        {
            NetKit::HandshakeProof proof;
            if (NetKit::ReadHandshake(event.packet->data, event.packet->dataLength, proof))
            {
                uint8_t ownProof[NetKit::kProofSize] = {};
                uint8_t context[NetKit::kHandshakeContextSize];
                NetKit::MakeHandshakeContext(m_Challenge, proof.guid, context);
                if (m_Exchange.Finish(proof.share, NetKit::HandshakeSide::kAcceptor, context, sizeof(context)))
                    m_Exchange.Confirm(NetKit::HandshakeSide::kAcceptor, ownProof);
                const std::vector<uint8_t> accept = m_Answer(m_Challenge, proof, ownProof);
                SendReliably(event.peer, accept.data(), accept.size());
            }
            else
                ++m_MessagesAfterProof;
            enet_packet_destroy(event.packet);
        }
    }
}

std::vector<uint8_t> StandInKitServer::AcceptWith(const uint8_t* proof)
{
    NetKit::HandshakeAccept accept;
    std::memcpy(accept.proof, proof, NetKit::kProofSize);
    NetKit::BitStream message;
    NetKit::WriteHandshake(message, accept);
    return std::vector<uint8_t>(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
}
