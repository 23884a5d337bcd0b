// The network manager's per-frame update: packets from the peer, dispatched
// by message ID, and the connection handshake that makes players. Every
// length and count in a packet is checked before it is used.

#include "Runtime/Network/NetworkManager.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeSinceStartup.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
// Far beyond any real batch protocol; keeps a malformed count from flooding the allocator.
constexpr uint32_t kMaximumBatchSize = 65536;
constexpr int kMaximumBatchesPerMessage = 4096;
} // namespace

void NetworkManager::NetworkUpdate()
{
    constexpr int kNatTargetsWaitSeconds = 5;
    if (m_WaitingForNatTargets && static_cast<int>(GetTimeSinceStartup()) - m_NatTargetsWaitStart > kNatTargetsWaitSeconds)
    {
        m_WaitingForNatTargets = false;
        ErrorString("Unable to connect internally to NAT target(s), no response.");
        FailedToConnect(kInternalDirectConnectFailed);
    }
    if (m_ConnectionTester != nullptr)
        m_LastTestResult = m_ConnectionTester->Update();
    m_Pings.Update();
    // The host is serviced once an update; a handler may stop the queue, disconnect or connect again.
    if (m_MessageQueueRunning)
        m_Peer->Service();
    while (m_MessageQueueRunning)
    {
        std::unique_ptr<NetKit::Packet> packet = m_Peer->TakeReceived();
        if (packet == nullptr)
            break;
        ReceivePacket(std::move(packet));
    }
    if (!m_Peer->IsActive())
        return;
    SynchronizeState();
    // What this update sent leaves together.
    m_Peer->Flush();
}

void NetworkManager::ReceivePacket(std::unique_ptr<NetKit::Packet> packet)
{
    MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
    if (masterServer != nullptr && masterServer->IsMasterServer(packet->systemAddress))
    {
        masterServer->ProcessPacket(*packet);
        m_Peer->DeallocatePacket(std::move(packet));
        return;
    }
    m_Packet = std::move(packet);
    const std::vector<uint8_t>& data = m_Packet->data;
    if (!data.empty())
    {
        const bool stamped = data[0] == NetKit::kIDTimestamp && data.size() > NetKit::kTimestampPrefixSize;
        Dispatch(stamped ? data[NetKit::kTimestampPrefixSize] : data[0]);
    }
    m_Peer->DeallocatePacket(std::move(m_Packet));
}

void NetworkManager::SynchronizeState()
{
    // The clock is read only when there is someone to send to.
    if (m_SendRate <= 0.0f || m_Players.empty())
        return;
    const float now = static_cast<float>(GetTime());
    if (!(m_LastStateSend + 1.0f / m_SendRate < now))
        return;
    // Only a client sends the state of the views it owns; asking for its address is a system call.
    const NetKit::SystemAddress own = m_PeerType == kClient ? m_Peer->GetInternalID() : NetKit::SystemAddress();
    // A pass may destroy nothing, but views may register meanwhile: walk a copy.
    const std::vector<NetworkView*> views = m_Views;
    for (NetworkView* view : views)
    {
        if (view->GetStateSynchronization() == kSyncOff || !view->GetEnabled() || !view->IsActive() ||
            !IsSendingEnabled(view->GetGroup()))
            continue;
        if (m_PeerType == kServer)
            view->SendState(view->GetOwnerAddress(), true);
        else if (m_PeerType == kClient && view->GetOwnerAddress() == own)
            view->SendState(m_ServerAddress, false);
    }
    m_LastStateSend = now;
}

void NetworkManager::Dispatch(uint8_t id)
{
    // Only the messages that log their sender need its text.
    const auto sender = [this] { return m_Packet->systemAddress.ToString(); };
    switch (id)
    {
    case NetKit::kIDInternalPing:
        break;
    case NetKit::kIDRPC:
    {
        if (!AdmitCall(m_Packet->systemAddress))
            break;
        const std::string error =
            m_Peer->HandleRPCPacket(m_Packet->Bytes(), m_Packet->Length(), m_Packet->systemAddress);
        if (!error.empty())
            ReportFrom(m_Packet->systemAddress, error);
        break;
    }
    case NetKit::kIDConnectionRequestAccepted:
        ConnectionAccepted();
        break;
    case NetKit::kIDConnectionAttemptFailed:
        ErrorStringMsg("The connection request to %s failed. Are you sure the server can be connected to?",
                       sender().c_str());
        FailedToConnect(id);
        break;
    case NetKit::kIDAlreadyConnected:
        ErrorStringMsg("Failed to connect to %s because this system is already connected. This can occur when the "
                       "network connection is disconnected too quickly for the remote system to receive the disconnect "
                       "notification, for example when using Network.Disconnect(0).",
                       sender().c_str());
        FailedToConnect(id);
        break;
    case NetKit::kIDNewIncomingConnection:
        IncomingConnection();
        break;
    case NetKit::kIDNoFreeIncomingConnections:
        ErrorString("The system we attempted to connect to is not accepting new connections.");
        FailedToConnect(id);
        break;
    case NetKit::kIDDisconnectionNotification:
    case NetKit::kIDConnectionLost:
        ConnectionClosed(id);
        break;
    case NetKit::kIDRSAPublicKeyMismatch:
        ErrorString("We preset an RSA public key which does not match what the system we connected to is using.");
        FailedToConnect(id);
        break;
    case NetKit::kIDConnectionBanned:
        ErrorString("We are banned from the system we attempted to connect to.");
        FailedToConnect(id);
        break;
    case NetKit::kIDInvalidPassword:
        if (m_UseProxy && IsProxy(m_Packet->systemAddress))
            ErrorString("The proxy server is using a password and has refused our connection because we did not set "
                        "it correctly.");
        else
            ErrorString("The remote system is using a password and has refused our connection because we did not "
                        "set the correct password.");
        FailedToConnect(id);
        break;
    case NetKit::kIDModifiedPacket:
        ReportFrom(m_Packet->systemAddress, "A packet has been tampered with in transit.");
        break;
    case NetKit::kIDNatTargetNotConnected:
    case NetKit::kIDNatTargetConnectionLost:
    case NetKit::kIDNatPunchthroughFailed:
    case NetKit::kIDNatPunchthroughSucceeded:
        PunchthroughResult(id);
        break;
    case NetKit::kIDPong:
        LogFrom(m_Packet->systemAddress, FormatString("Received pong from %s", sender().c_str()), false);
        if (m_WaitingForNatTargets &&
            std::find(m_PingedTargets.begin(), m_PingedTargets.end(), m_Packet->systemAddress) == m_PingedTargets.end())
            ReportFrom(m_Packet->systemAddress,
                       FormatString("Pong from %s, which was not pinged, ignored.", sender().c_str()));
        else if (m_WaitingForNatTargets)
        {
            m_WaitingForNatTargets = false;
            ConnectAsClient(m_Packet->systemAddress.ToString(false), m_Packet->systemAddress.port, m_ConnectPassword);
        }
        break;
    case kStateUpdate:
    case kStateUpdateInitial:
        ReceiveStateUpdate(m_Packet->Bytes(), m_Packet->Length(), m_Packet->systemAddress);
        break;
    case kClientInitialization:
        ClientInitialization();
        break;
    case kRequestClientInitialization:
        ReceiveClientInitializationRequest();
        break;
    case kRelayedMessage:
        ReceiveRelayedMessage();
        break;
    case kRelayService:
        ReceiveRelayService();
        break;
    case kRelayedPasswordChallenge:
        AnswerRelayedChallenge();
        break;
    case kRelayedPasswordAccept:
        ReceiveRelayedServerProof();
        break;
    case kRemoveRPCs:
        ReceiveRemoveRPCs();
        break;
    default:
        ReportFrom(m_Packet->systemAddress, FormatString("Unhandled message %d from %s", id, sender().c_str()));
        break;
    }
}

void NetworkManager::FailedToConnect(int error)
{
    BroadcastMessageToAllGameObjects(kOnFailedToConnect, MessageData::FromInt(error));
}

bool NetworkManager::SendEngineMessage(const NetKit::SystemAddress& target)
{
    return SendToPlayer(m_Stream, NetKit::kReliableOrdered, target);
}

void NetworkManager::ConnectionAccepted()
{
    const NetKit::SystemAddress server = m_Packet->systemAddress;
    if (IsFacilitator(server) && (m_UseNat || m_PeerType == kServer))
    {
        FacilitatorAccepted();
        return;
    }
    if (IsProxy(server) && m_PeerType == kServer)
    {
        RequestRelayService();
        return;
    }
    if (m_UseProxy && IsProxy(server))
    {
        // The server address stays the one given to the connect until the server answers.
        RequestRelayedClientInitialization();
        LogInfo("Connected to %s\n", server.ToString().c_str());
        return;
    }
    m_Stream.Reset();
    m_Stream.Write(static_cast<uint8_t>(kRequestClientInitialization));
    m_Stream.Write(kProtocolVersion);
    m_ServerAddress = server;
    if (!SendEngineMessage(server))
        ErrorString("Failed to send client init to server.");
    LogInfo("Connected to %s\n", server.ToString().c_str());
}

void NetworkManager::IncomingConnection()
{
    const NetKit::SystemAddress sender = m_Packet->systemAddress;
    if (m_ConnectionTester != nullptr && sender == m_ConnectionTesterAddress)
    {
        // The tester reached our listen port from outside.
        m_LastTestResult = kPublicAddressReachable;
        m_ConnectionTester->Finish(kPublicAddressReachable);
        return;
    }
    if (m_PeerType == kServer)
    {
        m_Limits.Forget(sender);
        LogInfo("New connection established (%s)", sender.ToString().c_str());
        return;
    }
    m_Peer->CloseConnection(sender, true);
    LogFrom(sender, "New incoming connection but not a server.");
}

int NetworkManager::TakeScopeSlot()
{
    for (size_t slot = 0; slot < m_ScopeSlots.size(); ++slot)
        if (!m_ScopeSlots[slot])
        {
            m_ScopeSlots[slot] = true;
            PrepareScopeSlot(static_cast<int>(slot));
            return static_cast<int>(slot);
        }
    m_ScopeSlots.push_back(true);
    PrepareScopeSlot(static_cast<int>(m_ScopeSlots.size()) - 1);
    return static_cast<int>(m_ScopeSlots.size()) - 1;
}

void NetworkManager::ReleaseScopeSlot(int slot)
{
    if (slot >= 0 && static_cast<size_t>(slot) < m_ScopeSlots.size())
        m_ScopeSlots[static_cast<size_t>(slot)] = false;
}

void NetworkManager::ReceiveClientInitializationRequest()
{
    NetKit::BitStream request(m_Packet->Bytes(), m_Packet->Length());
    uint8_t id = 0;
    uint32_t version = 0;
    if (!request.Read(id) || !request.Read(version))
    {
        ReportFrom(m_Packet->systemAddress, FormatString("Malformed client initialisation request from %s dropped.",
                                                         m_Packet->systemAddress.ToString().c_str()));
        return;
    }
    AcceptClient(m_Packet->systemAddress, version, false);
}

void NetworkManager::AcceptClient(const NetKit::SystemAddress& sender, uint32_t protocolVersion, bool relayed)
{
    if (m_PeerType != kServer)
    {
        ReportFrom(sender, FormatString("Client initialisation request from %s ignored: this peer is not a server.",
                                        sender.ToString().c_str()));
        return;
    }
    // A second request from a player would make a second player of one connection.
    if (FindPlayer(sender) != nullptr)
    {
        ReportFrom(sender,
                   FormatString("Repeated client initialisation request from %s ignored.", sender.ToString().c_str()));
        return;
    }
    const int playerID = ++m_LastPlayerID;
    LogFull("Network protocol version %d connected", static_cast<int>(protocolVersion));

    NetworkPlayerRecord record;
    record.playerID = playerID;
    record.scopeSlot = TakeScopeSlot();
    record.address = sender;
    record.guidText = m_Packet->guid.ToString();
    record.relayed = relayed;
    if (relayed)
        LogInfo("Registering new proxied client %s", sender.ToString().c_str());
    m_Players.push_back(record);

    const int batchSize = m_Allocator.GetBatchSize();
    const int batchCount =
        std::clamp((m_MinimumAllocatableViewIDs - 1) / batchSize + 1, 0, kMaximumBatchesPerMessage);
    m_Stream.Reset();
    m_Stream.Write(static_cast<uint8_t>(kClientInitialization));
    m_Stream.Write(kProtocolVersion);
    m_Stream.Write(static_cast<uint32_t>(m_PlayerID));
    m_Stream.Write(static_cast<uint32_t>(playerID));
    m_Stream.Write(static_cast<uint32_t>(batchSize));
    m_Stream.Write(static_cast<uint32_t>(batchCount));
    for (int i = 0; i < batchCount; ++i)
        m_Stream.Write(static_cast<uint32_t>(m_Allocator.AllocateBatch(playerID)));
    LogFull("Allocated %d batches of size %d for player %d", batchCount, batchSize, playerID);
    if (SendEngineMessage(sender))
        LogInfo("Sent initalization to player %d", playerID);
    else
        ErrorString("Failed to send initialization message to new client");
    SendBufferedRPCs(m_Players.back());

    BroadcastMessageToAllGameObjects(kOnPlayerConnected, MessageData::FromInt(playerID));
}

void NetworkManager::ClientInitialization()
{
    const NetKit::SystemAddress sender = m_Packet->systemAddress;
    // Only the server this client connected to initialises it, and only once;
    // through the relay server its answer comes from the relay server.
    if (m_PeerType != kDisconnected || !(sender == (m_UseProxy ? m_ProxyAddress : m_ServerAddress)))
    {
        ReportFrom(sender, FormatString("Client initialisation from %s ignored.", sender.ToString().c_str()));
        return;
    }
    if (m_UseProxy && !RelayedServerProved())
        return;
    NetKit::BitStream message(m_Packet->Bytes(), m_Packet->Length());
    uint8_t id = 0;
    uint32_t version = 0, serverID = 0, ownID = 0, batchSize = 0, batchCount = 0;
    bool ok = message.Read(id) && message.Read(version) && message.Read(serverID) && message.Read(ownID) &&
              message.Read(batchSize) && message.Read(batchCount);
    ok = ok && batchSize >= 1 && batchSize <= kMaximumBatchSize &&
         batchCount <= message.GetNumberOfUnreadBits() / 32 && static_cast<int32_t>(ownID) > 0;
    std::vector<uint32_t> batches(ok ? batchCount : 0);
    for (uint32_t& batch : batches)
    {
        message.Read(batch);
        // Every ID of the batch must be encodable.
        ok = ok && (uint64_t(batch) + 1) * batchSize <= uint64_t(NetworkViewID::kMaxAllocatedID) + 1;
    }
    if (!ok)
    {
        ErrorStringMsg("Malformed client initialisation from %s dropped.", sender.ToString().c_str());
        return;
    }
    m_PlayerID = static_cast<int>(ownID);
    m_Allocator.Clear(static_cast<int>(batchSize), m_MinimumAllocatableViewIDs, static_cast<int>(serverID),
                      m_PlayerID);
    for (uint32_t batch : batches)
        m_Allocator.FeedAvailableBatchOnClient(static_cast<int>(batch));

    NetworkPlayerRecord server;
    server.playerID = static_cast<int>(serverID);
    server.scopeSlot = 0;
    server.address = sender;
    m_Players.push_back(server);
    m_PeerType = kClient;
    m_SendingGroups = ~0u;
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    BroadcastMessageToAllGameObjects(kOnConnectedToServer);
    LogInfo("Set player ID to %d\n", m_PlayerID);
}

void NetworkManager::ConnectionClosed(uint8_t reason)
{
    const NetKit::SystemAddress sender = m_Packet->systemAddress;
    if (sender == m_ConnectionTesterAddress)
        return;
    if (m_PeerType == kServer && (sender == m_PreviousFacilitator || sender == m_PreviousMasterServer))
        return;
    if (m_PeerType == kServer && IsFacilitator(sender))
    {
        FacilitatorLost();
        return;
    }
    if (m_UseProxy && IsProxy(sender))
    {
        LogFull("Lost connection to proxy server at %s", sender.ToString().c_str());
        if (m_PeerType != kServer)
        {
            LoseServer(reason);
            return;
        }
        // Every relayed client went with the relay server.
        std::vector<NetKit::SystemAddress> relayed;
        for (const NetworkPlayerRecord& record : m_Players)
            if (record.relayed)
                relayed.push_back(record.address);
        // A script told of one may have disconnected this server meanwhile.
        for (const NetKit::SystemAddress& address : relayed)
            if (FindPlayer(address) != nullptr)
                RemovePlayer(address);
        return;
    }
    if (m_PeerType == kServer)
    {
        LogInfo("A client has disconnected from this server. Player ID %d, IP %s", GetPlayerIDOf(sender),
                             sender.ToString().c_str());
        RemovePlayer(sender);
        return;
    }
    LogString("The server has disconnected from the client. Most likely the server has shut down.");
    LoseServer(reason);
}

void NetworkManager::RemovePlayer(const NetKit::SystemAddress& address)
{
    const int playerID = GetPlayerIDOf(address);
    if (playerID == kNoPlayerID)
    {
        LogFrom(address, "A client which was not in the connected player list disconnected. ???");
        return;
    }
    for (NetworkPlayerRecord& record : m_Players)
        if (record.playerID == playerID)
            record.disconnecting = true;
    BroadcastMessageToAllGameObjects(kOnPlayerDisconnected, MessageData::FromInt(playerID));
    // The scripts may have disconnected meanwhile: look the record up again.
    for (auto record = m_Players.begin(); record != m_Players.end(); ++record)
        if (record->playerID == playerID)
        {
            ReleaseScopeSlot(record->scopeSlot);
            m_Players.erase(record);
            GiveBackViewIDBatches(playerID);
            break;
        }
}

void NetworkManager::LoseServer(int reason)
{
    BroadcastMessageToAllGameObjects(kOnDisconnectedFromServer, MessageData::FromInt(reason));
    m_Players.clear();
    m_PeerType = kDisconnected;
}

void NetworkManager::ReceiveStateUpdate(const uint8_t* data, size_t length, const NetKit::SystemAddress& sender)
{
    m_Stream.Assign(data, length);
    uint8_t id = 0;
    double timestamp = -1.0;
    m_Stream.Read(id);
    if (id == NetKit::kIDTimestamp)
    {
        uint64_t time = 0;
        m_Stream.Read(time);
        m_Stream.Read(id);
        timestamp = static_cast<double>(time) / 1000.0;
    }
    NetworkViewID viewID;
    if (!viewID.Read(m_Stream))
    {
        ReportFrom(sender, FormatString("Malformed state update from %s dropped.", sender.ToString().c_str()));
        return;
    }
    NetworkView* view = LookUpView(viewID);
    if (view == nullptr)
    {
        ReportFrom(sender, FormatString("Received state update for view id' %s' but the NetworkView doesn't exist",
                                        viewID.ToString().c_str()));
        return;
    }
    if (!MayReceiveGroupFrom(view->GetGroup(), sender))
    {
        LogInfo("Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                             viewID.ToString().c_str(), view->GetGroup());
        return;
    }
    if (m_PeerType == kClient && view->GetOwnerAddress().binaryAddress != 0)
    {
        ReportFrom(sender, "State update for an object this players owns has been received. Packet was ignored.");
        return;
    }
    // On the server only the view's owner may send its state.
    if (!MayActFor(sender, {&viewID, 1}, "State update", nullptr, &viewID))
        return;
    // Only a value that is not finite is the sender's fault; the rest are logged within its host's budget.
    switch (view->ReceiveState(m_Stream, id, timestamp, GetPlayerIDOf(sender)))
    {
    case NetworkView::StateArrival::kApplied:
        break;
    case NetworkView::StateArrival::kNotFinite:
        ReportFrom(sender, FormatString("State update for view '%s' from %s was not applied: a value in it is not finite.",
                                        viewID.ToString().c_str(), sender.ToString().c_str()));
        break;
    case NetworkView::StateArrival::kNoInitialState:
        LogFrom(sender, FormatString("Received state update for view ID %s but no initial state has ever been sent. "
                                     "Ignoring message.\n",
                                     viewID.ToString().c_str()));
        break;
    case NetworkView::StateArrival::kUnsupported:
        LogFrom(sender, "Network View synchronization error. Received packet but the observed class is not supported "
                        "as a synchronization type");
        break;
    case NetworkView::StateArrival::kNoObserved:
        LogFrom(sender,
                "Receiving state for an object whose network view exists but the observed object no longer exists",
                false);
        break;
    }
}
