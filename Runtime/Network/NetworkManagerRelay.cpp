// The relay server: a server that uses it asks it for a relay port, and its
// clients connect to the relay server instead. Messages of a client reach the
// server wrapped in 135 with the client's address; what the server sends a
// relayed client goes to the relay server behind 134 and that address.
// Only the relay server in use may send 135 and 136: it speaks for others.
// A server with a password runs the kit's password exchange with each relayed
// client through the relay server (137, 138, 139), so that the relay server
// learns nothing it can test guesses against, and cannot pose as the server.

#include "Runtime/Network/NetworkManager.h"

#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/KitClock.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
// No built-in relay server: nothing is contacted until a script sets the address.
constexpr const char* kProxyHost = "";
constexpr uint32_t kRelayProtocolVersion = 1;
// A relayed client has this long to answer its password challenge.
constexpr uint64_t kRelayedChallengeMs = 10000;
} // namespace

bool NetworkManager::ResolveProxy()
{
    return ResolveAddress(m_ProxyAddress, kProxyHost,
                          "Cannot resolve proxy address, make sure you are connected to the internet before connecting "
                          "to a server.");
}

bool NetworkManager::ConnectToProxy()
{
    return ResolveProxy() && m_Peer->Connect(m_ProxyAddress, m_ProxyPassword);
}

bool NetworkManager::IsRelayed(const NetKit::SystemAddress& address) const
{
    const NetworkPlayerRecord* record = FindPlayer(address);
    return record != nullptr && record->relayed;
}

uint8_t NetworkManager::RelayIDFor(bool relayed) const
{
    // A client using the relay server sends everything through it; a server only what goes to relayed clients.
    if (m_UseProxy && m_PeerType != kServer)
        return NetKit::kIDRelayFromClient;
    if (m_PeerType == kServer && relayed)
        return NetKit::kIDRelayToClient;
    return 0;
}

bool NetworkManager::SendToPlayer(const NetKit::BitStream& message, NetKit::PacketReliability reliability,
                                  const NetKit::SystemAddress& target)
{
    return SendToAddress(message, reliability, target, IsRelayed(target));
}

bool NetworkManager::SendToPlayer(const NetKit::BitStream& message, NetKit::PacketReliability reliability,
                                  const NetworkPlayerRecord& player)
{
    return SendToAddress(message, reliability, player.address, player.relayed);
}

bool NetworkManager::SendToAddress(const NetKit::BitStream& message, NetKit::PacketReliability reliability,
                                   const NetKit::SystemAddress& target, bool relayed)
{
    const uint8_t relayID = RelayIDFor(relayed);
    if (relayID == 0)
        return m_Peer->Send(message, NetKit::kHighPriority, reliability, 0, target, false);
    m_RelayWrapped.Reset();
    NetKit::Peer::WriteRelayHeader(m_RelayWrapped, relayID, target);
    m_RelayWrapped.WriteBytes(message.GetData(), message.GetNumberOfBytesUsed());
    return m_Peer->Send(m_RelayWrapped, NetKit::kHighPriority, reliability, 0, m_ProxyAddress, false);
}

bool NetworkManager::SendRPCToPlayer(const std::string& name, const NetKit::BitStream* arguments,
                                     const NetKit::SystemAddress& target, const uint64_t* timestamp,
                                     const char* proxiedLog)
{
    return SendRPCToAddress(name, arguments, target, IsRelayed(target), timestamp, proxiedLog);
}

bool NetworkManager::SendRPCToPlayer(const std::string& name, const NetKit::BitStream* arguments,
                                     const NetworkPlayerRecord& player, const uint64_t* timestamp,
                                     const char* proxiedLog)
{
    return SendRPCToAddress(name, arguments, player.address, player.relayed, timestamp, proxiedLog);
}

bool NetworkManager::SendRPCToAddress(const std::string& name, const NetKit::BitStream* arguments,
                                      const NetKit::SystemAddress& target, bool relayed, const uint64_t* timestamp,
                                      const char* proxiedLog)
{
    const uint8_t relayID = RelayIDFor(relayed);
    if (relayID == 0)
        return m_Peer->RPC(name.c_str(), arguments, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, target, false,
                           timestamp);
    if (proxiedLog != nullptr)
        LogFull(proxiedLog, name.c_str(), target.ToString().c_str());
    return m_Peer->ProxiedRPC(relayID, target, name.c_str(), arguments, NetKit::kHighPriority,
                              NetKit::kReliableOrdered, 0, m_ProxyAddress, timestamp);
}

bool NetworkManager::SendToRelay()
{
    // The relay server's own requests are not wrapped.
    return m_Peer->Send(m_Stream, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, m_ProxyAddress, false);
}

bool NetworkManager::FromProxy(const char* what)
{
    const NetKit::SystemAddress& sender = m_Packet->systemAddress;
    if (m_UseProxy && IsProxy(sender))
        return true;
    ReportFrom(sender,
               FormatString("Dropped a %s from %s, which is not the proxy server in use.", what, sender.ToString().c_str()));
    return false;
}

void NetworkManager::RequestRelayService()
{
    if (!m_UseProxy)
    {
        ErrorString("Connected to proxy server but proxy support not enabled.");
        return;
    }
    m_Stream.Reset();
    m_Stream.Write(static_cast<uint8_t>(kRelayService));
    m_Stream.Write(kRelayProtocolVersion);
    if (SendToRelay())
        LogInfo("Sending init req. to proxy server at %s", m_ProxyAddress.ToString().c_str());
    else
        ErrorString("Failed to send server init to proxy server.");
}

void NetworkManager::ReceiveRelayService()
{
    if (!FromProxy("relay-service reply") || m_PeerType != kServer)
        return;
    NetKit::BitStream reply(m_Packet->Bytes(), m_Packet->Length());
    uint8_t id = 0;
    uint32_t version = 0;
    uint16_t port = 0;
    if (!reply.Read(id) || !reply.Read(version) || !reply.Read(port))
    {
        ErrorStringMsg("Malformed relay-service reply from %s dropped.", m_Packet->systemAddress.ToString().c_str());
        return;
    }
    LogFull("Proxy version %d", static_cast<int>(version));
    m_RelayPort = port;
    if (port == 0)
    {
        LogFull("Failed to initialize relay service from proxy server. No available ports reported.");
        BroadcastMessageToAllGameObjects(kOnServerInitialized, MessageData::FromInt(kNoPlayerID));
        return;
    }
    LogFull("Successfully initialized relay service from proxy server. Using port %u.",
                         static_cast<unsigned>(port));
    BroadcastMessageToAllGameObjects(kOnServerInitialized, MessageData::FromInt(kRelayedServerPlayerID));
}

void NetworkManager::RequestRelayedClientInitialization()
{
    // The connect password never goes to the relay server: the server challenges the client to a password exchange.
    m_RelayedProof = RelayedProof::kNone;
    m_Stream.Reset();
    m_Stream.Write(static_cast<uint8_t>(kRelayClientInitialization));
    m_Stream.Write(kProtocolVersion);
    m_Stream.Write(m_ServerAddress);
    m_Stream.WriteBit(false);
    m_Stream.WriteBit(m_UseNat);
    m_Stream.Write(kProtocolVersion);
    if (SendToRelay())
        LogInfo("Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
    else
        ErrorString("Failed to send client init to server.");
}

bool NetworkManager::IsRelayedClientTurnedAway(const NetKit::SystemAddress& client, uint64_t nowMs)
{
    if (m_Peer->GetHandshakeLimits().IsTurnedAway(client.binaryAddress, nowMs))
        ReportFrom(client, FormatString("Relayed client %s refused: its host gave too many wrong passwords.",
                                        client.ToString().c_str()));
    else if (m_RelayLimits.IsTurnedAway(m_ProxyAddress.binaryAddress, nowMs))
        ReportFrom(client,
                   FormatString("Relayed client %s refused: its proxy server's clients gave too many wrong passwords.",
                                client.ToString().c_str()));
    else
        return false;
    return true;
}

void NetworkManager::ChallengeRelayedClient(const NetKit::SystemAddress& client, uint32_t clientVersion)
{
    const uint64_t now = NetKit::GetTimeMS();
    if (IsRelayedClientTurnedAway(client, now))
        return;
    // A new request replaces the client's unanswered one; challenges nobody answers expire.
    std::erase_if(m_RelayedChallenges, [&](const RelayedChallenge& challenge) {
        return challenge.client == client || now - challenge.issuedAt > kRelayedChallengeMs;
    });
    if (m_RelayedChallenges.size() >= kRelayedChallenges)
    {
        ReportFrom(client, FormatString("Relayed client %s refused: too many relayed clients are joining at once.",
                                        client.ToString().c_str()));
        return;
    }
    RelayedChallenge& challenge = m_RelayedChallenges.emplace_back();
    challenge.client = client;
    challenge.clientVersion = clientVersion;
    challenge.issuedAt = now;
    uint8_t nonce[NetKit::kNonceSize];
    NetKit::MakeNonce(nonce);
    if (!challenge.exchange.Start(m_Peer->GetIncomingPassword(), nonce, sizeof(nonce)))
    {
        m_RelayedChallenges.pop_back();
        ErrorStringMsg("Could not challenge relayed client %s.", client.ToString().c_str());
        return;
    }
    m_Stream.Reset();
    m_Stream.Write(static_cast<uint8_t>(kRelayedPasswordChallenge));
    m_Stream.WriteBytes(nonce, sizeof(nonce));
    m_Stream.WriteBytes(challenge.exchange.Share(), NetKit::kShareSize);
    if (!SendToAddress(m_Stream, NetKit::kReliableOrdered, client, true))
        ErrorStringMsg("Failed to send a password challenge to relayed client %s.", client.ToString().c_str());
}

void NetworkManager::AnswerRelayedChallenge()
{
    if (!FromProxy("password challenge") || m_PeerType == kServer)
        return;
    // Each answer would let whoever challenges test one guess: a join answers once.
    if (m_RelayedProof != RelayedProof::kNone)
    {
        ReportFrom(m_Packet->systemAddress, FormatString("Another password challenge from %s ignored.",
                                                         m_Packet->systemAddress.ToString().c_str()));
        return;
    }
    NetKit::BitStream challenge(m_Packet->Bytes(), m_Packet->Length());
    uint8_t id = 0;
    uint8_t nonce[NetKit::kNonceSize];
    uint8_t share[NetKit::kShareSize];
    if (!challenge.Read(id) || !challenge.ReadBytes(nonce, sizeof(nonce)) || !challenge.ReadBytes(share, sizeof(share)))
    {
        ReportFrom(m_Packet->systemAddress, FormatString("Malformed password challenge from %s dropped.",
                                                         m_Packet->systemAddress.ToString().c_str()));
        return;
    }
    m_RelayedProof = RelayedProof::kAnswered;
    if (!m_RelayedExchange.Start(m_ConnectPassword, nonce, sizeof(nonce)) ||
        !m_RelayedExchange.Finish(share, NetKit::HandshakeSide::kConnector))
    {
        RefuseRelayedServer("sent a password challenge that cannot be answered");
        return;
    }
    uint8_t proof[NetKit::kProofSize];
    m_RelayedExchange.Confirm(NetKit::HandshakeSide::kConnector, proof);
    m_Stream.Reset();
    m_Stream.Write(static_cast<uint8_t>(kRelayedPasswordProof));
    m_Stream.WriteBytes(m_RelayedExchange.Share(), NetKit::kShareSize);
    m_Stream.WriteBytes(proof, sizeof(proof));
    if (!SendToAddress(m_Stream, NetKit::kReliableOrdered, m_ServerAddress, false))
        ErrorString("Failed to send the password proof to the server.");
}

void NetworkManager::ReceiveRelayedServerProof()
{
    if (!FromProxy("password proof") || m_PeerType == kServer)
        return;
    if (m_RelayedProof != RelayedProof::kAnswered)
    {
        ReportFrom(m_Packet->systemAddress,
                   FormatString("Password proof from %s, which this client did not ask for, ignored.",
                                m_Packet->systemAddress.ToString().c_str()));
        return;
    }
    NetKit::BitStream accept(m_Packet->Bytes(), m_Packet->Length());
    uint8_t id = 0;
    uint8_t proof[NetKit::kProofSize];
    if (!accept.Read(id) || !accept.ReadBytes(proof, sizeof(proof)) ||
        !m_RelayedExchange.Confirms(NetKit::HandshakeSide::kAcceptor, proof))
    {
        RefuseRelayedServer("did not prove that it knows the password");
        return;
    }
    m_RelayedProof = RelayedProof::kProved;
}

bool NetworkManager::RelayedServerProved()
{
    if (m_RelayedProof == RelayedProof::kProved ||
        (m_RelayedProof == RelayedProof::kNone && m_ConnectPassword.empty()))
        return true;
    if (m_RelayedProof != RelayedProof::kFailed)
        RefuseRelayedServer("accepted the connection without proving that it knows the password");
    return false;
}

void NetworkManager::RefuseRelayedServer(const char* what)
{
    ErrorStringMsg("The server %s behind the proxy server %s; the connection was closed.",
                   m_ServerAddress.ToString().c_str(), what);
    m_RelayedProof = RelayedProof::kFailed;
    m_Peer->CloseConnection(m_ProxyAddress, true);
    FailedToConnect(NetKit::kIDConnectionAttemptFailed);
}

void NetworkManager::ReceiveRelayedProof(const NetKit::SystemAddress& client, const uint8_t* data, size_t length)
{
    const auto found = std::find_if(m_RelayedChallenges.begin(), m_RelayedChallenges.end(),
                                    [&](const RelayedChallenge& challenge) { return challenge.client == client; });
    if (found == m_RelayedChallenges.end())
    {
        ReportFrom(client, FormatString("Password proof from relayed client %s, which was not challenged, dropped.",
                                        client.ToString().c_str()));
        return;
    }
    RelayedChallenge challenge = *found;
    m_RelayedChallenges.erase(found);
    NetKit::HandshakeLimits& limits = m_Peer->GetHandshakeLimits();
    const uint64_t now = NetKit::GetTimeMS();
    // A host or relay server turned away while its client was answering is refused too.
    if (IsRelayedClientTurnedAway(client, now))
        return;
    NetKit::BitStream answer(data, length);
    uint8_t id = 0;
    uint8_t share[NetKit::kShareSize];
    uint8_t given[NetKit::kProofSize];
    const bool read = answer.Read(id) && answer.ReadBytes(share, sizeof(share)) &&
                      answer.ReadBytes(given, sizeof(given));
    if (!read || !challenge.exchange.Finish(share, NetKit::HandshakeSide::kAcceptor) ||
        !challenge.exchange.Confirms(NetKit::HandshakeSide::kConnector, given))
    {
        if (limits.CountFailedProof(client.binaryAddress, now))
            ErrorStringMsg("Refusing relayed clients from the host of %s for %d seconds: it gave %d wrong passwords.",
                           client.ToString().c_str(), static_cast<int>(limits.WindowMs() / 1000),
                           limits.FailedProofs());
        // The relay server names the client as it likes: it answers for the guesses of all it names.
        if (m_RelayLimits.CountFailedProof(m_ProxyAddress.binaryAddress, now))
            ErrorStringMsg("Refusing relayed clients through the proxy server %s for %d seconds: its clients gave %d "
                           "wrong passwords.",
                           m_ProxyAddress.ToString().c_str(), static_cast<int>(m_RelayLimits.WindowMs() / 1000),
                           m_RelayLimits.FailedProofs());
        ReportFrom(client, FormatString("Relayed client %s refused: it did not give the server's password.",
                                        client.ToString().c_str()));
        return;
    }
    // The client takes its initialisation only after this proof, which travels ahead of it.
    uint8_t proof[NetKit::kProofSize];
    challenge.exchange.Confirm(NetKit::HandshakeSide::kAcceptor, proof);
    m_Stream.Reset();
    m_Stream.Write(static_cast<uint8_t>(kRelayedPasswordAccept));
    m_Stream.WriteBytes(proof, sizeof(proof));
    if (!SendToAddress(m_Stream, NetKit::kReliableOrdered, client, true))
        ErrorStringMsg("Failed to send the password proof to relayed client %s.", client.ToString().c_str());
    AcceptClient(client, challenge.clientVersion, true);
}

void NetworkManager::ReceiveRelayedMessage()
{
    if (!FromProxy("relayed message"))
        return;
    const uint8_t* data = m_Packet->Bytes();
    const size_t length = m_Packet->Length();
    NetKit::BitStream message(data, length);
    uint8_t id = 0;
    NetKit::SystemAddress origin;
    // The wrapped message starts after the ID and the sender's address.
    const bool headerRead = message.Read(id) && message.Read(origin);
    const size_t headerSize = message.GetReadOffset() / 8;
    if (!headerRead || length <= headerSize)
    {
        ErrorStringMsg("Malformed relayed message from %s dropped.", m_Packet->systemAddress.ToString().c_str());
        return;
    }
    const uint8_t* wrapped = data + headerSize;
    const size_t wrappedLength = length - headerSize;
    uint8_t wrappedID = wrapped[0];
    if (wrappedID == NetKit::kIDTimestamp && wrappedLength > NetKit::kTimestampPrefixSize)
        wrappedID = wrapped[NetKit::kTimestampPrefixSize];
    switch (wrappedID)
    {
    case NetKit::kIDRPC:
    {
        if (!AdmitCall(origin))
            break;
        const std::string error = m_Peer->HandleRPCPacket(wrapped, wrappedLength, origin);
        if (!error.empty())
            ReportFrom(origin, FormatString("Error receiving proxy RPC: %s", error.c_str()));
        break;
    }
    case NetKit::kIDDisconnectionNotification:
        LogInfo("A proxied client has disconnected from this server. Player ID %d, IP %s",
                             GetPlayerIDOf(origin), origin.ToString().c_str());
        RemovePlayer(origin);
        break;
    case kStateUpdate:
    case kStateUpdateInitial:
        LogFull("State update from client %s, through proxy", origin.ToString().c_str());
        ReceiveStateUpdate(wrapped, wrappedLength, origin);
        break;
    case kRequestClientInitialization:
    {
        // The relay's version, then the client's own.
        NetKit::BitStream request(wrapped, wrappedLength);
        uint8_t skipped = 0;
        uint32_t relayVersion = 0, clientVersion = 0;
        if (!request.Read(skipped) || !request.Read(relayVersion) || !request.Read(clientVersion))
        {
            ReportFrom(origin, FormatString("Malformed relayed client initialisation request from %s dropped.",
                                            origin.ToString().c_str()));
            break;
        }
        LogFull("Proxy version %d", static_cast<int>(relayVersion));
        if (m_Peer->GetIncomingPassword().empty())
            AcceptClient(origin, clientVersion, true);
        else
            ChallengeRelayedClient(origin, clientVersion);
        break;
    }
    case kRelayedPasswordProof:
        ReceiveRelayedProof(origin, wrapped, wrappedLength);
        break;
    default:
        ErrorStringMsg("Unhandled relayed message %d from %s", wrappedID, m_Packet->systemAddress.ToString().c_str());
        break;
    }
}
