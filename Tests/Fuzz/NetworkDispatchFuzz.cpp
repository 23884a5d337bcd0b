// libFuzzer target: packets from fake peers handed to the network manager's
// receive path. The first byte makes the manager a server (bit 0) or leaves
// it unconnected, where a forged "connection accepted" makes it a client;
// bit 1 puts it behind the relay server, which is the fourth sender;
// then each packet is a sender index (one of four loopback peers), a 16-bit
// big-endian length and that many bytes. Connection events, the handshake,
// state updates, relayed messages, remove-RPCs requests and remote procedure calls (the view
// ID batches, network instantiation and destruction, a script RPC name) all
// meet arbitrary bytes. Nothing may crash, and no allocation may follow a
// count from the wire.
//
// With ZORVO_NETWORK_FUZZ_SEEDS=DIR the target writes its seed corpus there and exits.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/PacketIDs.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Network/NetworkManager.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
constexpr uint16_t kFirstPort = 41000;
constexpr int kSenders = 4;

NetKit::SystemAddress Sender(uint8_t index)
{
    NetKit::SystemAddress address;
    address.SetBinaryAddress("127.0.0.1");
    address.port = static_cast<uint16_t>(kFirstPort + index % kSenders);
    return address;
}

void Append(std::vector<uint8_t>& input, uint8_t sender, const std::vector<uint8_t>& packet)
{
    input.push_back(sender);
    input.push_back(static_cast<uint8_t>(packet.size() >> 8));
    input.push_back(static_cast<uint8_t>(packet.size()));
    input.insert(input.end(), packet.begin(), packet.end());
}

std::vector<uint8_t> Bytes(const NetKit::BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

std::vector<uint8_t> Call(const char* name, const std::vector<uint8_t>& arguments)
{
    NetKit::BitStream stream;
    stream.Write(static_cast<uint8_t>(NetKit::kIDRPC));
    stream.WriteCompressedString(name);
    stream.Write(static_cast<uint32_t>(arguments.size() * 8));
    stream.WriteBytes(arguments.data(), arguments.size());
    return Bytes(stream);
}

void WriteSeeds(const std::string& folder)
{
    const auto save = [&](const char* name, const std::vector<uint8_t>& input) {
        if (FILE* file = std::fopen((folder + "/" + name).c_str(), "wb"))
        {
            std::fwrite(input.data(), 1, input.size(), file);
            std::fclose(file);
        }
    };
    const std::vector<uint8_t> connect = {NetKit::kIDNewIncomingConnection};
    std::vector<uint8_t> server = {1};
    Append(server, 1, connect);
    Append(server, 1, {kRequestClientInitialization, 0, 0, 0, 1});
    Append(server, 1, Call("__RPCRequestViewIDBatch", {}));
    Append(server, 1, Call("__RPCNetworkInstantiate", {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                       0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                       0, 0, 0, 0, 0x3f, 0x80, 0, 0, 0, 0, 0, 1, 0x80, 0x96}));
    Append(server, 1, Call("__RPCNetworkDestroy", {0x80, 0x96}));
    Append(server, 1, Call("Fuzzed", {0x80, 0x96, 0x40}));
    Append(server, 1, {kRemoveRPCs, 0, 0, 0, 1, 0x80, 0x96, 0xff, 0xff, 0xff, 0xff});
    Append(server, 1, {kStateUpdate, 0x80, 0x96, 0});
    Append(server, 1, {NetKit::kIDDisconnectionNotification});
    save("server", server);
    std::vector<uint8_t> client = {0};
    Append(client, 0, {NetKit::kIDConnectionRequestAccepted});
    Append(client, 0, {kClientInitialization, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 3});
    Append(client, 0, Call("__RPCReceiveViewIDBatch", {0, 0, 0, 7}));
    Append(client, 0, Call("__RPCNetworkInstantiate", {0, 0, 0, 0}));
    Append(client, 2, Call("__RPCReceiveViewIDBatch", {0, 0, 0, 8}));
    Append(client, 0, {kStateUpdateInitial, 0x80, 0x96, 0});
    Append(client, 0, {NetKit::kIDConnectionLost});
    save("client", client);

    const NetKit::SystemAddress relayedClient = Sender(2);
    const auto relayed = [&](const std::vector<uint8_t>& message) {
        NetKit::BitStream stream;
        stream.Write(static_cast<uint8_t>(kRelayedMessage));
        stream.Write(relayedClient);
        stream.WriteBytes(message.data(), message.size());
        return Bytes(stream);
    };
    std::vector<uint8_t> relayServer = {3};
    Append(relayServer, 3, {NetKit::kIDConnectionRequestAccepted});
    Append(relayServer, 3, {kRelayService, 0, 0, 0, 1, 0x9c, 0x40});
    Append(relayServer, 3, relayed({kRequestClientInitialization, 0, 0, 0, 1, 0, 0, 0, 1}));
    Append(relayServer, 3, relayed(Call("Fuzzed", {0x80, 0x96, 0x40})));
    Append(relayServer, 3, relayed({NetKit::kIDTimestamp, 0, 0, 0, 0, 0, 0, 0, 1, kStateUpdate, 0x80, 0x96, 0}));
    Append(relayServer, 3, relayed({NetKit::kIDDisconnectionNotification}));
    save("relay-server", relayServer);
    std::vector<uint8_t> relayClient = {2};
    Append(relayClient, 3, {NetKit::kIDConnectionRequestAccepted});
    Append(relayClient, 3, {kClientInitialization, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 3});
    Append(relayClient, 3, relayed({kStateUpdate, 0x80, 0x96, 0}));
    save("relay-client", relayClient);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = getenv("ZORVO_NETWORK_FUZZ_SEEDS"))
    {
        WriteSeeds(folder);
        exit(0);
    }
    RegisterClass_NetworkManager();
    StartRegisteredClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    auto* manager = static_cast<NetworkManager*>(
        CreateObjectFromClassID(NetworkManager::kClassID, 0, kMemBaseObject, CreateLocked));
    manager->Reset();
    SetManagerInContext(ManagerContext::kNetworkManager, manager);
    manager->RegisterRPCName("Fuzzed");
    if ((data[0] & 2) != 0)
    {
        manager->SetUseProxy(true);
        manager->SetProxyAddress(Sender(3));
    }
    if ((data[0] & 1) != 0)
        manager->InitializeServer(8, 0, false);
    size_t at = 1;
    while (at + 3 <= size)
    {
        const uint8_t sender = data[at];
        const size_t length = size_t(data[at + 1]) << 8 | data[at + 2];
        at += 3;
        auto packet = std::make_unique<NetKit::Packet>();
        packet->systemAddress = Sender(sender);
        packet->data.assign(data + at, data + std::min(size, at + length));
        at += packet->data.size();
        manager->ReceivePacket(std::move(packet));
    }
    manager->Disconnect(0, true);
    SetManagerInContext(ManagerContext::kNetworkManager, nullptr);
    Object::Delete(manager);
    return 0;
}
