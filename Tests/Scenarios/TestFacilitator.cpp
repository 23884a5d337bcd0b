#include "Tests/Scenarios/TestFacilitator.h"

#include "Platform/NetKit/BitStream.h"

namespace
{
void Introduce(NetKit::Peer& peer, const NetKit::SystemAddress& to, const NetKit::SystemAddress& other,
               const NetKit::KitGUID& otherGuid, bool initiated)
{
    NetKit::BitStream message;
    message.Write(static_cast<uint8_t>(NetKit::kIDNatConnectToTarget));
    message.Write(other);
    message.Write(otherGuid.g);
    message.WriteBit(initiated);
    peer.Send(message, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, to, false);
}
} // namespace

TestFacilitator::TestFacilitator(uint16_t port)
    : m_Service(port, [this](NetKit::Peer& peer, const NetKit::Packet& packet) { Handle(peer, packet); })
{
}

void TestFacilitator::Handle(NetKit::Peer& peer, const NetKit::Packet& packet)
{
    switch (packet.data[0])
    {
    case NetKit::kIDNewIncomingConnection:
        m_Peers[packet.guid.g] = packet.systemAddress;
        break;
    case NetKit::kIDDisconnectionNotification:
    case NetKit::kIDConnectionLost:
        m_Peers.erase(packet.guid.g);
        break;
    case NetKit::kIDNatPunchthroughRequest:
    {
        NetKit::BitStream request(packet.Bytes(), packet.Length());
        uint8_t id = 0;
        NetKit::KitGUID target;
        if (!request.Read(id) || !request.Read(target.g))
            break;
        const auto found = m_Peers.find(target.g);
        if (found == m_Peers.end())
        {
            NetKit::BitStream answer;
            answer.Write(static_cast<uint8_t>(NetKit::kIDNatTargetNotConnected));
            answer.Write(target.g);
            peer.Send(answer, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, packet.systemAddress, false);
            break;
        }
        Introduce(peer, found->second, packet.systemAddress, packet.guid, false);
        Introduce(peer, packet.systemAddress, found->second, target, true);
        break;
    }
    default:
        break;
    }
}
