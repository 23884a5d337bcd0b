#pragma once

// Vector bodies of the byte search: whole vectors from index from (at least
// 1) on, never reading past count. Each returns the index of the first byte
// of value right after a byte of before, or, when no whole vector holds one,
// the first index left to the narrower forms.

#include <cstdint>

namespace ZEDI::Kit
{

int32_t FindByteAfterSse2(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value);
int32_t FindByteAfterAvx2(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value);
int32_t FindByteAfterAvx512(const uint8_t* bytes, int32_t from, int32_t count, uint8_t before, uint8_t value);

// The loop of every form: Ops gives kBytes, Broadcast(value) and
// EqualMask(bytes, broadcast), the mask (of any unsigned width) of the bytes
// equal to value.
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
