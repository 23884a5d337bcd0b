#pragma once

// Network reachability as the scripting API reports it: 0 not reachable,
// 1 through the carrier data network, 2 through a local network. This host
// has no carrier network, so the answer is 0 or 2, read from its interfaces.

#include <functional>
#include <string>
#include <vector>

enum
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};

struct NetworkInterfaceState
{
    std::string name;
    bool up = false;
    bool loopback = false;
};

// Local network when some interface is up and is not a loopback one.
int ReachabilityOfInterfaces(const std::vector<NetworkInterfaceState>& interfaces);

// The host's interfaces (getifaddrs); false when they cannot be listed.
bool ReadNetworkInterfaces(std::vector<NetworkInterfaceState>& interfaces);

// Replaces the interface source; an empty function restores the host's. For tests.
using NetworkInterfaceSource = std::function<bool(std::vector<NetworkInterfaceState>&)>;
void SetNetworkInterfaceSource(NetworkInterfaceSource source);

// Read anew on every call; a source that fails gives 0.
int GetInternetReachability();
