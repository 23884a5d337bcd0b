#pragma once
// Exact reads and little-endian fields shared by the data-set file readers.

#include "ZEDI/Base/KitStream.h"

#include <cstdint>

namespace DataSetStreamReads {

// A read of 0 bytes succeeds without touching the buffer, which may then be null.
inline bool ReadExactly(KitStream* stream, void* buffer, uint32_t length)
{
    return length == 0 || stream->Read(buffer, length) == length;
}

inline uint16_t U16(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

inline uint32_t U32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

// Bytes after the read position: counts read from a file are checked against
// it, so a forged count never sizes an allocation beyond the file.
inline uint64_t BytesLeft(KitStream* stream)
{
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->Tell();
    return position <= size ? size - position : 0;
}

} // namespace DataSetStreamReads
