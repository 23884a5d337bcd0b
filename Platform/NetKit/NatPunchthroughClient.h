#pragma once

// Opens a path to a peer known only by its GUID, through a facilitator both
// are connected to. The facilitator answers the request 67 (ID, the target's
// 64-bit GUID) with 69 or 71 (ID, the GUID) when it cannot reach the target,
// or tells both sides each other's address with 72 (ID, the other side's
// address, its GUID, one bit: this side initiated). On 72 the plug-in sends a
// datagram to the other side, which opens its translator's mapping, and hands
// up 74 (ID, one byte: initiated) as coming from the other side.

#include "Platform/NetKit/Peer.h"

namespace NetKit
{
class NatPunchthroughClient : public PeerPlugin
{
public:
    // Introductions are taken from this address only.
    void SetFacilitator(const SystemAddress& facilitator) { m_Facilitator = facilitator; }
    // False when the request cannot be sent.
    bool OpenNAT(const KitGUID& target, const SystemAddress& facilitator, Peer& peer);
    bool OnReceive(Peer& peer, const Packet& packet) override;

private:
    SystemAddress m_Facilitator;
};
} // namespace NetKit
