#include "Runtime/Network/NetworkManager.h"

#include "Platform/NetKit/KitClock.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeSinceStartup.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstdarg>

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(NetworkManager, "Runtime/Network/NetworkManager")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(NetworkManager)

namespace
{
constexpr int kDisconnectBeforeStartMs = 200;
constexpr int kQuitDisconnectMs = 100;
constexpr int kBatchSize = 50;
constexpr int kDefaultMinimumViewIDs = 100;
constexpr uint16_t kConnectionTesterPort = 10737;
constexpr uint16_t kProxyPort = 10746;
constexpr uint16_t kFacilitatorPort = 50005;
// No built-in connection tester: nothing is contacted until a script sets the address.
constexpr const char* kConnectionTesterHost = "";
} // namespace

NetworkManager* GetNetworkManagerPtr()
{
    return CastObject<NetworkManager>(GetManagerFromContext(ManagerContext::kNetworkManager));
}

NetworkManager::NetworkManager(MemoryLabel label) : GlobalGameManager(label), m_Peer(std::make_unique<NetKit::Peer>())
{
    m_Allocator.Clear(kBatchSize, kDefaultMinimumViewIDs, kServerPlayerID, kNoPlayerID);
    RestoreServiceDefaults();
    RegisterInternalRPCs();
    // The kit's own complaints about a remote draw on its host's budget as the manager's do.
    m_Peer->SetFaultReporter([this](const NetKit::SystemAddress& sender, const std::string& line, bool fault) {
        if (fault)
            ReportFrom(sender, line);
        else
            LogFrom(sender, line);
    });
}

NetworkManager::~NetworkManager()
{
    SetUseNat(false);
    m_Peer->Shutdown(0);
}

void NetworkManager::LogInfo(const std::string& message) const
{
    if (m_DebugLevel >= 1)
        LogString(message);
}

void NetworkManager::LogInfo(const char* format, ...) const
{
    if (m_DebugLevel < 1)
        return;
    va_list arguments;
    va_start(arguments, format);
    LogString(VFormat(format, arguments));
    va_end(arguments);
}

void NetworkManager::LogFull(const char* format, ...) const
{
    if (m_DebugLevel < 2)
        return;
    va_list arguments;
    va_start(arguments, format);
    LogString(VFormat(format, arguments));
    va_end(arguments);
}

bool NetworkManager::StartPeer(int connections, int port)
{
    for (const std::string& name : NetworkView::GetRPCNames())
        RegisterRPCName(name.c_str());
    return m_Peer->Startup(connections, 1, static_cast<uint16_t>(port));
}

int NetworkManager::InitializeServer(int connections, int listenPort, bool useNat)
{
    Disconnect(kDisconnectBeforeStartMs, false);
    m_MaxConnections = connections;
    SetUseNat(useNat);
    if (connections < 0 || listenPort < 0 || listenPort > 65535 || !StartPeer(connections + 2, listenPort))
    {
        ErrorString("Failed to initialize network interface. Is the listen port already in use?");
        return kCreateSocketOrThreadFailure;
    }
    m_Peer->SetMaximumIncomingConnections(connections);
    m_PlayerID = kServerPlayerID;
    m_SendingGroups = ~0u;
    m_LastPlayerID = 0;
    m_Allocator.Clear(kBatchSize, m_MinimumAllocatableViewIDs, kServerPlayerID, kNoPlayerID);
    m_Allocator.FeedAvailableBatchOnServer(m_Allocator.AllocateBatch(kServerPlayerID));
    m_PeerType = kServer;
    if (m_UseNat && !m_Peer->IsConnected(m_FacilitatorAddress))
        ConnectToFacilitator();
    LogInfo("Running as server. Player ID is 0.");
    if (!m_UseProxy)
        BroadcastMessageToAllGameObjects(kOnServerInitialized, MessageData::FromInt(kServerPlayerID));
    // Through the relay server the server is initialised once the relay grants a port.
    else if (!ConnectToProxy())
        ErrorStringMsg("Failed to connect to proxy server at %s.", m_ProxyAddress.ToString().c_str());
    return kNoError;
}

int NetworkManager::ConnectToSingleIP(const std::string& ip, int remotePort, int localPort, const std::string& password)
{
    Disconnect(kDisconnectBeforeStartMs, true);
    if (localPort < 0 || localPort > 65535 || !StartPeer(2, localPort))
    {
        ErrorString("Failed to initialize network connection before connecting.");
        return kCreateSocketOrThreadFailure;
    }
    return ConnectAsClient(ip, remotePort, password);
}

int NetworkManager::ConnectAsClient(const std::string& host, int port, const std::string& password)
{
    SetUseNat(false);
    if (m_UseProxy)
    {
        // The relay server is told which server this client wants.
        NetKit::SystemAddress server;
        if (!server.SetBinaryAddress(host.c_str()) || port <= 0 || port > 65535)
        {
            ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                        "existing connections.");
            return kIncorrectParameters;
        }
        server.port = static_cast<uint16_t>(port);
        if (!ConnectToProxy())
        {
            ErrorStringMsg("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str());
            return kCreateSocketOrThreadFailure;
        }
        LogInfo("Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
        m_ServerAddress = server;
        if (!password.empty())
            m_ConnectPassword = password;
        LogInfo("Running as client. No player ID set yet.");
        return kNoError;
    }
    if (port <= 0 || port > 65535 || !m_Peer->Connect(host.c_str(), static_cast<uint16_t>(port), password))
    {
        ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                    "existing connections.");
        return kIncorrectParameters;
    }
    m_ConnectPassword = password;
    LogInfo("Running as client. No player ID set yet.");
    return kNoError;
}

void NetworkManager::Disconnect(int timeoutMs, bool resetSecurity)
{
    if (MasterServerInterface* masterServer = GetMasterServerInterfacePtr())
    {
        masterServer->UnregisterHost();
        masterServer->ShutdownQueries(kDisconnectBeforeStartMs);
    }
    m_Peer->Shutdown(static_cast<uint32_t>(timeoutMs > 0 ? timeoutMs : 0));
    if (m_PeerType == kServer || m_PeerType == kClient)
        BroadcastMessageToAllGameObjects(kOnDisconnectedFromServer,
                                         MessageData::FromInt(NetKit::kIDDisconnectionNotification));
    if (resetSecurity)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword(std::string());
    }
    m_Players.clear();
    m_Limits.Clear();
    m_RelayedChallenges.clear();
    m_PeerType = kDisconnected;
    m_MessageQueueRunning = true;
    m_SendingGroups = 0;
    m_LevelPrefix = 0;
    m_ServerAddress = NetKit::SystemAddress();
    m_ConnectPassword.clear();
    m_PlayerID = kNoPlayerID;
    m_LastPlayerID = 0;
    m_RelayPort = 0;
    m_LastStateSend = -1.0f;
    m_WaitingForNatTargets = false;
    m_ScopeSlots.clear();
    ClearBuffer();
    for (NetworkView* view : m_Views)
        view->ClearNetworkState();
}

void NetworkManager::Disconnect()
{
    const InputManager* input = GetInputManagerPtr();
    if (input == nullptr || !input->GetShouldQuit())
        return;
    Disconnect(kQuitDisconnectMs, true);
    m_Pings.WaitForExit();
    m_ConnectionTester.reset();
    SetUseNat(false);
    SetMinimumAllocatableViewIDs(kDefaultMinimumViewIDs);
    m_MaxConnections = 0;
    RestoreServiceDefaults();
}

void NetworkManager::RestoreServiceDefaults()
{
    NetKit::SystemAddress facilitator;
    facilitator.port = kFacilitatorPort;
    SetFacilitatorAddress(facilitator);
    m_ConnectionTesterAddress = NetKit::SystemAddress();
    m_ConnectionTesterAddress.port = kConnectionTesterPort;
    m_LastTestResult = kTesterUndetermined;
    m_ProxyAddress = NetKit::SystemAddress();
    m_ProxyAddress.port = kProxyPort;
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

void NetworkManager::InitializeSecurity()
{
    if (m_Peer->IsActive())
        ErrorString("You may not be connected when initializing security layer.");
    else
        m_Peer->InitializeSecurity();
}

void NetworkManager::CloseConnection(int player, bool sendDisconnectionNotification)
{
    const NetworkPlayerRecord* record = FindPlayer(player);
    if (record == nullptr)
    {
        ErrorString("Couldn't close connection because the player is not connected.");
        return;
    }
    m_Peer->CloseConnection(record->address, sendDisconnectionNotification);
}

std::vector<int> NetworkManager::GetConnectedPlayers() const
{
    std::vector<int> players;
    for (const NetworkPlayerRecord& record : m_Players)
        players.push_back(record.playerID);
    return players;
}

void NetworkManager::PrepareScopeSlot(int slot)
{
    for (NetworkView* view : m_Views)
    {
        view->MarkInitialStateSent(slot, false);
        view->SetScope(slot, true);
    }
}

void NetworkManager::SetMaxConnections(int connections)
{
    if (connections == -1)
        connections = static_cast<int>(m_Players.size());
    m_Peer->SetMaximumIncomingConnections(connections);
    m_MaxConnections = connections;
}

void NetworkManager::SetMinimumAllocatableViewIDs(int count)
{
    if (count < 0)
    {
        ErrorStringMsg("Network.minimumAllocatableViewIDs must not be negative, not %d; it keeps its value.", count);
        return;
    }
    m_MinimumAllocatableViewIDs = count;
    m_Allocator.SetMinimumAvailable(count);
}

void NetworkManager::SetSendingGlobal(int group, bool enabled)
{
    if (enabled)
        m_SendingGroups |= GroupBit(group);
    else
        m_SendingGroups &= ~GroupBit(group);
}

void NetworkManager::SetSendingSpecific(int player, int group, bool enabled)
{
    for (NetworkPlayerRecord& record : m_Players)
        if (record.playerID == player)
        {
            LogInfo(enabled ? "Enabling sending group %d for player %d"
                                         : "Disabling sending group %d for player %d",
                                 group, player);
            if (enabled)
                record.sendingGroups |= GroupBit(group);
            else
                record.sendingGroups &= ~GroupBit(group);
            return;
        }
    ErrorString("SetSendingEnabled failed because the player is not connected.");
}

void NetworkManager::SetReceivingEnabled(int player, int group, bool enabled)
{
    for (NetworkPlayerRecord& record : m_Players)
        if (record.playerID == player)
        {
            if (enabled)
                record.receivingGroups |= GroupBit(group);
            else
                record.receivingGroups &= ~GroupBit(group);
            return;
        }
    ErrorString("SetReceivingEnabled failed because the player is not connected.");
}

bool NetworkManager::MayReceiveGroupFrom(int group, const NetKit::SystemAddress& address) const
{
    const NetworkPlayerRecord* record = FindPlayer(address);
    return record != nullptr && (record->receivingGroups & GroupBit(group)) != 0;
}

int NetworkManager::GetLastPing(int player) const
{
    const NetworkPlayerRecord* record = FindPlayer(player);
    return record != nullptr ? m_Peer->GetLastPing(record->address) : -1;
}

double NetworkManager::GetTime() const
{
    return static_cast<double>(NetKit::GetTimeMS()) / 1000.0;
}

void NetworkManager::SetSendRate(float rate)
{
    if (!(rate >= 0.0f))
    {
        ErrorStringMsg("Network.sendRate must be a number of updates per second of 0 or more; %s was refused.",
                       std::isnan(rate) ? "NaN" : FormatString("%g", static_cast<double>(rate)).c_str());
        return;
    }
    m_SendRate = rate;
}

void NetworkManager::SetLevelPrefix(int prefix)
{
    // Scene view IDs carry the prefix in 15 bits.
    constexpr int kMaximumPrefix = static_cast<int>(NetworkViewID::kMaxLevelPrefix);
    if (prefix < 0 || prefix > kMaximumPrefix)
    {
        ErrorStringMsg("Network.SetLevelPrefix takes a prefix from 0 to %d, not %d; the prefix stays %d.",
                       kMaximumPrefix, prefix, m_LevelPrefix);
        return;
    }
    m_LevelPrefix = prefix;
}

const NetworkPlayerRecord* NetworkManager::FindPlayer(int player) const
{
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.playerID == player)
            return &record;
    return nullptr;
}

const NetworkPlayerRecord* NetworkManager::FindPlayer(const NetKit::SystemAddress& address) const
{
    for (const NetworkPlayerRecord& record : m_Players)
        if (record.address == address)
            return &record;
    return nullptr;
}

int NetworkManager::GetPlayerIDOf(const NetKit::SystemAddress& address) const
{
    const NetworkPlayerRecord* record = FindPlayer(address);
    return record != nullptr ? record->playerID : kNoPlayerID;
}

NetKit::SystemAddress NetworkManager::GetAddressOf(int player) const
{
    const NetworkPlayerRecord* record = FindPlayer(player);
    return record != nullptr ? record->address : NetKit::SystemAddress();
}

bool NetworkManager::IsRelayedServer(int player) const
{
    return player == kRelayedServerPlayerID && m_PeerType == kServer && m_UseProxy;
}

std::string NetworkManager::GetIPAddress(int player) const
{
    if (IsRelayedServer(player))
        return m_ProxyAddress.ToString(false);
    const NetworkPlayerRecord* record = FindPlayer(player);
    return record != nullptr ? record->address.ToString(false) : std::string();
}

int NetworkManager::GetPort(int player) const
{
    if (IsRelayedServer(player))
        return m_RelayPort;
    const NetworkPlayerRecord* record = FindPlayer(player);
    return record != nullptr ? record->address.port : 0;
}

std::string NetworkManager::GetGUID(int player) const
{
    if (IsRelayedServer(player))
        return m_Peer->GetGuidFromSystemAddress(m_ProxyAddress).ToString();
    const NetworkPlayerRecord* record = FindPlayer(player);
    return record != nullptr ? m_Peer->GetGuidFromSystemAddress(record->address).ToString() : "0";
}

std::string NetworkManager::GetExternalIP() const
{
    return m_Peer->GetExternalID(m_ServerAddress).ToString(false);
}

int NetworkManager::GetExternalPort() const
{
    return m_Peer->GetExternalID(m_ServerAddress).port;
}

void NetworkManager::ChangeFacilitator(const NetKit::SystemAddress& address)
{
    const bool wasConnected = m_Peer->IsConnected(m_FacilitatorAddress);
    m_Peer->CloseConnection(m_FacilitatorAddress, true);
    m_PreviousFacilitator = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    m_Punchthrough.SetFacilitator(address);
    if (wasConnected &&
        !m_Peer->Connect(address, std::string()))
        ErrorString("Internal problem connecting to new facilitator address");
}

int NetworkManager::ConnectToIPs(const std::vector<std::string>& ips, int remotePort, int localPort,
                                 const std::string& password)
{
    if (ips.size() == 1)
        return ConnectToSingleIP(ips[0], remotePort, localPort, password);
    if (ips.empty())
    {
        ErrorString("Empty host IP list given in Connect\n");
        return kEmptyConnectTarget;
    }
    if (!password.empty())
        m_ConnectPassword = password;
    // The first address that answers a ping gets the connect (the pong rule of the update).
    m_PingedTargets.clear();
    for (const std::string& ip : ips)
    {
        NetKit::SystemAddress target;
        if (ip.empty() || !target.SetBinaryAddress(ip.c_str()))
            continue;
        target.port = static_cast<uint16_t>(remotePort);
        m_PingedTargets.push_back(target);
        if (!m_Peer->IsActive() && (localPort < 0 || localPort > 65535 || !StartPeer(2, localPort)))
        {
            ErrorString("Failed to initialize network connection before connecting.");
            return kCreateSocketOrThreadFailure;
        }
        m_Peer->Ping(ip.c_str(), static_cast<uint16_t>(remotePort));
        m_WaitingForNatTargets = true;
        m_NatTargetsWaitStart = static_cast<int>(GetTimeSinceStartup());
    }
    return kNoError;
}

int NetworkManager::TestConnection(bool forceNAT, bool forceTest)
{
    if (m_LastTestResult != kTesterUndetermined && !forceTest)
        return m_LastTestResult;
    if (m_ConnectionTester == nullptr)
    {
        if (!ResolveAddress(m_ConnectionTesterAddress, kConnectionTesterHost,
                            "Cannot resolve connection tester address, you must be connected to the internet before "
                            "performing this or set the address to something accessible to you."))
            return kTesterError;
        m_ConnectionTester = std::make_unique<ConnectionTester>(m_ConnectionTesterAddress);
    }
    m_LastTestResult = m_ConnectionTester->Run(forceNAT);
    return m_LastTestResult;
}

void NetworkManager::SetConnectionTesterAddress(const NetKit::SystemAddress& address)
{
    m_ConnectionTesterAddress = address;
    if (m_ConnectionTester == nullptr)
        m_ConnectionTester = std::make_unique<ConnectionTester>(address);
    else
        m_ConnectionTester->SetAddress(address);
    m_ConnectionTester->Finish(kTesterUndetermined);
    m_LastTestResult = kTesterUndetermined;
}
