#pragma once

// What the network scenarios share: bundles of role scripts with a network
// manager, a player run in the background, and raw kit peers of the test that
// join the player as a server and call its views.

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <unistd.h>

#include "Platform/NetKit/KitClock.h"
#include "Platform/NetKit/Peer.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"

// The engine's client initialisation request and its answer.
inline constexpr uint8_t kRequestClientInitialization = 131;
inline constexpr uint8_t kClientInitialization = 129;
// Modes of a remote call: its audience, and a flag to keep it for later players.
inline constexpr uint8_t kToServer = 0;
inline constexpr uint8_t kToOthers = 1;
inline constexpr uint8_t kBuffered = 4;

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

    // Waits until the server closes the hostile peer's connection, the honest peer serviced meanwhile;
    // false when it was not closed within 20 s.
    static bool AwaitClosed(NetKit::Peer& hostile, NetKit::Peer& honest)
    {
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
        return closed;
    }

    // The arguments of Hello(string) at the scene view with these bytes as its own, in the mode (3 bits).
    static NetKit::BitStream HelloArguments(uint32_t sceneID, uint8_t mode, const std::vector<uint8_t>& arguments)
    {
        NetKit::BitStream call;
        NetworkViewID::Scene(sceneID).Write(call);
        call.WriteBits(&mode, 3);
        call.WriteBytes(arguments.data(), arguments.size());
        return call;
    }

    // Calls Hello(string) at the scene view with these bytes as its arguments, in the mode (3 bits).
    static bool CallHello(NetKit::Peer& raw, const NetKit::SystemAddress& server, uint32_t sceneID, uint8_t mode,
                          const std::vector<uint8_t>& arguments)
    {
        const NetKit::BitStream call = HelloArguments(sceneID, mode, arguments);
        return raw.RPC("Hello", &call, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, server, false, nullptr);
    }

    // The same call as the kit puts it on the wire, for a client that is no kit peer.
    static std::vector<uint8_t> HelloMessage(uint32_t sceneID, uint8_t mode, const std::vector<uint8_t>& arguments)
    {
        const NetKit::BitStream call = HelloArguments(sceneID, mode, arguments);
        NetKit::BitStream message;
        message.Write(static_cast<uint8_t>(NetKit::kIDRPC));
        message.WriteCompressedString("Hello");
        message.Write(static_cast<uint32_t>(call.GetNumberOfBitsUsed()));
        message.WriteBytes(call.GetData(), call.GetNumberOfBytesUsed());
        return std::vector<uint8_t>(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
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
