#include "Platform/NetKit/Peer.h"

#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/KitClock.h"
#include "Runtime/Utilities/LogAssert.h"

#include <enet/enet.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace NetKit
{
namespace
{
constexpr int kChannelCount = 2;
constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kUnreliableChannel = 1;
// Raw datagrams of unconnected pings: magic, kind, 64-bit time.
constexpr uint8_t kRawMagic[8] = {0xFF, 0xFF, 'Z', 'o', 'r', 'v', 'o', 'P'};
constexpr uint8_t kRawPing = 1;
constexpr uint8_t kRawPong = 2;
constexpr size_t kRawSize = sizeof(kRawMagic) + 1 + 8;

thread_local Peer* t_ServicingPeer = nullptr;

bool InitializeENet()
{
    static std::once_flag once;
    static bool initialized = false;
    std::call_once(once, [] { initialized = enet_initialize() == 0; });
    return initialized;
}

SystemAddress FromENet(const ENetAddress& address)
{
    SystemAddress result;
    result.binaryAddress = address.host;
    result.port = address.port;
    return result;
}

ENetAddress ToENet(const SystemAddress& address)
{
    ENetAddress result;
    result.host = address.binaryAddress;
    result.port = address.port;
    return result;
}

void WriteBigEndian64(uint64_t value, uint8_t* out)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<uint8_t>(value >> (56 - 8 * i));
}

// The connect ID of a datagram that asks ENet for a new connection: one for no peer yet whose
// first command is a connect. False for any other datagram.
bool ReadConnectRequest(const uint8_t* data, size_t length, uint32_t& connectID)
{
    if (length < sizeof(uint16_t))
        return false;
    const uint16_t peerID = static_cast<uint16_t>(data[0] << 8 | data[1]);
    // ENet of ours has no compressor and drops compressed datagrams itself.
    if ((peerID & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0 ||
        (peerID & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK)) !=
            ENET_PROTOCOL_MAXIMUM_PEER_ID)
        return false;
    const size_t command = (peerID & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                               : sizeof(uint16_t);
    if (length < command + sizeof(ENetProtocolConnect) ||
        (data[command] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT)
        return false;
    // Kept as it arrived, as ENet keeps it.
    std::memcpy(&connectID, data + command + offsetof(ENetProtocolConnect, connectID), sizeof(connectID));
    return true;
}

// What ENet holds of the peer's messages whose fragments have not all come.
size_t IncompleteData(const ENetPeer& peer)
{
    size_t bytes = 0;
    const auto add = [&bytes](ENetList& commands) {
        for (ENetListIterator at = enet_list_begin(&commands); at != enet_list_end(&commands); at = enet_list_next(at))
        {
            const auto* command = reinterpret_cast<const ENetIncomingCommand*>(at);
            if (command->fragmentsRemaining > 0 && command->packet != nullptr)
                bytes += command->packet->dataLength;
        }
    };
    for (size_t channel = 0; channel < peer.channelCount; ++channel)
    {
        add(peer.channels[channel].incomingReliableCommands);
        add(peer.channels[channel].incomingUnreliableCommands);
    }
    return bytes;
}

bool IsHalfOpen(const ENetPeer& peer)
{
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT && peer.data == nullptr;
}

// IDs under 127 that the peer itself reports; a remote may not send them.
bool IsKitEventID(uint8_t id)
{
    return id < kIDUserPacketEnum && id != kIDRPC && id != kIDTimestamp && !IsPluginMessageID(id);
}
} // namespace

struct Peer::Connection
{
    enum class State
    {
        kConnecting,       // ours: ENet connecting, then waiting for the challenge
        kAwaitingAccept,   // ours: proof sent
        kAwaitingProof,    // theirs: challenge sent
        kConnected,
        kRefused,          // closing after a refusal; its disconnect says nothing
        kClosing,          // closed by us; its disconnect says nothing
    };

    ENetPeer* peer = nullptr;
    State state = State::kConnecting;
    bool outgoing = false;
    std::string password;
    uint64_t acceptedAt = 0;
    SystemAddress address;
    SystemAddress externalAddress;
    KitGUID guid;
    // Set once the handshake has made the keys; from then on every message is sealed.
    SessionCipher cipher;
    bool encrypting = false;
    PasswordExchange exchange;
    // The challenge sent or read: with the connecting side's GUID, what the exchange's context is made of.
    HandshakeChallenge challenge;
    // Accepting: the security the challenge offered, which holds even if the peer's own setting changes meanwhile.
    bool secure = false;
};

Peer::Peer()
{
    RAND_bytes(reinterpret_cast<unsigned char*>(&m_Guid.g), sizeof(m_Guid.g));
    if (m_Guid.g == 0)
        m_Guid.g = 1;
    m_Spare.reserve(kSparePackets);
}

Peer::~Peer()
{
    Shutdown(0);
}

bool Peer::Startup(int maxConnections, int /*threadSleepTimerMs*/, uint16_t localPort)
{
    if (m_Host != nullptr)
        return true;
    if (!InitializeENet() || maxConnections <= 0)
        return false;
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = localPort;
    // One more than the unfinished handshakes, so that a newcomer can always reach the one it pushes out.
    const size_t handshakeRoom = static_cast<size_t>(HandshakeLimits::kUnfinishedHandshakes) + 1;
    m_Host = enet_host_create(&address, static_cast<size_t>(maxConnections) + handshakeRoom, kChannelCount, 0, 0);
    if (m_Host == nullptr)
        return false;
    // Bounds what a remote can make ENet buffer for one message.
    m_Host->maximumPacketSize = kMaximumMessageSize;
    // ENet takes a whole message in on its first fragment and keeps any that can never complete.
    m_Host->maximumWaitingData = kWaitingDataPerConnection;
    m_Host->intercept = &Peer::InterceptRaw;
    return true;
}

void Peer::Shutdown(uint32_t blockDurationMs)
{
    if (m_Host == nullptr)
        return;
    bool anyConnected = false;
    for (auto& connection : m_Connections)
    {
        if (connection->state == Connection::State::kConnected)
        {
            enet_peer_disconnect_later(connection->peer, kIDDisconnectionNotification);
            anyConnected = true;
        }
        else
        {
            enet_peer_reset(connection->peer);
            connection->peer = nullptr;
        }
        connection->state = Connection::State::kClosing;
    }
    if (anyConnected)
    {
        enet_host_flush(m_Host);
        const uint64_t end = GetTimeMS() + blockDurationMs;
        ENetEvent event;
        const auto anyOpen = [this] {
            return std::any_of(m_Connections.begin(), m_Connections.end(),
                               [](const auto& connection) { return connection->peer != nullptr; });
        };
        while (anyOpen() && GetTimeMS() < end)
        {
            if (enet_host_service(m_Host, &event, 1) > 0)
            {
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
                else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
                    for (auto& connection : m_Connections)
                        if (connection->peer == event.peer)
                            connection->peer = nullptr;
            }
        }
    }
    m_Connections.clear();
    m_Received.clear();
    m_Taken = m_Queued;
    m_PendingFaults.clear();
    enet_host_destroy(m_Host);
    m_Host = nullptr;
}

bool Peer::Connect(const char* host, uint16_t port, const std::string& password)
{
    SystemAddress target;
    if (!target.SetBinaryAddress(host))
        return false;
    target.port = port;
    return Connect(target, password);
}

bool Peer::Connect(const SystemAddress& target, const std::string& password)
{
    if (m_Host == nullptr || target.port == 0)
        return false;
    if (Connection* existing = Find(target))
    {
        if (existing->state == Connection::State::kConnected)
        {
            Queue(kIDAlreadyConnected, *existing);
            return true;
        }
        return false;
    }
    ENetAddress address = ToENet(target);
    ENetPeer* peer = enet_host_connect(m_Host, &address, kChannelCount, 0);
    if (peer == nullptr)
        return false;
    // 12 attempts 500 ms apart.
    enet_peer_timeout(peer, 0, 6000, 6000);
    auto connection = std::make_unique<Connection>();
    connection->peer = peer;
    connection->outgoing = true;
    connection->password = password;
    connection->address = target;
    peer->data = connection.get();
    m_Connections.push_back(std::move(connection));
    enet_host_flush(m_Host);
    return true;
}

void Peer::CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification)
{
    Connection* connection = Find(target);
    if (connection == nullptr || connection->peer == nullptr)
        return;
    if (sendDisconnectionNotification && connection->state == Connection::State::kConnected)
    {
        enet_peer_disconnect_later(connection->peer, kIDDisconnectionNotification);
        connection->state = Connection::State::kClosing;
        enet_host_flush(m_Host);
        return;
    }
    // Without notification the other side finds out by its time-out.
    enet_peer_reset(connection->peer);
    Forget(connection);
}

bool Peer::IsConnected(const SystemAddress& target) const
{
    const Connection* connection = Find(target);
    return connection != nullptr && connection->state == Connection::State::kConnected;
}

int Peer::GetConnectionCount() const
{
    return static_cast<int>(std::count_if(m_Connections.begin(), m_Connections.end(), [](const auto& connection) {
        return connection->state == Connection::State::kConnected;
    }));
}

bool Peer::Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, int orderingChannel,
                const SystemAddress& target, bool broadcast)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, target,
                broadcast);
}

bool Peer::Send(const uint8_t* data, size_t length, PacketPriority, PacketReliability reliability, int,
                const SystemAddress& target, bool broadcast)
{
    if (m_Host == nullptr || length == 0)
        return false;
    ENetPacket* shared = nullptr;
    const bool sent = SendMatching(data, length, reliability, target, broadcast, shared);
    ReleaseShared(shared);
    // A broadcast that finds nobody to reach has still done its job.
    return sent || broadcast;
}

bool Peer::SendMatching(const uint8_t* data, size_t length, PacketReliability reliability, const SystemAddress& target,
                        bool broadcast, ENetPacket*& shared)
{
    bool sent = false;
    for (auto& connection : m_Connections)
    {
        if (connection->state != Connection::State::kConnected)
            continue;
        if (broadcast ? connection->address == target : !(connection->address == target))
            continue;
        sent = SendTo(*connection, data, length, reliability, &shared) || sent;
    }
    return sent;
}

void Peer::ReleaseShared(ENetPacket* shared)
{
    // ENet frees a packet once the last connection holding it is done with it; one nobody took is ours.
    if (shared != nullptr && shared->referenceCount == 0)
        enet_packet_destroy(shared);
}

void Peer::Flush()
{
    if (m_Host != nullptr && m_Unflushed)
        enet_host_flush(m_Host);
    m_Unflushed = false;
}

bool Peer::SendTo(Connection& connection, const uint8_t* data, size_t length, PacketReliability reliability,
                  ENetPacket** shared)
{
    const bool reliable =
        reliability == kReliable || reliability == kReliableOrdered || reliability == kReliableSequenced;
    const uint8_t channel = reliable ? kReliableChannel : kUnreliableChannel;
    // A sealed message is its connection's own; a plain one serves every connection of the send.
    const bool sharing = shared != nullptr && !connection.encrypting;
    ENetPacket* packet = sharing ? *shared : nullptr;
    if (packet == nullptr)
    {
        if (connection.encrypting)
        {
            if (!connection.cipher.Seal(data, length, channel, m_Sealed))
                return false;
            data = m_Sealed.data();
            length = m_Sealed.size();
        }
        packet = enet_packet_create(data, length, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (packet == nullptr)
            return false;
        if (sharing)
            *shared = packet;
    }
    if (enet_peer_send(connection.peer, channel, packet) != 0)
    {
        if (!sharing)
            enet_packet_destroy(packet);
        return false;
    }
    m_Unflushed = true;
    return true;
}

void Peer::RegisterAsRemoteProcedureCall(const std::string& name, RPCHandler handler)
{
    m_RPCs[name] = std::move(handler);
}

namespace
{
void WriteRPC(BitStream& message, const char* name, const BitStream* parameters, const uint64_t* timestamp)
{
    if (timestamp != nullptr)
    {
        message.Write(static_cast<uint8_t>(kIDTimestamp));
        message.Write(*timestamp);
    }
    message.Write(static_cast<uint8_t>(kIDRPC));
    message.WriteCompressedString(name);
    const uint32_t bits = parameters != nullptr ? static_cast<uint32_t>(parameters->GetNumberOfBitsUsed()) : 0;
    message.Write(bits);
    if (parameters != nullptr)
        message.WriteBytes(parameters->GetData(), parameters->GetNumberOfBytesUsed());
}
} // namespace

bool Peer::RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
               int orderingChannel, const SystemAddress& target, bool broadcast, const uint64_t* timestamp)
{
    // One stream for every call: building it must not allocate each time.
    m_Message.Reset();
    WriteRPC(m_Message, name, parameters, timestamp);
    return Send(m_Message, priority, reliability, orderingChannel, target, broadcast);
}

bool Peer::RPC(const char* name, const BitStream* parameters, PacketPriority, PacketReliability reliability, int,
               const std::vector<SystemAddress>& targets, const uint64_t* timestamp)
{
    if (m_Host == nullptr)
        return targets.empty();
    m_Message.Reset();
    WriteRPC(m_Message, name, parameters, timestamp);
    // The call is built, and for plain connections packed, once for all of them.
    ENetPacket* shared = nullptr;
    bool sent = true;
    for (const SystemAddress& target : targets)
        sent = SendMatching(m_Message.GetData(), m_Message.GetNumberOfBytesUsed(), reliability, target, false,
                            shared) &&
               sent;
    ReleaseShared(shared);
    return sent;
}

bool Peer::ProxiedRPC(uint8_t relayID, const SystemAddress& finalTarget, const char* name, const BitStream* parameters,
                      PacketPriority priority, PacketReliability reliability, int orderingChannel,
                      const SystemAddress& relay, const uint64_t* timestamp)
{
    m_Message.Reset();
    WriteRelayHeader(m_Message, relayID, finalTarget);
    WriteRPC(m_Message, name, parameters, timestamp);
    return Send(m_Message, priority, reliability, orderingChannel, relay, false);
}

void Peer::WriteRelayHeader(BitStream& stream, uint8_t relayID, const SystemAddress& finalTarget)
{
    stream.Write(relayID);
    if (relayID == kIDRelayToClient)
        stream.Write(finalTarget);
}

std::string Peer::HandleRPCPacket(const uint8_t* data, size_t length, const SystemAddress& sender)
{
    BitStream message(data, length);
    RPCParameters parameters;
    uint8_t id = 0;
    message.Read(id);
    if (id == kIDTimestamp)
    {
        parameters.hasTimestamp = message.Read(parameters.remoteTimestamp);
        message.Read(id);
    }
    if (id != kIDRPC)
        return "Not a remote procedure call packet.";
    char name[256];
    uint32_t bits = 0;
    if (!message.ReadCompressedString(name, sizeof(name)) || !message.Read(bits))
        return "Malformed remote procedure call packet.";
    const size_t byteOffset = message.GetReadOffset() / 8;
    if (bits > (length - byteOffset) * 8)
        return "Remote procedure call arguments are shorter than they claim.";
    const auto handler = m_RPCs.find(name);
    if (handler == m_RPCs.end())
        return FormatString("Remote procedure call '%s' is not registered.", name);
    parameters.input = data + byteOffset;
    parameters.numberOfBitsOfData = bits;
    parameters.sender = sender;
    parameters.recipient = this;
    handler->second(parameters);
    return std::string();
}

std::unique_ptr<Packet> Peer::Receive()
{
    // Packets already taken from the socket go first: servicing for each would cost a system call.
    if (m_Received.empty())
        Service();
    return TakeReceived();
}

std::unique_ptr<Packet> Peer::TakeReceived()
{
    DeliverFaults();
    while (!m_Received.empty())
    {
        std::unique_ptr<Packet> packet = std::move(m_Received.front());
        m_Received.pop_front();
        ++m_Taken;
        if (!OfferToPlugins(*packet))
            return packet;
        DeallocatePacket(std::move(packet));
        DeliverFaults();
    }
    return nullptr;
}

void Peer::Enqueue(std::unique_ptr<Packet> packet)
{
    m_Received.push_back(std::move(packet));
    ++m_Queued;
}

bool Peer::OfferToPlugins(const Packet& packet)
{
    for (size_t i = 0; i < m_Plugins.size();)
    {
        PeerPlugin* plugin = m_Plugins[i];
        if (plugin->OnReceive(*this, packet))
            return true;
        // A plug-in may detach itself while it handles the packet; the next one then moved into its place.
        if (i < m_Plugins.size() && m_Plugins[i] == plugin)
            ++i;
    }
    return false;
}

void Peer::DeallocatePacket(std::unique_ptr<Packet> packet)
{
    if (packet == nullptr || m_Spare.size() >= kSparePackets || packet->data.capacity() > kSpareBufferSize)
        return;
    packet->data.clear();
    m_Spare.push_back(std::move(packet));
}

std::unique_ptr<Packet> Peer::AllocatePacket(const Connection* connection)
{
    std::unique_ptr<Packet> packet;
    if (m_Spare.empty())
        packet = std::make_unique<Packet>();
    else
    {
        packet = std::move(m_Spare.back());
        m_Spare.pop_back();
    }
    packet->systemAddress = connection != nullptr ? connection->address : SystemAddress();
    packet->guid = connection != nullptr ? connection->guid : KitGUID();
    return packet;
}

void Peer::AttachPlugin(PeerPlugin& plugin)
{
    if (std::find(m_Plugins.begin(), m_Plugins.end(), &plugin) == m_Plugins.end())
        m_Plugins.push_back(&plugin);
}

void Peer::DetachPlugin(PeerPlugin& plugin)
{
    std::erase(m_Plugins, &plugin);
}

void Peer::Service()
{
    if (m_Host == nullptr)
        return;
    DropStaleHandshakes();
    ReclaimHalfOpenSlots();
    // The service puts everything queued so far on the wire.
    m_Unflushed = false;
    t_ServicingPeer = this;
    ENetEvent event;
    bool readAgain = true;
    while (readAgain && m_Host != nullptr && enet_host_service(m_Host, &event, 0) > 0)
    {
        // ENet hands out a message only once it has read the socket dry and answered: what it
        // queued meanwhile is drained without another pass. A connection event may come sooner.
        readAgain = event.type != ENET_EVENT_TYPE_RECEIVE;
        HandleEvent(event);
        while (m_Host != nullptr && enet_host_check_events(m_Host, &event) > 0)
            HandleEvent(event);
    }
    t_ServicingPeer = nullptr;
    if (m_Host != nullptr)
        BoundWaitingData();
}

void Peer::HandleEvent(const ENetEvent& event)
{
    Connection* connection = static_cast<Connection*>(event.peer->data);
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
        if (connection == nullptr)
            HandleIncoming(event.peer);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        if (connection != nullptr)
        {
            const uint8_t* data = event.packet->data;
            const size_t length = event.packet->dataLength;
            if (connection->state == Connection::State::kConnected)
                ReceiveData(*connection, event.channelID, data, length);
            else
                HandleHandshake(*connection, data, length);
        }
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        // ENet reuses the slot for the next connection: it must not point at this one.
        event.peer->data = nullptr;
        if (connection != nullptr)
        {
            connection->peer = nullptr;
            if (connection->state == Connection::State::kConnected)
                Queue(event.data == kIDDisconnectionNotification ? kIDDisconnectionNotification : kIDConnectionLost,
                      *connection);
            else if (connection->outgoing && (connection->state == Connection::State::kConnecting ||
                                              connection->state == Connection::State::kAwaitingAccept))
                Queue(kIDConnectionAttemptFailed, *connection);
            Forget(connection);
        }
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

int Peer::SeatsTaken() const
{
    // Connections this peer made itself take no seat, nor do handshakes under way.
    return static_cast<int>(std::count_if(m_Connections.begin(), m_Connections.end(), [](const auto& other) {
        return !other->outgoing && other->state == Connection::State::kConnected;
    }));
}

bool Peer::MakeRoomForHandshake(uint32_t host)
{
    // Refusals still going out hold their ENet slot too, so room is made even for a newcomer that is refused.
    const auto isUnfinished = [](const Connection& other) {
        return !other.outgoing &&
               (other.state == Connection::State::kAwaitingProof || other.state == Connection::State::kRefused);
    };
    long unfinished = std::count_if(m_Connections.begin(), m_Connections.end(),
                                    [&](const auto& other) { return isUnfinished(*other); });
    // The victim is the oldest of the host that holds the most: a host of one handshake, as an honest
    // client's is, loses it only once every host holds no more than one.
    while (unfinished-- >= m_HandshakeLimits.UnfinishedHandshakes())
    {
        std::unordered_map<uint32_t, int> perHost;
        for (const auto& other : m_Connections)
            if (isUnfinished(*other))
                ++perHost[other->address.binaryAddress];
        Connection* victim = nullptr;
        for (const auto& other : m_Connections)
        {
            if (!isUnfinished(*other))
                continue;
            const int held = perHost[other->address.binaryAddress];
            const int victimHeld = victim != nullptr ? perHost[victim->address.binaryAddress] : 0;
            if (held > victimHeld || (held == victimHeld && other->acceptedAt < victim->acceptedAt))
                victim = other.get();
        }
        if (victim == nullptr)
            break;
        Drop(*victim);
    }
    const long fromHost = std::count_if(m_Connections.begin(), m_Connections.end(), [&](const auto& other) {
        return !other->outgoing && other->state == Connection::State::kAwaitingProof &&
               other->address.binaryAddress == host;
    });
    return fromHost < m_HandshakeLimits.HandshakesPerHost();
}

void Peer::Drop(Connection& connection)
{
    // At once: waiting for a peer that does not finish is what it wants.
    connection.state = Connection::State::kRefused;
    enet_peer_disconnect_now(connection.peer, 0);
    Forget(&connection);
}

void Peer::HandleIncoming(ENetPeer* peer)
{
    auto connection = std::make_unique<Connection>();
    connection->peer = peer;
    connection->address = FromENet(peer->address);
    connection->acceptedAt = m_Clock();
    peer->data = connection.get();
    enet_peer_timeout(peer, 0, 5000, 10000);
    Connection& accepted = *connection;
    const bool room = MakeRoomForHandshake(accepted.address.binaryAddress);
    m_Connections.push_back(std::move(connection));
    if (!room || SeatsTaken() >= m_MaximumIncoming)
    {
        Refuse(accepted, kIDNoFreeIncomingConnections);
        return;
    }
    // A host turned away hears what a wrong password hears, right password or not.
    if (m_HandshakeLimits.IsTurnedAway(accepted.address.binaryAddress, accepted.acceptedAt))
    {
        Refuse(accepted, kIDInvalidPassword);
        return;
    }
    HandshakeChallenge challenge;
    MakeNonce(challenge.nonce);
    if (!accepted.exchange.Start(m_IncomingPassword, challenge.nonce, kNonceSize))
    {
        Refuse(accepted, kIDConnectionAttemptFailed);
        return;
    }
    std::memcpy(challenge.share, accepted.exchange.Share(), kShareSize);
    challenge.guid = m_Guid.g;
    challenge.seenAs = accepted.address;
    accepted.secure = m_Secure;
    challenge.secure = accepted.secure;
    accepted.challenge = challenge;
    BitStream message;
    WriteHandshake(message, challenge);
    accepted.state = Connection::State::kAwaitingProof;
    SendTo(accepted, message.GetData(), message.GetNumberOfBytesUsed(), kReliableOrdered);
    enet_host_flush(m_Host);
}

void Peer::HandleHandshake(Connection& connection, const uint8_t* data, size_t length)
{
    const uint8_t id = length > 0 ? data[0] : 0;
    if (connection.outgoing && connection.state == Connection::State::kConnecting && id == kIDHandshakeChallenge)
    {
        HandshakeChallenge& challenge = connection.challenge;
        if (!ReadHandshake(data, length, challenge))
            return;
        HandshakeProof answer;
        uint8_t context[kHandshakeContextSize];
        MakeHandshakeContext(challenge, m_Guid.g, context);
        const bool exchanged = connection.exchange.Start(connection.password, challenge.nonce, kNonceSize) &&
                               connection.exchange.Finish(challenge.share, HandshakeSide::kConnector, context,
                                                          sizeof(context));
        OPENSSL_cleanse(connection.password.data(), connection.password.size());
        connection.password.clear();
        if (!exchanged || (challenge.secure && !connection.cipher.Establish(connection.exchange.SessionKey(), false)))
        {
            ErrorStringMsg("The handshake %s began could not be answered; the connection was closed.",
                           connection.address.ToString().c_str());
            GiveUp(connection);
            return;
        }
        std::memcpy(answer.share, connection.exchange.Share(), kShareSize);
        connection.exchange.Confirm(HandshakeSide::kConnector, answer.proof);
        answer.guid = m_Guid.g;
        BitStream message;
        WriteHandshake(message, answer);
        connection.state = Connection::State::kAwaitingAccept;
        SendTo(connection, message.GetData(), message.GetNumberOfBytesUsed(), kReliableOrdered);
        enet_host_flush(m_Host);
        return;
    }
    if (connection.outgoing)
    {
        if (id == kIDHandshakeAccept && connection.state == Connection::State::kAwaitingAccept)
        {
            // Whoever answers at the address must show it knows the password too, for this connection's exchange.
            HandshakeAccept accept;
            if (!ReadHandshake(data, length, accept) ||
                !connection.exchange.Confirms(HandshakeSide::kAcceptor, accept.proof))
            {
                ErrorStringMsg("%s accepted the connection without proving that it knows the password; the "
                               "connection was closed.",
                               connection.address.ToString().c_str());
                GiveUp(connection);
                return;
            }
            // What the challenge said holds now that the server confirmed it.
            connection.guid.g = connection.challenge.guid;
            connection.externalAddress = connection.challenge.seenAs;
            connection.state = Connection::State::kConnected;
            connection.encrypting = connection.cipher.IsEstablished();
            Queue(kIDConnectionRequestAccepted, connection);
        }
        else if (id == kIDHandshakeRefuse)
        {
            BitStream message(data, length);
            uint8_t skipped = 0, reason = 0;
            message.Read(skipped);
            message.Read(reason);
            Queue(reason == kIDInvalidPassword || reason == kIDNoFreeIncomingConnections ? PacketID(reason)
                                                                                         : kIDConnectionAttemptFailed,
                  connection);
            connection.state = Connection::State::kRefused;
            enet_peer_disconnect(connection.peer, 0);
            m_Unflushed = true;
        }
        return;
    }
    if (!connection.outgoing && connection.state == Connection::State::kAwaitingProof && id == kIDHandshakeProof)
    {
        HandshakeProof proof;
        if (!ReadHandshake(data, length, proof))
        {
            Refuse(connection, kIDConnectionAttemptFailed);
            return;
        }
        // Handshakes begun before their host was turned away are not checked either.
        const uint64_t now = m_Clock();
        if (m_HandshakeLimits.IsTurnedAway(connection.address.binaryAddress, now))
        {
            Refuse(connection, kIDInvalidPassword);
            return;
        }
        uint8_t context[kHandshakeContextSize];
        MakeHandshakeContext(connection.challenge, proof.guid, context);
        // A share that gives no key is as wrong as a wrong password.
        if (!connection.exchange.Finish(proof.share, HandshakeSide::kAcceptor, context, sizeof(context)) ||
            !connection.exchange.Confirms(HandshakeSide::kConnector, proof.proof))
        {
            if (m_HandshakeLimits.CountFailedProof(connection.address.binaryAddress, now))
                ErrorStringMsg("Refusing connections from the host of %s for %d seconds: it gave %d wrong passwords.",
                               connection.address.ToString().c_str(),
                               static_cast<int>(m_HandshakeLimits.WindowMs() / 1000), m_HandshakeLimits.FailedProofs());
            Refuse(connection, kIDInvalidPassword);
            return;
        }
        // Seats are taken only by finished handshakes: others may have filled them meanwhile.
        if (SeatsTaken() >= m_MaximumIncoming)
        {
            Refuse(connection, kIDNoFreeIncomingConnections);
            return;
        }
        if (connection.secure && !connection.cipher.Establish(connection.exchange.SessionKey(), true))
        {
            Refuse(connection, kIDConnectionAttemptFailed);
            return;
        }
        // The client's GUID is its own only now that its confirmation covered it.
        connection.guid.g = proof.guid;
        HandshakeAccept accept;
        connection.exchange.Confirm(HandshakeSide::kAcceptor, accept.proof);
        BitStream message;
        WriteHandshake(message, accept);
        connection.state = Connection::State::kConnected;
        SendTo(connection, message.GetData(), message.GetNumberOfBytesUsed(), kReliableOrdered);
        connection.encrypting = connection.cipher.IsEstablished();
        enet_host_flush(m_Host);
        Queue(kIDNewIncomingConnection, connection);
    }
}

void Peer::GiveUp(Connection& connection)
{
    Queue(kIDConnectionAttemptFailed, connection);
    connection.state = Connection::State::kRefused;
    enet_peer_disconnect(connection.peer, 0);
    m_Unflushed = true;
}

void Peer::Refuse(Connection& connection, uint8_t reason)
{
    const uint8_t refusal[2] = {kIDHandshakeRefuse, reason};
    SendTo(connection, refusal, sizeof(refusal), kReliableOrdered);
    connection.state = Connection::State::kRefused;
    enet_peer_disconnect_later(connection.peer, 0);
    enet_host_flush(m_Host);
}

void Peer::DropStaleHandshakes()
{
    const auto awaitingProof = [](const auto& connection) {
        return !connection->outgoing && connection->state == Connection::State::kAwaitingProof;
    };
    // Most services find no handshake under way: they need not read the clock.
    if (std::none_of(m_Connections.begin(), m_Connections.end(), awaitingProof))
        return;
    const uint64_t now = m_Clock();
    for (auto& connection : m_Connections)
        if (awaitingProof(connection) && now - connection->acceptedAt > kHandshakeTimeoutMs)
        {
            connection->state = Connection::State::kRefused;
            enet_peer_disconnect_now(connection->peer, 0);
            connection->peer->data = nullptr;
            connection->peer = nullptr;
        }
    std::erase_if(m_Connections, [](const auto& connection) { return connection->peer == nullptr; });
}

void Peer::BoundWaitingData()
{
    // Most services find nothing left waiting.
    const auto waiting = [](const auto& connection) {
        return connection->peer != nullptr ? connection->peer->totalWaitingData : 0;
    };
    if (std::none_of(m_Connections.begin(), m_Connections.end(), waiting))
        return;
    // Messages that wait for one that went missing are complete and no host's to answer for; those
    // still missing fragments are what a host's incoming connections answer for together.
    std::unordered_map<uint32_t, size_t> perHost;
    std::unordered_map<Connection*, size_t> incomplete;
    std::vector<Connection*> unproved;
    for (const auto& connection : m_Connections)
    {
        // A handshake message is one small packet: whatever waits besides is no honest peer's.
        const bool handshaking = connection->state == Connection::State::kConnecting ||
                                 connection->state == Connection::State::kAwaitingAccept ||
                                 connection->state == Connection::State::kAwaitingProof;
        if (handshaking && waiting(connection) > 0)
            unproved.push_back(connection.get());
        else if (!connection->outgoing && connection->state == Connection::State::kConnected &&
                 waiting(connection) > 0)
            perHost[connection->address.binaryAddress] +=
                incomplete[connection.get()] = IncompleteData(*connection->peer);
    }
    for (Connection* connection : unproved)
        if (connection->outgoing)
            GiveUp(*connection);
        else
        {
            CountMisbehaviour(connection->address);
            Drop(*connection);
        }
    for (auto& [host, held] : perHost)
        while (held > kWaitingDataPerHost)
        {
            // The host's connection that holds the most goes, as if it were lost.
            auto largest = incomplete.end();
            for (auto entry = incomplete.begin(); entry != incomplete.end(); ++entry)
                if (entry->first->address.binaryAddress == host &&
                    (largest == incomplete.end() || entry->second > largest->second))
                    largest = entry;
            if (largest == incomplete.end())
                break;
            Connection& closing = *largest->first;
            held -= largest->second;
            incomplete.erase(largest);
            ReportFault(closing,
                        FormatString("Closed the connection to %s: its host held more than %zu bytes of messages "
                                     "that were not complete.",
                                     closing.address.ToString().c_str(), kWaitingDataPerHost),
                        false);
            Queue(kIDConnectionLost, closing);
            CountMisbehaviour(closing.address);
            Drop(closing);
        }
}

void Peer::CountMisbehaviour(const SystemAddress& address)
{
    // Connecting again at once would make each drop cost the server a handshake and nothing more.
    if (m_HandshakeLimits.CountFailedProof(address.binaryAddress, m_Clock()))
        ErrorStringMsg("Refusing connections from the host of %s for %d seconds: %d of its connections held messages "
                       "they did not complete.",
                       address.ToString().c_str(), static_cast<int>(m_HandshakeLimits.WindowMs() / 1000),
                       m_HandshakeLimits.FailedProofs());
}

void Peer::ReclaimHalfOpenSlots()
{
    // ENet gives a slot to every connect request before the kit hears of it, until the sender
    // acknowledges ENet's answer: one that never does would otherwise hold it for ENet's whole time-out.
    ENetPeer* const begin = m_Host->peers;
    ENetPeer* const end = begin + m_Host->peerCount;
    if (std::any_of(begin, end, [](const ENetPeer& peer) { return peer.state == ENET_PEER_STATE_DISCONNECTED; }))
    {
        m_HalfOpenSince.clear();
        return;
    }
    const uint64_t now = m_Clock();
    for (ENetPeer* peer = begin; peer != end; ++peer)
    {
        if (peer->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || peer->data != nullptr)
        {
            m_HalfOpenSince.erase(peer);
            continue;
        }
        if (now - m_HalfOpenSince.try_emplace(peer, now).first->second >= kHalfOpenMs)
        {
            enet_peer_reset(peer);
            m_HalfOpenSince.erase(peer);
        }
    }
}

void Peer::Queue(PacketID id, const Connection& connection)
{
    std::unique_ptr<Packet> packet = AllocatePacket(&connection);
    packet->data.push_back(id);
    Enqueue(std::move(packet));
}

void Peer::ReceiveData(Connection& connection, uint8_t channel, const uint8_t* data, size_t length)
{
    if (!connection.encrypting)
    {
        QueueData(connection, data, length);
        return;
    }
    if (!connection.cipher.Open(data, length, channel, m_Opened))
    {
        // Not a fault of its own: the 26 that follows is one.
        ReportFault(connection,
                    FormatString("Dropped a message from %s that did not decrypt.", connection.address.ToString().c_str()),
                    false);
        Queue(kIDModifiedPacket, connection);
        return;
    }
    QueueData(connection, m_Opened.data(), m_Opened.size());
}

void Peer::QueueData(const Connection& connection, const uint8_t* data, size_t length)
{
    if (length == 0)
        return;
    const uint8_t id = data[0] == kIDTimestamp && length > kTimestampPrefixSize ? data[kTimestampPrefixSize] : data[0];
    if (IsKitEventID(id))
    {
        ReportFault(connection,
                    FormatString("Dropped a packet with the reserved ID %d from %s.", id,
                                 connection.address.ToString().c_str()),
                    true);
        return;
    }
    std::unique_ptr<Packet> packet = AllocatePacket(&connection);
    packet->data.assign(data, data + length);
    Enqueue(std::move(packet));
}

void Peer::ReportFault(const Connection& connection, std::string line, bool fault)
{
    if (m_FaultReporter)
        m_PendingFaults.push_back({connection.address, std::move(line), fault, m_Queued});
    else
        ErrorString(line);
}

void Peer::DeliverFaults()
{
    // The reporter may close connections or shut the peer down: each report is taken off first.
    while (!m_PendingFaults.empty() && m_PendingFaults.front().after <= m_Taken)
    {
        const PendingFault pending = std::move(m_PendingFaults.front());
        m_PendingFaults.pop_front();
        m_FaultReporter(pending.sender, pending.line, pending.fault);
    }
}

Peer::Connection* Peer::Find(const SystemAddress& address) const
{
    for (const auto& connection : m_Connections)
        if (connection->address == address && connection->peer != nullptr)
            return connection.get();
    return nullptr;
}

void Peer::Forget(Connection* connection)
{
    if (connection->peer != nullptr)
        connection->peer->data = nullptr;
    std::erase_if(m_Connections, [connection](const auto& entry) { return entry.get() == connection; });
}

bool Peer::Ping(const char* host, uint16_t port)
{
    SystemAddress target;
    if (m_Host == nullptr || !target.SetBinaryAddress(host) || port == 0)
        return false;
    target.port = port;
    uint8_t datagram[kRawSize];
    std::memcpy(datagram, kRawMagic, sizeof(kRawMagic));
    datagram[sizeof(kRawMagic)] = kRawPing;
    WriteBigEndian64(GetTimeMS(), datagram + sizeof(kRawMagic) + 1);
    ENetBuffer buffer;
    buffer.data = datagram;
    buffer.dataLength = kRawSize;
    const ENetAddress address = ToENet(target);
    return enet_socket_send(m_Host->socket, &address, &buffer, 1) == static_cast<int>(kRawSize);
}

int Peer::InterceptRaw(ENetHost* host, ENetEvent*)
{
    Peer* peer = t_ServicingPeer;
    if (peer == nullptr || peer->m_Host != host)
        return 0;
    return peer->HandleRaw() ? 1 : 0;
}

bool Peer::HandleRaw()
{
    const uint8_t* data = m_Host->receivedData;
    uint32_t connectID = 0;
    if (ReadConnectRequest(data, m_Host->receivedDataLength, connectID))
        return !AdmitConnectRequest(connectID);
    if (m_Host->receivedDataLength != kRawSize || std::memcmp(data, kRawMagic, sizeof(kRawMagic)) != 0)
        return false;
    const uint8_t kind = data[sizeof(kRawMagic)];
    const SystemAddress sender = FromENet(m_Host->receivedAddress);
    if (kind == kRawPing)
    {
        const uint64_t now = m_Clock();
        if (now - m_PongWindowStart >= 1000)
        {
            m_PongWindowStart = now;
            m_PongsInWindow = 0;
        }
        if (m_PongsInWindow >= kPongsPerSecond)
            return true;
        ++m_PongsInWindow;
        uint8_t pong[kRawSize];
        std::memcpy(pong, data, kRawSize);
        pong[sizeof(kRawMagic)] = kRawPong;
        ENetBuffer buffer;
        buffer.data = pong;
        buffer.dataLength = kRawSize;
        enet_socket_send(m_Host->socket, &m_Host->receivedAddress, &buffer, 1);
    }
    else if (kind == kRawPong)
    {
        std::unique_ptr<Packet> packet = AllocatePacket(nullptr);
        packet->systemAddress = sender;
        packet->data.resize(9);
        packet->data[0] = kIDPong;
        std::memcpy(packet->data.data() + 1, data + sizeof(kRawMagic) + 1, 8);
        Enqueue(std::move(packet));
    }
    return true;
}

bool Peer::AdmitConnectRequest(uint32_t connectID)
{
    const ENetAddress& from = m_Host->receivedAddress;
    ENetPeer* oldest = nullptr;
    int free = 0, held = 0, halfOpen = 0;
    for (ENetPeer* peer = m_Host->peers; peer != m_Host->peers + m_Host->peerCount; ++peer)
    {
        if (peer->state == ENET_PEER_STATE_DISCONNECTED)
        {
            ++free;
            continue;
        }
        if (IsHalfOpen(*peer))
        {
            HalfOpenOrder& seen = m_HalfOpenOrder[peer];
            if (seen.order == 0 || seen.connectID != peer->connectID)
                seen = {peer->connectID, ++m_HalfOpenSeen};
        }
        if (peer->address.host != from.host)
            continue;
        // A request sent again: ENet knows it and ignores it.
        if (peer->address.port == from.port && peer->connectID == connectID)
            return true;
        ++held;
        if (IsHalfOpen(*peer))
        {
            ++halfOpen;
            if (oldest == nullptr || m_HalfOpenOrder[peer].order < m_HalfOpenOrder[oldest].order)
                oldest = peer;
        }
    }
    std::erase_if(m_HalfOpenOrder, [](const auto& entry) { return !IsHalfOpen(*entry.first); });
    if (halfOpen < kHalfOpenPerHost && (free > 1 || held == 0))
        return true;
    // Past its share, or at the last free slot: the host's own oldest request gives way, if it has one.
    if (oldest == nullptr)
        return false;
    enet_peer_reset(oldest);
    m_HalfOpenOrder.erase(oldest);
    m_HalfOpenSince.erase(oldest);
    return true;
}

size_t Peer::GetWaitingData() const
{
    size_t waiting = 0;
    if (m_Host != nullptr)
        for (const ENetPeer* peer = m_Host->peers; peer != m_Host->peers + m_Host->peerCount; ++peer)
            waiting += peer->totalWaitingData;
    return waiting;
}

int Peer::GetLastPing(const SystemAddress& target) const
{
    const Connection* connection = Find(target);
    if (connection == nullptr || connection->state != Connection::State::kConnected)
        return -1;
    return static_cast<int>(connection->peer->roundTripTime);
}

SystemAddress Peer::GetInternalID() const
{
    SystemAddress own;
    if (m_Host == nullptr)
        return own;
    ENetAddress bound;
    if (enet_socket_get_address(m_Host->socket, &bound) != 0)
        return own;
    own = FromENet(bound);
    if (own.binaryAddress == ENET_HOST_ANY)
        own.SetBinaryAddress("127.0.0.1");
    return own;
}

SystemAddress Peer::GetExternalID(const SystemAddress& target) const
{
    const Connection* connection = Find(target);
    return connection != nullptr ? connection->externalAddress : SystemAddress();
}

KitGUID Peer::GetGuidFromSystemAddress(const SystemAddress& address) const
{
    if (address.IsUnassigned())
        return m_Guid;
    const Connection* connection = Find(address);
    return connection != nullptr ? connection->guid : KitGUID();
}
} // namespace NetKit
