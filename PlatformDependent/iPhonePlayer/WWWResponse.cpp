#include "PlatformDependent/iPhonePlayer/WWWResponse.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Runtime/Utilities/LogAssert.h"

WWWResponse::WWWResponse()
{
    // In the body: the capacity is declared after the buffer.
    m_Data = static_cast<uint8_t*>(std::calloc(1, m_Capacity));
}

WWWResponse::~WWWResponse()
{
    std::free(m_Data);
}

WWWResponse::HeadLine WWWResponse::AddHeadLine(const std::string& line)
{
    if (line == "\r\n" || line == "\n")
        return HeadLine::kEnd;
    const bool status = line.rfind("HTTP/", 0) == 0;
    if (status)
    {
        const size_t space = line.find(' ');
        // The reason ends at the line break; a stray CR ends it too, so no
        // line break ever reaches the download's error text.
        m_StatusText = space == std::string::npos ? std::string() : line.substr(space + 1);
        m_StatusText.erase(std::min(m_StatusText.find_first_of("\r\n"), m_StatusText.size()));
        m_AnnouncedSize = 0;
        m_Headers.clear();
    }
    m_Headers += line;
    return status ? HeadLine::kStatus : HeadLine::kHeader;
}

bool WWWResponse::Announce(long long length)
{
    if (length > 0 && static_cast<unsigned long long>(length) > kMaxBodySize)
    {
        m_Error = FormatString("WWW: the server announces %lld bytes, more than a download can hold (%zu)", length,
                               kMaxBodySize);
        return false;
    }
    m_AnnouncedSize = length > 0 ? size_t(length) : 0;
    return true;
}

bool WWWResponse::Append(const uint8_t* bytes, size_t length, size_t estimatedSize)
{
    if (length > m_Capacity - m_Size)
    {
        if (length > kMaxBodySize - m_Size)
        {
            m_Error = FormatString("WWW: the body is larger than a download can hold (%zu bytes)", kMaxBodySize);
            return false;
        }
        const size_t capacity = std::min(GrownBodyCapacity(m_Capacity, length, estimatedSize), kMaxBodySize);
        uint8_t* grown = static_cast<uint8_t*>(std::realloc(m_Data, capacity));
        if (grown == nullptr)
        {
            m_Error = FormatString("WWW: out of memory growing the body to %zu bytes", capacity);
            return false;
        }
        m_Data = grown;
        m_Capacity = capacity;
    }
    std::memcpy(m_Data + m_Size, bytes, length);
    m_Size += length;
    return true;
}

size_t GrownBodyCapacity(size_t capacity, size_t chunkLength, size_t estimatedSize)
{
    if (estimatedSize >= chunkLength + capacity)
        return estimatedSize;
    return size_t(1.5 * double(capacity) + double(chunkLength));
}
