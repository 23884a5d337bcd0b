#include "Platform/NetKit/NatTypeDetectionClient.h"

#include "Platform/NetKit/Peer.h"

namespace NetKit
{
bool NatTypeDetectionClient::DetectNATType(const SystemAddress& server)
{
    const uint8_t request = kIDNatTypeDetectionRequest;
    return m_Peer != nullptr && m_Peer->Send(&request, 1, kHighPriority, kReliableOrdered, 0, server, false);
}
} // namespace NetKit
