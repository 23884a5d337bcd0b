#include "Runtime/Network/NetworkUtility.h"

#include "Runtime/Network/PingService.h"
#include "Runtime/Network/PingTime.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace
{
uint32_t HostOrder(const char* text)
{
    in_addr address;
    EXPECT_EQ(inet_pton(AF_INET, text, &address), 1) << text;
    return ntohl(address.s_addr);
}

int List(InterfaceAddresses& addresses, std::initializer_list<const char*> texts)
{
    std::memset(addresses, 0, sizeof(addresses));
    int count = 0;
    for (const char* text : texts)
        std::strncpy(addresses[count++], text, kInterfaceAddressSize - 1);
    return count;
}
} // namespace

TEST(NetworkUtility, PrivateRangesAreNotPublicAndTheirEdgesAre)
{
    const struct
    {
        const char* address;
        bool isPublic;
    } cases[] = {
        {"10.0.0.1", false},        {"10.255.255.254", false}, {"10.0.0.0", true},       {"10.255.255.255", true},
        {"169.254.0.1", false},     {"169.253.255.255", true}, {"172.16.0.1", false},    {"172.31.255.254", false},
        {"172.32.0.1", true},       {"192.168.1.20", false},   {"192.168.255.255", true}, {"127.0.0.1", false},
        {"127.0.0.2", true},        {"8.8.8.8", true},         {"192.0.2.2", true},
    };
    for (const auto& test : cases)
        EXPECT_EQ(IsPublicIPv4(HostOrder(test.address)), test.isPublic) << test.address;
}

TEST(NetworkUtility, TheLastListedAddressDecides)
{
    InterfaceAddresses addresses;
    EXPECT_FALSE(IsLastAddressPublic(addresses, List(addresses, {})));
    EXPECT_FALSE(IsLastAddressPublic(addresses, List(addresses, {"192.168.0.7"})));
    EXPECT_FALSE(IsLastAddressPublic(addresses, List(addresses, {"8.8.8.8", "10.0.0.1"})));
    EXPECT_TRUE(IsLastAddressPublic(addresses, List(addresses, {"10.0.0.1", "8.8.8.8"})));
}

TEST(NetworkUtility, InterfaceAddressesLeaveOutLoopbackAndArePadded)
{
    InterfaceAddresses addresses;
    const int count = GetInterfaceAddresses(addresses);
    ASSERT_LE(count, kMaxInterfaceAddresses);
    for (int i = 0; i < count; ++i)
    {
        const std::string text(addresses[i], strnlen(addresses[i], kInterfaceAddressSize));
        EXPECT_NE(text, "127.0.0.1");
        in_addr parsed;
        EXPECT_EQ(inet_pton(AF_INET, text.c_str(), &parsed), 1) << text;
    }
    for (int i = count; i < kMaxInterfaceAddresses; ++i)
        EXPECT_EQ(addresses[i][0], 0) << "slot " << i;
}

TEST(NetworkUtility, TheLocalAddressIsAnAddress)
{
    in_addr parsed;
    EXPECT_EQ(inet_pton(AF_INET, GetLocalIP().c_str(), &parsed), 1);
}

TEST(PingTime, TheEchoRequestIsTheFixedPacketWithItsChecksum)
{
    uint8_t packet[PingTime::kPacketSize];
    PingTime::BuildEchoRequest(packet, 0x1234);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[1], 0);
    EXPECT_EQ(packet[4], 0x12);
    EXPECT_EQ(packet[5], 0x34);
    EXPECT_EQ(packet[6], 0);
    EXPECT_EQ(packet[7], 0);
    for (size_t i = 8; i < 63; ++i)
        EXPECT_EQ(packet[i], 'X') << i;
    EXPECT_EQ(packet[63], 0);
    // A packet with its checksum in place sums to zero.
    EXPECT_EQ(PingTime::Checksum(packet, sizeof(packet)), 0);
    // RFC 1071's example words 0001 f203 f4f5 f6f7 sum to ddf2 before the complement.
    const uint8_t words[] = {0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7};
    EXPECT_EQ(PingTime::Checksum(words, sizeof(words)), 0xFFFF - 0xDDF2);
    const uint8_t odd[] = {0x01};
    EXPECT_EQ(PingTime::Checksum(odd, sizeof(odd)), 0xFFFF - 0x0100);
}

TEST(PingTime, LoopbackAnswersAndAnUnansweredPingEndsWithinASecond)
{
    PingTime* loopback = new PingTime("127.0.0.1");
    loopback->Run();
    EXPECT_TRUE(loopback->GetIsDone());
    EXPECT_GE(loopback->GetTime(), 0);
    EXPECT_LT(loopback->GetTime(), 1000);
    loopback->Release();

    // A documentation address nobody answers: the wait ends with the time-out
    // or at once with an unreachable-route error, never later.
    PingTime* silent = new PingTime("198.51.100.7");
    const auto start = std::chrono::steady_clock::now();
    silent->Run();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(silent->GetIsDone());
    EXPECT_EQ(silent->GetTime(), -1);
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    silent->Release();
}

TEST(PingTime, AnEmptyAddressNeverFinishes)
{
    PingTime* ping = new PingTime("");
    ping->Run();
    EXPECT_FALSE(ping->GetIsDone());
    EXPECT_EQ(ping->GetTime(), -1);
    ping->Release();
}

TEST(PingService, PingsMadeTogetherRunOneAfterTheOther)
{
    PingService service;
    PingTime* first = new PingTime("127.0.0.1");
    PingTime* second = new PingTime("127.0.0.1");
    service.Queue(*first);
    service.Queue(*second);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(first->GetIsDone() && second->GetIsDone()) && std::chrono::steady_clock::now() < deadline)
    {
        // Read the second first: when it is done, the first must have been done already.
        const bool secondDone = second->GetIsDone();
        EXPECT_TRUE(!secondDone || first->GetIsDone());
        service.Update();
    }
    EXPECT_TRUE(first->GetIsDone());
    EXPECT_TRUE(second->GetIsDone());
    // The service keeps its own references: releasing ours early is safe.
    first->Release();
    second->Release();
}
