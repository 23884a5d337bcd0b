// libFuzzer target: the connection tester's answers, NAT type detection
// results among them, handed to a running test as its peer delivers them.
// The first byte asks for the NAT test (bit 0); then each packet is a 16-bit
// big-endian length and that many bytes; as in Update, the packets after the
// one that ends the test are not taken. (Each test start asks the machine for
// its interface addresses, which is most of an input's time.)
//
// With ZORVO_CONNECTION_TESTER_FUZZ_SEEDS=DIR the target writes its seed corpus there and exits.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/NetKit/PacketIDs.h"
#include "Runtime/Network/ConnectionTester.h"

namespace
{
void WriteSeed(const std::string& path, const std::vector<std::vector<uint8_t>>& packets)
{
    std::vector<uint8_t> input = {1};
    for (const std::vector<uint8_t>& packet : packets)
    {
        input.push_back(static_cast<uint8_t>(packet.size() >> 8));
        input.push_back(static_cast<uint8_t>(packet.size()));
        input.insert(input.end(), packet.begin(), packet.end());
    }
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(input.data(), 1, input.size(), file);
        std::fclose(file);
    }
}

void WriteSeeds(const std::string& folder)
{
    const uint8_t accepted = NetKit::kIDConnectionRequestAccepted;
    const uint8_t result = NetKit::kIDNatTypeDetectionResult;
    for (uint8_t type : {0, 1, 2, 3, 4, 9})
        WriteSeed(folder + "/nat-" + std::to_string(type), {{accepted}, {result, type}});
    WriteSeed(folder + "/blocked", {{NetKit::kIDAlreadyConnected}, {ConnectionTester::kIDPortUnreachable}});
    WriteSeed(folder + "/refused", {{NetKit::kIDConnectionAttemptFailed}, {NetKit::kIDNoFreeIncomingConnections},
                                    {NetKit::kIDConnectionLost}, {result}, {200, 1, 2}});
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = getenv("ZORVO_CONNECTION_TESTER_FUZZ_SEEDS"))
    {
        WriteSeeds(folder);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    NetKit::SystemAddress address;
    address.SetBinaryAddress("127.0.0.1");
    address.port = 10737;
    ConnectionTester tester(address);
    const bool forceNAT = (data[0] & 1) != 0;
    tester.Run(forceNAT);
    size_t at = 1;
    while (at + 2 <= size && tester.IsTesting())
    {
        const size_t length = size_t(data[at]) << 8 | data[at + 1];
        at += 2;
        NetKit::Packet packet;
        packet.systemAddress = address;
        packet.data.assign(data + at, data + std::min(size, at + length));
        at += packet.data.size();
        if (!packet.data.empty())
            tester.HandlePacket(packet);
    }
    return 0;
}
