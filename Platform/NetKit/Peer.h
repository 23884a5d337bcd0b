#pragma once

// The peer every networked process owns: one ENet host that is server or
// client or both. Connections complete a handshake of our own on top of
// ENet's, a password exchange (Handshake.h) in which each side proves the
// password to the other; only a connection both proved becomes one (14 to the
// connecting side, 17 to the accepting one). Nothing that travels lets anyone
// test password guesses offline. A host that gave too many wrong proofs of
// late, or holds too many handshakes under way, is refused (HandshakeLimits);
// handshakes under way take no seat and last kHandshakeTimeoutMs at most.
// After InitializeSecurity everything a connection carries once accepted is
// encrypted and authenticated under its exchange's key; a message that does
// not open is reported as 26.
//
// Channels: reliable sends travel on ENet channel 0 (ordered), unreliable ones
// sequenced on channel 1; priorities are accepted and ignored. Sends are
// queued and go out together at the next Flush or Receive, so that what one
// update sends to a connection shares its datagrams.

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/HandshakeLimits.h"
#include "Platform/NetKit/KitClock.h"
#include "Platform/NetKit/Packet.h"
#include "Platform/NetKit/PacketIDs.h"
#include "Platform/NetKit/SessionCipher.h"
#include "Platform/NetKit/SystemAddress.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;
typedef struct _ENetPacket ENetPacket;

namespace NetKit
{
class Peer;

struct RPCParameters
{
    const uint8_t* input = nullptr;
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    // Milliseconds of the kit clock; only meaningful with hasTimestamp.
    uint64_t remoteTimestamp = 0;
    bool hasTimestamp = false;
    Peer* recipient = nullptr;
};

using RPCHandler = std::function<void(const RPCParameters&)>;

// Hears of what a remote did wrong below the owner's messages: the line to
// log, and whether it counts against the connection as a fault.
using FaultReporter = std::function<void(const SystemAddress& sender, const std::string& line, bool fault)>;

// A plug-in sees every packet before the owner of the peer does.
class PeerPlugin
{
public:
    virtual ~PeerPlugin() = default;
    // True when the plug-in took the packet, which then goes no further.
    virtual bool OnReceive(Peer& peer, const Packet& packet) = 0;
};

class Peer
{
public:
    Peer();
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Port 0 takes any free port; the host has room for the unfinished
    // handshakes on top of maxConnections. False when the port cannot be bound.
    bool Startup(int maxConnections, int threadSleepTimerMs, uint16_t localPort);
    // Tells every connection, after what was sent to it has arrived, and
    // waits up to blockDurationMs for them to go.
    void Shutdown(uint32_t blockDurationMs);
    bool IsActive() const { return m_Host != nullptr; }

    // Starts a connection attempt (12 tries 500 ms apart); false when it
    // cannot be started. The outcome arrives as a packet: 14, 15, 16, 18 or 23.
    bool Connect(const char* host, uint16_t port, const std::string& password);
    bool Connect(const SystemAddress& target, const std::string& password);
    void CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification);
    bool IsConnected(const SystemAddress& target) const;
    int GetConnectionCount() const;

    void SetMaximumIncomingConnections(int count) { m_MaximumIncoming = count; }
    int GetMaximumIncomingConnections() const { return m_MaximumIncoming; }
    void SetIncomingPassword(const std::string& password) { m_IncomingPassword = password; }
    const std::string& GetIncomingPassword() const { return m_IncomingPassword; }
    // Replaces the counts of wrong passwords too.
    void SetHandshakeLimits(const HandshakeLimits& limits) { m_HandshakeLimits = limits; }
    // For those who check a password on the kit's behalf, as a server does for clients behind a relay server.
    HandshakeLimits& GetHandshakeLimits() { return m_HandshakeLimits; }

    // The owner's budget for what remotes make this peer log; without a
    // reporter the kit logs each line itself. A report reaches it as packets
    // are taken, once those that arrived before it are, outside ENet's
    // service, so that it may close connections.
    void SetFaultReporter(FaultReporter reporter) { m_FaultReporter = std::move(reporter); }

    // Connections accepted from now on are encrypted.
    void InitializeSecurity() { m_Secure = true; }
    // Connections accepted from now on are not; those made keep their keys.
    void DisableSecurity() { m_Secure = false; }
    bool IsSecure() const { return m_Secure; }

    // Broadcast sends to every connection but target; else to target alone.
    bool Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, int orderingChannel,
              const SystemAddress& target, bool broadcast);
    bool Send(const uint8_t* data, size_t length, PacketPriority priority, PacketReliability reliability,
              int orderingChannel, const SystemAddress& target, bool broadcast);
    // Puts everything queued on the wire now.
    void Flush();

    void RegisterAsRemoteProcedureCall(const std::string& name, RPCHandler handler);
    // Sends a call of a registered name with its arguments, time-stamped when
    // timestamp is given.
    bool RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
             int orderingChannel, const SystemAddress& target, bool broadcast, const uint64_t* timestamp);
    // The same call to each of several targets, built once; false when any send failed.
    bool RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
             int orderingChannel, const std::vector<SystemAddress>& targets, const uint64_t* timestamp);
    // The same call for a relay server to forward: the relay ID, for 134 the
    // final target's address, then the call as RPC writes it; sent to relay.
    bool ProxiedRPC(uint8_t relayID, const SystemAddress& finalTarget, const char* name, const BitStream* parameters,
                    PacketPriority priority, PacketReliability reliability, int orderingChannel,
                    const SystemAddress& relay, const uint64_t* timestamp);
    // What a message for a relay server starts with: the relay ID, for 134 the final target's address.
    static void WriteRelayHeader(BitStream& stream, uint8_t relayID, const SystemAddress& finalTarget);
    // Runs the handler an RPC packet names; returns an error text, empty on success.
    std::string HandleRPCPacket(const uint8_t* data, size_t length, const SystemAddress& sender);

    // Next packet, or null. Services the host when none is waiting.
    std::unique_ptr<Packet> Receive();
    // Services the host once: takes in what arrived and puts what is queued on the wire.
    void Service();
    // Next packet already taken in, or null; never services the host.
    std::unique_ptr<Packet> TakeReceived();
    // Hands a received packet back, so that the next message reuses it and its buffer.
    void DeallocatePacket(std::unique_ptr<Packet> packet);
    // A packet of the peer's own making, handed up after those already waiting.
    void PushBackPacket(std::unique_ptr<Packet> packet) { Enqueue(std::move(packet)); }
    void AttachPlugin(PeerPlugin& plugin);
    void DetachPlugin(PeerPlugin& plugin);

    // An unconnected ping; the pong arrives as packet 28 with the ping's time.
    bool Ping(const char* host, uint16_t port);

    // Bytes ENet holds of messages from remotes not handed on yet, over every connection.
    size_t GetWaitingData() const;

    // Round-trip time in ms, -1 when not connected.
    int GetLastPing(const SystemAddress& target) const;
    // The address this peer listens on (loopback when bound to every interface).
    SystemAddress GetInternalID() const;
    // This peer's address as target sees it (unassigned when unknown).
    SystemAddress GetExternalID(const SystemAddress& target) const;
    // The GUID of a connection, or this peer's own for an unassigned address.
    KitGUID GetGuidFromSystemAddress(const SystemAddress& address) const;
    KitGUID GetGuid() const { return m_Guid; }
    // The clock the handshakes' deadlines and limits go by, in ms; the kit
    // clock unless replaced.
    void SetClock(uint64_t (*clock)()) { m_Clock = clock; }

    // Unconnected pongs answered per second, at most.
    static constexpr int kPongsPerSecond = 32;
    // An accepted ENet connection that has not proved its password by then is
    // dropped: an honest one takes a round trip, a few under packet loss.
    static constexpr uint64_t kHandshakeTimeoutMs = 5000;
    // When every ENet slot is taken, a connect request ENet has answered but
    // whose sender has not acknowledged the answer for this long gives its slot up.
    static constexpr uint64_t kHalfOpenMs = 1000;
    // Such half-open slots one host may hold: past that its oldest gives way
    // to its next request. A host that holds a slot may not take the last
    // free one either, which stays for a host that holds none.
    static constexpr int kHalfOpenPerHost = HandshakeLimits::kHandshakesPerHost;
    // The largest message a remote may send.
    static constexpr size_t kMaximumMessageSize = 256 * 1024;
    // What ENet may hold of a connection's messages not yet handed on (past
    // it ENet takes no more from the connection until it has room), and of
    // the messages still missing fragments of all incoming connections of one
    // host (past it the connection holding the most is closed): a message on
    // its way, another's worth more. A connection that has not proved the
    // password may hold nothing once what arrived is taken in.
    static constexpr size_t kWaitingDataPerConnection = 2 * kMaximumMessageSize;
    static constexpr size_t kWaitingDataPerHost = 2 * kWaitingDataPerConnection;
    // Packets kept for reuse, and the largest buffer kept with one.
    static constexpr size_t kSparePackets = 256;
    static constexpr size_t kSpareBufferSize = 2048;

private:
    struct Connection;

    void HandleEvent(const ENetEvent& event);
    void HandleHandshake(Connection& connection, const uint8_t* data, size_t length);
    void HandleIncoming(ENetPeer* peer);
    void Refuse(Connection& connection, uint8_t reason);
    // Our own attempt ends as failed.
    void GiveUp(Connection& connection);
    // Makes room for a handshake from host: false when the host holds its share.
    bool MakeRoomForHandshake(uint32_t host);
    int SeatsTaken() const;
    void Drop(Connection& connection);
    void Queue(PacketID id, const Connection& connection);
    void QueueData(const Connection& connection, const uint8_t* data, size_t length);
    void ReceiveData(Connection& connection, uint8_t channel, const uint8_t* data, size_t length);
    // With shared, a plain message goes out in the ENet packet it holds, made on first use.
    bool SendTo(Connection& connection, const uint8_t* data, size_t length, PacketReliability reliability,
                ENetPacket** shared = nullptr);
    bool SendMatching(const uint8_t* data, size_t length, PacketReliability reliability, const SystemAddress& target,
                      bool broadcast, ENetPacket*& shared);
    static void ReleaseShared(ENetPacket* shared);
    void DropStaleHandshakes();
    // Once what arrived is taken in: drops the connections that hold what they may not.
    void BoundWaitingData();
    // A connection dropped for what it held counts against its host as a wrong password does.
    void CountMisbehaviour(const SystemAddress& address);
    void ReclaimHalfOpenSlots();
    bool OfferToPlugins(const Packet& packet);
    void ReportFault(const Connection& connection, std::string line, bool fault);
    // Hands the reporter the faults of which every packet that arrived before has been taken.
    void DeliverFaults();
    void Enqueue(std::unique_ptr<Packet> packet);
    std::unique_ptr<Packet> AllocatePacket(const Connection* connection);
    Connection* Find(const SystemAddress& address) const;
    void Forget(Connection* connection);
    void ClearConnections();
    static int InterceptRaw(ENetHost* host, ENetEvent* event);
    bool HandleRaw();
    // False when ENet is not to see the connect request that just arrived.
    bool AdmitConnectRequest(uint32_t connectID);

    ENetHost* m_Host = nullptr;
    KitGUID m_Guid;
    int m_MaximumIncoming = 0;
    std::string m_IncomingPassword;
    std::vector<std::unique_ptr<Connection>> m_Connections;
    std::deque<std::unique_ptr<Packet>> m_Received;
    std::vector<std::unique_ptr<Packet>> m_Spare;
    std::map<std::string, RPCHandler, std::less<>> m_RPCs;
    std::vector<PeerPlugin*> m_Plugins;
    BitStream m_Message;
    // What a secured connection seals or opens, reused from message to message.
    std::vector<uint8_t> m_Sealed;
    std::vector<uint8_t> m_Opened;
    bool m_Secure = false;
    // Something was queued since the host last put its sends on the wire.
    bool m_Unflushed = false;
    uint64_t (*m_Clock)() = &GetTimeMS;
    uint64_t m_PongWindowStart = 0;
    int m_PongsInWindow = 0;
    HandshakeLimits m_HandshakeLimits;
    FaultReporter m_FaultReporter;
    struct PendingFault
    {
        SystemAddress sender;
        std::string line;
        bool fault = false;
        // Packets queued before it, counted as m_Queued counts them.
        uint64_t after = 0;
    };
    std::deque<PendingFault> m_PendingFaults;
    // Packets ever queued for the owner and ever taken from the queue.
    uint64_t m_Queued = 0;
    uint64_t m_Taken = 0;
    // Since when each half-open ENet slot was seen while every slot was taken.
    std::unordered_map<const ENetPeer*, uint64_t> m_HalfOpenSince;
    // The order in which half-open slots were first seen, by their connect ID, for which is oldest.
    struct HalfOpenOrder
    {
        uint32_t connectID = 0;
        uint64_t order = 0;
    };
    std::unordered_map<const ENetPeer*, HalfOpenOrder> m_HalfOpenOrder;
    uint64_t m_HalfOpenSeen = 0;
};
} // namespace NetKit
