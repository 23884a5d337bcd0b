// Round trip of one remote procedure call through the network manager on
// loopback: a player asks the serving manager for a view-ID batch and waits
// for the batch, against a plain ENet ping-pong of a packet of the same size
// between two hosts of the same process. After the runs: the time the
// manager adds to each round trip (goal: at most 1 ms), a difference rather
// than a ratio, so the console reporter serves.

#include "Benchmarks/PairRatioReporter.h"
#include "Benchmarks/Runtime/Network/NetworkBenchmarkPeers.h"

#include <chrono>
#include <map>
#include <string>

namespace
{
using namespace NetworkBenchmark;

std::map<std::string, double> g_MicrosecondsPerTrip;

void RecordTrip(benchmark::State& state, const char* name, std::chrono::steady_clock::time_point start)
{
    const double elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0)
        g_MicrosecondsPerTrip[name] = elapsed / static_cast<double>(state.iterations());
}

// The request as it leaves the player; the reference sends as many bytes.
std::vector<uint8_t> RequestBytes()
{
    NetKit::BitStream stream;
    stream.Write(static_cast<uint8_t>(NetKit::kIDRPC));
    stream.WriteCompressedString("__RPCRequestViewIDBatch");
    stream.Write(static_cast<uint32_t>(0));
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

void ManagerRPCRoundTrip(benchmark::State& state)
{
    static ManagerServer server(1);
    // A player may hold only so many IDs: before it asks past them another player takes its place.
    const int batchesPerPlayer = NetworkManager::kViewIDsPerPlayer / server.manager->GetViewIDAllocator().GetBatchSize();
    const int initialBatches = 2;
    int held = batchesPerPlayer;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        if (held == batchesPerPlayer)
        {
            state.PauseTiming();
            server.Rejoin(0);
            held = initialBatches;
            state.ResumeTiming();
        }
        NetKit::Peer& player = *server.clients[0];
        player.RPC("__RPCRequestViewIDBatch", nullptr, NetKit::kHighPriority, NetKit::kReliableOrdered, 0,
                   server.address, false, nullptr);
        uint8_t id = 0;
        do
            id = server.NextID(player);
        while (id != NetKit::kIDRPC && id != NetKit::kIDDisconnectionNotification && id != NetKit::kIDConnectionLost);
        if (id != NetKit::kIDRPC)
        {
            state.SkipWithError("the server closed the player's connection");
            break;
        }
        ++held;
    }
    RecordTrip(state, "ManagerRPCRoundTrip", start);
}

void EnetPingPong(benchmark::State& state)
{
    static EnetLink link(1);
    const std::vector<uint8_t> bytes = RequestBytes();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        EnetLink::Send(link.clientPeers[0], bytes);
        enet_host_flush(link.clients[0]);
        ENetPeer* from = nullptr;
        while (!EnetLink::Receive(link.server, &from))
        {
        }
        EnetLink::Send(from, bytes);
        enet_host_flush(link.server);
        while (!EnetLink::Receive(link.clients[0]))
        {
        }
    }
    RecordTrip(state, "EnetPingPong", start);
}

BENCHMARK(ManagerRPCRoundTrip)->UseRealTime();
BENCHMARK(EnetPingPong)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    benchmark::ConsoleReporter reporter;
    const int result = RunBenchmarks(argc, argv, reporter);
    if (g_MicrosecondsPerTrip.count("ManagerRPCRoundTrip") && g_MicrosecondsPerTrip.count("EnetPingPong"))
        std::printf("manager round trip %.1f us, ENet %.1f us: %.3f ms more (goal at most 1 ms)\n",
                    g_MicrosecondsPerTrip["ManagerRPCRoundTrip"], g_MicrosecondsPerTrip["EnetPingPong"],
                    (g_MicrosecondsPerTrip["ManagerRPCRoundTrip"] - g_MicrosecondsPerTrip["EnetPingPong"]) / 1000.0);
    return result;
}
