#include "Tests/Scenarios/TestRelay.h"

#include "Platform/NetKit/BitStream.h"

namespace
{
constexpr uint8_t kRelayClientInitialization = 132;
constexpr uint8_t kRelayedMessage = 135;
constexpr uint8_t kRelayService = 136;
constexpr uint8_t kRequestClientInitialization = 131;
constexpr uint8_t kRelayedPasswordProof = 138;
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
        if (!stream.ReadBit(useNat) || !stream.Read(last) || server.port != m_RelayPort || m_Server.IsUnassigned())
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
