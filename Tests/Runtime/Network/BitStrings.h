#pragma once

#include "Platform/NetKit/BitStream.h"

#include <string>

// A stream as '0'/'1' characters in wire order, and back.
inline std::string BitString(const NetKit::BitStream& stream)
{
    std::string bits;
    for (size_t i = 0; i < stream.GetNumberOfBitsUsed(); ++i)
        bits += ((stream.GetData()[i / 8] >> (7 - i % 8)) & 1) ? '1' : '0';
    return bits;
}

inline NetKit::BitStream StreamOfBits(const std::string& bits)
{
    NetKit::BitStream stream;
    for (char bit : bits)
        stream.WriteBit(bit == '1');
    return stream;
}
