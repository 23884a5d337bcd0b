#pragma once

// Bounds-checked reads of the container's big-endian u32 fields and
// NUL-ended strings. A read that would cross the end fails and consumes nothing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class WebStreamByteReader
{
public:
    WebStreamByteReader(const uint8_t* begin, const uint8_t* end) : m_Begin(begin), m_Cursor(begin), m_End(end) {}

    bool ReadUInt32(uint32_t& value)
    {
        if (Remaining() < 4)
            return false;
        value = (uint32_t(m_Cursor[0]) << 24) | (uint32_t(m_Cursor[1]) << 16) | (uint32_t(m_Cursor[2]) << 8) |
                uint32_t(m_Cursor[3]);
        m_Cursor += 4;
        return true;
    }

    bool ReadString(std::string& value)
    {
        if (Remaining() == 0)
            return false;
        const void* terminator = std::memchr(m_Cursor, 0, Remaining());
        if (terminator == nullptr)
            return false;
        const uint8_t* stringEnd = static_cast<const uint8_t*>(terminator);
        value.assign(reinterpret_cast<const char*>(m_Cursor), static_cast<size_t>(stringEnd - m_Cursor));
        m_Cursor = stringEnd + 1;
        return true;
    }

    size_t Remaining() const { return static_cast<size_t>(m_End - m_Cursor); }
    size_t Position() const { return static_cast<size_t>(m_Cursor - m_Begin); }

private:
    const uint8_t* m_Begin;
    const uint8_t* m_Cursor;
    const uint8_t* m_End;
};
