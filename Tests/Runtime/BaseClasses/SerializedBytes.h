#pragma once
// Serialized bytes as tests spell them out, and the engine's byte arrays they
// are written into and read from.

#include <cstdint>
#include <vector>

#include "Runtime/Utilities/dynamic_array.h"

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const dynamic_array<uint8_t>& array)
{
    return Bytes(array.begin(), array.end());
}

inline dynamic_array<uint8_t> ToArray(const Bytes& bytes)
{
    dynamic_array<uint8_t> array(kMemSerialization);
    for (uint8_t byte : bytes)
        array.push_back(byte);
    return array;
}
