// libFuzzer target: whatever arrives on the ping's ICMP socket, checked for
// the echo reply to our request. The first byte says whether the socket is
// raw (its data then starts with an IP header), the next two are our
// identifier, the rest is what arrived.

#include <cstdint>

#include "Runtime/Network/PingTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const bool raw = (data[0] & 1) != 0;
    const auto identifier = static_cast<uint16_t>(data[1] << 8 | data[2]);
    PingTime::IsOurReply(data + 3, size - 3, raw, identifier);
    return 0;
}
