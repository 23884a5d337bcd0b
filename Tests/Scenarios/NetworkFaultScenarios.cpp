// Raw peers of the test speaking the kit play hostile players: each message
// the server refuses shows in its log within the host's budget, the hostile
// connection is closed past a limit, and the honest player stays served.

#include <algorithm>
#include <functional>
#include <iterator>
#include <unistd.h>

#include "Runtime/Network/PeerLimits.h"
#include "Tests/Scenarios/NetworkScenarioFixture.h"
#include "Tests/Support/FreeUdpPort.h"

TEST_F(NetworkScenarioTest, MalformedPacketsFromARawSenderAreDroppedAndTheServerGoesOn)
{
    const int port = FreeUdpPort();
    const std::string server = MakeRoleBundle("server", {"NetServer"}, ServerFields(port, "", 1));
    auto serverRun = StartPlayer(server, 900);

    NetKit::Peer raw;
    const NetKit::SystemAddress serverAddress = ConnectRawPeer(raw, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());

    const auto send = [&](std::vector<uint8_t> bytes) {
        ASSERT_TRUE(raw.Send(bytes.data(), bytes.size(), NetKit::kHighPriority, NetKit::kReliableOrdered, 0,
                             serverAddress, false));
    };
    send({131});                                          // no protocol version
    send({250, 1, 2});                                    // no such message
    send({129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7});      // the server's own answer, sent to it
    send({127});                                          // a state update without its view
    send({127, 0x41, 0x40});                              // a state update of allocated view 5, which nobody has
    send({131, 0, 0, 0, 1});                              // and at last a proper request

    const std::vector<uint8_t> answer = AwaitMessage(raw, kClientInitialization);
    // 129, version 1, the server's ID 0, the new player 1, batch size 50, two batches: 1 and 2.
    const std::vector<uint8_t> expected = {129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 50,
                                           0,   0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2};
    EXPECT_EQ(answer, expected);
    // Now a player, it may not destroy what the server owns.
    NetKit::BitStream sceneView;
    const uint8_t sceneIDOne[] = {0x00, 0x04}; // 00, prefix 0000, ID 00000001 then 00
    sceneView.WriteBytes(sceneIDOne, sizeof(sceneIDOne));
    ASSERT_TRUE(raw.RPC("__RPCNetworkDestroy", &sceneView, NetKit::kHighPriority, NetKit::kReliableOrdered, 0,
                        serverAddress, false, nullptr));
    // Nor make an object under the server's allocated view 5: group 0, a GUID, the whole game object,
    // position and rotation, one view ID.
    std::vector<uint8_t> instantiate(4 + 16, 0);
    instantiate.push_back(255);
    instantiate.resize(instantiate.size() + 12 + 16, 0);
    for (uint8_t byte : {0, 0, 0, 1, 0x41, 0x40})
        instantiate.push_back(byte);
    NetKit::BitStream instantiateArguments;
    instantiateArguments.WriteBytes(instantiate.data(), instantiate.size());
    ASSERT_TRUE(raw.RPC("__RPCNetworkInstantiate", &instantiateArguments, NetKit::kHighPriority,
                        NetKit::kReliableOrdered, 0, serverAddress, false, nullptr));
    raw.Shutdown(300);

    const ProcessResult serverResult = serverRun.get();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    const std::string text = serverResult.Text();
    EXPECT_NE(text.find("Malformed client initialisation request from 127.0.0.1:"), std::string::npos) << text;
    EXPECT_NE(text.find("Unhandled message 250 from 127.0.0.1:"), std::string::npos) << text;
    EXPECT_NE(text.find("Client initialisation from 127.0.0.1:"), std::string::npos) << text;
    EXPECT_NE(text.find("Malformed state update from 127.0.0.1:"), std::string::npos) << text;
    EXPECT_NE(text.find("Received state update for view id' AllocatedID: 5' but the NetworkView doesn't exist"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Network.Destroy of view 'SceneID: 1 Level Prefix: 0' from 127.0.0.1:"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Network.Instantiate from 127.0.0.1:"), std::string::npos) << text;
    EXPECT_NE(text.find("refused: the sender does not own its view IDs."), std::string::npos) << text;
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1 from 127.0.0.1, 1 connected")) << text;
    EXPECT_TRUE(serverResult.Has("OnPlayerDisconnected 1")) << text;
}

// Each limit of one connection: the hostile player that passes it is told
// why and closed, its faults are reported a bounded number of times, and the
// honest player that joined first is served all along.
TEST_F(NetworkScenarioTest, APlayerPastALimitOfItsConnectionIsClosedAndTheHonestOneStaysServed)
{
    struct Flood
    {
        const char* what;
        std::function<bool(NetKit::Peer&, const NetKit::SystemAddress&)> send;
        std::string reason;
    };
    const std::vector<uint8_t> x = {0, 1, 'x'};
    const Flood floods[] = {
        {"view-ID batches past 50,000 IDs",
         [](NetKit::Peer& raw, const NetKit::SystemAddress& server) {
             bool sent = true;
             for (int i = 0; i < 1000; ++i)
                 sent = sent && raw.RPC("__RPCRequestViewIDBatch", nullptr, NetKit::kHighPriority,
                                        NetKit::kReliableOrdered, 0, server, false, nullptr);
             return sent;
         },
         "it asked for more than 50000 view IDs"},
        {"buffered calls past 1,000",
         [&](NetKit::Peer& raw, const NetKit::SystemAddress& server) {
             bool sent = true;
             for (int i = 0; i < 1001; ++i)
                 sent = sent && CallHello(raw, server, 1, kBuffered | kToOthers, x);
             return sent;
         },
         "it would keep more than 1000 calls or 1048576 bytes for later players"},
        {"remote calls past 2,000 in a second",
         [&](NetKit::Peer& raw, const NetKit::SystemAddress& server) {
             bool sent = true;
             for (int i = 0; i < 6000; ++i)
                 sent = sent && CallHello(raw, server, 1, kToServer, x);
             return sent;
         },
         "it made more than 2000 remote calls in a second"},
        {"malformed state updates past 100",
         [](NetKit::Peer& raw, const NetKit::SystemAddress& server) {
             const uint8_t update[] = {127};
             bool sent = true;
             for (int i = 0; i < 110; ++i)
                 sent = sent && raw.Send(update, sizeof(update), NetKit::kHighPriority, NetKit::kReliableOrdered, 0,
                                         server, false);
             return sent;
         },
         "it sent 100 malformed or refused messages"},
    };
    const int port = FreeUdpPort();
    const std::string server = MakeHostileServerBundle(port, 4, 0, static_cast<int>(std::size(floods)) + 1);
    auto serverRun = StartPlayer(server, 3000);
    NetKit::Peer honest;
    const NetKit::SystemAddress serverAddress = JoinAsRawPlayer(honest, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());
    std::vector<std::string> hostilePorts;
    for (const Flood& flood : floods)
    {
        SCOPED_TRACE(flood.what);
        NetKit::Peer hostile;
        ASSERT_FALSE(JoinAsRawPlayer(hostile, port).IsUnassigned());
        hostilePorts.push_back(std::to_string(hostile.GetInternalID().port));
        ASSERT_TRUE(flood.send(hostile, serverAddress));
        EXPECT_TRUE(AwaitClosed(hostile, honest));
        EXPECT_TRUE(CallHello(honest, serverAddress, 1, kToServer, {0, 6, 'h', 'o', 'n', 'e', 's', 't'}));
        EXPECT_TRUE(AwaitServerCaughtUp(honest, serverAddress));
    }
    honest.Shutdown(300);

    const ProcessResult serverResult = serverRun.get();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    for (size_t i = 0; i < std::size(floods); ++i)
        EXPECT_EQ(serverResult.Count("Closing the connection to 127.0.0.1:" + hostilePorts[i] + ": " +
                                     floods[i].reason + "."),
                  1)
            << floods[i].what << "\n"
            << serverResult.Text();
    // The malformed updates were reported within the budget of the host, which the earlier floods of
    // the same host drew on too: ten lines in full at most, and one with a note.
    const std::string sender = "127.0.0.1:" + hostilePorts.back();
    const long reported = serverResult.Count("Malformed state update from " + sender + " dropped.");
    EXPECT_GE(reported, 1) << serverResult.Text();
    EXPECT_LE(reported, 10) << serverResult.Text();
    EXPECT_LE(std::count_if(serverResult.lines.begin(), serverResult.lines.end(),
                            [](const std::string& line) {
                                return line.find("Further faults of 127.0.0.1 are not reported.") != std::string::npos;
                            }),
              1)
        << serverResult.Text();
    EXPECT_EQ(serverResult.Count("Hello len 6 at SceneID: 1 Level Prefix: 0 from 1"),
              static_cast<int>(std::size(floods)))
        << serverResult.Text();
}

// A player that keeps sending IDs the kit keeps for itself is reported within
// its host's budget and closed as for any other fault; the honest player is
// served meanwhile.
TEST_F(NetworkScenarioTest, APlayerSendingTheKitsReservedIDsIsReportedAFewTimesAndClosed)
{
    const int port = FreeUdpPort();
    auto serverRun = StartPlayer(MakeHostileServerBundle(port, 4, 0, 2), 3000);
    NetKit::Peer honest;
    const NetKit::SystemAddress serverAddress = JoinAsRawPlayer(honest, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());
    NetKit::Peer hostile;
    ASSERT_FALSE(JoinAsRawPlayer(hostile, port).IsUnassigned());
    const uint8_t reserved[] = {15};
    for (int i = 0; i < 3 * PeerLimits::kFaultsBeforeClosing; ++i)
        ASSERT_TRUE(hostile.Send(reserved, sizeof(reserved), NetKit::kHighPriority, NetKit::kReliableOrdered, 0,
                                 serverAddress, false));
    EXPECT_TRUE(AwaitClosed(hostile, honest));
    const std::string hostilePort = std::to_string(hostile.GetInternalID().port);
    hostile.Shutdown(0);
    EXPECT_TRUE(CallHello(honest, serverAddress, 1, kToServer, {0, 6, 'h', 'o', 'n', 'e', 's', 't'}));
    EXPECT_TRUE(AwaitServerCaughtUp(honest, serverAddress));
    honest.Shutdown(300);

    const ProcessResult serverResult = serverRun.get();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    const std::string dropped = "Dropped a packet with the reserved ID 15 from 127.0.0.1:" + hostilePort + ".";
    const long reported = std::count_if(serverResult.lines.begin(), serverResult.lines.end(),
                                        [&](const std::string& line) { return line.find(dropped) == 0; });
    EXPECT_GE(reported, 1) << serverResult.Text();
    EXPECT_LE(reported, PeerLimits::kReportedFaults + 1) << serverResult.Text();
    EXPECT_EQ(serverResult.Count("Closing the connection to 127.0.0.1:" + hostilePort +
                                 ": it sent 100 malformed or refused messages."),
              1)
        << serverResult.Text();
    EXPECT_EQ(serverResult.Count("Hello len 6 at SceneID: 1 Level Prefix: 0 from 1"), 1) << serverResult.Text();
}
