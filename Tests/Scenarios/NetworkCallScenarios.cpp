// Remote procedure calls between players on loopback: their audiences, the
// calls the server keeps for later players, arguments that do not unpack, and
// the limits on what one host may have kept.

#include <algorithm>

#include <netinet/in.h>
#include <unistd.h>

#include "Tests/Scenarios/NetworkScenarioFixture.h"
#include "Tests/Support/FreeUdpPort.h"
#include "Tests/Support/LoopbackKitClient.h"

TEST_F(NetworkScenarioTest, RemoteProcedureCallsReachTheirAudienceAndBufferedOnesReachLateJoiners)
{
    const int port = FreeUdpPort();
    const std::string server = MakeRoleBundle("server", {"NetRPCPeer"}, {{{"int", 0}}, {{"int", port}}}, 1);
    const std::string client = MakeRoleBundle("client", {"NetRPCPeer"}, {{{"int", 1}}, {{"int", port}}}, 1);
    auto serverRun = StartPlayer(server, 900);
    auto firstRun = StartPlayer(client, 600);
    auto secondRun = StartPlayer(client, 600);
    const ProcessResult first = firstRun.get();
    const ProcessResult second = secondRun.get();
    const ProcessResult host = serverRun.get();

    // The server's own call of audience all runs on the server first; its sender is nobody there.
    EXPECT_TRUE(host.Has("Hello 'buffered greeting' 7 from -1 via SceneID: 1 Level Prefix: 0")) << host.Text();
    EXPECT_TRUE(host.Has("FromClient 'hi from 1' from 1")) << host.Text();
    EXPECT_TRUE(host.Has("FromClient 'hi from 2' from 2")) << host.Text();
    EXPECT_TRUE(host.Has("ToAll 'to all' from -1")) << host.Text();
    EXPECT_FALSE(host.Has("ToOthers 'to others'")) << host.Text();
    EXPECT_TRUE(host.Has("ClientToOthers from player 1, sender 1")) << host.Text();
    EXPECT_TRUE(host.Has("ClientToOthers from player 2, sender 2")) << host.Text();
    EXPECT_EQ(host.exitStatus, 0) << host.Text();

    for (const ProcessResult* run : {&first, &second})
    {
        EXPECT_EQ(run->exitStatus, 0) << run->Text();
        // Both joined after the greeting was buffered.
        EXPECT_EQ(run->Count("Hello 'buffered greeting' 7 from 0 via SceneID: 1 Level Prefix: 0"), 1) << run->Text();
        EXPECT_TRUE(run->Has("ToAll 'to all' from 0")) << run->Text();
        EXPECT_TRUE(run->Has("ToOthers 'to others'")) << run->Text();
        EXPECT_EQ(run->Text().find("FromClient"), std::string::npos) << run->Text();
        EXPECT_FALSE(run->Has("Gone arrived")) << run->Text();
    }
    // The server's call to its second player reaches that player alone.
    EXPECT_EQ(first.Count("ToOne 'just you' at 2") + second.Count("ToOne 'just you' at 2"), 1)
        << first.Text() << second.Text();
    EXPECT_EQ(first.Text().find("ToOne 'just you' at 1"), std::string::npos) << first.Text();
    EXPECT_EQ(second.Text().find("ToOne 'just you' at 1"), std::string::npos) << second.Text();
    EXPECT_FALSE(host.Has("ToOne 'just you' at 0")) << host.Text();
    // Each client answers the other through the server, which does not run the answer itself and
    // passes on who answered.
    EXPECT_TRUE(first.Has("Reply 'answer to 1' from 2 to 1") || first.Has("Reply 'answer to 2' from 1 to 2"))
        << first.Text();
    EXPECT_TRUE(second.Has("Reply 'answer to 1' from 2 to 1") || second.Has("Reply 'answer to 2' from 1 to 2"))
        << second.Text();
    EXPECT_EQ(host.Text().find("Reply '"), std::string::npos) << host.Text();
    // Each client hears the other one's call, forwarded by the server.
    const bool firstIsOne = first.Text().find("ClientToOthers from player 2, sender 0") != std::string::npos;
    EXPECT_TRUE(firstIsOne || first.Has("ClientToOthers from player 1, sender 0")) << first.Text();
    const char* fromFirst =
        firstIsOne ? "ClientToOthers from player 1, sender 0" : "ClientToOthers from player 2, sender 0";
    EXPECT_TRUE(second.Has(fromFirst)) << second.Text();
}

TEST_F(NetworkScenarioTest, RemoteCallsWhoseArgumentsDoNotUnpackAreDroppedAndNoneIsSentCutShort)
{
    const int port = FreeUdpPort();
    const std::string server = MakeRoleBundle("server", {"NetGuardedServer"}, {{{"int", port}}}, 1);
    auto serverRun = StartPlayer(server, 900);

    NetKit::Peer raw;
    const NetKit::SystemAddress serverAddress = JoinAsRawPlayer(raw, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());

    // Hello to scene view 1 in mode server, with these bytes as its arguments.
    const auto hello = [&](const std::vector<uint8_t>& arguments) {
        ASSERT_TRUE(CallHello(raw, serverAddress, 1, 0, arguments));
    };
    const std::vector<uint8_t> abc = {0, 3, 'a', 'b', 'c'};
    hello(abc);
    std::vector<std::vector<uint8_t>> garbled = {
        {},                                // no string at all
        {0},                               // half its length
        {0, 3, 'a', 'b'},                  // shorter than its length
        {0, 3, 'a', 'b', 'c', 1, 2, 3, 4}, // bytes beyond the string
        {0, 0, 0, 7},                      // an int where the string belongs
    };
    // A string over the limit of 4096, from the sender's side as well.
    std::vector<uint8_t> overlong = {5000 >> 8, 5000 & 255};
    overlong.resize(overlong.size() + 5000, 'p');
    garbled.push_back(overlong);
    for (const std::vector<uint8_t>& arguments : garbled)
        hello(arguments);
    hello(abc);
    ASSERT_TRUE(AwaitServerCaughtUp(raw, serverAddress));
    raw.Shutdown(300);

    const ProcessResult serverResult = serverRun.get();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_EQ(serverResult.Count("Hello len 3 from 1"), 2) << serverResult.Text();
    EXPECT_EQ(serverResult.Text().find("Hello len 0"), std::string::npos) << serverResult.Text();
    EXPECT_EQ(serverResult.Text().find("Hello len 2"), std::string::npos) << serverResult.Text();
    size_t dropped = 0;
    for (size_t at = 0; (at = serverResult.Text().find("dropped: its arguments do not match the method.", at)) !=
                        std::string::npos;
         ++at)
        ++dropped;
    EXPECT_EQ(dropped, garbled.size()) << serverResult.Text();
    // The server's own call with a string over the limit is refused, not sent cut short.
    EXPECT_NE(serverResult.Text().find("Strings sent via RPC calls may not be larger than 4096 UTF8 characters"),
              std::string::npos)
        << serverResult.Text();
    EXPECT_EQ(serverResult.Text().find("Hello len 4095"), std::string::npos) << serverResult.Text();
    EXPECT_EQ(serverResult.Text().find("Hello len 5000"), std::string::npos) << serverResult.Text();
    // A view added from code observes its transform; the unassigned ID names no view.
    EXPECT_TRUE(serverResult.Has("added view observes Transform")) << serverResult.Text();
    EXPECT_NE(serverResult.Text().find("View ID AllocatedID: 0 not found during lookup. Strange behaviour may occur"),
              std::string::npos)
        << serverResult.Text();
    EXPECT_NE(serverResult.Text().find("Couldn't destroy object because the associate network view was not found"),
              std::string::npos)
        << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("after destroying the unassigned ID the added view is there and this one there"))
        << serverResult.Text();
}

// A call a hostile player asks the server to pass on to another player is
// checked as any call is, and the player it reaches is told who made it:
// the server never lends it its own name.
TEST_F(NetworkScenarioTest, ACallPassedOnToOnePlayerNamesItsMakerAndIsCheckedOnTheServer)
{
    const int port = FreeUdpPort();
    const std::string server = MakeHostileServerBundle(port, 4, 0, 2);
    const std::string target = MakeRoleBundle("target", {"NetRelayTarget"}, {{{"int", port}}}, 1);
    auto serverRun = StartPlayer(server, 3000);
    NetKit::Peer hostile;
    const NetKit::SystemAddress serverAddress = JoinAsRawPlayer(hostile, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());
    auto targetRun = StartPlayer(target, 3000);
    ASSERT_TRUE(AwaitTargetGreeting(hostile));

    // Hello on a scene view, for player 2 (the target), with these argument bytes.
    const auto passOn = [&](uint32_t sceneID, const std::vector<uint8_t>& arguments) {
        return PassHelloOn(hostile, serverAddress, sceneID, 2, arguments);
    };
    EXPECT_TRUE(passOn(1, {0, 6, 'f', 'o', 'r', 'g', 'e', 'd'}));
    EXPECT_TRUE(passOn(1, {0, 9, 'g', 'a'}));
    EXPECT_TRUE(passOn(9, {0, 4, 'l', 'o', 's', 't'}));
    EXPECT_TRUE(passOn(1, {0, 4, 'l', 'a', 's', 't'}));
    const ProcessResult targetResult = KeepServicedUntilDone(targetRun, {&hostile});
    const std::string sender = "127.0.0.1:" + std::to_string(hostile.GetInternalID().port);
    hostile.Shutdown(300);
    const ProcessResult serverResult = serverRun.get();

    EXPECT_EQ(targetResult.exitStatus, 0) << targetResult.Text();
    EXPECT_TRUE(targetResult.Has("target ran Hello 'forged' from 1")) << targetResult.Text();
    EXPECT_TRUE(targetResult.Has("target ran Hello 'last' from 1")) << targetResult.Text();
    EXPECT_EQ(targetResult.Text().find("from 0"), std::string::npos) << targetResult.Text();
    EXPECT_EQ(targetResult.Text().find("dropped"), std::string::npos) << targetResult.Text();
    EXPECT_EQ(targetResult.Text().find("lost"), std::string::npos) << targetResult.Text();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("RPC 'Hello' from " + sender + " dropped: its arguments do not match the method."))
        << serverResult.Text();
    EXPECT_TRUE(serverResult.Has(
        "Could't invoke RPC function 'Hello' because the networkView 'SceneID: 9 Level Prefix: 0' doesn't exist"))
        << serverResult.Text();
}

// A host that connects again and again, each time leaving calls for later
// players, is held to one bound across its connections: the late joiner runs
// no more of its calls than that.
TEST_F(NetworkScenarioTest, AHostThatReconnectsLeavesOnlySoManyCallsForALateJoiner)
{
    const int port = FreeUdpPort();
    constexpr int kCycles = 3;
    constexpr int kCallsPerConnection = 900;
    const std::string server = MakeHostileServerBundle(port, 4, 0, kCycles + 2);
    const std::string target = MakeRoleBundle("target", {"NetRelayTarget"}, {{{"int", port}}}, 1);
    auto serverRun = StartPlayer(server, 6000);
    std::vector<std::string> ports;
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        NetKit::Peer reconnecting;
        const NetKit::SystemAddress serverAddress = JoinAsRawPlayer(reconnecting, port);
        ASSERT_FALSE(serverAddress.IsUnassigned());
        ports.push_back(std::to_string(reconnecting.GetInternalID().port));
        for (int i = 0; i < kCallsPerConnection; ++i)
            ASSERT_TRUE(CallHello(reconnecting, serverAddress, 1, kBuffered | kToOthers, {0, 1, 'x'}));
        // Past its bound the server closes it, and the batch request goes unanswered.
        AwaitServerCaughtUp(reconnecting, serverAddress);
        reconnecting.Shutdown(300);
    }
    NetKit::Peer last;
    const NetKit::SystemAddress serverAddress = JoinAsRawPlayer(last, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());
    auto targetRun = StartPlayer(target, 6000);
    ASSERT_TRUE(AwaitTargetGreeting(last));
    ASSERT_TRUE(PassHelloOn(last, serverAddress, 1, kCycles + 2, {0, 4, 'l', 'a', 's', 't'}));
    const ProcessResult targetResult = KeepServicedUntilDone(targetRun, {&last});
    last.Shutdown(300);
    const ProcessResult serverResult = serverRun.get();

    EXPECT_EQ(targetResult.exitStatus, 0) << targetResult.Text();
    EXPECT_EQ(targetResult.Count("target ran Hello 'x' from 0"), 2 * 1000) << targetResult.Text();
    EXPECT_TRUE(targetResult.Has("target ran Hello 'last' from " + std::to_string(kCycles + 1)))
        << targetResult.Text();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_EQ(serverResult.Count("Closing the connection to 127.0.0.1:" + ports.back() +
                                 ": its address would keep more than 2000 calls or 2097152 bytes for later players."),
              1)
        << serverResult.Text();
}

// A request to remove buffered calls removes only the sender's own: from a
// connection that is no player it removes nothing, and a player naming the
// server removes none of the server's, so a later joiner still gets the
// objects the server made before.
TEST_F(NetworkScenarioTest, ARequestToRemoveBufferedCallsRemovesOnlyTheSendersOwn)
{
    const int port = FreeUdpPort();
    const std::string server = MakeSpawnerBundle("server", 0, port);
    const std::string client = MakeSpawnerBundle("client", 1, port);
    auto serverRun = StartPlayer(server, 1500);

    NetKit::Peer raw;
    int instantiates = 0;
    raw.RegisterAsRemoteProcedureCall("__RPCNetworkInstantiate", [&](const NetKit::RPCParameters&) { ++instantiates; });
    const NetKit::SystemAddress serverAddress = ConnectRawPeer(raw, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());
    const std::string rawSender = "127.0.0.1:" + std::to_string(raw.GetInternalID().port);
    // The calls of the server's player, of every view and every group.
    const auto removeServersCalls = [&] {
        NetKit::BitStream request;
        request.Write(uint8_t{130});
        request.Write(uint32_t{0});
        NetworkViewID().Write(request);
        request.Write(uint32_t{0xFFFFFFFF});
        return SendRaw(raw, request, serverAddress);
    };
    ASSERT_TRUE(removeServersCalls());
    // Its own request answered, the raw peer is player 1, which gets the server's two objects.
    ASSERT_FALSE(BecomeRawPlayer(raw, serverAddress).empty());
    ASSERT_TRUE(removeServersCalls());
    ASSERT_TRUE(AwaitServerCaughtUp(raw, serverAddress));
    EXPECT_EQ(instantiates, 2);

    auto clientRun = StartPlayer(client, 900);
    const ProcessResult clientResult = KeepServicedUntilDone(clientRun, {&raw});
    raw.Shutdown(300);
    const ProcessResult serverResult = serverRun.get();

    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_EQ(serverResult.Count("Remove-RPCs request from " + rawSender + " refused: the sender is no player."), 1)
        << serverResult.Text();
    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    const auto copy = [](const std::string& what) { return "OnNetworkInstantiate Spawned(Clone) with " + what; };
    EXPECT_TRUE(clientResult.Has(copy("AllocatedID: 1 at 1 2 3 from 0, server False"))) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has(copy("AllocatedID: 2 at 7 8 9 from 0, server False"))) << clientResult.Text();
}

// Only an enabled view of an active game object takes calls: a disabled one
// and one of an inactive object are not found.
TEST_F(NetworkScenarioTest, CallsReachNoDisabledViewNorAViewOfAnInactiveObject)
{
    const int port = FreeUdpPort();
    const std::string server = MakeHostileServerBundle(port, 4, 0, 1);
    auto serverRun = StartPlayer(server, 900);
    NetKit::Peer raw;
    const NetKit::SystemAddress serverAddress = JoinAsRawPlayer(raw, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());
    const std::vector<uint8_t> abc = {0, 3, 'a', 'b', 'c'};
    for (const uint32_t sceneID : {1u, 2u, 3u})
        ASSERT_TRUE(CallHello(raw, serverAddress, sceneID, 0, abc));
    ASSERT_TRUE(AwaitServerCaughtUp(raw, serverAddress));
    raw.Shutdown(300);

    const ProcessResult serverResult = serverRun.get();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_EQ(serverResult.Count("Hello len 3 at SceneID: 1 Level Prefix: 0 from 1"), 1) << serverResult.Text();
    for (const char* view : {"SceneID: 2 Level Prefix: 0", "SceneID: 3 Level Prefix: 0"})
    {
        EXPECT_EQ(serverResult.Text().find(std::string("at ") + view), std::string::npos) << serverResult.Text();
        EXPECT_NE(serverResult.Text().find(std::string("because the networkView '") + view + "' doesn't exist"),
                  std::string::npos)
            << serverResult.Text();
    }
}

// Players of several hosts fill the calls the server keeps for later players
// and leave; an honest player's kept calls still run on the server, reach the
// players there and are kept for a later one, and the server says so once.
TEST_F(NetworkScenarioTest, AnHonestPlayersKeptCallsRunAndAreKeptAfterOtherHostsFilledTheBufferAndLeft)
{
    // A player may keep 1,000 calls, a host 2,000, the server 10,000 in all.
    constexpr uint32_t kHosts = 6;
    constexpr int kCycles = 2;
    constexpr int kCallsEach = 999;
    static_assert(kHosts * kCycles * kCallsEach > 10000);
    constexpr int kHonestCalls = 11;
    const int port = FreeUdpPort();
    // Every filler, the listener, the honest player and the late one leave.
    auto serverRun = StartPlayer(MakeHostileServerBundle(port, 4, 0, kHosts * kCycles + 3), 6000);
    NetKit::Peer waiting;
    ASSERT_FALSE(ConnectRawPeer(waiting, port).IsUnassigned());
    waiting.Shutdown(300);
    const std::vector<uint8_t> filler = HelloMessage(1, kBuffered | kToOthers, {0, 1, 'x'});
    const uint8_t request[] = {kRequestClientInitialization, 0, 0, 0, 1};
    for (uint32_t host = 0; host < kHosts; ++host)
        for (int cycle = 0; cycle < kCycles; ++cycle)
        {
            LoopbackKitClient client(static_cast<uint16_t>(port), INADDR_LOOPBACK + 80 + host, "");
            const auto joined = [&] {
                return std::find(client.receivedIDs.begin(), client.receivedIDs.end(), kClientInitialization) !=
                       client.receivedIDs.end();
            };
            for (uint64_t end = NetKit::GetTimeMS() + 10000; !client.dropped && !client.accepted && NetKit::GetTimeMS() < end;
                 usleep(1000))
                client.Pump();
            ASSERT_TRUE(client.Send(request, sizeof(request)));
            for (uint64_t end = NetKit::GetTimeMS() + 10000; !client.dropped && !joined() && NetKit::GetTimeMS() < end;
                 usleep(1000))
                client.Pump();
            ASSERT_TRUE(joined());
            for (int i = 0; i < kCallsEach; ++i)
                ASSERT_TRUE(client.Send(filler.data(), filler.size()));
            client.Leave();
            for (uint64_t end = NetKit::GetTimeMS() + 20000; !client.dropped && NetKit::GetTimeMS() < end; usleep(1000))
                client.Pump();
            ASSERT_TRUE(client.dropped);
        }

    // Counts the Hello calls a raw player receives that carry "honest".
    const auto countHonest = [](NetKit::Peer& raw, int& count) {
        raw.RegisterAsRemoteProcedureCall("Hello", [&count](const NetKit::RPCParameters& parameters) {
            NetKit::BitStream call(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
            NetworkViewID viewID;
            uint8_t mode = 0;
            uint16_t length = 0;
            char text[6] = {};
            count += viewID.Read(call) && call.ReadBits(&mode, 3) && call.Read(length) && length == sizeof(text) &&
                     call.ReadBytes(reinterpret_cast<uint8_t*>(text), sizeof(text)) &&
                     std::string(text, sizeof(text)) == "honest";
        });
    };
    NetKit::Peer listener;
    int heard = 0;
    countHonest(listener, heard);
    const NetKit::SystemAddress serverAddress = JoinAsRawPlayer(listener, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());
    NetKit::Peer honest;
    ASSERT_FALSE(JoinAsRawPlayer(honest, port).IsUnassigned());
    for (int i = 0; i < kHonestCalls; ++i)
        ASSERT_TRUE(CallHello(honest, serverAddress, 1, kBuffered | kToOthers, {0, 6, 'h', 'o', 'n', 'e', 's', 't'}));
    ASSERT_TRUE(AwaitServerCaughtUp(honest, serverAddress));
    for (uint64_t end = NetKit::GetTimeMS() + 10000; heard < kHonestCalls && NetKit::GetTimeMS() < end; usleep(2000))
        while (auto packet = listener.Receive())
            HandCall(listener, *packet);
    EXPECT_EQ(heard, kHonestCalls);
    NetKit::Peer late;
    int replayed = 0;
    countHonest(late, replayed);
    ASSERT_FALSE(JoinAsRawPlayer(late, port).IsUnassigned());
    for (uint64_t end = NetKit::GetTimeMS() + 10000; replayed < kHonestCalls && NetKit::GetTimeMS() < end; usleep(2000))
        while (auto packet = late.Receive())
            HandCall(late, *packet);
    EXPECT_EQ(replayed, kHonestCalls);
    for (NetKit::Peer* peer : {&late, &honest, &listener})
        peer->Shutdown(300);

    const ProcessResult serverResult = serverRun.get();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    const int honestPlayer = kHosts * kCycles + 2;
    EXPECT_EQ(serverResult.Count("Hello len 6 at SceneID: 1 Level Prefix: 0 from " + std::to_string(honestPlayer)),
              kHonestCalls)
        << serverResult.Text();
    EXPECT_EQ(std::count_if(serverResult.lines.begin(), serverResult.lines.end(),
                            [](const std::string& line) {
                                return line.find("The server keeps no more than 10000 calls") == 0;
                            }),
              1)
        << serverResult.Text();
    EXPECT_EQ(serverResult.Text().find("Closing the connection"), std::string::npos) << serverResult.Text();
}
