#include "PlatformDependent/iPhonePlayer/InternetReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <utility>

namespace
{
NetworkInterfaceSource s_InterfaceSource;
} // namespace

int ReachabilityOfInterfaces(const std::vector<NetworkInterfaceState>& interfaces)
{
    for (const NetworkInterfaceState& state : interfaces)
    {
        if (state.up && !state.loopback)
            return kReachableViaLocalAreaNetwork;
    }
    return kNotReachable;
}

bool ReadNetworkInterfaces(std::vector<NetworkInterfaceState>& interfaces)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    // One entry per address: an interface appears once per address family.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        NetworkInterfaceState state;
        state.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        state.up = (entry->ifa_flags & IFF_UP) != 0;
        state.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        interfaces.push_back(std::move(state));
    }
    freeifaddrs(list);
    return true;
}

void SetNetworkInterfaceSource(NetworkInterfaceSource source)
{
    s_InterfaceSource = std::move(source);
}

int GetInternetReachability()
{
    std::vector<NetworkInterfaceState> interfaces;
    const bool listed = s_InterfaceSource ? s_InterfaceSource(interfaces) : ReadNetworkInterfaces(interfaces);
    return listed ? ReachabilityOfInterfaces(interfaces) : kNotReachable;
}
