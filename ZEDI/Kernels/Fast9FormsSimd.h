#pragma once

// The vector segment test shared by the SSE2 and AVX2 bodies. `Ops` wraps
// one instruction set: Vec, kWidth, Load, Set1, Xor, And, Or, AddSat,
// SubSat, CmpGt (signed bytes), MoveMask. Unsigned comparisons are made
// signed by flipping the top bit; saturating c + t and c - t give exactly
// the unclamped comparisons, since nothing is above 255 or below 0.

#include "ZEDI/Kernels/Fast9Forms.h"

namespace ZEDI::Kit
{

template <typename Ops>
[[gnu::always_inline]] inline typename Ops::Vec FastArcOfNine(const typename Ops::Vec (&hits)[16])
{
    using Vec = typename Ops::Vec;
    Vec pairs[16], quads[16];
    for (int k = 0; k < 16; ++k)
        pairs[k] = Ops::And(hits[k], hits[(k + 1) & 15]);
    for (int k = 0; k < 16; ++k)
        quads[k] = Ops::And(pairs[k], pairs[(k + 2) & 15]);
    Vec any = Ops::And(Ops::And(quads[0], quads[4]), hits[8]);
    for (int k = 1; k < 16; ++k)
        any = Ops::Or(any, Ops::And(Ops::And(quads[k], quads[(k + 4) & 15]), hits[(k + 8) & 15]));
    return any;
}

template <typename Ops>
uint64_t FastRowTestSimd(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold)
{
    using Vec = typename Ops::Vec;
    const Vec topBit = Ops::Set1(0x80);
    const Vec t = Ops::Set1(uint8_t(threshold > 255 ? 255 : (threshold < 0 ? 0 : threshold)));
    const int32_t* off = circle.offsets;
    // The corners among the kWidth pixels from `at`.
    const auto testVector = [&](int32_t at) -> uint64_t {
        const uint8_t* p = first + at;
        const Vec centre = Ops::Load(p);
        const Vec high = Ops::Xor(Ops::AddSat(centre, t), topBit);
        const Vec low = Ops::Xor(Ops::SubSat(centre, t), topBit);
        Vec brighter[16], darker[16];
        auto compare = [&](int k) {
            const Vec v = Ops::Xor(Ops::Load(p + off[k]), topBit);
            brighter[k] = Ops::CmpGt(v, high);
            darker[k] = Ops::CmpGt(low, v);
        };
        // Any arc of nine holds two neighbouring compass points (0, 4, 8, 12).
        for (int k = 0; k < 16; k += 4)
            compare(k);
        Vec quick = Ops::And(brighter[0], brighter[4]);
        quick = Ops::Or(quick, Ops::And(brighter[4], brighter[8]));
        quick = Ops::Or(quick, Ops::And(brighter[8], brighter[12]));
        quick = Ops::Or(quick, Ops::And(brighter[12], brighter[0]));
        quick = Ops::Or(quick, Ops::And(darker[0], darker[4]));
        quick = Ops::Or(quick, Ops::And(darker[4], darker[8]));
        quick = Ops::Or(quick, Ops::And(darker[8], darker[12]));
        quick = Ops::Or(quick, Ops::And(darker[12], darker[0]));
        if (Ops::MoveMask(quick) == 0)
            return uint64_t(0);
        for (int k = 1; k < 16; ++k)
            if ((k & 3) != 0)
                compare(k);
        const Vec hit = Ops::Or(FastArcOfNine<Ops>(brighter), FastArcOfNine<Ops>(darker));
        return uint64_t(Ops::MoveMask(hit)) << at;
    };
    uint64_t corners = 0;
    int32_t i = 0;
    for (; i + Ops::kWidth <= count; i += Ops::kWidth)
        corners |= testVector(i);
    // The tail as one more vector ending at the last pixel, overlapping the
    // previous one; only rows shorter than a vector go pixel by pixel.
    if (i < count && count >= Ops::kWidth)
        return corners | testVector(count - Ops::kWidth);
    if (i < count)
        corners |= FastRowTestScalar(first + i, count - i, circle, threshold) << i;
    return corners;
}

} // namespace ZEDI::Kit
