#pragma once

// NetworkManager: the global manager that owns the multiplayer game: the
// kit peer, the role of this process (server, client or neither), the table
// of connected players and the settings scripts change. Each frame its
// update takes the peer's packets and dispatches them by message ID; the
// connection handshake (messages 131 and 129) turns a kit connection into a
// player with its ID and view-ID batches.
//
// Sections: settings and queries; starting, connecting and disconnecting
// (NetworkManager.cpp); the update, dispatch and handshake
// (NetworkManagerUpdate.cpp); the relay server (NetworkManagerRelay.cpp).

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/NatPunchthroughClient.h"
#include "Platform/NetKit/Packet.h"
#include "Platform/NetKit/Peer.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Network/NetworkPlayerRecord.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"
#include "Runtime/Network/PeerLimits.h"
#include "Runtime/Network/PingService.h"
#include "Runtime/Network/PrefabGUID.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <map>

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class MessageIdentifier;

// Values of the peer type.
enum NetworkPeerType
{
    kDisconnected = 0,
    kServer = 1,
    kClient = 2,
};

// Start and connect results (the connection-error values scripts see).
enum NetworkConnectionResult
{
    kNoError = 0,
    kCreateSocketOrThreadFailure = -2,
    kIncorrectParameters = -3,
    kEmptyConnectTarget = -4,
    kInternalDirectConnectFailed = -5,
};

// The engine's own message IDs.
enum NetworkMessageID : uint8_t
{
    kStateUpdate = 127,
    kStateUpdateInitial = 128,
    kClientInitialization = 129,
    kRemoveRPCs = 130,
    kRequestClientInitialization = 131,
    kRelayClientInitialization = 132,
    kRelayedMessage = 135,
    kRelayService = 136,
    // Between our own players through the relay server, the kit's password exchange: the server's nonce
    // and share, the client's share and confirmation, the server's confirmation.
    kRelayedPasswordChallenge = 137,
    kRelayedPasswordProof = 138,
    kRelayedPasswordAccept = 139,
};

class NetworkView;
class Object;
struct InstantiateArguments;
namespace Zorvo
{
class GameObject;
}

// A call the server keeps and replays to every player who joins later.
struct BufferedRPC
{
    std::string name;
    int playerID = 0;
    // The address of the player's host, 0 for the server's own calls.
    uint32_t host = 0;
    NetworkViewID viewID;
    int group = 0;
    NetKit::BitStream arguments;
};

class NetworkManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(NetworkManager, GlobalGameManager, 149, false)
    ZORVO_DECLARE_SERIALIZE(NetworkManager)
public:
    static constexpr uint32_t kProtocolVersion = 1;
    // What one player may make the server keep: view IDs in its batches, and
    // calls (buffered remote calls and instantiations) for later players.
    static constexpr int kViewIDsPerPlayer = 50000;
    static constexpr int kBufferedCallsPerPlayer = 1000;
    static constexpr size_t kBufferedBytesPerPlayer = 1 << 20;
    // What one host (address) may have kept across all its connections, departed players' included,
    // and what the server keeps in all.
    static constexpr int kBufferedCallsPerHost = 2 * kBufferedCallsPerPlayer;
    static constexpr size_t kBufferedBytesPerHost = 2 * kBufferedBytesPerPlayer;
    static constexpr int kBufferedCallsInAll = 10 * kBufferedCallsPerPlayer;
    static constexpr size_t kBufferedBytesInAll = 16 * kBufferedBytesPerPlayer;
    // Relayed clients that may be proving the password at once.
    static constexpr size_t kRelayedChallenges = 64;
    // Wrong proofs of a relay server's clients, whatever addresses it names, before its clients are turned
    // away for a window: a relay server serves many clients, but may name a new one for each guess.
    static constexpr int kFailedProofsPerRelay = 4 * NetKit::HandshakeLimits::kFailedProofs;

    explicit NetworkManager(MemoryLabel label);
    ~NetworkManager() override;
    static void InitializeClass() {}
    static void CleanupClass() {}

    // The player's quit path: only when quitting, disconnect and restore the defaults.
    void Disconnect() override;
    void NetworkUpdate() override;
    // Dispatches one packet as if the peer had just handed it up.
    void ReceivePacket(std::unique_ptr<NetKit::Packet> packet);

    int InitializeServer(int connections, int listenPort, bool useNat);
    int ConnectToSingleIP(const std::string& ip, int remotePort, int localPort, const std::string& password);
    // Several addresses are pinged and the first to answer is connected to.
    int ConnectToIPs(const std::vector<std::string>& ips, int remotePort, int localPort, const std::string& password);
    // Through the NAT facilitator to the server of that GUID (NetworkManagerNat.cpp).
    int ConnectToGUID(const NetKit::KitGUID& target, const std::string& password);
    void Disconnect(int timeoutMs, bool resetSecurity);
    void CloseConnection(int player, bool sendDisconnectionNotification);

    int GetPeerType() const { return m_PeerType; }
    int GetPlayerID() const { return m_PlayerID; }
    std::vector<int> GetConnectedPlayers() const;
    const std::vector<NetworkPlayerRecord>& GetPlayers() const { return m_Players; }
    size_t GetScopeSlotCount() const { return m_ScopeSlots.size(); }

    int GetMaxConnections() const { return m_MaxConnections; }
    // -1 stands for the current number of players.
    void SetMaxConnections(int connections);
    std::string GetIncomingPassword() const { return m_Peer->GetIncomingPassword(); }
    void SetIncomingPassword(const std::string& password) { m_Peer->SetIncomingPassword(password); }

    int GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_SendRate; }
    // A rate that is no number or below 0 would stop all state synchronisation: it is refused.
    void SetSendRate(float rate);
    bool GetMessageQueueRunning() const { return m_MessageQueueRunning; }
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }
    int GetMinimumAllocatableViewIDs() const { return m_MinimumAllocatableViewIDs; }
    void SetMinimumAllocatableViewIDs(int count);
    int GetLevelPrefix() const { return m_LevelPrefix; }
    void SetLevelPrefix(int prefix);

    void SetSendingGlobal(int group, bool enabled);
    void SetSendingSpecific(int player, int group, bool enabled);
    void SetReceivingEnabled(int player, int group, bool enabled);
    bool MayReceiveGroupFrom(int group, const NetKit::SystemAddress& address) const;

    // Last measured round trip to the player in ms; -1 when unknown.
    int GetLastPing(int player) const;
    double GetTime() const;

    // The player's address text (without port), port and GUID text; empty, 0 and "0" when unknown.
    std::string GetIPAddress(int player) const;
    int GetPort(int player) const;
    std::string GetGUID(int player) const;
    std::string GetLocalGUID() const { return m_Peer->GetGuid().ToString(); }
    int GetLocalPort() const { return m_Peer->IsActive() ? m_Peer->GetInternalID().port : 0; }
    std::string GetExternalIP() const;
    int GetExternalPort() const;

    const NetworkPlayerRecord* FindPlayer(int player) const;
    const NetworkPlayerRecord* FindPlayer(const NetKit::SystemAddress& address) const;
    int GetPlayerIDOf(const NetKit::SystemAddress& address) const;
    NetKit::SystemAddress GetAddressOf(int player) const;
    NetworkViewIDAllocator& GetViewIDAllocator() { return m_Allocator; }
    NetKit::Peer& GetPeer() { return *m_Peer; }

    // Network views (NetworkManagerRPC.cpp).
    void AddView(NetworkView& view);
    void RemoveView(NetworkView& view);
    // A view in the manager whose ID changed is found under the new one.
    void ViewIDChanged(NetworkView& view);
    // Reports a view that is not found. LookUpView does not: an ID a peer sent
    // is reported by its caller within the peer's budget of faults.
    NetworkView* FindView(const NetworkViewID& viewID) const;
    NetworkView* LookUpView(const NetworkViewID& viewID) const;
    bool IsSendingEnabled(int group) const { return (m_SendingGroups & GroupBit(group)) != 0; }

    // View IDs and networked objects (NetworkManagerViewIDs.cpp).
    // One above the highest scene ID of all views, of level prefix 0.
    NetworkViewID NextSceneViewID() const;
    // The ID a view being loaded with a level keeps: its own unless it has none, is no scene ID, is
    // scene ID 0 or is taken by another view in the game; else the next scene ID.
    NetworkViewID SetUpSceneViewID(const NetworkView& view, const NetworkViewID& loaded) const;
    // Refills this peer's batches as needed; unassigned when none is left.
    NetworkViewID AllocateViewID();
    // Destroys the view's game object here and on every peer.
    void DestroyView(const NetworkViewID& viewID);
    void DestroyPlayerObjects(int player);

    // Network instantiation (NetworkManagerInstantiate.cpp): the prefab, a
    // game object or a component on one, made here and on every peer with the
    // same view IDs. Null when it could not be made here.
    Object* Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int group);
    using AssetToPrefab = std::map<PrefabGUID, PPtr<Zorvo::GameObject>>;
    void SetAssetToPrefab(const AssetToPrefab& table) { m_AssetToPrefab = table; }

    // Remote procedure calls: names of script methods marked as RPCs, routing and the server's buffer.
    void RegisterRPCName(const char* name);
    void PerformRPC(const std::string& name, int mode, const NetKit::BitStream& stream, const NetworkViewID& viewID,
                    int group);
    void PerformRPCToTarget(const std::string& name, int player, const NetKit::BitStream& stream, int group);
    void RemoveRPCs(int player, const NetworkViewID& viewID, uint32_t groupMask);
    const std::vector<std::unique_ptr<BufferedRPC>>& GetRPCBuffer() const { return m_RPCBuffer; }

    // NAT and the master server's redirects.
    bool GetUseNat() const { return m_UseNat; }
    // Attaches or detaches the punchthrough plug-in when the value changes.
    void SetUseNat(bool useNat);
    // Resolves the facilitator's default host first.
    const NetKit::SystemAddress& GetFacilitatorAddress();
    // As set, unresolved or not.
    const NetKit::SystemAddress& GetStoredFacilitatorAddress() const { return m_FacilitatorAddress; }
    void SetFacilitatorAddress(const NetKit::SystemAddress& address)
    {
        m_FacilitatorAddress = address;
        m_Punchthrough.SetFacilitator(address);
    }
    // Leaves the current facilitator for the new one, reconnecting when this peer was connected.
    void ChangeFacilitator(const NetKit::SystemAddress& address);
    void SetPreviousMasterServer(const NetKit::SystemAddress& address) { m_PreviousMasterServer = address; }

    // The relay server: a server asks it for a relay port, clients reach the
    // server through it (NetworkManagerRelay.cpp).
    bool GetUseProxy() const { return m_UseProxy; }
    void SetUseProxy(bool useProxy) { m_UseProxy = useProxy; }
    const NetKit::SystemAddress& GetProxyAddress() const { return m_ProxyAddress; }
    void SetProxyAddress(const NetKit::SystemAddress& address) { m_ProxyAddress = address; }
    const std::string& GetProxyPassword() const { return m_ProxyPassword; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    int GetRelayPort() const { return m_RelayPort; }
    // Sends an engine message or state packet to a player's address: through
    // the relay server when this is a client using it (prefix 133) or the
    // player is relayed (prefix 134 and its address), else directly.
    // The address-only forms look the player up; the record forms, for callers
    // walking the players, do not.
    bool SendToPlayer(const NetKit::BitStream& message, NetKit::PacketReliability reliability,
                      const NetKit::SystemAddress& target);
    bool SendToPlayer(const NetKit::BitStream& message, NetKit::PacketReliability reliability,
                      const NetworkPlayerRecord& player);
    // The same for a remote procedure call, with its time stamp. A call that
    // goes through the relay server logs proxiedLog at full detail, when given,
    // with the name and the target's address as its two strings.
    bool SendRPCToPlayer(const std::string& name, const NetKit::BitStream* arguments,
                         const NetKit::SystemAddress& target, const uint64_t* timestamp,
                         const char* proxiedLog = nullptr);
    bool SendRPCToPlayer(const std::string& name, const NetKit::BitStream* arguments,
                         const NetworkPlayerRecord& player, const uint64_t* timestamp,
                         const char* proxiedLog = nullptr);
    bool IsRelayed(const NetKit::SystemAddress& address) const;

    // The connection tester: the last result unless forceTest, else a new test.
    int TestConnection(bool forceNAT, bool forceTest);
    const NetKit::SystemAddress& GetConnectionTesterAddress() const { return m_ConnectionTesterAddress; }
    // A new address ends the test under way; the last result becomes undetermined.
    void SetConnectionTesterAddress(const NetKit::SystemAddress& address);

    // Refused while the peer is active; else later connections are encrypted.
    void InitializeSecurity();

    // Queues the ping for the ping thread, which runs one at a time.
    void StartPing(PingTime& ping) { m_Pings.Queue(ping); }

    // Logging by debug level: errors always, info from 1, full detail from 2.
    // Formatted only when logged: messages sit on paths that run per call and per packet.
    void LogInfo(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void LogFull(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void LogInfo(const std::string& message) const;

private:
    int ConnectAsClient(const std::string& host, int port, const std::string& password);
    // The outside services unresolved at their default ports, the relay off, no test result.
    void RestoreServiceDefaults();
    // Player -2: this server as reached through the relay server.
    bool IsRelayedServer(int player) const;
    // NetworkManagerRelay.cpp: the relay message a send to a target goes behind, 0 when it goes directly;
    // relayed tells whether the target is a relayed client of this server.
    uint8_t RelayIDFor(bool relayed) const;
    bool SendToAddress(const NetKit::BitStream& message, NetKit::PacketReliability reliability,
                       const NetKit::SystemAddress& target, bool relayed);
    bool SendRPCToAddress(const std::string& name, const NetKit::BitStream* arguments,
                          const NetKit::SystemAddress& target, bool relayed, const uint64_t* timestamp,
                          const char* proxiedLog);
    bool StartPeer(int connections, int port);

    // NetworkManagerNat.cpp
    bool ResolveFacilitator();
    void ConnectToFacilitator();
    bool IsFacilitator(const NetKit::SystemAddress& address) const { return address == m_FacilitatorAddress; }
    void FacilitatorAccepted();
    void FacilitatorLost();
    void PunchthroughResult(uint8_t id);

    // NetworkManagerRelay.cpp
    bool ResolveProxy();
    bool IsProxy(const NetKit::SystemAddress& address) const { return address == m_ProxyAddress; }
    bool ConnectToProxy();
    bool SendToRelay();
    void RequestRelayService();
    void ReceiveRelayService();
    void RequestRelayedClientInitialization();
    void ReceiveRelayedMessage();
    // A relayed client of a server with a password runs the password exchange with it before it is accepted.
    void ChallengeRelayedClient(const NetKit::SystemAddress& client, uint32_t clientVersion);
    void AnswerRelayedChallenge();
    void ReceiveRelayedServerProof();
    // A relayed client takes its initialisation only from a server that proved the password, or,
    // without a password of its own, from a server that asked for none.
    bool RelayedServerProved();
    void RefuseRelayedServer(const char* what);
    void ReceiveRelayedProof(const NetKit::SystemAddress& client, const uint8_t* data, size_t length);
    // Only the relay server in use may speak for others.
    bool FromProxy(const char* what);

    // NetworkManagerSenders.cpp
    // The one check of every arriving message that acts: on a server the
    // sender must be a player that owns every view ID named, on a client it
    // must be the server. Reports a refusal, naming what was refused (what,
    // the call's name and the view, when given), text made only then.
    bool MayActFor(const NetKit::SystemAddress& sender, std::span<const NetworkViewID> viewIDs, const char* what,
                   const char* name = nullptr, const NetworkViewID* view = nullptr);
    // Reports the fault of a message within the sender's budget of reports.
    void ReportFrom(const NetKit::SystemAddress& sender, const std::string& message);
    // Logs a line a peer made this peer log, fault or not, within the budget of the peer's host.
    void LogFrom(const NetKit::SystemAddress& sender, const std::string& message, bool error = true);
    void Say(PeerLimits::Report report, const NetKit::SystemAddress& sender, const std::string& message, bool error);
    // False for a call past the sender's calls per second.
    bool AdmitCall(const NetKit::SystemAddress& sender);
    void DropPeer(const NetKit::SystemAddress& peer, const std::string& reason);
    // Whether the sender may have a call of that many argument bytes kept for later players; closes it when
    // its player or its host would keep more than its share. A full server makes room instead (AddToBuffer).
    bool HasBufferRoom(const NetKit::SystemAddress& sender, size_t bytes);
    // Takes kept calls out until one of that many bytes fits the server's bounds: the oldest of departed
    // players first, the one that keeps the most first, then the oldest of the player that keeps the most.
    void MakeBufferRoom(size_t bytes, const std::string& name, int player);

    // NetworkManagerUpdate.cpp
    void Dispatch(uint8_t id);
    void ConnectionAccepted();
    void IncomingConnection();
    void ReceiveClientInitializationRequest();
    // Makes the client at sender a player; a relayed client's answer goes through the relay server.
    void AcceptClient(const NetKit::SystemAddress& sender, uint32_t protocolVersion, bool relayed);
    void ClientInitialization();
    void ConnectionClosed(uint8_t reason);
    void RemovePlayer(const NetKit::SystemAddress& address);
    void LoseServer(int reason);
    void ReceiveStateUpdate(const uint8_t* data, size_t length, const NetKit::SystemAddress& sender);
    void SynchronizeState();
    void FailedToConnect(int error);
    bool SendEngineMessage(const NetKit::SystemAddress& target);
    int TakeScopeSlot();
    // A new player's slot: no view has sent it its initial state, and it is in every view's scope.
    void PrepareScopeSlot(int slot);

    // NetworkManagerViewIDs.cpp
    void RegisterInternalRPCs();
    void ReceiveViewIDBatchRequest(const NetKit::RPCParameters& parameters);
    void ReceiveViewIDBatch(const NetKit::RPCParameters& parameters);
    // Once the player has left, on a server.
    void GiveBackViewIDBatches(int player);
    void ReceiveNetworkDestroy(const NetKit::RPCParameters& parameters);

    // NetworkManagerInstantiate.cpp
    void RegisterInstantiateRPC();
    void ReceiveNetworkInstantiate(const NetKit::RPCParameters& parameters);
    Object* InstantiateFromArguments(const InstantiateArguments& arguments, const NetKit::SystemAddress& sender,
                                     double time);
    // The view IDs a kept Network.Instantiate gives the objects it makes; none for other calls.
    std::vector<NetworkViewID> InstantiatedViewIDs(const BufferedRPC& entry) const;

    // NetworkManagerRPC.cpp
    void ReceiveViewRPC(const std::string& name, const NetKit::RPCParameters& parameters);
    int SendToPlayers(const std::string& name, const NetKit::BitStream& stream, const NetKit::SystemAddress& excluded,
                      uint64_t timestamp, int group);
    void RelayRPC(const std::string& name, int mode, const NetworkViewID& viewID, int group,
                  const NetKit::SystemAddress& sender, uint64_t timestamp, const NetKit::BitStream& stream);
    // A client's call for one player, passed on with the arguments from their read position.
    void RelayRPCToTarget(const std::string& name, const NetworkViewID& viewID, uint8_t mode,
                          NetKit::BitStream& arguments, const NetKit::SystemAddress& sender, int player);
    void AddToBuffer(const std::string& name, int player, const NetworkViewID& viewID, int group,
                     const NetKit::BitStream& stream);
    void SendBufferedRPCs(const NetworkPlayerRecord& player);
    void ReceiveRemoveRPCs();
    void RemoveBufferedRPCs(int player, const NetworkViewID& viewID, uint32_t groupMask);
    void ReleaseScopeSlot(int slot);

    bool m_MessageQueueRunning = true;
    float m_SendRate = 15.0f;
    float m_LastStateSend = -1.0f;
    int m_PeerType = kDisconnected;
    int m_PlayerID = kNoPlayerID;
    int m_LastPlayerID = 0;
    int m_MinimumAllocatableViewIDs = 100;
    std::unique_ptr<NetKit::Peer> m_Peer;
    std::unique_ptr<NetKit::Packet> m_Packet;
    int m_LevelPrefix = 0;
    NetKit::BitStream m_Stream;
    // A received call's arguments as passed on to the other players, reused from call to call.
    NetKit::BitStream m_RelayedArguments;
    // A message wrapped for the relay server, reused from message to message.
    NetKit::BitStream m_RelayWrapped;
    NetKit::SystemAddress m_ServerAddress;
    std::string m_ConnectPassword;
    std::vector<NetworkPlayerRecord> m_Players;
    PeerLimits m_Limits;
    // Relayed clients challenged to the password exchange and not yet answered; each challenge is answered once.
    struct RelayedChallenge
    {
        NetKit::SystemAddress client;
        NetKit::PasswordExchange exchange;
        uint32_t clientVersion = 0;
        uint64_t issuedAt = 0;
    };
    std::vector<RelayedChallenge> m_RelayedChallenges;
    // Wrong proofs of relayed clients counted per relay server, by its host.
    NetKit::HandshakeLimits m_RelayLimits{kFailedProofsPerRelay};
    // Whether the relayed client, or the relay server it came through, is turned away; reports it when so.
    bool IsRelayedClientTurnedAway(const NetKit::SystemAddress& client, uint64_t nowMs);
    // A relayed client's exchange with the server: only the first challenge of a join is answered.
    enum class RelayedProof
    {
        kNone,
        kAnswered,
        kProved,
        kFailed,
    };
    NetKit::PasswordExchange m_RelayedExchange;
    RelayedProof m_RelayedProof = RelayedProof::kNone;
    // Kept between calls so that sending to every player does not allocate.
    std::vector<NetKit::SystemAddress> m_DirectTargets;
    int m_DebugLevel = 0;
    NetworkViewIDAllocator m_Allocator;
    uint32_t m_SendingGroups = 0;
    std::vector<bool> m_ScopeSlots;
    int m_MaxConnections = 0;
    std::vector<std::unique_ptr<BufferedRPC>> m_RPCBuffer;
    // What the buffer keeps for each player, each host and in all, so that a call is weighed against
    // its bounds without a walk over the buffer.
    struct BufferShare
    {
        int calls = 0;
        size_t bytes = 0;
        bool Fits(size_t addedBytes, int callBound, size_t byteBound) const
        {
            return calls + 1 <= callBound && bytes + addedBytes <= byteBound;
        }
    };
    std::unordered_map<int, BufferShare> m_BufferedByPlayer;
    std::unordered_map<uint32_t, BufferShare> m_BufferedByHost;
    BufferShare m_BufferedInAll;
    // Reported once each time the server's bound is reached, until calls are removed.
    bool m_BufferFullReported = false;
    void CountBuffered(const BufferedRPC& entry, bool added);
    void ClearBuffer();
    std::vector<NetworkView*> m_Views;
    // The views in m_Views by their IDs, and the ID each is filed under, so that a lookup of an ID a
    // peer sent takes no walk over all of them.
    struct ViewIDHash
    {
        size_t operator()(const NetworkViewID& id) const
        {
            return std::hash<uint64_t>()((uint64_t(id.levelPrefix) << 32) ^ (uint64_t(id.type) << 31) ^ id.id);
        }
    };
    std::unordered_map<NetworkViewID, std::vector<NetworkView*>, ViewIDHash> m_ViewsByID;
    std::unordered_map<const NetworkView*, NetworkViewID> m_ViewIDsFiled;
    void FileView(NetworkView& view);
    void UnfileView(const NetworkView& view);
    AssetToPrefab m_AssetToPrefab;
    PingService m_Pings;
    bool m_UseNat = false;
    NetKit::NatPunchthroughClient m_Punchthrough;
    NetKit::KitGUID m_NatTarget;
    bool m_WaitingForNatTargets = false;
    // Only a pong from one of these may pick the server.
    std::vector<NetKit::SystemAddress> m_PingedTargets;
    int m_NatTargetsWaitStart = 0;
    NetKit::SystemAddress m_ConnectionTesterAddress;
    int m_LastTestResult = kTesterUndetermined;
    std::unique_ptr<ConnectionTester> m_ConnectionTester;
    NetKit::SystemAddress m_FacilitatorAddress;
    NetKit::SystemAddress m_PreviousFacilitator;
    NetKit::SystemAddress m_PreviousMasterServer;
    bool m_UseProxy = false;
    NetKit::SystemAddress m_ProxyAddress;
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
};

NetworkManager* GetNetworkManagerPtr();

template<class TransferFunction>
void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_SendRate, "m_Sendrate");
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab");
}

ZORVO_DECLARE_CLASS_REGISTRATION(NetworkManager);
