// Players join a server on loopback: with and without a password, past the
// server's seats, against hosts that hold handshakes open, and against hosts
// that cannot prove the password; each connection event is reported by the
// scripts with its argument.

#include <algorithm>
#include <atomic>
#include <future>
#include <iterator>
#include <memory>
#include <netinet/in.h>
#include <unistd.h>

#include "Platform/NetKit/Handshake.h"
#include "Tests/Scenarios/NetworkScenarioFixture.h"
#include "Tests/Scenarios/TestLoopbackService.h"
#include "Tests/Support/FreeUdpPort.h"
#include "Tests/Support/StandInKitServer.h"
#include "Tests/Support/UnfinishedKitClient.h"

TEST_F(NetworkScenarioTest, AClientConnectsGetsItsPlayerAndLeaves)
{
    const int port = FreeUdpPort();
    const std::string server = MakeRoleBundle("server", {"NetServer"}, ServerFields(port, "", 1));
    const std::string client = MakeRoleBundle("client", {"NetClient"}, ClientFields(port, ""));
    auto serverRun = StartPlayer(server, 900);
    auto clientRun = StartPlayer(client, 600);
    const ProcessResult clientResult = clientRun.get();
    const ProcessResult serverResult = serverRun.get();

    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnServerInitialized 0, isServer True")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("server start NoError, peer type Server, player 0")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1 from 127.0.0.1, 1 connected")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerDisconnected 1")) << serverResult.Text();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client connect NoError")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("OnConnectedToServer as player 1, isClient True, server player 0 on port " +
                                 std::to_string(port)))
        << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("OnDisconnectedFromServer Disconnected")) << clientResult.Text();
}

TEST_F(NetworkScenarioTest, APasswordTurnsAwayTheWrongClientAndLetsTheRightOneIn)
{
    const int port = FreeUdpPort();
    // The server also encrypts its connections, which the clients take as they come.
    const std::string server = MakeRoleBundle("server", {"NetServer"}, ServerFields(port, "open sesame", 1, true));
    const std::string wrong = MakeRoleBundle("wrong", {"NetClient"}, ClientFields(port, "open barley"));
    const std::string right = MakeRoleBundle("right", {"NetClient"}, ClientFields(port, "open sesame"));
    auto serverRun = StartPlayer(server, 900);
    const ProcessResult wrongResult = StartPlayer(wrong, 600).get();
    const ProcessResult rightResult = StartPlayer(right, 600).get();
    const ProcessResult serverResult = serverRun.get();

    EXPECT_TRUE(wrongResult.Has("OnFailedToConnect InvalidPassword")) << wrongResult.Text();
    EXPECT_TRUE(wrongResult.Has("The remote system is using a password and has refused our connection because we did "
                                "not set the correct password."))
        << wrongResult.Text();
    EXPECT_FALSE(wrongResult.Text().find("OnConnectedToServer") != std::string::npos) << wrongResult.Text();

    EXPECT_TRUE(rightResult.Has("OnConnectedToServer as player 1, isClient True, server player 0 on port " +
                                std::to_string(port)))
        << rightResult.Text();
    // The refused client never became a player: the one let in is the first.
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1 from 127.0.0.1, 1 connected")) << serverResult.Text();
    EXPECT_EQ(serverResult.Count("OnPlayerDisconnected 1"), 1) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("You may not be connected when initializing security layer.")) << serverResult.Text();
    EXPECT_EQ(serverResult.Text().find("did not decrypt"), std::string::npos) << serverResult.Text();
    // The password itself appears in no log.
    EXPECT_EQ(serverResult.Text().find("open sesame"), std::string::npos);
    EXPECT_EQ(rightResult.Text().find("open sesame"), std::string::npos);
}

TEST_F(NetworkScenarioTest, AHostThatKeepsGuessingThePasswordIsTurnedAwayEvenWithTheRightOne)
{
    const int port = FreeUdpPort();
    const std::string server = MakeRoleBundle("server", {"NetServer"}, ServerFields(port, "open sesame", 1));
    const std::string right = MakeRoleBundle("right", {"NetClient"}, ClientFields(port, "open sesame"));
    auto serverRun = StartPlayer(server, 900);
    // Each guess from a port of its own, as fast as the server answers.
    for (int guess = 0; guess < NetKit::HandshakeLimits::kFailedProofs; ++guess)
    {
        NetKit::Peer raw;
        ASSERT_EQ(ConnectRawPeerWith(raw, port, "guess " + std::to_string(guess)), NetKit::kIDInvalidPassword)
            << guess;
    }
    const ProcessResult rightResult = StartPlayer(right, 600).get();
    const ProcessResult serverResult = serverRun.get();

    EXPECT_TRUE(rightResult.Has("OnFailedToConnect InvalidPassword")) << rightResult.Text();
    EXPECT_EQ(rightResult.Text().find("OnConnectedToServer"), std::string::npos) << rightResult.Text();
    // Said once, when the host was turned away.
    const std::string text = serverResult.Text();
    const long turnedAway = std::count_if(serverResult.lines.begin(), serverResult.lines.end(), [](const auto& line) {
        return line.starts_with("Refusing connections from the host of 127.0.0.1:") &&
               line.ends_with(" for 60 seconds: it gave 10 wrong passwords.");
    });
    EXPECT_EQ(turnedAway, 1) << text;
    EXPECT_EQ(text.find("OnPlayerConnected"), std::string::npos) << text;
    EXPECT_EQ(serverResult.exitStatus, 0) << text;
}

TEST_F(NetworkScenarioTest, AClientThatStopsAnsweringTimesOut)
{
    const int port = FreeUdpPort();
    const std::string server = MakeRoleBundle("server", {"NetServer"}, ServerFields(port, "", 1));
    // Frames enough for the time-out; the server quits when its player is gone.
    auto serverRun = StartPlayer(server, 20000);
    NetKit::Peer raw;
    const NetKit::SystemAddress serverAddress = JoinAsRawPlayer(raw, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());
    // Dropped here without a word: the server hears nothing from it any more.
    raw.CloseConnection(serverAddress, false);
    const uint64_t silentSince = NetKit::GetTimeMS();
    const ProcessResult serverResult = serverRun.get();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1 from 127.0.0.1, 1 connected")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerDisconnected 1")) << serverResult.Text();
    // Not before ENet's shortest time-out of an unanswering peer.
    EXPECT_GE(NetKit::GetTimeMS() - silentSince, 4000u);
}

// A server of one seat that holds a connection of its own to an outside
// service still takes one client, and of two clients arriving together only one.
TEST_F(NetworkScenarioTest, AServerOfOneSeatThatAlsoConnectsOutTakesExactlyOneClient)
{
    const int masterPort = FreeUdpPort();
    std::atomic<bool> reached{false};
    TestLoopbackService master(static_cast<uint16_t>(masterPort), [&](NetKit::Peer&, const NetKit::Packet& packet) {
        reached = reached || packet.data[0] == NetKit::kIDNewIncomingConnection;
    });
    ASSERT_TRUE(master.IsRunning());
    const int port = FreeUdpPort();
    const std::string server = MakeHostileServerBundle(port, 1, masterPort, 1);
    auto serverRun = StartPlayer(server, 1500);
    for (uint64_t end = NetKit::GetTimeMS() + 30000; !reached && NetKit::GetTimeMS() < end;)
        usleep(10000);
    ASSERT_TRUE(reached);

    NetKit::Peer first, second;
    ASSERT_TRUE(first.Startup(2, 1, 0));
    ASSERT_TRUE(second.Startup(2, 1, 0));
    ASSERT_TRUE(first.Connect("127.0.0.1", static_cast<uint16_t>(port), ""));
    ASSERT_TRUE(second.Connect("127.0.0.1", static_cast<uint16_t>(port), ""));
    NetKit::Peer* peers[] = {&first, &second};
    uint8_t outcomes[2] = {};
    for (uint64_t end = NetKit::GetTimeMS() + 20000; (outcomes[0] == 0 || outcomes[1] == 0) &&
                                                     NetKit::GetTimeMS() < end;
         usleep(2000))
        for (size_t i = 0; i < 2; ++i)
            while (auto packet = peers[i]->Receive())
                if (outcomes[i] == 0 && (packet->data[0] == NetKit::kIDConnectionRequestAccepted ||
                                         packet->data[0] == NetKit::kIDNoFreeIncomingConnections ||
                                         packet->data[0] == NetKit::kIDConnectionAttemptFailed))
                    outcomes[i] = packet->data[0];
    const std::multiset<uint8_t> seen(std::begin(outcomes), std::end(outcomes));
    EXPECT_EQ(seen, (std::multiset<uint8_t>{NetKit::kIDConnectionRequestAccepted,
                                             NetKit::kIDNoFreeIncomingConnections}));
    NetKit::Peer& taken = outcomes[0] == NetKit::kIDConnectionRequestAccepted ? first : second;
    NetKit::SystemAddress serverAddress;
    serverAddress.SetBinaryAddress("127.0.0.1");
    serverAddress.port = static_cast<uint16_t>(port);
    EXPECT_FALSE(BecomeRawPlayer(taken, serverAddress).empty());
    first.Shutdown(300);
    second.Shutdown(300);

    const ProcessResult serverResult = serverRun.get();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("server start NoError")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1, 1 connected")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerDisconnected 1")) << serverResult.Text();
}

// A host that answers at the server's address without the server's proof of
// the password is refused by the client player, whose script hears that the
// connection failed; one that proves the password is taken and sent the
// client's request.
TEST_F(NetworkScenarioTest, AClientPlayerRefusesAHostThatDoesNotProveThePassword)
{
    using NetKit::HandshakeChallenge;
    using NetKit::HandshakeProof;
    const std::string password = "door";
    const auto ownProof = [](const HandshakeChallenge&, const HandshakeProof&, const uint8_t* made) {
        return StandInKitServer::AcceptWith(made);
    };
    struct Case
    {
        const char* what;
        // The password the host makes its exchange with.
        const char* hostPassword;
        StandInKitServer::Answer answer;
        bool proved;
    };
    const Case cases[] = {
        {"the proof of the password", "door", ownProof, true},
        {"a bare accept", "door",
         [](const HandshakeChallenge&, const HandshakeProof&, const uint8_t*) {
             return std::vector<uint8_t>{NetKit::kIDHandshakeAccept};
         },
         false},
        {"the client's own proof sent back", "door",
         [](const HandshakeChallenge&, const HandshakeProof& proof, const uint8_t*) {
             return StandInKitServer::AcceptWith(proof.proof);
         },
         false},
        {"the proof of another password", "guess", ownProof, false},
    };
    std::vector<std::unique_ptr<StandInKitServer>> hosts;
    std::vector<std::future<ProcessResult>> runs;
    for (const Case& test : cases)
    {
        hosts.push_back(std::make_unique<StandInKitServer>(test.hostPassword, test.answer));
        const std::string client = MakeRoleBundle("client" + std::to_string(runs.size()), {"NetClient"},
                                                  ClientFields(hosts.back()->Port(), password));
        // The client that is taken waits for an answer to its request that never comes.
        runs.push_back(StartPlayer(client, 150));
    }
    const auto allDone = [&] {
        return std::all_of(runs.begin(), runs.end(), [](std::future<ProcessResult>& run) {
            return run.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        });
    };
    while (!allDone())
    {
        for (const auto& host : hosts)
            host->Pump();
        usleep(1000);
    }
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const ProcessResult result = runs[i].get();
        EXPECT_EQ(result.exitStatus, 0) << result.Text();
        EXPECT_TRUE(result.Has("client connect NoError")) << result.Text();
        EXPECT_EQ(result.Has("OnFailedToConnect ConnectionFailed"), !cases[i].proved) << result.Text();
        EXPECT_EQ(result.Text().find("accepted the connection without proving that it knows the password") ==
                      std::string::npos,
                  cases[i].proved)
            << result.Text();
        EXPECT_EQ(hosts[i]->MessagesAfterProof() > 0, cases[i].proved);
    }
}

// Hosts that open handshakes and never finish them, each opened again as soon
// as it is dropped, take none of the server's seats: an honest player joins.
TEST_F(NetworkScenarioTest, AnHonestPlayerJoinsWhileOtherHostsHoldUnfinishedHandshakes)
{
    const int port = FreeUdpPort();
    const std::string server = MakeRoleBundle("server", {"NetServer"}, ServerFields(port, "open sesame", 1));
    const std::string client = MakeRoleBundle("client", {"NetClient"}, ClientFields(port, "open sesame"));
    auto serverRun = StartPlayer(server, 900);
    // Three hosts, each with as many handshakes as a host may hold: more than the server's four seats.
    std::vector<std::unique_ptr<UnfinishedKitClient>> unfinished;
    std::vector<uint32_t> hostOf;
    for (uint32_t host = 0; host < 3; ++host)
        for (int i = 0; i < NetKit::HandshakeLimits::kHandshakesPerHost; ++i)
        {
            hostOf.push_back(INADDR_LOOPBACK + 40 + host);
            unfinished.push_back(std::make_unique<UnfinishedKitClient>(static_cast<uint16_t>(port), hostOf.back()));
        }
    const auto pump = [&] {
        for (size_t i = 0; i < unfinished.size(); ++i)
        {
            unfinished[i]->Pump();
            if (unfinished[i]->dropped || unfinished[i]->refusal != 0)
                unfinished[i] = std::make_unique<UnfinishedKitClient>(static_cast<uint16_t>(port), hostOf[i]);
        }
    };
    const auto held = [&] {
        return std::count_if(unfinished.begin(), unfinished.end(), [](const auto& one) { return one->challenged; });
    };
    // The server may still be starting; at least its seats' worth must be held before the player comes.
    for (uint64_t end = NetKit::GetTimeMS() + 20000; held() < 4 && NetKit::GetTimeMS() < end; usleep(1000))
        pump();
    ASSERT_GE(held(), 4);
    auto clientRun = StartPlayer(client, 600);
    while (clientRun.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    {
        pump();
        usleep(1000);
    }
    const ProcessResult clientResult = clientRun.get();
    const ProcessResult serverResult = serverRun.get();

    EXPECT_TRUE(clientResult.Has("OnConnectedToServer as player 1, isClient True, server player 0 on port " +
                                 std::to_string(port)))
        << clientResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1 from 127.0.0.1, 1 connected")) << serverResult.Text();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
}
