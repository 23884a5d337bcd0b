#pragma once

// Vector bodies of the byte searches: whole vectors from the first byte on,
// never reading past count. Each returns the index of the first byte that
// is (equal) or is not (!equal) value, or, when no whole vector holds one,
// the first index left to the narrower forms.

#include <cstdint>

namespace ZEDI::Kit
{

int32_t SearchBytesSse2(const uint8_t* bytes, int32_t count, uint8_t value, bool equal);
int32_t SearchBytesAvx2(const uint8_t* bytes, int32_t count, uint8_t value, bool equal);

// The same for a byte of value right after a byte of before, from index from
// (at least 1) on: the index of the first such byte in whole vectors, or the
// first index left to the narrower forms.
int32_t FindByteAfterSse2(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value);
int32_t FindByteAfterAvx2(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value);
int32_t FindByteAfterAvx512(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value);

// The loop of both: Ops gives kBytes, kAllLanes (a mask bit a byte),
// Broadcast(value) and EqualMask(bytes, broadcast), the mask of the bytes
// equal to value.
template <typename Ops>
int32_t SearchBytesWith(const uint8_t* bytes, int32_t count, uint8_t value, bool equal)
{
    const auto wanted = Ops::Broadcast(value);
    // The bytes that stop the search have their mask bit set once flipped.
    const uint32_t flip = equal ? 0u : Ops::kAllLanes;
    int32_t i = 0;
    for (; i + Ops::kBytes <= count; i += Ops::kBytes)
    {
        const uint32_t hits = Ops::EqualMask(bytes + i, wanted) ^ flip;
        if (hits != 0)
            return i + __builtin_ctz(hits);
    }
    return i;
}

// Ops as above; its EqualMask may be of any unsigned width.
template <typename Ops>
int32_t FindByteAfterWith(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value)
{
    const auto wantedBefore = Ops::Broadcast(before);
    const auto wanted = Ops::Broadcast(value);
    int32_t i = from;
    for (; i + Ops::kBytes <= count; i += Ops::kBytes)
    {
        const auto hits = Ops::EqualMask(bytes + i, wanted) & Ops::EqualMask(bytes + i - 1, wantedBefore);
        if (hits != 0)
            return i + __builtin_ctzll(hits);
    }
    return i;
}

} // namespace ZEDI::Kit
