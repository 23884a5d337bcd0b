#pragma once

// Networking that needs no kit peer: resolving a service's default host,
// the device's IPv4 interface addresses, whether one of them is public, and
// the local address used to reach the internet.

#include "Platform/NetKit/SystemAddress.h"

#include <cstdint>
#include <string>

// Up to this many addresses, each dotted text padded with zero bytes.
constexpr int kMaxInterfaceAddresses = 10;
constexpr int kInterfaceAddressSize = 16;
using InterfaceAddresses = char[kMaxInterfaceAddresses][kInterfaceAddressSize];

// Fills address from defaultHost unless it already holds an IPv4 value; the
// port is kept. False, with errorText reported, when the host does not resolve.
bool ResolveAddress(NetKit::SystemAddress& address, const char* defaultHost, const char* errorText);

// The up and IPv4 interface addresses but "127.0.0.1", in enumeration order.
int GetInterfaceAddresses(InterfaceAddresses& addresses);

// hostOrder is the address in host byte order.
bool IsPublicIPv4(uint32_t hostOrder);
// The last listed address decides; false for none.
bool IsLastAddressPublic(const InterfaceAddresses& addresses, int count);
bool HavePublicAddress();

// The address the device would send from to reach the internet; "0.0.0.0" when none.
std::string GetLocalIP();
