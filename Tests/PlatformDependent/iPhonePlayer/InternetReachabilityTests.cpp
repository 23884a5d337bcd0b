#include "PlatformDependent/iPhonePlayer/InternetReachability.h"

#include <gtest/gtest.h>

namespace
{
class InternetReachabilityTest : public ::testing::Test
{
protected:
    void TearDown() override { SetNetworkInterfaceSource(nullptr); }

    static void UseInterfaces(std::vector<NetworkInterfaceState> interfaces)
    {
        SetNetworkInterfaceSource([interfaces](std::vector<NetworkInterfaceState>& out) {
            out = interfaces;
            return true;
        });
    }
};

struct InterfaceCase
{
    const char* name;
    std::vector<NetworkInterfaceState> interfaces;
    int reachability;
};

TEST_F(InternetReachabilityTest, AnUpInterfaceOtherThanLoopbackIsTheLocalNetwork)
{
    const InterfaceCase cases[] = {
        {"none", {}, kNotReachable},
        {"loopback only", {{"lo", true, true}}, kNotReachable},
        {"ethernet down", {{"lo", true, true}, {"eth0", false, false}}, kNotReachable},
        {"ethernet up", {{"lo", true, true}, {"eth0", true, false}}, kReachableViaLocalAreaNetwork},
        {"second of two up", {{"eth0", false, false}, {"wlan0", true, false}}, kReachableViaLocalAreaNetwork},
    };
    for (const InterfaceCase& c : cases)
    {
        EXPECT_EQ(ReachabilityOfInterfaces(c.interfaces), c.reachability) << c.name;
        UseInterfaces(c.interfaces);
        EXPECT_EQ(GetInternetReachability(), c.reachability) << c.name;
    }
}

TEST_F(InternetReachabilityTest, ASourceThatCannotListInterfacesIsNotReachable)
{
    SetNetworkInterfaceSource([](std::vector<NetworkInterfaceState>& out) {
        out.push_back({"eth0", true, false});
        return false;
    });
    EXPECT_EQ(GetInternetReachability(), kNotReachable);
}

TEST_F(InternetReachabilityTest, TheHostListsItsLoopbackInterface)
{
    std::vector<NetworkInterfaceState> interfaces;
    ASSERT_TRUE(ReadNetworkInterfaces(interfaces));
    bool loopbackFound = false;
    for (const NetworkInterfaceState& state : interfaces)
        loopbackFound = loopbackFound || (state.name == "lo" && state.loopback && state.up);
    EXPECT_TRUE(loopbackFound);
}
} // namespace
