// Feeds arbitrary bytes to a download's answer handling as the transfer
// would: the first eight bytes are the length the server announces, then
// head lines up to a blank line, then body chunks whose sizes the bytes pick.
// The body must hold exactly what was appended, within its capacity.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "PlatformDependent/iPhonePlayer/WWWResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < sizeof(int64_t))
        return 0;
    int64_t announced = 0;
    std::memcpy(&announced, data, sizeof(announced));
    size_t position = sizeof(announced);

    WWWResponse response;
    std::string latestHead;
    while (position < size)
    {
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data + position, '\n', size - position));
        const size_t lineEnd = end != nullptr ? size_t(end - data) + 1 : size;
        const std::string line(reinterpret_cast<const char*>(data + position), lineEnd - position);
        position = lineEnd;
        const WWWResponse::HeadLine kind = response.AddHeadLine(line);
        if (kind == WWWResponse::HeadLine::kEnd)
            break;
        latestHead = kind == WWWResponse::HeadLine::kStatus ? line : latestHead + line;
        if (response.GetHeaders() != latestHead || response.GetStatusText().find_first_of("\r\n") != std::string::npos)
            __builtin_trap();
    }
    if (!response.Announce(announced))
        return 0;
    if (response.GetAnnouncedSize() > WWWResponse::kMaxBodySize)
        __builtin_trap();

    std::string body;
    while (position < size)
    {
        const size_t chunk = std::min<size_t>(size - position, 1 + data[position] % 64);
        if (!response.Append(data + position, chunk, response.GetAnnouncedSize()))
            break;
        body.append(reinterpret_cast<const char*>(data + position), chunk);
        position += chunk;
    }
    if (response.GetSize() != body.size() || response.GetSize() > response.GetCapacity() ||
        std::memcmp(response.GetData(), body.data(), body.size()) != 0)
        __builtin_trap();
    return 0;
}
