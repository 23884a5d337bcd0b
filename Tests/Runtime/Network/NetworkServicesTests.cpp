#include "Runtime/Network/MasterServerInterface.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/KitClock.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkManager.h"
#include "Tests/Runtime/Network/NetworkManagerFixture.h"
#include "Tests/Support/LogRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
// 137 of a server with the password: its nonce and share.
std::vector<uint8_t> RelayedChallenge(NetKit::PasswordExchange& server, const std::string& password)
{
    std::vector<uint8_t> challenge(1 + NetKit::kNonceSize, 0x5a);
    challenge[0] = 137;
    if (!server.Start(password, challenge.data() + 1, NetKit::kNonceSize))
        return {};
    challenge.insert(challenge.end(), server.Share(), server.Share() + NetKit::kShareSize);
    return challenge;
}

// 139: the server's confirmation of the exchange.
std::vector<uint8_t> RelayedServerProof(const NetKit::PasswordExchange& server)
{
    std::vector<uint8_t> proof(1 + NetKit::kProofSize, 139);
    server.Confirm(NetKit::HandshakeSide::kAcceptor, proof.data() + 1);
    return proof;
}

// A reply row: the master server's four cells, the host's eight, its GUID.
std::vector<NetKit::DatabaseCell> HostRow(const std::string& name, std::vector<uint8_t> addresses, double port,
                                          const std::string& guid)
{
    const auto cell = [](uint8_t type) {
        NetKit::DatabaseCell made;
        made.type = type;
        return made;
    };
    std::vector<NetKit::DatabaseCell> cells(4, cell(NetKit::kCellNumeric));
    NetKit::DatabaseCell nat = cell(NetKit::kCellNumeric);
    nat.number = 1;
    cells.push_back(nat);
    NetKit::DatabaseCell gameName = cell(NetKit::kCellString);
    gameName.text = name;
    cells.push_back(gameName);
    NetKit::DatabaseCell players = cell(NetKit::kCellNumeric);
    players.number = 2;
    cells.push_back(players);
    NetKit::DatabaseCell limit = cell(NetKit::kCellNumeric);
    limit.number = 9;
    cells.push_back(limit);
    NetKit::DatabaseCell password = cell(NetKit::kCellNumeric);
    password.number = 1;
    cells.push_back(password);
    NetKit::DatabaseCell address = cell(NetKit::kCellBinary);
    address.binary = std::move(addresses);
    cells.push_back(address);
    NetKit::DatabaseCell portCell = cell(NetKit::kCellNumeric);
    portCell.number = port;
    cells.push_back(portCell);
    NetKit::DatabaseCell comment = cell(NetKit::kCellString);
    comment.text = "hello";
    cells.push_back(comment);
    NetKit::DatabaseCell guidCell = cell(NetKit::kCellString);
    guidCell.text = guid;
    cells.push_back(guidCell);
    return cells;
}

std::vector<uint8_t> Slots(std::initializer_list<const char*> texts)
{
    std::vector<uint8_t> bytes;
    for (const char* text : texts)
    {
        uint8_t slot[16] = {};
        std::memcpy(slot, text, std::strlen(text));
        bytes.insert(bytes.end(), slot, slot + sizeof(slot));
    }
    return bytes;
}

class NetworkServicesTest : public NetworkManagerTest
{
protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        m_MasterServer = static_cast<MasterServerInterface*>(
            CreateObjectFromClassID(MasterServerInterface::kClassID, 0, kMemBaseObject, CreateLocked));
        m_MasterServer->Reset();
        SetManagerInContext(ManagerContext::kMasterServerInterface, m_MasterServer);
        m_Address.SetBinaryAddress("127.0.0.1");
        m_Address.port = 23466;
        m_MasterServer->SetAddress(m_Address);
    }

    void TearDown() override
    {
        SetManagerInContext(ManagerContext::kMasterServerInterface, nullptr);
        NetworkManagerTest::TearDown();
    }

    // A query reply with these rows, as if the master server sent it on the game's peer.
    void Reply(const std::vector<std::vector<NetKit::DatabaseCell>>& rows)
    {
        NetKit::DatabaseTable table;
        for (const NetKit::DatabaseCell& cell : rows.front())
            table.columns.push_back({"", cell.type});
        for (const auto& cells : rows)
            table.rows.push_back({1, cells});
        NetKit::BitStream stream;
        stream.Write(static_cast<uint8_t>(NetKit::kIDDatabaseQueryResult));
        NetKit::WriteDatabaseTable(stream, table);
        Send(std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()));
    }

    void Send(const std::vector<uint8_t>& bytes) { SendFrom(m_Address, bytes); }

    MasterServerInterface* m_MasterServer = nullptr;
    NetKit::SystemAddress m_Address;
};
} // namespace

TEST_F(NetworkServicesTest, AReplyRowBecomesAHostWithItsAddressesUpToTheFirstEmptySlot)
{
    m_MasterServer->QueryHostList("Race");
    Reply({HostRow("Game", Slots({"10.0.0.2", "", "10.0.0.3"}), 25000, "42")});
    const std::vector<HostData> hosts = m_MasterServer->PollHostList();
    ASSERT_EQ(hosts.size(), 1u);
    const HostData& host = hosts[0];
    EXPECT_EQ(host.useNat, 1);
    EXPECT_EQ(host.gameType, "Race");
    EXPECT_EQ(host.gameName, "Game");
    EXPECT_EQ(host.connectedPlayers, 2);
    EXPECT_EQ(host.playerLimit, 9);
    EXPECT_TRUE(host.passwordProtected);
    EXPECT_EQ(host.IP, std::vector<std::string>({"10.0.0.2"}));
    EXPECT_EQ(host.port, 25000);
    EXPECT_EQ(host.comment, "hello");
    EXPECT_EQ(host.guid, "42");
}

TEST_F(NetworkServicesTest, MalformedRowsAreSkippedAndABadAddressCellLeavesNoAddresses)
{
    LogRecorder log;
    m_MasterServer->QueryHostList("Race");
    Reply({
        HostRow("", Slots({"10.0.0.2"}), 25000, "1"),         // no game name
        HostRow("Game", {}, 25000, "2"),                      // no addresses
        HostRow("Game", Slots({"10.0.0.2"}), 0, "3"),         // no port
        HostRow("Game", Slots({"10.0.0.2"}), 25000, ""),      // no GUID
        HostRow("Odd", {'1', '0', '.', '0'}, 25000, "5"),     // 4 bytes of address
        HostRow("Big", Slots({"10.0.0.2"}), 1e300, "6"),      // a port no int holds
    });
    const std::vector<HostData> hosts = m_MasterServer->PollHostList();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0].gameName, "Odd");
    EXPECT_TRUE(hosts[0].IP.empty());
    EXPECT_EQ(log.Count("Received malformed data in the host list from the master server\n"), 5u);
    EXPECT_EQ(log.Count("Malformed data inside IP information packet. Size was 4.000000"), 1u);
}

TEST_F(NetworkServicesTest, AnUnreadableReplyEmptiesTheList)
{
    m_MasterServer->QueryHostList("Race");
    Reply({HostRow("Game", Slots({"10.0.0.2"}), 25000, "42")});
    ASSERT_EQ(m_MasterServer->PollHostList().size(), 1u);
    Send({NetKit::kIDDatabaseQueryResult, 0xFF, 0xFF});
    EXPECT_TRUE(m_MasterServer->PollHostList().empty());
}

TEST_F(NetworkServicesTest, TheIdentifierTextsAndMalformedMessagesAreHandledByTheirLengths)
{
    LogRecorder log;
    Send({kMasterServerIdentifier, 0, 0, 1, 2});
    EXPECT_EQ(m_MasterServer->GetRowIdentifier(), 258);
    Send({kMasterServerIdentifier, 0, 0});
    EXPECT_EQ(m_MasterServer->GetRowIdentifier(), 258);
    Send({kMasterServerText, 0, 0, 0, 2, 'h', 'i'});
    EXPECT_EQ(log.Count("Message from master server: hi"), 1u);
    // A length of 0 logs nothing; one beyond the message is refused.
    Send({kMasterServerText, 0, 0, 0, 0});
    Send({kMasterServerText, 0x7F, 0xFF, 0xFF, 0xFF, 'x'});
    EXPECT_EQ(log.Containing("Message from master server").size(), 1u);
    EXPECT_EQ(log.Count("Malformed message from master server"), 1u);
    Send({kMasterServerRedirect, 1, 2});
    EXPECT_EQ(log.Count("Malformed redirect from master server"), 1u);
    Send({250});
    EXPECT_EQ(log.Count("Unknown message from master server (127.0.0.1:23466) 250"), 1u);
}

TEST_F(NetworkServicesTest, RegistrationNeedsAGameTypeAGameNameAndARunningServer)
{
    LogRecorder log;
    m_MasterServer->RegisterHost("", "Game", "");
    m_MasterServer->RegisterHost("Race", "", "");
    m_MasterServer->RegisterHost("Race", "Game", "");
    EXPECT_EQ(log.Count("Empty game type given during host registration, aborting"), 1u);
    EXPECT_EQ(log.Count("Empty game name given during host registration, aborting"), 1u);
    EXPECT_EQ(log.Count("It's not possible to register a host until it is running."), 1u);
    m_MasterServer->QueryHostList("");
    EXPECT_EQ(log.Count("Empty game type given in QueryHostList(), aborting query."), 1u);
}

TEST(ConnectionTester, TheKitsNatTypesMapToTheirResults)
{
    const int expected[] = {kPublicAddressReachable, kNatFullCone, kNatAddressRestricted, kNatPortRestricted,
                            kNatSymmetric, kTesterError, kTesterError};
    const int natTypes[] = {0, 1, 2, 3, 4, 5, -1};
    for (size_t i = 0; i < std::size(natTypes); ++i)
        EXPECT_EQ(ConnectionTester::NatTypeResult(natTypes[i]), expected[i]) << natTypes[i];
}

TEST_F(NetworkServicesTest, OnlyTheFacilitatorSpeaksForAPunchthrough)
{
    NetKit::SystemAddress facilitator;
    facilitator.SetBinaryAddress("127.0.0.1");
    facilitator.port = 50005;
    m_Manager->SetFacilitatorAddress(facilitator);
    NetKit::SystemAddress stranger = facilitator;
    stranger.port = 4000;
    LogRecorder log;
    const std::vector<uint8_t> notConnected = {NetKit::kIDNatTargetNotConnected, 0, 0, 0, 0, 0, 0, 0, 7};
    SendFrom(stranger, notConnected);
    EXPECT_EQ(log.Count("Dropped a NAT punchthrough answer from 127.0.0.1:4000, which is not the facilitator"), 1u);
    SendFrom(facilitator, notConnected);
    EXPECT_EQ(log.Count("NAT target 7 not connected to NAT facilitator 127.0.0.1:50005\n"), 1u);
    SendFrom(facilitator, {NetKit::kIDNatTargetConnectionLost, 0, 0});
    EXPECT_EQ(log.Count("Malformed NAT punchthrough answer from 127.0.0.1:50005"), 1u);
    // A failure this peer did not start is only reported.
    SendFrom(facilitator, {NetKit::kIDNatPunchthroughFailed, 0x00});
    EXPECT_EQ(log.Containing("Receiving NAT punchthrough attempt from target").size(), 1u);
    SendFrom(facilitator, {NetKit::kIDNatPunchthroughFailed, 0x80});
    EXPECT_EQ(log.Containing("Initiating NAT punchthrough attempt to target").size(), 1u);
}

TEST_F(NetworkServicesTest, OnlyTheRelayServerInUseSpeaksForItsClients)
{
    const NetKit::SystemAddress relay = Loopback(10746);
    const NetKit::SystemAddress stranger = Loopback(4000);
    const NetKit::SystemAddress client = Loopback(5000);
    m_Manager->SetUseProxy(true);
    m_Manager->SetProxyAddress(relay);
    m_Manager->SetDebugLevel(2);
    ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
    LogRecorder log;
    const std::vector<uint8_t> request = {131, 0, 0, 0, 1, 0, 0, 0, 1};

    SendFrom(stranger, Relayed(client, request));
    EXPECT_EQ(log.Count("Dropped a relayed message from 127.0.0.1:4000, which is not the proxy server in use."), 1u);
    EXPECT_TRUE(m_Manager->GetPlayers().empty());
    SendFrom(stranger, {136, 0, 0, 0, 1, 0x9c, 0x40});
    EXPECT_EQ(m_Manager->GetRelayPort(), 0);

    // No port granted, then port 40000: player -2 is this server at the relay server.
    SendFrom(relay, {136, 0, 0, 0, 1, 0, 0});
    EXPECT_EQ(log.Count("Failed to initialize relay service from proxy server. No available ports reported."), 1u);
    SendFrom(relay, {136, 0, 0, 0, 1, 0x9c, 0x40});
    EXPECT_EQ(log.Count("Successfully initialized relay service from proxy server. Using port 40000."), 1u);
    EXPECT_EQ(m_Manager->GetPort(kRelayedServerPlayerID), 40000);
    EXPECT_EQ(m_Manager->GetIPAddress(kRelayedServerPlayerID), "127.0.0.1");
    SendFrom(relay, {136, 0, 0});
    EXPECT_EQ(log.Count("Malformed relay-service reply from 127.0.0.1:10746 dropped."), 1u);

    SendFrom(relay, Relayed(client, request));
    ASSERT_EQ(m_Manager->GetPlayers().size(), 1u);
    EXPECT_TRUE(m_Manager->GetPlayers()[0].relayed);
    EXPECT_EQ(m_Manager->GetPlayers()[0].address, client);
    EXPECT_EQ(log.Count("Registering new proxied client 127.0.0.1:5000"), 1u);

    // A state update is read at index 7, or at 16 after a time stamp.
    const std::vector<uint8_t> update = {127, 0x41, 0x40};
    const std::vector<uint8_t> stamped = {27, 0, 0, 0, 0, 0, 0, 0, 9, 127, 0x41, 0x40};
    SendFrom(relay, Relayed(client, update));
    SendFrom(relay, Relayed(client, stamped));
    EXPECT_EQ(log.Count("State update from client 127.0.0.1:5000, through proxy"), 2u);
    EXPECT_EQ(log.Count("Received state update for view id' AllocatedID: 5' but the NetworkView doesn't exist"), 2u);

    SendFrom(relay, Relayed(client, {250, 1}));
    EXPECT_EQ(log.Count("Unhandled relayed message 250 from 127.0.0.1:10746"), 1u);
    SendFrom(relay, {135, 1, 2});
    EXPECT_EQ(log.Count("Malformed relayed message from 127.0.0.1:10746 dropped."), 1u);
    SendFrom(relay, Relayed(client, {11, 0}));
    EXPECT_EQ(log.Containing("Error receiving proxy RPC: ").size(), 1u);

    SendFrom(relay, Relayed(client, {NetKit::kIDDisconnectionNotification}));
    EXPECT_EQ(log.Count("A proxied client has disconnected from this server. Player ID 1, IP 127.0.0.1:5000"), 1u);
    EXPECT_TRUE(m_Manager->GetPlayers().empty());

    // Without the relay in use, the relay server is nobody special.
    m_Manager->SetUseProxy(false);
    SendFrom(relay, Relayed(client, request));
    EXPECT_EQ(log.Count("Dropped a relayed message from 127.0.0.1:10746, which is not the proxy server in use."), 1u);
    EXPECT_TRUE(m_Manager->GetPlayers().empty());
    EXPECT_EQ(m_Manager->GetPort(kRelayedServerPlayerID), 0);
}

TEST_F(NetworkServicesTest, LosingTheRelayServerLosesOnlyTheClientsItRelayed)
{
    const NetKit::SystemAddress relay = Loopback(10746);
    const NetKit::SystemAddress direct = Loopback(6000);
    m_Manager->SetUseProxy(true);
    m_Manager->SetProxyAddress(relay);
    ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
    const std::vector<uint8_t> relayedRequest = {131, 0, 0, 0, 1, 0, 0, 0, 1};
    SendFrom(relay, Relayed(Loopback(5000), relayedRequest));
    SendFrom(relay, Relayed(Loopback(5001), relayedRequest));
    SendFrom(direct, {131, 0, 0, 0, 1});
    ASSERT_EQ(m_Manager->GetPlayers().size(), 3u);

    SendFrom(relay, {NetKit::kIDConnectionLost});
    ASSERT_EQ(m_Manager->GetPlayers().size(), 1u);
    EXPECT_FALSE(m_Manager->GetPlayers()[0].relayed);
    EXPECT_EQ(m_Manager->GetPlayers()[0].address, direct);
}

TEST_F(NetworkServicesTest, AClientThroughTheRelayAsksForItsServerAndIsAnsweredByTheRelay)
{
    for (const char* password : {"", "pw"})
    {
        SCOPED_TRACE(password);
        NetKit::Peer relay;
        ASSERT_TRUE(relay.Startup(4, 1, 0));
        relay.SetMaximumIncomingConnections(2);
        relay.SetIncomingPassword("relay key");
        const NetKit::SystemAddress relayAddress = Loopback(relay.GetInternalID().port);
        m_Manager->SetUseProxy(true);
        m_Manager->SetProxyAddress(relayAddress);
        m_Manager->SetProxyPassword("relay key");
        ASSERT_EQ(m_Manager->ConnectToSingleIP("127.0.0.1", 40000, 0, password), kNoError);

        NetKit::SystemAddress client;
        const auto await = [&](uint8_t id) {
            std::vector<uint8_t> received;
            for (uint64_t end = NetKit::GetTimeMS() + 5000; received.empty() && NetKit::GetTimeMS() < end;)
            {
                m_Manager->NetworkUpdate();
                while (auto packet = relay.Receive())
                    if (packet->data[0] == id)
                    {
                        received = packet->data;
                        client = packet->systemAddress;
                    }
            }
            return received;
        };
        // 132, version 1, the server 127.0.0.1:40000 (complemented address, big-endian port); no password, whatever
        // the client has, for the relay server sees everything; 1 bit: use NAT; uint32 1.
        const std::vector<uint8_t> expected = {132,  0,    0,    0,    1,    0x80, 0xff, 0xff,
                                               0xfe, 0x9c, 0x40, 0x00, 0x00, 0x00, 0x00, 0x40};
        EXPECT_EQ(await(132), expected);

        // The server's challenge comes through the relay server; the client answers it with the exchange.
        NetKit::PasswordExchange server;
        const std::vector<uint8_t> challenge = RelayedChallenge(server, password);
        relay.Send(challenge.data(), challenge.size(), NetKit::kHighPriority, NetKit::kReliableOrdered, 0, client,
                   false);
        relay.Flush();
        const std::vector<uint8_t> proven = await(NetKit::kIDRelayFromClient);
        ASSERT_EQ(proven.size(), 2 + NetKit::kShareSize + NetKit::kProofSize);
        EXPECT_EQ(proven[1], 138);
        ASSERT_TRUE(server.Finish(proven.data() + 2, NetKit::HandshakeSide::kAcceptor));
        EXPECT_TRUE(server.Confirms(NetKit::HandshakeSide::kConnector, proven.data() + 2 + NetKit::kShareSize));
        const std::vector<uint8_t> serverProof = RelayedServerProof(server);
        relay.Send(serverProof.data(), serverProof.size(), NetKit::kHighPriority, NetKit::kReliableOrdered, 0, client,
                   false);

        // The answer comes from the relay server, which becomes the client's server.
        const uint8_t answer[] = {129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 4};
        relay.Send(answer, sizeof(answer), NetKit::kHighPriority, NetKit::kReliableOrdered, 0, client, false);
        relay.Flush();
        for (uint64_t end = NetKit::GetTimeMS() + 5000;
             m_Manager->GetPeerType() != kClient && NetKit::GetTimeMS() < end;)
            m_Manager->NetworkUpdate();
        EXPECT_EQ(m_Manager->GetPeerType(), kClient);
        EXPECT_EQ(m_Manager->GetPlayerID(), 3);
        EXPECT_EQ(m_Manager->GetAddressOf(0), relayAddress);
        m_Manager->Disconnect(0, true);
    }
}

TEST_F(NetworkServicesTest, AClientThroughTheRelayIsInitialisedOnlyByAServerThatProvedThePassword)
{
    enum class Then
    {
        kProof,
        kNothing,
        kSecondChallenge,
    };
    struct Case
    {
        const char* what;
        const char* password;
        // The password the challenge's exchange is made with; none without a challenge.
        const char* challengedWith;
        Then then;
        bool initialised;
        const char* logged;
    };
    const Case cases[] = {
        {"the server's proof", "pw", "pw", Then::kProof, true, ""},
        {"the proof of a relay that guessed", "pw", "guess", Then::kProof, false,
         "did not prove that it knows the password"},
        {"no proof", "pw", "pw", Then::kNothing, false,
         "accepted the connection without proving that it knows the password"},
        {"no exchange at all", "pw", nullptr, Then::kNothing, false,
         "accepted the connection without proving that it knows the password"},
        {"a second challenge", "pw", "pw", Then::kSecondChallenge, false, "Another password challenge from"},
        {"no password on either side", "", nullptr, Then::kNothing, true, ""},
    };
    const std::vector<uint8_t> initialisation = {129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3,
                                                 0,   0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 4};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        LogRecorder log;
        NetKit::Peer relay;
        ASSERT_TRUE(relay.Startup(4, 1, 0));
        relay.SetMaximumIncomingConnections(2);
        m_Manager->SetUseProxy(true);
        m_Manager->SetProxyAddress(Loopback(relay.GetInternalID().port));
        m_Manager->SetProxyPassword("");
        ASSERT_EQ(m_Manager->ConnectToSingleIP("127.0.0.1", 40000, 0, test.password), kNoError);
        NetKit::SystemAddress client;
        bool requested = false;
        std::vector<std::vector<uint8_t>> answers;
        const auto pumpUntil = [&](const std::function<bool()>& done) {
            for (uint64_t end = NetKit::GetTimeMS() + 5000; !done() && NetKit::GetTimeMS() < end;)
            {
                m_Manager->NetworkUpdate();
                while (auto packet = relay.Receive())
                {
                    client = packet->systemAddress;
                    requested = requested || packet->data[0] == 132;
                    if (packet->data[0] == NetKit::kIDRelayFromClient && packet->data.size() > 1 &&
                        packet->data[1] == 138)
                        answers.push_back(packet->data);
                }
            }
            return done();
        };
        const auto send = [&](const std::vector<uint8_t>& message) {
            relay.Send(message.data(), message.size(), NetKit::kHighPriority, NetKit::kReliableOrdered, 0, client,
                       false);
            relay.Flush();
        };
        ASSERT_TRUE(pumpUntil([&] { return requested; }));
        NetKit::PasswordExchange server;
        if (test.challengedWith != nullptr)
        {
            send(RelayedChallenge(server, test.challengedWith));
            ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
            ASSERT_EQ(answers[0].size(), 2 + NetKit::kShareSize + NetKit::kProofSize);
            ASSERT_TRUE(server.Finish(answers[0].data() + 2, NetKit::HandshakeSide::kAcceptor));
        }
        NetKit::PasswordExchange again;
        if (test.then == Then::kProof)
            send(RelayedServerProof(server));
        else if (test.then == Then::kSecondChallenge)
            send(RelayedChallenge(again, test.password));
        send(initialisation);
        EXPECT_EQ(pumpUntil([&] { return m_Manager->GetPeerType() == kClient; }), test.initialised);
        if (*test.logged != 0)
        {
            EXPECT_EQ(log.Containing(test.logged).size(), 1u);
        }
        // Each answer lets whoever challenges test one guess: a join gives one at most.
        EXPECT_EQ(answers.size(), test.challengedWith != nullptr ? 1u : 0u);
        m_Manager->Disconnect(0, true);
    }
}

TEST_F(NetworkServicesTest, SecurityIsSetUpOnlyWhileDisconnectedAndAClientConnectResetsIt)
{
    LogRecorder log;
    ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
    m_Manager->InitializeSecurity();
    EXPECT_EQ(log.Count("You may not be connected when initializing security layer."), 1u);
    EXPECT_FALSE(m_Manager->GetPeer().IsSecure());
    m_Manager->Disconnect(0, false);
    m_Manager->InitializeSecurity();
    EXPECT_TRUE(m_Manager->GetPeer().IsSecure());
    // A server start keeps it; a client's connect starts afresh.
    ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), kNoError);
    EXPECT_TRUE(m_Manager->GetPeer().IsSecure());
    ASSERT_EQ(m_Manager->ConnectToSingleIP("127.0.0.1", 9, 0, ""), kNoError);
    EXPECT_FALSE(m_Manager->GetPeer().IsSecure());
    EXPECT_EQ(log.Count("You may not be connected when initializing security layer."), 1u);
}

TEST_F(NetworkServicesTest, TheOutsideServicesStartUnresolvedAtTheirDefaultPorts)
{
    EXPECT_EQ(m_Manager->GetStoredFacilitatorAddress().port, 50005);
    EXPECT_EQ(m_Manager->GetStoredFacilitatorAddress().binaryAddress, 0u);
    EXPECT_EQ(m_Manager->GetConnectionTesterAddress().port, 10737);
    EXPECT_EQ(m_Manager->GetProxyAddress().port, 10746);
    EXPECT_EQ(m_Manager->GetProxyAddress().binaryAddress, 0u);
    EXPECT_FALSE(m_Manager->GetUseProxy());
}
