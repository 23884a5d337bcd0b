#pragma once

#include "Platform/NetKit/SystemAddress.h"

#include <cstdint>
#include <vector>

namespace NetKit
{
// One message handed up by the peer; the first byte is its ID.
struct Packet
{
    SystemAddress systemAddress;
    KitGUID guid;
    std::vector<uint8_t> data;

    const uint8_t* Bytes() const { return data.data(); }
    uint32_t Length() const { return static_cast<uint32_t>(data.size()); }
};
} // namespace NetKit
