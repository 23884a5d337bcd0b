// The hostile hosts scripts/net-soak adds beside its own on request, each from
// a loopback address of its own, for as long as it runs:
//   RuntimeNetworkSoakAttacker PORT flood RATE ADDRESS
//     connect requests that are never acknowledged, RATE a second;
//   RuntimeNetworkSoakAttacker PORT fragments ADDRESS PROVING
//     four connections sending the first fragments of 128 messages of the largest size that they never
//     complete, answering the challenge (no password) when PROVING is 1, else never; each opened again
//     as soon as the server drops it;
//   RuntimeNetworkSoakAttacker PORT reserved RATE ADDRESS
//     a player sending a packet with the kit's reserved ID 15, RATE a second, joining again once closed.
// Prints what it did every 10 s.

#include "Tests/Support/ConnectFlood.h"
#include "Tests/Support/LoopbackKitClient.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int kFragmentConnections = 4;
constexpr int kFragmentMessages = 128;
constexpr int kMessagesPerStep = 2;
constexpr uint64_t kReportMs = 10000;

// What to send in a step of about a millisecond for RATE a second, carrying the remainder.
int DueThisStep(double rate, double& owed)
{
    owed += rate / 1000.0;
    const int due = static_cast<int>(owed);
    owed -= due;
    return due;
}

bool Report(uint64_t& next)
{
    if (enet_time_get() < next)
        return false;
    next = enet_time_get() + kReportMs;
    return true;
}

int Flood(uint16_t port, double rate, uint32_t host)
{
    ConnectFlood flood(port, host);
    if (!flood.IsOpen())
        return 2;
    double owed = 0;
    for (uint64_t next = 0;; usleep(1000))
    {
        flood.Send(DueThisStep(rate, owed));
        if (Report(next))
            std::printf("soak connect flood: %ld requests sent\n", flood.Sent());
        std::fflush(stdout);
    }
}

int Fragments(uint16_t port, uint32_t host, bool proving)
{
    const auto open = [&] {
        return std::make_unique<LoopbackKitClient>(port, host,
                                                   proving ? std::optional<std::string>("") : std::nullopt);
    };
    std::vector<std::unique_ptr<LoopbackKitClient>> clients;
    std::vector<int> sent(kFragmentConnections, 0);
    for (int i = 0; i < kFragmentConnections; ++i)
        clients.push_back(open());
    long messages = 0, dropped = 0;
    for (uint64_t next = 0;; usleep(1000))
    {
        for (size_t i = 0; i < clients.size(); ++i)
        {
            clients[i]->Pump();
            if (clients[i]->dropped)
            {
                clients[i] = open();
                sent[i] = 0;
                ++dropped;
            }
            else if (sent[i] < kFragmentMessages && clients[i]->SendUnfinishedMessages(kMessagesPerStep))
            {
                sent[i] += kMessagesPerStep;
                messages += kMessagesPerStep;
            }
        }
        if (Report(next))
            std::printf("soak fragment sender (%s): %ld unfinished messages sent, dropped %ld times\n",
                        proving ? "player" : "never proving", messages, dropped);
        std::fflush(stdout);
    }
}

int Reserved(uint16_t port, double rate, uint32_t host)
{
    const uint8_t request[] = {131, 0, 0, 0, 1};
    const uint8_t reserved[] = {15};
    auto client = std::make_unique<LoopbackKitClient>(port, host, "");
    bool joined = false;
    long packets = 0, closed = 0;
    double owed = 0;
    for (uint64_t next = 0;; usleep(1000))
    {
        client->Pump();
        if (client->dropped)
        {
            client = std::make_unique<LoopbackKitClient>(port, host, "");
            joined = false;
            ++closed;
        }
        else if (client->accepted && !joined)
            joined = client->Send(request, sizeof(request));
        for (int due = DueThisStep(rate, owed); joined && due > 0; --due)
            packets += client->Send(reserved, sizeof(reserved));
        if (Report(next))
            std::printf("soak reserved-ID sender: %ld packets sent, closed %ld times\n", packets, closed);
        std::fflush(stdout);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || enet_initialize() != 0)
        return 2;
    const uint16_t port = static_cast<uint16_t>(std::atoi(argv[1]));
    const std::string mode = argv[2];
    const char* address = mode == "fragments" ? argv[3] : (argc > 4 ? argv[4] : nullptr);
    in_addr parsed = {};
    if (address == nullptr || inet_pton(AF_INET, address, &parsed) != 1)
        return 2;
    const uint32_t host = ntohl(parsed.s_addr);
    if (mode == "flood")
        return Flood(port, std::atof(argv[3]), host);
    if (mode == "fragments")
        return Fragments(port, host, argc > 4 && std::atoi(argv[4]) == 1);
    if (mode == "reserved")
        return Reserved(port, std::atof(argv[3]), host);
    return 2;
}
