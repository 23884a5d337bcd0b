#include "Platform/NetKit/NatPunchthroughClient.h"

namespace NetKit
{
bool NatPunchthroughClient::OpenNAT(const KitGUID& target, const SystemAddress& facilitator, Peer& peer)
{
    m_Facilitator = facilitator;
    BitStream request;
    request.Write(static_cast<uint8_t>(kIDNatPunchthroughRequest));
    request.Write(target.g);
    return peer.Send(request, kHighPriority, kReliableOrdered, 0, facilitator, false);
}

bool NatPunchthroughClient::OnReceive(Peer& peer, const Packet& packet)
{
    if (packet.data.empty() || packet.data[0] != kIDNatConnectToTarget || !(packet.systemAddress == m_Facilitator))
        return false;
    BitStream message(packet.Bytes(), packet.Length());
    uint8_t id = 0;
    auto result = std::make_unique<Packet>();
    bool initiated = false;
    // A malformed introduction is dropped: there is no side to report it for.
    if (!message.Read(id) || !message.Read(result->systemAddress) || !message.Read(result->guid.g) ||
        !message.ReadBit(initiated))
        return true;
    peer.Ping(result->systemAddress.ToString(false).c_str(), result->systemAddress.port);
    result->data = {kIDNatPunchthroughSucceeded, static_cast<uint8_t>(initiated ? 1 : 0)};
    peer.PushBackPacket(std::move(result));
    return true;
}
} // namespace NetKit
