#include "Tests/Scenarios/TestRelay.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/Handshake.h"

namespace
{
constexpr uint8_t kRelayClientInitialization = 132;
constexpr uint8_t kRelayedMessage = 135;
constexpr uint8_t kRelayService = 136;
constexpr uint8_t kRequestClientInitialization = 131;
constexpr uint8_t kRelayedPasswordChallenge = 137;
constexpr uint8_t kRelayedPasswordProof = 138;
constexpr uint8_t kRelayedPasswordAccept = 139;
constexpr size_t kAddressedHeaderSize = 7;

std::pair<uint32_t, uint16_t> Key(const NetKit::SystemAddress& address)
{
    return {address.binaryAddress, address.port};
}
} // namespace

TestRelay::TestRelay(uint16_t port, uint16_t relayPort, const std::string& password)
    : m_RelayPort(relayPort),
      m_Service(port, [this](NetKit::Peer& peer, const NetKit::Packet& packet) { Handle(peer, packet); }, password)
{
}

std::string TestRelay::GetLastConnectPassword() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastConnectPassword;
}

int TestRelay::GetForwardedCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Forwarded;
}

void TestRelay::PoseAsServer(const std::string& guess)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Guess = guess;
    m_Posing = true;
}

std::vector<uint8_t> TestRelay::GetHarvestedProof() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Harvested;
}

std::vector<uint8_t> TestRelay::GetPosedNonce() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PosedNonce;
}

void TestRelay::Pose(NetKit::Peer& peer, const NetKit::SystemAddress& client)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PosedNonce.assign(NetKit::kNonceSize, 0);
    NetKit::MakeNonce(m_PosedNonce.data());
    m_Exchange.Start(m_Guess, m_PosedNonce.data(), m_PosedNonce.size());
    NetKit::BitStream challenge;
    challenge.Write(kRelayedPasswordChallenge);
    challenge.WriteBytes(m_PosedNonce.data(), m_PosedNonce.size());
    challenge.WriteBytes(m_Exchange.Share(), NetKit::kShareSize);
    peer.Send(challenge, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, client, false);
}

void TestRelay::AnswerAsServer(NetKit::Peer& peer, const NetKit::SystemAddress& client, const uint8_t* data,
                               size_t length)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // 138, then the client's share and confirmation.
    if (length < 1 || data[0] != kRelayedPasswordProof)
        return;
    m_Harvested.assign(data + 1, data + length);
    NetKit::BitStream accept;
    accept.Write(kRelayedPasswordAccept);
    uint8_t proof[NetKit::kProofSize] = {};
    if (length >= 1 + NetKit::kShareSize && m_Exchange.Finish(data + 1, NetKit::HandshakeSide::kAcceptor))
        m_Exchange.Confirm(NetKit::HandshakeSide::kAcceptor, proof);
    accept.WriteBytes(proof, sizeof(proof));
    peer.Send(accept, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, client, false);
    // Player 1 of server 0, one batch of 50 view IDs.
    const uint8_t initialisation[] = {129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 4};
    peer.Send(initialisation, sizeof(initialisation), NetKit::kHighPriority, NetKit::kReliableOrdered, 0, client,
              false);
}

NetKit::SystemAddress TestRelay::Phantom() const
{
    // At the granted port, where no client of the relay can be.
    NetKit::SystemAddress phantom;
    phantom.SetBinaryAddress("127.0.0.1");
    phantom.port = m_RelayPort;
    return phantom;
}

void TestRelay::Forward(NetKit::Peer& peer, const NetKit::SystemAddress& from, const uint8_t* data, size_t length)
{
    NetKit::BitStream message;
    message.Write(kRelayedMessage);
    message.Write(from);
    message.WriteBytes(data, length);
    peer.Send(message, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, m_Server, false);
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Forwarded;
}

void TestRelay::Handle(NetKit::Peer& peer, const NetKit::Packet& packet)
{
    const NetKit::SystemAddress& sender = packet.systemAddress;
    const bool fromClient = m_Clients.count(Key(sender)) != 0;
    NetKit::BitStream stream(packet.Bytes(), packet.Length());
    uint8_t id = 0;
    stream.Read(id);
    switch (id)
    {
    case kRelayService:
    {
        m_Server = sender;
        NetKit::BitStream reply;
        reply.Write(kRelayService);
        reply.Write(static_cast<uint32_t>(1));
        reply.Write(m_RelayPort);
        peer.Send(reply, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, sender, false);
        break;
    }
    case kRelayClientInitialization:
    {
        uint32_t version = 0, last = 0, length = 0;
        NetKit::SystemAddress server;
        bool hasPassword = false, useNat = false;
        std::string password;
        if (!stream.Read(version) || !stream.Read(server) || !stream.ReadBit(hasPassword))
            break;
        if (hasPassword)
        {
            if (!stream.Read(length) || length > stream.GetNumberOfUnreadBits() / 8)
                break;
            password.resize(length);
            stream.ReadBytes(reinterpret_cast<uint8_t*>(password.data()), length);
        }
        if (!stream.ReadBit(useNat) || !stream.Read(last) || server.port != m_RelayPort)
            break;
        bool posing = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            posing = m_Posing;
        }
        if (posing)
        {
            m_Clients.insert(Key(sender));
            Pose(peer, sender);
            break;
        }
        if (m_Server.IsUnassigned())
            break;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_LastConnectPassword = password;
        }
        m_Clients.insert(Key(sender));
        // The server sees the relay's version, then the client's.
        NetKit::BitStream request;
        request.Write(kRequestClientInitialization);
        request.Write(static_cast<uint32_t>(1));
        request.Write(version);
        Forward(peer, sender, request.GetData(), request.GetNumberOfBytesUsed());
        // The made-up client asks to join along with it.
        Forward(peer, Phantom(), request.GetData(), request.GetNumberOfBytesUsed());
        break;
    }
    case NetKit::kIDRelayFromClient:
        if (!fromClient || packet.Length() < 2)
            break;
        if (m_Server.IsUnassigned())
        {
            AnswerAsServer(peer, sender, packet.Bytes() + 1, packet.Length() - 1);
            break;
        }
        Forward(peer, sender, packet.Bytes() + 1, packet.Length() - 1);
        if (packet.Bytes()[1] == kRelayedPasswordProof)
            Forward(peer, Phantom(), packet.Bytes() + 1, packet.Length() - 1);
        break;
    case NetKit::kIDRelayToClient:
    {
        NetKit::SystemAddress client;
        if (sender == m_Server && stream.Read(client) && packet.Length() > kAddressedHeaderSize &&
            m_Clients.count(Key(client)) != 0)
            peer.Send(packet.Bytes() + kAddressedHeaderSize, packet.Length() - kAddressedHeaderSize,
                      NetKit::kHighPriority, NetKit::kReliableOrdered, 0, client, false);
        break;
    }
    case NetKit::kIDDisconnectionNotification:
    case NetKit::kIDConnectionLost:
        if (fromClient)
        {
            m_Clients.erase(Key(sender));
            const uint8_t gone = NetKit::kIDDisconnectionNotification;
            Forward(peer, sender, &gone, 1);
        }
        else if (sender == m_Server)
        {
            m_Server = NetKit::SystemAddress();
            m_Clients.clear();
        }
        break;
    default:
        break;
    }
}
