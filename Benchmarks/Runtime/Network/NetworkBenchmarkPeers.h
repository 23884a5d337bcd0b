#pragma once

// Peers on loopback for the networking benchmarks: a network manager running
// as server with raw kit peers that joined it through the connection
// handshake, and plain ENet hosts for the reference side. Everything is
// pumped from the benchmark's own thread, without sleeping.

#include "Platform/NetKit/Peer.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/FreeUdpPort.h"

#include <enet/enet.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace NetworkBenchmark
{
inline void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "network benchmark set-up failed: %s\n", what);
        std::exit(1);
    }
}

// The message ID of a kit packet, after its time-stamp prefix when it has one.
inline uint8_t MessageID(const NetKit::Packet& packet)
{
    if (packet.data.size() > 9 && packet.data[0] == NetKit::kIDTimestamp)
        return packet.data[9];
    return packet.data.empty() ? 0 : packet.data[0];
}

// A network manager serving on loopback and the given number of kit peers
// that are its players.
struct ManagerServer
{
    NetworkManager* manager = nullptr;
    NetKit::SystemAddress address;
    std::vector<std::unique_ptr<NetKit::Peer>> clients;

    explicit ManagerServer(int clientCount, void (*registerClasses)() = nullptr)
    {
        RegisterClass_NetworkManager();
        if (registerClasses != nullptr)
            registerClasses();
        StartRegisteredClasses();
        InitializeManagerContext();
        manager = static_cast<NetworkManager*>(
            CreateObjectFromClassID(NetworkManager::kClassID, 0, kMemBaseObject, CreateLocked));
        manager->Reset();
        SetManagerInContext(ManagerContext::kNetworkManager, manager);
        const uint16_t port = FreeUdpPort();
        Require(manager->InitializeServer(clientCount, port, false) == kNoError, "server start");
        address.SetBinaryAddress("127.0.0.1");
        address.port = port;
        for (int i = 0; i < clientCount; ++i)
            clients.push_back(Join(port));
    }

    // The next packet of a client, pumping the server meanwhile.
    std::unique_ptr<NetKit::Packet> Next(NetKit::Peer& client)
    {
        for (;;)
        {
            manager->NetworkUpdate();
            if (auto packet = client.Receive())
                return packet;
        }
    }

    // The client at index leaves and a new player takes its place, with batches of its own.
    void Rejoin(size_t index)
    {
        clients[index]->Shutdown(0);
        clients[index] = Join(address.port);
    }

    // The message ID of a client's next packet, which goes back to the client for reuse.
    uint8_t NextID(NetKit::Peer& client)
    {
        std::unique_ptr<NetKit::Packet> packet = Next(client);
        const uint8_t id = MessageID(*packet);
        client.DeallocatePacket(std::move(packet));
        return id;
    }

private:
    std::unique_ptr<NetKit::Peer> Join(uint16_t port)
    {
        auto client = std::make_unique<NetKit::Peer>();
        Require(client->Startup(2, 0, 0), "client start");
        Require(client->Connect("127.0.0.1", port, ""), "connect");
        while (NextID(*client) != NetKit::kIDConnectionRequestAccepted)
        {
        }
        const uint8_t request[] = {kRequestClientInitialization, 0, 0, 0, NetworkManager::kProtocolVersion};
        Require(client->Send(request, sizeof(request), NetKit::kHighPriority, NetKit::kReliableOrdered, 0, address,
                             false),
                "initialisation request");
        while (NextID(*client) != kClientInitialization)
        {
        }
        return client;
    }
};

// One ENet server host and its connected client hosts.
struct EnetLink
{
    ENetHost* server = nullptr;
    std::vector<ENetHost*> clients;
    // The server's peer of each client, in client order.
    std::vector<ENetPeer*> serverPeers;
    std::vector<ENetPeer*> clientPeers;

    explicit EnetLink(int clientCount)
    {
        Require(enet_initialize() == 0, "enet");
        ENetAddress address = {};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = FreeUdpPort();
        server = enet_host_create(&address, static_cast<size_t>(clientCount), 1, 0, 0);
        Require(server != nullptr, "enet server");
        for (int i = 0; i < clientCount; ++i)
        {
            ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
            Require(client != nullptr, "enet client");
            clients.push_back(client);
            clientPeers.push_back(enet_host_connect(client, &address, 1, 0));
            ENetEvent event;
            ENetPeer* accepted = nullptr;
            bool connected = false;
            while (accepted == nullptr || !connected)
            {
                if (enet_host_service(server, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                    accepted = event.peer;
                if (enet_host_service(client, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                    connected = true;
            }
            serverPeers.push_back(accepted);
        }
    }

    static void Send(ENetPeer* peer, const std::vector<uint8_t>& bytes)
    {
        enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }

    // Services the host once; true when a packet arrived, whose peer is given.
    static bool Receive(ENetHost* host, ENetPeer** from = nullptr)
    {
        ENetEvent event;
        if (enet_host_service(host, &event, 0) <= 0 || event.type != ENET_EVENT_TYPE_RECEIVE)
            return false;
        if (from != nullptr)
            *from = event.peer;
        enet_packet_destroy(event.packet);
        return true;
    }
};
} // namespace NetworkBenchmark
