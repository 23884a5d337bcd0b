#include "Runtime/Network/NetworkUtility.h"

#include "Runtime/Utilities/LogAssert.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Any public address will do: a UDP connect only picks the route, nothing is sent.
constexpr const char* kRouteProbeAddress = "8.8.8.8";
constexpr uint16_t kRouteProbePort = 80;
constexpr const char* kNoAddress = "0.0.0.0";

struct AddressRange
{
    uint32_t first;
    uint32_t last;
};

constexpr uint32_t IPv4(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// The private ranges without their network and broadcast addresses.
constexpr AddressRange kPrivateRanges[] = {
    {IPv4(10, 0, 0, 1), IPv4(10, 255, 255, 254)},
    {IPv4(169, 254, 0, 1), IPv4(169, 254, 255, 254)},
    {IPv4(172, 16, 0, 1), IPv4(172, 31, 255, 254)},
    {IPv4(192, 168, 0, 1), IPv4(192, 168, 255, 254)},
    {IPv4(127, 0, 0, 1), IPv4(127, 0, 0, 1)},
};
} // namespace

bool ResolveAddress(NetKit::SystemAddress& address, const char* defaultHost, const char* errorText)
{
    if (address.binaryAddress != 0)
        return true;
    if (address.SetBinaryAddress(defaultHost))
        return true;
    ErrorString(errorText);
    return false;
}

int GetInterfaceAddresses(InterfaceAddresses& addresses)
{
    std::memset(addresses, 0, sizeof(addresses));
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        PrintConsole("Error getting interface addresses: %s\n", std::strerror(errno));
        return 0;
    }
    int count = 0;
    for (const ifaddrs* entry = list; entry != nullptr && count < kMaxInterfaceAddresses; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char* slot = addresses[count];
        const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if (inet_ntop(AF_INET, &address, slot, kInterfaceAddressSize) == nullptr)
        {
            PrintConsole("%s: inet_ntop failed!\n", entry->ifa_name);
            std::memset(slot, 0, kInterfaceAddressSize);
            continue;
        }
        if (std::strcmp(slot, "127.0.0.1") == 0)
            std::memset(slot, 0, kInterfaceAddressSize);
        else
            ++count;
    }
    freeifaddrs(list);
    return count;
}

bool IsPublicIPv4(uint32_t hostOrder)
{
    for (const AddressRange& range : kPrivateRanges)
        if (hostOrder >= range.first && hostOrder <= range.last)
            return false;
    return true;
}

bool IsLastAddressPublic(const InterfaceAddresses& addresses, int count)
{
    bool isPublic = false;
    for (int i = 0; i < count && i < kMaxInterfaceAddresses; ++i)
    {
        in_addr address;
        char text[kInterfaceAddressSize + 1] = {};
        std::memcpy(text, addresses[i], kInterfaceAddressSize);
        isPublic = inet_pton(AF_INET, text, &address) == 1 && IsPublicIPv4(ntohl(address.s_addr));
    }
    return isPublic;
}

bool HavePublicAddress()
{
    InterfaceAddresses addresses;
    const int count = GetInterfaceAddresses(addresses);
    return IsLastAddressPublic(addresses, count);
}

std::string GetLocalIP()
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket < 0)
    {
        PrintConsole("GetLocalIP: Error setting socket: %s\n", std::strerror(errno));
        return kNoAddress;
    }
    sockaddr_in probe = {};
    probe.sin_family = AF_INET;
    probe.sin_port = htons(kRouteProbePort);
    inet_pton(AF_INET, kRouteProbeAddress, &probe.sin_addr);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&probe), sizeof(probe)) != 0)
        PrintConsole("GetLocalIP: Error during connect\n");
    else
    {
        sockaddr_in own = {};
        socklen_t length = sizeof(own);
        if (::getsockname(socket, reinterpret_cast<sockaddr*>(&own), &length) == 0)
        {
            ::close(socket);
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &own.sin_addr, text, sizeof(text));
            return text;
        }
        PrintConsole("GetLocalIP: Error using getsockname\n");
    }
    InterfaceAddresses addresses;
    const int count = GetInterfaceAddresses(addresses);
    ::close(socket);
    return count > 0 ? std::string(addresses[0], strnlen(addresses[0], kInterfaceAddressSize)) : kNoAddress;
}
