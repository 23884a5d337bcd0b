// Two players on loopback play together: a server and a client, each with
// its script, connect with and without a password and report every
// connection event with its argument. Raw peers of the test speaking the kit
// play hostile clients: each message the server refuses shows in its log, the
// hostile connection is closed past a limit, and honest players and state
// come through.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/NetKit/Handshake.h"
#include "Platform/NetKit/KitClock.h"
#include "Platform/NetKit/PasswordExchange.h"
#include "Platform/NetKit/Peer.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"
#include "Tests/Scenarios/TestConnectionTester.h"
#include "Tests/Scenarios/TestFacilitator.h"
#include "Tests/Scenarios/TestLoopbackService.h"
#include "Tests/Scenarios/TestMasterServer.h"
#include "Tests/Scenarios/TestRelay.h"
#include "Tests/Support/FreeUdpPort.h"
#include "Tests/Support/StandInKitServer.h"
#include "Tests/Support/UnfinishedKitClient.h"
#include "Tests/Support/TransformState.h"

namespace
{
// The engine's client initialisation request and its answer.
constexpr uint8_t kRequestClientInitialization = 131;
constexpr uint8_t kClientInitialization = 129;
// Modes of a remote call: its audience, and a flag to keep it for later players.
constexpr uint8_t kToServer = 0;
constexpr uint8_t kToOthers = 1;
constexpr uint8_t kBuffered = 4;

class NetworkScenarioTest : public ScenarioTest
{
protected:
    // A bundle of the one script with its serialized fields, in a folder of its own.
    // The scripts' game objects, the first script with the fields; with
    // sceneViewID, the game object of the script at viewObject has a network
    // view of that scene ID too.
    std::string MakeRoleBundle(const std::string& name, const std::vector<std::string>& scripts,
                               const nlohmann::json& fields, int sceneViewID = 0, int viewObject = 0,
                               const nlohmann::json& viewSettings = nlohmann::json::object(),
                               const nlohmann::json& moreObjects = nlohmann::json::array())
    {
        constexpr int kViewID = kFirstLevelObjectID + 100;
        const int viewGameObject = kFirstLevelObjectID + 3 * viewObject;
        nlohmann::json description = ScriptBundle(scripts);
        nlohmann::json& objects = description["files"][0]["objects"];
        objects.push_back({{"id", 16}, {"class", "NetworkManager"}});
        for (nlohmann::json& object : objects)
        {
            if (object["id"] == kFirstLevelObjectID + 2)
                object["fields"] = fields;
            if (object["id"] == viewGameObject && sceneViewID != 0)
                object["components"].push_back(kViewID);
        }
        if (sceneViewID != 0)
        {
            nlohmann::json view = {{"id", kViewID},
                                   {"class", "NetworkView"},
                                   {"gameObject", viewGameObject},
                                   {"sceneViewID", sceneViewID}};
            view.update(viewSettings);
            objects.push_back(view);
        }
        AppendObjects(objects, moreObjects);
        return SaveRoleBundle(name, description);
    }

    std::string SaveRoleBundle(const std::string& name, const nlohmann::json& description)
    {
        MakeBundle(description);
        const std::string folder = m_Folder.File(name);
        std::filesystem::remove_all(folder);
        std::filesystem::rename(BundleFolder(), folder);
        return folder;
    }

    std::future<ProcessResult> StartPlayer(const std::string& bundle, int frames)
    {
        const std::vector<std::string> arguments = {ScenarioPaths::player, "--bundle", bundle, "--data-root",
                                                    bundle + "-home", "--frames", std::to_string(frames)};
        const std::string folder = m_Folder.Path();
        return std::async(std::launch::async,
                          [arguments, folder] { return RunProcess(arguments, folder, kHungRunSeconds); });
    }

    static nlohmann::json ServerFields(int port, const std::string& password, int quitAfter, bool secure = false)
    {
        return {{{"int", port}}, {{"string", password}}, {{"int", quitAfter}}, {{"bool", secure}}};
    }

    // What a kit peer of the test connecting with the password to the player
    // serving on port was told: accepted or refused, 0 when neither came
    // within 20 s. The player may still be starting: a failed attempt is tried again.
    static uint8_t ConnectRawPeerWith(NetKit::Peer& raw, int port, const std::string& password)
    {
        if (!raw.Startup(2, 1, 0))
            return 0;
        const uint64_t deadline = NetKit::GetTimeMS() + 20000;
        while (NetKit::GetTimeMS() < deadline)
        {
            raw.Connect("127.0.0.1", static_cast<uint16_t>(port), password);
            bool failed = false;
            for (uint64_t end = NetKit::GetTimeMS() + 7000; !failed && NetKit::GetTimeMS() < end;)
            {
                while (auto packet = raw.Receive())
                {
                    const uint8_t id = packet->data[0];
                    if (id == NetKit::kIDConnectionRequestAccepted || id == NetKit::kIDInvalidPassword ||
                        id == NetKit::kIDNoFreeIncomingConnections)
                        return id;
                    failed = failed || id == NetKit::kIDConnectionAttemptFailed;
                }
                usleep(2000);
            }
        }
        return 0;
    }

    // A kit peer of the test connected to the player serving on port (the
    // player may still be starting); the server's address, unassigned when
    // it could not connect.
    static NetKit::SystemAddress ConnectRawPeer(NetKit::Peer& raw, int port)
    {
        NetKit::SystemAddress serverAddress;
        if (ConnectRawPeerWith(raw, port, "") == NetKit::kIDConnectionRequestAccepted)
        {
            serverAddress.SetBinaryAddress("127.0.0.1");
            serverAddress.port = static_cast<uint16_t>(port);
        }
        return serverAddress;
    }

    // A call, time-stamped or not, to the raw peer's handler of its name.
    static void HandCall(NetKit::Peer& raw, const NetKit::Packet& packet)
    {
        if (packet.data[0] == NetKit::kIDRPC || packet.data[0] == NetKit::kIDTimestamp)
            raw.HandleRPCPacket(packet.Bytes(), packet.Length(), packet.systemAddress);
    }

    // The first message of that ID the raw peer receives within 10 s; empty when none came. Calls
    // arriving meanwhile go to the raw peer's handlers.
    static std::vector<uint8_t> AwaitMessage(NetKit::Peer& raw, uint8_t id)
    {
        for (uint64_t end = NetKit::GetTimeMS() + 10000; NetKit::GetTimeMS() < end;)
        {
            while (auto packet = raw.Receive())
            {
                if (packet->data[0] == id)
                    return packet->data;
                HandCall(raw, *packet);
            }
            usleep(2000);
        }
        return {};
    }

    static bool SendRaw(NetKit::Peer& raw, const NetKit::BitStream& message, const NetKit::SystemAddress& server)
    {
        return raw.Send(message, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, server, false);
    }

    // The connected raw peer made a player by its initialisation request: the server's answer, empty
    // when it did not answer.
    static std::vector<uint8_t> BecomeRawPlayer(NetKit::Peer& raw, const NetKit::SystemAddress& server)
    {
        const uint8_t request[] = {kRequestClientInitialization, 0, 0, 0, 1};
        if (!raw.Send(request, sizeof(request), NetKit::kHighPriority, NetKit::kReliableOrdered, 0, server, false))
            return {};
        return AwaitMessage(raw, kClientInitialization);
    }

    // The raw peer connected and made a player by its initialisation request; unassigned when it was not.
    static NetKit::SystemAddress JoinAsRawPlayer(NetKit::Peer& raw, int port)
    {
        const NetKit::SystemAddress serverAddress = ConnectRawPeer(raw, port);
        if (serverAddress.IsUnassigned() || BecomeRawPlayer(raw, serverAddress).empty())
            return NetKit::SystemAddress();
        return serverAddress;
    }

    // Asks the server for a view-ID batch and waits for it: once it is there, the server has taken in
    // everything the raw player sent before on the channel. False when none came within 10 s.
    static bool AwaitServerCaughtUp(NetKit::Peer& raw, const NetKit::SystemAddress& server)
    {
        bool answered = false;
        raw.RegisterAsRemoteProcedureCall("__RPCReceiveViewIDBatch",
                                          [&](const NetKit::RPCParameters&) { answered = true; });
        if (!raw.RPC("__RPCRequestViewIDBatch", nullptr, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, server,
                     false, nullptr))
            return false;
        for (uint64_t end = NetKit::GetTimeMS() + 10000; !answered && NetKit::GetTimeMS() < end;)
        {
            while (auto packet = raw.Receive())
                HandCall(raw, *packet);
            usleep(2000);
        }
        return answered;
    }

    // The raw peers keep their connections serviced until the player has run.
    static ProcessResult KeepServicedUntilDone(std::future<ProcessResult>& run, std::vector<NetKit::Peer*> peers)
    {
        while (run.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            for (NetKit::Peer* peer : peers)
                while (peer->Receive())
                {
                }
        return run.get();
    }

    // Calls Hello(string) at the scene view with these bytes as its arguments, in the mode (3 bits).
    static bool CallHello(NetKit::Peer& raw, const NetKit::SystemAddress& server, uint32_t sceneID, uint8_t mode,
                          const std::vector<uint8_t>& arguments)
    {
        NetKit::BitStream call;
        NetworkViewID::Scene(sceneID).Write(call);
        call.WriteBits(&mode, 3);
        call.WriteBytes(arguments.data(), arguments.size());
        return raw.RPC("Hello", &call, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, server, false, nullptr);
    }

    // Waits until NetRelayTarget's greeting to the other players has reached the raw player, whom
    // the calls the server kept reach first; false when none came within 20 s.
    static bool AwaitTargetGreeting(NetKit::Peer& raw)
    {
        bool greeted = false;
        raw.RegisterAsRemoteProcedureCall("Hello", [&](const NetKit::RPCParameters& parameters) {
            NetKit::BitStream call(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
            NetworkViewID viewID;
            uint8_t mode = 0;
            uint16_t length = 0;
            char text[6] = {};
            greeted = greeted || (viewID.Read(call) && call.ReadBits(&mode, 3) && call.Read(length) &&
                                  length == sizeof(text) && call.ReadBytes(reinterpret_cast<uint8_t*>(text), 6) &&
                                  std::string(text, 6) == "joined");
        });
        for (uint64_t end = NetKit::GetTimeMS() + 20000; !greeted && NetKit::GetTimeMS() < end; usleep(2000))
            while (auto packet = raw.Receive())
                HandCall(raw, *packet);
        return greeted;
    }

    // Hello with these argument bytes on a scene view, which the raw player asks the server to pass
    // on to the player.
    static bool PassHelloOn(NetKit::Peer& raw, const NetKit::SystemAddress& server, uint32_t sceneID,
                            uint32_t player, const std::vector<uint8_t>& arguments)
    {
        NetKit::BitStream call;
        NetworkViewID::Scene(sceneID).Write(call);
        const uint8_t onePlayer = 3;
        call.WriteBits(&onePlayer, 3);
        call.WriteBit(true);
        call.Write(player);
        call.WriteBytes(arguments.data(), arguments.size());
        return raw.RPC("Hello", &call, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, server, false, nullptr);
    }

    // The hostile peers' server: NetHostileServer of that many connections (registering with the
    // master server at masterPort when not 0) quitting once quitAfter players have left, and NetHello
    // at scene view 1, at view 2 whose NetworkView is disabled and at view 3 of an inactive game object.
    std::string MakeHostileServerBundle(int port, int connections, int masterPort, int quitAfter)
    {
        const nlohmann::json hello = {{"class", "MonoBehaviour"},
                                      {"script", {{"file", "mainData"}, {"id", kFirstScriptID + 1}}}};
        nlohmann::json disabled = GameObjectWith(
            2000, "Disabled",
            {{{"class", "Transform"}}, hello, {{"class", "NetworkView"}, {"sceneViewID", 2}, {"enabled", false}}});
        nlohmann::json asleep = GameObjectWith(
            2010, "Asleep", {{{"class", "Transform"}}, hello, {{"class", "NetworkView"}, {"sceneViewID", 3}}});
        asleep[0]["active"] = false;
        AppendObjects(disabled, asleep);
        return MakeRoleBundle("server", {"NetHostileServer", "NetHello"},
                              {{{"int", port}}, {{"int", connections}}, {{"int", masterPort}}, {{"int", quitAfter}}},
                              1, 1, nlohmann::json::object(), disabled);
    }

    // A prefab in the shared assets, listed in the network manager's table,
    // with a network view and a script that reports each copy; NetSpawner in the role makes it.
    std::string MakeSpawnerBundle(const std::string& name, int role, int port)
    {
        constexpr int kPrefab = 2;
        const nlohmann::json prefabReference = {{"file", "sharedassets0.assets"}, {"id", kPrefab}};
        nlohmann::json description = ScriptBundle({"NetSpawner"});
        nlohmann::json& level = description["files"][0]["objects"];
        level.push_back(Script(kFirstScriptID + 1, "NetSpawned"));
        level.push_back({{"id", 16}, {"class", "NetworkManager"}, {"prefabs", {prefabReference}}});
        for (nlohmann::json& object : level)
            if (object["id"] == kFirstLevelObjectID + 2)
                object["fields"] = {{{"int", role}}, {{"int", port}}, {{"reference", prefabReference}}};
        AppendObjects(description["files"][1]["objects"],
                      nlohmann::json::array({
                          {{"id", kPrefab}, {"class", "GameObject"}, {"name", "Spawned"}, {"components", {3, 4, 5}}},
                          {{"id", 3}, {"class", "Transform"}, {"gameObject", kPrefab}},
                          {{"id", 4}, {"class", "NetworkView"}, {"gameObject", kPrefab}, {"observed", 3}},
                          {{"id", 5},
                           {"class", "MonoBehaviour"},
                           {"gameObject", kPrefab},
                           {"script", {{"file", "mainData"}, {"id", kFirstScriptID + 1}}}},
                      }));
        return SaveRoleBundle(name, description);
    }

    static nlohmann::json ClientFields(int port, const std::string& password)
    {
        return {{{"int", port}}, {{"string", password}}};
    }
};
} // namespace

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

TEST_F(NetworkScenarioTest, AHostRegisteredWithTheMasterServerIsListedAndJoinedThroughIt)
{
    InterfaceAddresses addresses;
    if (GetInterfaceAddresses(addresses) == 0)
        GTEST_SKIP() << "hosts register their interface addresses, and this machine has none but loopback";
    const int masterPort = FreeUdpPort();
    TestMasterServer master(static_cast<uint16_t>(masterPort));
    ASSERT_TRUE(master.IsRunning());
    const int port = FreeUdpPort();
    const nlohmann::json masterServerInterface = {{{"id", 17}, {"class", "MasterServerInterface"}}};
    const std::string host =
        MakeRoleBundle("host", {"MasterHost"}, {{{"int", port}}, {{"int", masterPort}}, {{"int", 0}}}, 0, 0,
                       nlohmann::json::object(), masterServerInterface);
    const std::string client = MakeRoleBundle("client", {"MasterClient"}, {{{"int", masterPort}}, {{"int", 0}}}, 0,
                                              0, nlohmann::json::object(), masterServerInterface);
    auto hostRun = StartPlayer(host, 1500);
    auto clientRun = StartPlayer(client, 1200);
    const ProcessResult clientResult = clientRun.get();
    const ProcessResult hostResult = hostRun.get();

    EXPECT_EQ(hostResult.exitStatus, 0) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("master server 127.0.0.1:" + std::to_string(masterPort))) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host OnMasterServerEvent RegistrationSucceeded")) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host OnPlayerConnected 1")) << hostResult.Text();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client OnMasterServerEvent HostListReceived, 1 hosts")) << clientResult.Text();
    // One player slot more than the connections, for the host itself.
    EXPECT_TRUE(clientResult.Has("host \"Loopback game\" of ZorvoScenario, 1/5 players, nat False, password False, "
                                 "comment \"two players at most\", " +
                                 std::to_string(GetInterfaceAddresses(addresses)) + " addresses, port " +
                                 std::to_string(port) + ", guid set True"))
        << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client connect NoError, nat False")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client OnConnectedToServer as player 1")) << clientResult.Text();
}

TEST_F(NetworkScenarioTest, AHostBehindNatIsJoinedByGuidThroughTheFacilitator)
{
    InterfaceAddresses addresses;
    if (GetInterfaceAddresses(addresses) == 0)
        GTEST_SKIP() << "hosts register their interface addresses, and this machine has none but loopback";
    const int masterPort = FreeUdpPort();
    TestMasterServer master(static_cast<uint16_t>(masterPort));
    const int facilitatorPort = FreeUdpPort();
    TestFacilitator facilitator(static_cast<uint16_t>(facilitatorPort));
    ASSERT_TRUE(master.IsRunning() && facilitator.IsRunning());
    const int port = FreeUdpPort();
    const nlohmann::json masterServerInterface = {{{"id", 17}, {"class", "MasterServerInterface"}}};
    const std::string host =
        MakeRoleBundle("host", {"MasterHost"}, {{{"int", port}}, {{"int", masterPort}}, {{"int", facilitatorPort}}},
                       0, 0, nlohmann::json::object(), masterServerInterface);
    const std::string client =
        MakeRoleBundle("client", {"MasterClient"}, {{{"int", masterPort}}, {{"int", facilitatorPort}}}, 0, 0,
                       nlohmann::json::object(), masterServerInterface);
    auto hostRun = StartPlayer(host, 1500);
    auto clientRun = StartPlayer(client, 1200);
    const ProcessResult clientResult = clientRun.get();
    const ProcessResult hostResult = hostRun.get();

    EXPECT_EQ(hostResult.exitStatus, 0) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host start NoError, nat True")) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host OnMasterServerEvent RegistrationSucceeded")) << hostResult.Text();
    EXPECT_TRUE(hostResult.Has("host OnPlayerConnected 1")) << hostResult.Text();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("host \"Loopback game\" of ZorvoScenario, 1/5 players, nat True, password False, "
                                 "comment \"two players at most\", " +
                                 std::to_string(GetInterfaceAddresses(addresses)) + " addresses, port " +
                                 std::to_string(port) + ", guid set True"))
        << clientResult.Text();
    // The GUID path: the connect goes to the facilitator, with NAT on.
    EXPECT_TRUE(clientResult.Has("client connect NoError, nat True")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client OnConnectedToServer as player 1")) << clientResult.Text();
}

TEST_F(NetworkScenarioTest, APingToLoopbackReportsATimeAndAPolicyPrefetchWithoutAPolicyIsRefused)
{
    const std::string bundle = MakeRoleBundle("utilities", {"NetUtilities"}, {{{"string", "127.0.0.1"}}});
    const ProcessResult result = StartPlayer(bundle, 600).get();

    EXPECT_EQ(result.exitStatus, 0) << result.Text();
    EXPECT_TRUE(result.Has(std::string("public address ") + (HavePublicAddress() ? "True" : "False") +
                           ", local address " + GetLocalIP()))
        << result.Text();
    EXPECT_TRUE(result.Has("prefetch refused: The socket policy assembly is not available.")) << result.Text();
    EXPECT_TRUE(result.Has("ping 127.0.0.1 started")) << result.Text();
    EXPECT_TRUE(result.Has("ping 127.0.0.1 done, answered True, under a second True")) << result.Text();
    // A destroyed ping no longer reads its record.
    EXPECT_TRUE(result.Has("destroyed ping done False, time -1, ip \"\"")) << result.Text();
}

TEST_F(NetworkScenarioTest, TheConnectionTesterFindsTheNatTypeAndReachesAPublicServer)
{
    const int testerPort = FreeUdpPort();
    constexpr uint8_t kPortRestrictedNat = 3;
    TestConnectionTester tester(static_cast<uint16_t>(testerPort), kPortRestrictedNat);
    ASSERT_TRUE(tester.IsRunning());
    const int port = FreeUdpPort();
    const std::string bundle = MakeRoleBundle("tester", {"NetTester"}, {{{"int", port}}, {{"int", testerPort}}});
    const ProcessResult result = StartPlayer(bundle, 1200).get();

    EXPECT_EQ(result.exitStatus, 0) << result.Text();
    EXPECT_TRUE(result.Has("tester at 127.0.0.1:" + std::to_string(testerPort))) << result.Text();
    EXPECT_TRUE(result.Has("NAT test started Undetermined")) << result.Text();
    // A finished result stands until a test is forced.
    EXPECT_TRUE(result.Has("NAT test NatPortRestricted, asked again NatPortRestricted")) << result.Text();
    EXPECT_TRUE(result.Has("chosen test started Undetermined")) << result.Text();
    // The last interface address decides which test runs; a public one has the tester connect back.
    EXPECT_TRUE(result.Has(HavePublicAddress() ? "chosen test PublicAddressReachable" : "chosen test NatPortRestricted"))
        << result.Text();
}

TEST_F(NetworkScenarioTest, AnAddressListConnectsToTheAddressThatAnswers)
{
    const int port = FreeUdpPort();
    const std::string server = MakeRoleBundle("server", {"NetServer"}, ServerFields(port, "", 1));
    const std::string client = MakeRoleBundle("client", {"NetAddressListClient"}, {{{"int", port}}});
    auto serverRun = StartPlayer(server, 900);
    const ProcessResult clientResult = StartPlayer(client, 600).get();
    const ProcessResult serverResult = serverRun.get();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("address list connect NoError")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("address list OnConnectedToServer on port " + std::to_string(port)))
        << clientResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1 from 127.0.0.1, 1 connected")) << serverResult.Text();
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

TEST_F(NetworkScenarioTest, TwoPlayersTalkThroughTheRelayServer)
{
    const int relayPort = FreeUdpPort();
    constexpr uint16_t kGrantedPort = 40123;
    const std::string proxyPassword = "relay key 42";
    TestRelay relay(static_cast<uint16_t>(relayPort), kGrantedPort, proxyPassword);
    ASSERT_TRUE(relay.IsRunning());
    // The view observes its own game object's transform, delta-compressed.
    const nlohmann::json view = {{"observed", kFirstLevelObjectID + 1}, {"stateSynchronization", 1}};
    const auto fields = [&](int role, const std::string& password, const std::string& connect = "door word") {
        return nlohmann::json{{{"int", role}},          {{"int", relayPort}},      {{"int", kGrantedPort}},
                              {{"string", password}}, {{"string", connect}}};
    };
    const std::string server = MakeRoleBundle("server", {"NetRelayPeer"}, fields(0, proxyPassword), 1, 0, view);
    const std::string client = MakeRoleBundle("client", {"NetRelayPeer"}, fields(1, proxyPassword), 1, 0, view);
    const std::string stranger = MakeRoleBundle("stranger", {"NetRelayPeer"}, fields(1, "guess"), 1, 0, view);
    // It knows the relay server's password but not the game server's.
    const std::string intruder =
        MakeRoleBundle("intruder", {"NetRelayPeer"}, fields(1, proxyPassword, "door guess"), 1, 0, view);
    auto serverRun = StartPlayer(server, 1200);
    const ProcessResult strangerResult = StartPlayer(stranger, 600).get();
    auto intruderRun = StartPlayer(intruder, 300);
    const ProcessResult clientResult = StartPlayer(client, 900).get();
    const ProcessResult intruderResult = intruderRun.get();
    const ProcessResult serverResult = serverRun.get();

    EXPECT_EQ(serverResult.exitStatus, 0) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("proxy 127.0.0.1:" + std::to_string(relayPort) + ", use proxy True"))
        << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("server start NoError")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("unassigned AllocatedID: 0, view of empty information null True"))
        << serverResult.Text();
    EXPECT_GE(serverResult.FindPrefix("No NetworkView is assigned to this NetworkMessageInfo object."), 0)
        << serverResult.Text();
    // Player -2 is this server as the relay server shows it.
    EXPECT_TRUE(serverResult.Has("OnServerInitialized -2 at 127.0.0.1:" + std::to_string(kGrantedPort)))
        << serverResult.Text();
    EXPECT_GE(serverResult.FindPrefix("Registering new proxied client 127.0.0.1:"), 0) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerConnected 1")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("Ask 'question from 1' from 1")) << serverResult.Text();
    EXPECT_TRUE(serverResult.Has("OnPlayerDisconnected 1")) << serverResult.Text();
    // At full detail: the answer to the relayed player alone, and the object's state as it goes through the relay.
    EXPECT_GE(serverResult.FindPrefix("Server sending specific target RPC 'Answer' to 127.0.0.1:"), 0)
        << serverResult.Text();
    EXPECT_GE(serverResult.FindPrefix("Sending initial state relay message through proxy, destination is 127.0.0.1:"),
              0)
        << serverResult.Text();
    EXPECT_GE(serverResult.FindPrefix("Sending state update relay message through proxy, destination is 127.0.0.1:"),
              0)
        << serverResult.Text();

    // A wrong proxy password is refused by the relay server itself.
    EXPECT_TRUE(strangerResult.Has("OnFailedToConnect InvalidPassword")) << strangerResult.Text();
    EXPECT_TRUE(strangerResult.Has("The proxy server is using a password and has refused our connection because we "
                                   "did not set it correctly."))
        << strangerResult.Text();

    // A wrong connect password is refused by the game server behind the relay server.
    EXPECT_EQ(intruderResult.exitStatus, 0) << intruderResult.Text();
    EXPECT_TRUE(intruderResult.Has("client connect NoError")) << intruderResult.Text();
    EXPECT_EQ(intruderResult.Text().find("OnConnectedToServer"), std::string::npos) << intruderResult.Text();
    EXPECT_EQ(serverResult.Count("OnPlayerConnected 1"), 1) << serverResult.Text();
    EXPECT_FALSE(serverResult.Has("OnPlayerConnected 2")) << serverResult.Text();
    EXPECT_NE(serverResult.Text().find("refused: it did not give the server's password."), std::string::npos)
        << serverResult.Text();
    // Nor does the relay server get in by replaying the proofs of its clients, the one that knows the password too.
    EXPECT_GE(serverResult.Count("Relayed client " + relay.Phantom().ToString() +
                                 " refused: it did not give the server's password."),
              1)
        << serverResult.Text();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client connect NoError")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("Sending init req. to 127.0.0.1:" + std::to_string(kGrantedPort) +
                                 ", relayed through proxy"))
        << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("OnConnectedToServer as player 1")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("Performing proxied RPC 'Ask' to server 127.0.0.1:" + std::to_string(relayPort)))
        << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("Greet 'welcome through the relay' from 0")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("Answer 'answer to 1' from 0")) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("client sees the object at (2.0, 0.5, 1.0)")) << clientResult.Text();

    // The relay server saw nothing of the connect password: the client proved it to the server over the relay.
    EXPECT_TRUE(relay.GetLastConnectPassword().empty()) << relay.GetLastConnectPassword();
    EXPECT_GT(relay.GetForwardedCount(), 2);
    // Neither password appears in any log.
    for (const ProcessResult* result : {&serverResult, &clientResult, &strangerResult, &intruderResult})
    {
        EXPECT_EQ(result->Text().find(proxyPassword), std::string::npos) << result->Text();
        EXPECT_EQ(result->Text().find("door word"), std::string::npos) << result->Text();
        EXPECT_EQ(result->Text().find("door guess"), std::string::npos) << result->Text();
    }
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
        bool closed = false;
        for (uint64_t end = NetKit::GetTimeMS() + 20000; !closed && NetKit::GetTimeMS() < end; usleep(2000))
        {
            while (auto packet = hostile.Receive())
                closed = closed || packet->data[0] == NetKit::kIDDisconnectionNotification ||
                         packet->data[0] == NetKit::kIDConnectionLost;
            while (honest.Receive())
            {
            }
        }
        EXPECT_TRUE(closed);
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

namespace
{
// A UDP socket of the test on 127.0.0.1 at the port (any when 0); -1 when it could not be had.
int BoundUdpSocket(uint16_t port)
{
    const int socketFD = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socketFD >= 0 && bind(socketFD, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(socketFD);
        return -1;
    }
    return socketFD;
}

// The next datagram on the socket within ms, with its sender; empty when none came.
std::vector<uint8_t> ReceiveDatagram(int socketFD, int ms, sockaddr_in& from)
{
    pollfd waiting = {socketFD, POLLIN, 0};
    if (poll(&waiting, 1, ms) != 1)
        return {};
    std::vector<uint8_t> data(2048);
    socklen_t length = sizeof(from);
    const ssize_t got = recvfrom(socketFD, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    data.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return data;
}
} // namespace

// A client connecting by an address list takes a pong only from an address it
// pinged: a stranger's pong, arriving first, is reported and ignored, and the
// client connects where the pinged address answered.
TEST_F(NetworkScenarioTest, AnAddressListClientIgnoresAPongFromAnAddressItDidNotPing)
{
    const uint16_t port = static_cast<uint16_t>(FreeUdpPort());
    const int pinged = BoundUdpSocket(port);
    const int stranger = BoundUdpSocket(0);
    ASSERT_GE(pinged, 0);
    ASSERT_GE(stranger, 0);
    const std::string client = MakeRoleBundle("client", {"NetAddressListClient"}, {{{"int", port}}});
    auto clientRun = StartPlayer(client, 300);

    sockaddr_in from{};
    std::vector<uint8_t> pong = ReceiveDatagram(pinged, 20000, from);
    ASSERT_EQ(pong.size(), 17u);
    // The kind after the eight bytes of magic: a pong, with the ping's time.
    pong[8] = 2;
    ASSERT_EQ(sendto(stranger, pong.data(), pong.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof(from)),
              17);
    usleep(300000);
    ASSERT_EQ(sendto(pinged, pong.data(), pong.size(), 0, reinterpret_cast<const sockaddr*>(&from), sizeof(from)),
              17);
    // The client's connection attempt goes to the pinged address, not to the stranger.
    sockaddr_in attemptFrom{}, strangerFrom{};
    const std::vector<uint8_t> attempt = ReceiveDatagram(pinged, 20000, attemptFrom);
    // Not a ping but the kit's connect.
    EXPECT_FALSE(attempt.empty() || attempt.size() == pong.size());
    EXPECT_EQ(attemptFrom.sin_port, from.sin_port);
    EXPECT_TRUE(ReceiveDatagram(stranger, 0, strangerFrom).empty());
    close(pinged);
    close(stranger);
    const ProcessResult clientResult = clientRun.get();

    EXPECT_EQ(clientResult.exitStatus, 0) << clientResult.Text();
    EXPECT_TRUE(clientResult.Has("address list connect NoError")) << clientResult.Text();
    EXPECT_NE(clientResult.Text().find(", which was not pinged, ignored."), std::string::npos) << clientResult.Text();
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

// A relay server that answers a client's join itself, posing as the server
// with a guessed password, is refused by the client, and what the client sent
// it confirms no word, the right one included.
TEST_F(NetworkScenarioTest, AClientPlayerRefusesARelayServerPosingAsItsServerAndGivesItNothingToGuessAgainst)
{
    const int relayPort = FreeUdpPort();
    constexpr uint16_t kPosedPort = 40124;
    TestRelay relay(static_cast<uint16_t>(relayPort), kPosedPort, "relay key");
    ASSERT_TRUE(relay.IsRunning());
    relay.PoseAsServer("door guess");
    const std::string client =
        MakeRoleBundle("client", {"NetRelayPeer"},
                       {{{"int", 1}}, {{"int", relayPort}}, {{"int", kPosedPort}}, {{"string", "relay key"}},
                        {{"string", "door word"}}});
    const ProcessResult result = StartPlayer(client, 300).get();

    EXPECT_EQ(result.exitStatus, 0) << result.Text();
    EXPECT_TRUE(result.Has("client connect NoError")) << result.Text();
    EXPECT_TRUE(result.Has("OnFailedToConnect ConnectionFailed")) << result.Text();
    EXPECT_NE(result.Text().find("behind the proxy server did not prove that it knows the password"),
              std::string::npos)
        << result.Text();
    EXPECT_EQ(result.Text().find("OnConnectedToServer"), std::string::npos) << result.Text();

    const std::vector<uint8_t> harvested = relay.GetHarvestedProof();
    const std::vector<uint8_t> nonce = relay.GetPosedNonce();
    ASSERT_EQ(harvested.size(), NetKit::kShareSize + NetKit::kProofSize);
    ASSERT_EQ(nonce.size(), NetKit::kNonceSize);
    for (const char* word : {"door word", "door guess"})
    {
        NetKit::PasswordExchange guess;
        ASSERT_TRUE(guess.Start(word, nonce.data(), nonce.size()));
        const bool confirmed = guess.Finish(harvested.data(), NetKit::HandshakeSide::kAcceptor) &&
                               guess.Confirms(NetKit::HandshakeSide::kConnector, harvested.data() + NetKit::kShareSize);
        EXPECT_FALSE(confirmed) << word;
    }
}
