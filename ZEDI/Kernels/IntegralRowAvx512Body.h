#pragma once
// The AVX-512 integral row, written once over a set of 512-bit operations:
// the intrinsics in ImageStatisticsAvx512.cpp, and a portable twin of each in
// IntegralRowAvx512Twin.cpp, so that machines without AVX-512 check the same
// arithmetic.

#include <cstdint>

namespace ZEDI::Kit
{

// The sixteen prefix sums of a block are a triangular matrix times its
// pixels. Pixels 4g..4g+3 are spread to every 32-bit lane; lane k weighs
// pixel p by 1 when p <= k. One multiply-add per group of four, and no
// shuffle on the way, where a shift-and-add scan needs one per step.
struct IntegralRowGroupWeights
{
    alignas(64) int8_t weights[4][64];
};

constexpr IntegralRowGroupWeights MakeIntegralRowGroupWeights()
{
    IntegralRowGroupWeights table{};
    for (int32_t group = 0; group < 4; ++group)
        for (int32_t lane = 0; lane < 16; ++lane)
            for (int32_t byte = 0; byte < 4; ++byte)
                table.weights[group][4 * lane + byte] = 4 * group + byte <= lane ? 1 : 0;
    return table;
}

inline constexpr IntegralRowGroupWeights kIntegralRowGroupWeights = MakeIntegralRowGroupWeights();

// Ops: Vector; Load(const void*) aligned and LoadUnaligned; Store(void*, v);
// Splat32(int32); Splat16(int16); BroadcastFour(const uint8_t*) the four bytes
// to every 32-bit lane; UnsignedBySignedPairs (maddubs: u8 x s8, pairs to
// saturated s16); WordPairs (madd: s16 x s16, pairs to s32); Add16; Add32;
// LastLaneToAll; FirstLane.
template <typename Ops>
int32_t IntegralRowAvx512With(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum)
{
    using Vector = typename Ops::Vector;
    Vector weights[4];
    for (int32_t group = 0; group < 4; ++group)
        weights[group] = Ops::Load(kIntegralRowGroupWeights.weights[group]);
    const Vector ones = Ops::Splat16(1);
    Vector carry = Ops::Splat32(rowSum);
    int32_t i = 0;
    for (; i + 16 <= width; i += 16)
    {
        // Byte pairs summed to 16 bits (at most 8 x 255 after the adds), then word pairs to 32.
        Vector words[4];
        for (int32_t group = 0; group < 4; ++group)
            words[group] = Ops::UnsignedBySignedPairs(Ops::BroadcastFour(row + i + 4 * group), weights[group]);
        const Vector prefix =
            Ops::WordPairs(Ops::Add16(Ops::Add16(words[0], words[1]), Ops::Add16(words[2], words[3])), ones);
        Ops::Store(out + i, Ops::Add32(Ops::Add32(prefix, carry), Ops::LoadUnaligned(above + i)));
        carry = Ops::Add32(carry, Ops::LastLaneToAll(prefix));
    }
    rowSum = Ops::FirstLane(carry);
    return i;
}

} // namespace ZEDI::Kit
