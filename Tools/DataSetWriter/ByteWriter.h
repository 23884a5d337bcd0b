#pragma once
// Little-endian appends shared by the data-set file writers.

#include <cstdint>
#include <cstring>
#include <vector>

namespace DataSetWriter {

inline void AppendBytes(std::vector<uint8_t>* out, const void* bytes, size_t count)
{
    const auto* first = static_cast<const uint8_t*>(bytes);
    out->insert(out->end(), first, first + count);
}

inline void AppendLittleEndian(std::vector<uint8_t>* out, uint32_t value, uint32_t width)
{
    for (uint32_t i = 0; i < width; ++i) {
        out->push_back(uint8_t(value >> (8 * i)));
    }
}

// A seven-character tag followed by padding zeros.
inline void AppendTag(std::vector<uint8_t>* out, const char* tag, size_t padding)
{
    AppendBytes(out, tag, 7);
    out->insert(out->end(), padding, 0);
}

} // namespace DataSetWriter
