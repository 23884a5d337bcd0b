// Messages one serving network manager dispatches to 8 players on loopback:
// bursts of 100 remote procedure calls to all of them, each burst until every
// player has it all, against plain ENet broadcasting packets of the same size to
// the 8 hosts. After the runs: the manager's time over ENet's for the same messages
// (goal: at most 1.25, that is at least 80% of ENet's rate).

#include "Benchmarks/PairRatioReporter.h"
#include "Benchmarks/Runtime/Network/NetworkBenchmarkPeers.h"

namespace
{
using namespace NetworkBenchmark;

constexpr int kPlayers = 8;
constexpr int kBurst = 100;
const char* const kCall = "Tick";

// The call's arguments: a view ID, its mode bits and a short payload, as a view would pack them.
NetKit::BitStream CallArguments()
{
    NetKit::BitStream stream;
    NetworkViewID::Scene(1).Write(stream);
    const uint8_t others = NetworkView::kRPCOthers;
    stream.WriteBits(&others, 3);
    stream.Write(static_cast<uint32_t>(12345));
    return stream;
}

ManagerServer& Server()
{
    static ManagerServer server(kPlayers);
    return server;
}

// The bytes a player receives for one call.
size_t CallBytes()
{
    ManagerServer& server = Server();
    server.manager->PerformRPC(kCall, NetworkView::kRPCOthers, CallArguments(), NetworkViewID::Scene(1), 0);
    size_t size = 0;
    for (auto& client : server.clients)
        while (server.NextID(*client) != NetKit::kIDRPC)
        {
        }
    for (auto& client : server.clients)
        while (auto packet = client->Receive())
            size = packet->data.size();
    return size;
}

void ManagerDispatch(benchmark::State& state)
{
    ManagerServer& server = Server();
    const NetKit::BitStream arguments = CallArguments();
    for (auto _ : state)
    {
        for (int i = 0; i < kBurst; ++i)
            server.manager->PerformRPC(kCall, NetworkView::kRPCOthers, arguments, NetworkViewID::Scene(1), 0);
        for (auto& client : server.clients)
            for (int received = 0; received < kBurst;)
                received += server.NextID(*client) == NetKit::kIDRPC;
    }
    state.SetItemsProcessed(state.iterations() * kBurst * kPlayers);
}

void EnetDispatch(benchmark::State& state)
{
    static EnetLink link(kPlayers);
    static const std::vector<uint8_t> bytes(CallBytes(), 0x5a);
    for (auto _ : state)
    {
        // One packet for all players, as the manager shares one between its plain connections.
        for (int i = 0; i < kBurst; ++i)
            enet_host_broadcast(link.server, 0,
                                enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(link.server);
        for (ENetHost* client : link.clients)
            for (int received = 0; received < kBurst;)
            {
                enet_host_service(link.server, nullptr, 0);
                received += EnetLink::Receive(client);
            }
    }
    state.SetItemsProcessed(state.iterations() * kBurst * kPlayers);
}

BENCHMARK(ManagerDispatch)->UseRealTime();
BENCHMARK(EnetDispatch)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    PairRatioReporter reporter("ManagerDispatch/real_time", "EnetDispatch/real_time",
                               "manager dispatch time / ENet time for the same messages", 1.25);
    return RunBenchmarks(argc, argv, reporter);
}
