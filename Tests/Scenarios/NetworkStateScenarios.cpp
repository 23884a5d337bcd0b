// Network views between players on loopback: view-ID batches, state
// synchronisation of transforms, bodies, animations and scripts, scope,
// network instantiation and destruction, and views that come with a level.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "Tests/Scenarios/NetworkScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"
#include "Tests/Support/FreeUdpPort.h"
#include "Tests/Support/TransformState.h"

namespace
{
std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The number after the prefix on its line of the text; -1 when there is none.
long long NumberAfter(const std::string& text, const std::string& prefix)
{
    const size_t at = text.find(prefix);
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + prefix.size());
}
} // namespace

TEST_F(NetworkScenarioTest, ClientsRefillTheirViewIDsByBatchesAndNetworkDestroyReachesEveryPeer)
{
    const int port = FreeUdpPort();
    const std::string server =
        MakeRoleBundle("server", {"NetViewIDs", "NetTarget"}, {{{"int", 0}}, {{"int", port}}}, 1, 1);
    const std::string client =
        MakeRoleBundle("client", {"NetViewIDs", "NetTarget"}, {{{"int", 1}}, {{"int", port}}}, 1, 1);
    auto serverRun = StartPlayer(server, 900);
    const ProcessResult clientResult = StartPlayer(client, 600).get();
    const ProcessResult serverResult = serverRun.get();

    // The server keeps batch 0 without ID 0, and its first allocation takes batches 1 and 2 to keep
    // 100 IDs; the client was given batches 3 and 4.
    EXPECT_TRUE(serverResult.Has("server allocated AllocatedID: 1")) << serverResult.Text();
    EXPECT_TRUE(clientResult.Has("client allocated AllocatedID: 150 to AllocatedID: 249, then unassigned True, mine "
                                 "True, owner 1"))
        << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("Failed to allocate view id because no NetworkView's were available to allocate "
                                 "from. You should increase the minimum client NetworkViewID count."))
        << clientResult.Text();
    // The batches asked for meanwhile (5 and 6) arrived.
    EXPECT_TRUE(clientResult.Has("client allocated later AllocatedID: 250")) << clientResult.Text();
    EXPECT_TRUE(serverResult.Has("NetTarget destroyed, server True")) << serverResult.Text();
    EXPECT_TRUE(clientResult.Has("NetTarget destroyed, server False")) << clientResult.Text();
    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
}

TEST_F(NetworkScenarioTest, AnObjectTheServerMovesFollowsOnTheClientInBothSynchronisationModes)
{
    for (const int mode : {1, 2})
    {
        SCOPED_TRACE(mode == 1 ? "reliable delta-compressed" : "unreliable");
        const int port = FreeUdpPort();
        // The view observes its own game object's transform.
        const nlohmann::json view = {{"observed", kFirstLevelObjectID + 1}, {"stateSynchronization", mode}};
        const std::string server = MakeRoleBundle("server", {"NetMover"}, {{{"int", 0}}, {{"int", port}}}, 1, 0, view);
        const std::string client = MakeRoleBundle("client", {"NetMover"}, {{{"int", 1}}, {{"int", port}}}, 1, 0, view);
        auto serverRun = StartPlayer(server, 900);
        const ProcessResult clientResult = StartPlayer(client, 600).get();
        const ProcessResult serverResult = serverRun.get();
        const long line = clientResult.FindPrefix("client sees the object at ");
        ASSERT_GE(line, 0) << clientResult.Text();
        EXPECT_NE(clientResult.lines[static_cast<size_t>(line)].find(", turned 90, scaled 2"), std::string::npos)
            << clientResult.Text();
        EXPECT_EQ(clientResult.Text().find("no initial state"), std::string::npos) << clientResult.Text();
        EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
        EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
        EXPECT_TRUE(serverResult.Has("send rate 15")) << serverResult.Text();
        for (const char* refused : {"NaN", "-1"})
            EXPECT_TRUE(serverResult.Has(std::string("Network.sendRate must be a number of updates per second of 0 "
                                                     "or more; ") +
                                         refused + " was refused."))
                << serverResult.Text();
    }
}

TEST_F(NetworkScenarioTest, AScriptSynchronisesItsOwnStateThroughOnSerializeNetworkView)
{
    const int port = FreeUdpPort();
    // The view observes the script itself.
    const nlohmann::json view = {{"observed", kFirstLevelObjectID + 2}, {"stateSynchronization", 1}};
    const std::string server = MakeRoleBundle("server", {"NetScore"}, {{{"int", 0}}, {{"int", port}}}, 1, 0, view);
    const std::string client = MakeRoleBundle("client", {"NetScore"}, {{{"int", 1}}, {{"int", port}}}, 1, 0, view);
    auto serverRun = StartPlayer(server, 900);
    const ProcessResult clientResult = StartPlayer(client, 600).get();
    const ProcessResult serverResult = serverRun.get();
    EXPECT_TRUE(clientResult.Has("client sees score 50, done, from player 0, stamped True")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("kept stream refused")) << clientResult.Text();
    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
}

TEST_F(NetworkScenarioTest, ARigidBodyTheServerPushesFollowsOnTheClient)
{
    const int port = FreeUdpPort();
    // A body without gravity with a view observing it (its Rigidbody is object 2003).
    nlohmann::json body = GameObjectWith(2000, "Body",
                                         {{{"class", "Transform"}, {"position", {0, 1, 0}}},
                                          {{"class", "SphereCollider"}, {"radius", 0.5}},
                                          {{"class", "Rigidbody"}, {"useGravity", false}},
                                          {{"class", "NetworkView"}, {"sceneViewID", 1}, {"observed", 2003}}});
    body.push_back({{"id", 11}, {"class", "PhysicsManager"}});
    const std::string server =
        MakeRoleBundle("server", {"NetBody"}, {{{"int", 0}}, {{"int", port}}}, 0, 0, nlohmann::json::object(), body);
    const std::string client =
        MakeRoleBundle("client", {"NetBody"}, {{{"int", 1}}, {{"int", port}}}, 0, 0, nlohmann::json::object(), body);
    auto serverRun = StartPlayer(server, 900);
    const ProcessResult clientResult = StartPlayer(client, 600).get();
    const ProcessResult serverResult = serverRun.get();
    EXPECT_TRUE(clientResult.Has("client sees the body at rest at x 2")) << clientResult.Text();
    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
}

TEST_F(NetworkScenarioTest, NetworkInstantiateMakesThePrefabOnEveryPeerWithTheSameViewIDs)
{
    const int port = FreeUdpPort();
    const std::string server = MakeSpawnerBundle("server", 0, port);
    const std::string client = MakeSpawnerBundle("client", 1, port);
    auto serverRun = StartPlayer(server, 900);
    const ProcessResult clientResult = StartPlayer(client, 600).get();
    const ProcessResult serverResult = serverRun.get();

    const auto copy = [](const std::string& what) { return "OnNetworkInstantiate Spawned(Clone) with " + what; };
    // The server's object was made before the client joined: the buffered call brings it.
    EXPECT_TRUE(serverResult.Has("server made Spawned(Clone) with AllocatedID: 1 at 1 2 3")) << serverResult.Text();
    // Made here, the copy's sender is nobody.
    EXPECT_TRUE(serverResult.Has(copy("AllocatedID: 1 at 1 2 3 from -1, server True")))
        << serverResult.Text();
    EXPECT_TRUE(clientResult.Has(copy("AllocatedID: 1 at 1 2 3 from 0, server False")))
        << clientResult.Text();
    // A prefab's script is sent as its index in the game object's components.
    EXPECT_TRUE(serverResult.Has("server made by its script Spawned(Clone) with AllocatedID: 2 at 7 8 9"))
        << serverResult.Text();
    EXPECT_TRUE(clientResult.Has(copy("AllocatedID: 2 at 7 8 9 from 0, server False")))
        << clientResult.Text();
    EXPECT_TRUE(serverResult.Has("unconnected made null True")) << serverResult.Text();
    EXPECT_NE(serverResult.Text().find("Failed Network.Instantiate because we are not connected."), std::string::npos)
        << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("unlisted made null True")) << serverResult.Text();
    EXPECT_NE(serverResult.Text().find("must be a prefab in the project view."), std::string::npos)
        << serverResult.Text();
    // The client's object takes an ID of its own batches, and the server makes it with that ID.
    EXPECT_TRUE(clientResult.Has("client made Spawned(Clone) with AllocatedID: 150 at 4 5 6")) << clientResult.Text();
    EXPECT_TRUE(serverResult.Has(copy("AllocatedID: 150 at 4 5 6 from 1, server True")))
        << serverResult.Text();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
}

// A dancer with two clips and a view observing its Animation: the server's
// stop, weight and time of its states show on the client.
TEST_F(NetworkScenarioTest, AnAnimationTheServerChangesShowsTheSameStatesOnTheClient)
{
    constexpr int kSlideClip = 2100;
    constexpr int kLiftClip = 2101;
    const int port = FreeUdpPort();
    nlohmann::json dancer = GameObjectWith(2000, "Dancer",
                                           {{{"class", "Transform"}},
                                            {{"class", "Animation"},
                                             {"clip", kSlideClip},
                                             {"clips", {kSlideClip, kLiftClip}},
                                             {"playAutomatically", true}},
                                            {{"class", "NetworkView"}, {"sceneViewID", 1}, {"observed", 2002}}});
    dancer.push_back({{"id", kSlideClip},
                      {"class", "AnimationClip"},
                      {"name", "Slide"},
                      {"positionCurves", {{{"path", ""}, {"keys", {{0, 0, 0, 0}, {1, 1, 0, 0}}}}}}});
    dancer.push_back({{"id", kLiftClip},
                      {"class", "AnimationClip"},
                      {"name", "Lift"},
                      {"positionCurves", {{{"path", ""}, {"keys", {{0, 0, 0, 0}, {1, 0, 1, 0}}}}}}});
    const std::string server = MakeRoleBundle("server", {"NetDancer"}, {{{"int", 0}}, {{"int", port}}}, 0, 0,
                                              nlohmann::json::object(), dancer);
    const std::string client = MakeRoleBundle("client", {"NetDancer"}, {{{"int", 1}}, {{"int", port}}}, 0, 0,
                                              nlohmann::json::object(), dancer);
    auto serverRun = StartPlayer(server, 900);
    const ProcessResult clientResult = StartPlayer(client, 600).get();
    const ProcessResult serverResult = serverRun.get();
    EXPECT_TRUE(clientResult.Has("client sees Slide False, Lift True weight 0.50 at 0.75 s, view observes Animation"))
        << clientResult.Text();
    EXPECT_EQ(clientResult.Text().find("is not supported"), std::string::npos) << clientResult.Text();
    EXPECT_EQ(serverResult.Text().find("is not supported"), std::string::npos) << serverResult.Text();
    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
}

// The server takes its first player out of its object's scope: only the
// second sees the object move.
TEST_F(NetworkScenarioTest, SetScopeHidesAViewFromOnePlayer)
{
    const int port = FreeUdpPort();
    const nlohmann::json view = {{"observed", kFirstLevelObjectID + 1}, {"stateSynchronization", 1}};
    const std::string server = MakeRoleBundle("server", {"NetScoped"}, {{{"int", 0}}, {{"int", port}}}, 1, 0, view);
    const std::string client = MakeRoleBundle("client", {"NetScoped"}, {{{"int", 1}}, {{"int", port}}}, 1, 0, view);
    auto serverRun = StartPlayer(server, 1200);
    auto firstRun = StartPlayer(client, 900);
    auto secondRun = StartPlayer(client, 900);
    const ProcessResult first = firstRun.get();
    const ProcessResult second = secondRun.get();
    const ProcessResult host = serverRun.get();
    // Either run may have joined first.
    const std::string clients = first.Text() + second.Text();

    EXPECT_TRUE(host.Has("server takes player 1 out of scope: True")) << host.Text();
    // The server is no player of its own table.
    EXPECT_TRUE(host.Has("server scope of itself: False")) << host.Text();
    EXPECT_NE(host.Text().find("Player index 0 not found when setting scope in network view SceneID: 1 Level Prefix: 0"),
              std::string::npos)
        << host.Text();
    EXPECT_TRUE(first.Has("client 1 has the object at (0.0, 0.0, 0.0)") ||
                second.Has("client 1 has the object at (0.0, 0.0, 0.0)"))
        << clients;
    EXPECT_TRUE(first.Has("client 2 has the object at (3.0, 1.0, 0.5)") ||
                second.Has("client 2 has the object at (3.0, 1.0, 0.5)"))
        << clients;
    EXPECT_EQ(host.exitStatus, 0) << host.Text();
    EXPECT_EQ(first.exitStatus, 0) << first.Text();
    EXPECT_EQ(second.exitStatus, 0) << second.Text();
}

// In a network namespace of its own, nftables drops one in ten UDP datagrams
// on loopback while the server sends its numbered calls and moves its object;
// the loss stops once the server holds the object still.
TEST_F(NetworkScenarioTest, UnderPacketLossReliableCallsArriveOnceInOrderAndStateConverges)
{
    const ProcessResult probe =
        RunProcess({"unshare", "-rn", "sh", "-c", "nft add table inet probe && nft list ruleset"}, m_Folder.Path(),
                   kHungRunSeconds);
    if (probe.exitStatus != 0)
        GTEST_SKIP() << "no network namespace with nftables here: " << probe.Text();

    const int port = FreeUdpPort();
    const nlohmann::json view = {{"observed", kFirstLevelObjectID + 1}, {"stateSynchronization", 1}};
    const std::string server = MakeRoleBundle("server", {"NetLossPeer"}, {{{"int", 0}}, {{"int", port}}}, 1, 0, view);
    const std::string client = MakeRoleBundle("client", {"NetLossPeer"}, {{{"int", 1}}, {{"int", port}}}, 1, 0, view);
    const auto player = [](const std::string& bundle, int frames) {
        return std::string(ScenarioPaths::player) + " --bundle " + bundle + " --data-root " + bundle +
               "-home --frames " + std::to_string(frames) + " >" + bundle + ".log 2>&1";
    };
    const std::string lossEnded = m_Folder.File("loss-ended");
    const std::string script =
        "ip link set lo up\n"
        "nft add table inet loss\n"
        "nft add chain inet loss input '{ type filter hook input priority 0; }'\n"
        "nft add rule inet loss input meta l4proto udp numgen random mod 10 0 counter drop\n" +
        player(server, 2400) + " &\nserver=$!\n" + player(client, 2100) +
        " &\nclient=$!\n"
        "tries=0\n"
        "until grep -q 'server holds the object' " +
        server + ".log || [ $tries -ge 1500 ]; do sleep 0.02; tries=$((tries + 1)); done\n"
        "nft list ruleset\n"
        "nft flush ruleset\n"
        "date +%s%3N >" +
        lossEnded +
        "\n"
        "wait $client; echo client exit $?\nwait $server; echo server exit $?\n";
    const ProcessResult run = RunProcess({"unshare", "-rn", "sh", "-c", script}, m_Folder.Path(), kHungRunSeconds);
    const std::string serverText = ReadText(server + ".log");
    const std::string clientText = ReadText(client + ".log");

    // Datagrams were dropped indeed.
    EXPECT_GT(NumberAfter(run.Text(), "counter packets "), 0) << run.Text();
    EXPECT_TRUE(run.Has("client exit 0")) << run.Text() << clientText;
    EXPECT_TRUE(run.Has("server exit 0")) << run.Text() << serverText;
    EXPECT_NE(serverText.find("server holds the object"), std::string::npos) << serverText;
    EXPECT_NE(clientText.find("client got 200 calls, each once in order True"), std::string::npos) << clientText;
    const long long ended = NumberAfter(ReadText(lossEnded), "");
    const long long converged = NumberAfter(clientText, "client converged at ");
    ASSERT_GT(ended, 0);
    ASSERT_GT(converged, 0) << clientText;
    EXPECT_LE(converged - ended, 1000) << "converged " << converged - ended << " ms after the loss stopped";
}

// A level whose network views share a scene ID, have scene ID 0 or none at
// all comes out of loading with every view told apart: the first keeps its ID,
// the others get the next ones, each with its report.
TEST_F(NetworkScenarioTest, ALevelsViewsWithTakenZeroOrNoSceneIDsComeOutOfLoadingToldApart)
{
    const nlohmann::json reporter = {{"class", "MonoBehaviour"},
                                     {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}};
    nlohmann::json views = nlohmann::json::array();
    const std::pair<const char*, nlohmann::json> loaded[] = {
        {"Taken", {{"sceneViewID", 1}}}, {"Zero", {{"sceneViewID", 0}}}, {"None", nlohmann::json::object()}};
    int id = 2000;
    for (const auto& [name, settings] : loaded)
    {
        nlohmann::json view = {{"class", "NetworkView"}};
        view.update(settings);
        AppendObjects(views, GameObjectWith(id, name, {{{"class", "Transform"}}, reporter, view}));
        id += 10;
    }
    nlohmann::json description = ScriptBundle({"NetViewReporter"});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 16}, {"class", "NetworkManager"}, {"debugLevel", 1}});
    for (nlohmann::json& object : objects)
        if (object["id"] == kFirstLevelObjectID)
            object["components"].push_back(kFirstLevelObjectID + 100);
    objects.push_back({{"id", kFirstLevelObjectID + 100},
                       {"class", "NetworkView"},
                       {"gameObject", kFirstLevelObjectID},
                       {"sceneViewID", 1}});
    AppendObjects(objects, views);
    const std::string bundle = SaveRoleBundle("level", description);
    const ProcessResult run = StartPlayer(bundle, 30).get();

    EXPECT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("NetViewReporter has view SceneID: 1 Level Prefix: 0")) << run.Text();
    std::set<std::string> others;
    for (const char* name : {"Taken", "Zero", "None"})
        for (int scene = 2; scene <= 4; ++scene)
            if (run.Has(std::string(name) + " has view SceneID: " + std::to_string(scene) + " Level Prefix: 0"))
                others.insert(name + std::to_string(scene));
    EXPECT_EQ(others.size(), 3u) << run.Text();
    EXPECT_EQ(run.Count("Fixing invalid scene view ID SceneID: 1 Level Prefix: 0"), 1) << run.Text();
    EXPECT_EQ(run.Count("Fixing invalid scene view ID SceneID: 0 Level Prefix: 0"), 1) << run.Text();
    EXPECT_EQ(run.Count("Allocating scene view ID to new object"), 1) << run.Text();
}

// A hostile player's Network.Destroy of its own IDs that no object carries is
// reported on the server within its host's budget and reaches no other player.
TEST_F(NetworkScenarioTest, ANetworkDestroyThatFindsNothingIsReportedAFewTimesAndReachesNoOtherPlayer)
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
    // IDs of the hostile player's first batch.
    for (uint32_t id = 50; id < 100; ++id)
    {
        NetKit::BitStream destroy;
        NetworkViewID::Allocated(id).Write(destroy);
        ASSERT_TRUE(hostile.RPC("__RPCNetworkDestroy", &destroy, NetKit::kHighPriority, NetKit::kReliableOrdered, 0,
                                serverAddress, false, nullptr));
    }
    ASSERT_TRUE(PassHelloOn(hostile, serverAddress, 1, 2, {0, 4, 'l', 'a', 's', 't'}));
    const ProcessResult targetResult = KeepServicedUntilDone(targetRun, {&hostile});
    hostile.Shutdown(300);
    const ProcessResult serverResult = serverRun.get();

    EXPECT_EQ(targetResult.exitStatus, 0) << targetResult.Text();
    EXPECT_TRUE(targetResult.Has("target ran Hello 'last' from 1")) << targetResult.Text();
    EXPECT_EQ(targetResult.Text().find("Network.Destroy"), std::string::npos) << targetResult.Text();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    const long reported = std::count_if(serverResult.lines.begin(), serverResult.lines.end(), [](const std::string& line) {
        return line.find("Couldn't perform remote Network.Destroy") != std::string::npos;
    });
    EXPECT_GE(reported, 1) << serverResult.Text();
    EXPECT_LE(reported, 11) << serverResult.Text();
}

// State from a view's owner whose values are not finite is not applied: the
// server's copy of a raw player's object stays where the last finite state
// put it, and the server reports each refusal.
TEST_F(NetworkScenarioTest, StateThatIsNotFiniteNeverReachesTheServersCopyOfAnObject)
{
    const int port = FreeUdpPort();
    const std::string server = MakeSpawnerBundle("server", 0, port);
    auto serverRun = StartPlayer(server, 900);

    NetKit::Peer raw;
    // The arguments of the server's first object, whose prefab the raw player makes too.
    std::vector<uint8_t> made;
    raw.RegisterAsRemoteProcedureCall("__RPCNetworkInstantiate", [&](const NetKit::RPCParameters& call) {
        if (made.empty())
            made.assign(call.input, call.input + call.numberOfBitsOfData / 8);
    });
    const NetKit::SystemAddress serverAddress = ConnectRawPeer(raw, port);
    ASSERT_FALSE(serverAddress.IsUnassigned());
    const std::string rawSender = "127.0.0.1:" + std::to_string(raw.GetInternalID().port);
    const std::vector<uint8_t> answer = BecomeRawPlayer(raw, serverAddress);
    ASSERT_TRUE(AwaitServerCaughtUp(raw, serverAddress));
    ASSERT_GT(made.size(), 2u);
    // 129, version, server, player, batch size, batch count, then the first batch: its first ID is the player's.
    NetKit::BitStream batches(answer.data(), answer.size());
    uint8_t id = 0;
    uint32_t version = 0, serverPlayer = 0, player = 0, batchSize = 0, batchCount = 0, firstBatch = 0;
    ASSERT_TRUE(batches.Read(id) && batches.Read(version) && batches.Read(serverPlayer) && batches.Read(player) &&
                batches.Read(batchSize) && batches.Read(batchCount) && batches.Read(firstBatch));
    const NetworkViewID mine = NetworkViewID::Allocated(firstBatch * batchSize);

    // The same prefab at the same place, under the raw player's view ID in place of the server's.
    NetKit::BitStream instantiate;
    instantiate.WriteBytes(made.data(), made.size() - 2);
    ASSERT_TRUE(mine.Write(instantiate));
    ASSERT_TRUE(raw.RPC("__RPCNetworkInstantiate", &instantiate, NetKit::kHighPriority, NetKit::kReliableOrdered, 0,
                        serverAddress, false, nullptr));
    const auto sendState = [&](const Vector3f& at) {
        NetKit::BitStream update;
        update.Write(uint8_t{128});
        mine.Write(update);
        WriteTransformState(update, at);
        return SendRaw(raw, update, serverAddress);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(sendState(Vector3f(5, 6, 7)));
    ASSERT_TRUE(sendState(Vector3f(nan, 0, 0)));
    ASSERT_TRUE(sendState(Vector3f(0, -inf, 0)));
    NetKit::BitStream report;
    mine.Write(report);
    report.WriteBits(&kToServer, 3);
    ASSERT_TRUE(raw.RPC("Report", &report, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, serverAddress, false,
                        nullptr));
    ASSERT_TRUE(AwaitServerCaughtUp(raw, serverAddress));
    raw.Shutdown(300);

    const ProcessResult serverResult = serverRun.get();
    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    const std::string view = mine.ToString();
    EXPECT_TRUE(serverResult.Has("OnNetworkInstantiate Spawned(Clone) with " + view + " at 1 2 3 from " +
                                 std::to_string(player) + ", server True"))
        << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("Report Spawned(Clone) with " + view + " at 5 6 7 to " + std::to_string(player)))
        << serverResult.Text();
    EXPECT_EQ(serverResult.Count("State update for view '" + view + "' from " + rawSender +
                                 " was not applied: a value in it is not finite."),
              2)
        << serverResult.Text();
}
