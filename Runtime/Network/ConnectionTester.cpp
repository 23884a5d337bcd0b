#include "Runtime/Network/ConnectionTester.h"

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Input/TimeSinceStartup.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// A test gives up after this long; after an error a new one waits a little longer.
constexpr int kTestTimeoutSeconds = 60;
constexpr int kRetryAfterErrorSeconds = 61;
constexpr uint32_t kShutdownMs = 200;

int Now()
{
    return static_cast<int>(GetTimeSinceStartup());
}

void LogInfo(const std::string& text)
{
    if (const NetworkManager* manager = GetNetworkManagerPtr())
        manager->LogInfo(text);
}
} // namespace

ConnectionTester::ConnectionTester(const NetKit::SystemAddress& address)
    : m_Peer(std::make_unique<NetKit::Peer>()), m_Address(address)
{
    m_NatTypeDetection.Attach(m_Peer.get());
}

ConnectionTester::~ConnectionTester()
{
    m_NatTypeDetection.Detach();
    m_Peer->Shutdown(0);
}

int ConnectionTester::NatTypeResult(int natType)
{
    static constexpr int kResults[] = {kPublicAddressReachable, kNatFullCone, kNatAddressRestricted,
                                       kNatPortRestricted, kNatSymmetric};
    return natType >= 0 && natType < static_cast<int>(std::size(kResults)) ? kResults[natType] : kTesterError;
}

void ConnectionTester::Finish(int status)
{
    m_Status = status;
    m_TestState = kIdle;
    m_Peer->Shutdown(kShutdownMs);
}

int ConnectionTester::Run(bool forceNAT)
{
    if (m_Status == kTesterError)
    {
        if (Now() - m_StartTime < kRetryAfterErrorSeconds)
            return kTesterError;
        m_StartTime = Now();
        m_Status = kTesterUndetermined;
    }
    if (m_TestState != kIdle)
        return kTesterUndetermined;
    if (!m_Peer->IsActive() && !m_Peer->Startup(2, 1, 0))
    {
        ErrorString("Failed to initialize network connection before NAT test.");
        return kTesterError;
    }
    m_StartTime = Now();
    const std::string target = m_Address.ToString();
    if (!HavePublicAddress() || forceNAT)
    {
        const bool connected = m_Peer->IsConnected(m_Address);
        if (!connected)
            LogInfo(FormatString("Connecting to connection tester at %s", target.c_str()));
        if (connected || m_Peer->Connect(m_Address, std::string()))
        {
            m_Status = kTesterUndetermined;
            m_TestState = kNatTest;
            return kTesterUndetermined;
        }
        ErrorString("Failed to connect to connection tester during NAT test.");
        return kTesterError;
    }
    LogInfo("Starting public address connection test.");
    const NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || manager->GetPeerType() != kServer)
    {
        Finish(kPublicAddressNoServer);
        return kPublicAddressNoServer;
    }
    if (!m_Peer->Connect(m_Address, std::string()))
    {
        ErrorString("Failed to connect the connection tester.");
        return kTesterError;
    }
    m_Status = kTesterUndetermined;
    m_TestState = kPublicAddressTest;
    return kTesterUndetermined;
}

void ConnectionTester::StartTest()
{
    if (m_TestState == kNatTest)
    {
        LogInfo("Starting NAT connection test.");
        m_NatTypeDetection.DetectNATType(m_Address);
        return;
    }
    const NetworkManager* manager = GetNetworkManagerPtr();
    const uint32_t port = manager != nullptr ? static_cast<uint32_t>(manager->GetLocalPort()) : 0;
    NetKit::BitStream request;
    request.Write(kIDPublicAddressTest);
    request.Write(port);
    m_Peer->Send(request, NetKit::kHighPriority, NetKit::kReliable, 0, m_Address, false);
    LogInfo(FormatString("Connection Tester requesting test on external IP and port %d", port));
}

void ConnectionTester::HandlePacket(const NetKit::Packet& packet)
{
    const uint8_t id = packet.data[0];
    switch (id)
    {
    case NetKit::kIDAlreadyConnected:
        LogInfo("Already connected to connection tester, attempting to trigger new test.");
        StartTest();
        break;
    case NetKit::kIDConnectionRequestAccepted:
        StartTest();
        break;
    case NetKit::kIDConnectionAttemptFailed:
        LogInfo(FormatString("Failed to connect to connection tester at %s", packet.systemAddress.ToString().c_str()));
        Finish(kTesterError);
        break;
    case NetKit::kIDNoFreeIncomingConnections:
        ErrorString("The connection tester is not accepting new connections, test finished.");
        Finish(kTesterError);
        break;
    case NetKit::kIDDisconnectionNotification:
        LogInfo("Disconnected from connection tester.");
        Finish(kTesterError);
        break;
    case NetKit::kIDConnectionLost:
        ErrorString("Lost connection to connection tester.");
        Finish(kTesterError);
        break;
    case NetKit::kIDConnectionBanned:
        LogInfo("The connection tester has banned this connection.");
        Finish(kTesterError);
        break;
    case NetKit::kIDNatTypeDetectionResult:
    {
        const int result = packet.data.size() > 1 ? NatTypeResult(packet.data[1]) : kTesterError;
        if (result == kTesterError)
            ErrorString("Connection Tester returned invalid NAT type.");
        Finish(result);
        break;
    }
    case kIDPortUnreachable:
        Finish(kPublicAddressPortBlocked);
        break;
    default:
        LogInfo(FormatString("Received invalid message type %d from connection tester at %s", id,
                             packet.systemAddress.ToString().c_str()));
        break;
    }
}

int ConnectionTester::Update()
{
    if (m_TestState != kIdle && Now() - m_StartTime > kTestTimeoutSeconds)
    {
        LogString("Timeout during connection test");
        Finish(kTesterError);
        return kTesterError;
    }
    if (!m_Peer->IsActive() || m_TestState == kIdle)
        return m_Status;
    // A packet may finish the test and shut the peer down: stop taking them then.
    while (m_TestState != kIdle)
    {
        std::unique_ptr<NetKit::Packet> packet = m_Peer->Receive();
        if (packet == nullptr)
            break;
        if (!packet->data.empty())
            HandlePacket(*packet);
        m_Peer->DeallocatePacket(std::move(packet));
    }
    return m_Status;
}
