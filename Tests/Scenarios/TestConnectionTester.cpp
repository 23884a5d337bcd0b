#include "Tests/Scenarios/TestConnectionTester.h"

#include "Platform/NetKit/BitStream.h"

namespace
{
constexpr uint8_t kPublicAddressTest = 253;
constexpr uint8_t kPortUnreachable = 254;
} // namespace

TestConnectionTester::TestConnectionTester(uint16_t port, uint8_t natType)
    : m_NatType(natType)
    , m_Service(port, [this](NetKit::Peer& peer, const NetKit::Packet& packet) { Handle(peer, packet); })
{
}

void TestConnectionTester::Handle(NetKit::Peer& peer, const NetKit::Packet& packet)
{
    const NetKit::SystemAddress& sender = packet.systemAddress;
    const auto probe = m_Probes.find({sender.binaryAddress, sender.port});
    switch (packet.data[0])
    {
    case NetKit::kIDNatTypeDetectionRequest:
    {
        const uint8_t answer[] = {NetKit::kIDNatTypeDetectionResult, m_NatType};
        peer.Send(answer, sizeof(answer), NetKit::kHighPriority, NetKit::kReliableOrdered, 0, sender, false);
        break;
    }
    case kPublicAddressTest:
    {
        NetKit::BitStream request(packet.Bytes(), packet.Length());
        uint8_t id = 0;
        uint32_t port = 0;
        if (!request.Read(id) || !request.Read(port) || port == 0 || port > 65535)
            break;
        NetKit::SystemAddress target = sender;
        target.port = static_cast<uint16_t>(port);
        m_Probes[{target.binaryAddress, target.port}] = sender;
        peer.Connect(target, "");
        break;
    }
    case NetKit::kIDConnectionRequestAccepted:
        if (probe != m_Probes.end())
        {
            peer.CloseConnection(sender, true);
            m_Probes.erase(probe);
        }
        break;
    case NetKit::kIDConnectionAttemptFailed:
    case NetKit::kIDInvalidPassword:
    case NetKit::kIDNoFreeIncomingConnections:
        if (probe != m_Probes.end())
        {
            const uint8_t answer = kPortUnreachable;
            peer.Send(&answer, 1, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, probe->second, false);
            m_Probes.erase(probe);
        }
        break;
    default:
        break;
    }
}
