#pragma once

// An IPv4 address (network byte order) and port; all zero is unassigned.

#include <cstdint>
#include <string>

namespace NetKit
{
struct SystemAddress
{
    uint32_t binaryAddress = 0;
    uint16_t port = 0;

    bool IsUnassigned() const { return binaryAddress == 0 && port == 0; }
    // Dotted text, optionally followed by ":port".
    std::string ToString(bool withPort = true) const;
    // A dotted address or a host name ("localhost" is 127.0.0.1); false when
    // it does not resolve, leaving the address as it was.
    bool SetBinaryAddress(const char* host);

    friend bool operator==(const SystemAddress&, const SystemAddress&) = default;
};

// A peer's 64-bit identifier; its text is the decimal number.
struct KitGUID
{
    uint64_t g = 0;

    std::string ToString() const { return std::to_string(g); }
    // False on anything but a decimal number that fits in 64 bits.
    bool FromString(const char* text);

    friend bool operator==(const KitGUID&, const KitGUID&) = default;
};
} // namespace NetKit
