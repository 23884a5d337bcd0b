#pragma once

// The vector segment test shared by the SSE2 and AVX2 bodies. `Ops` wraps
// one instruction set: Vec, kWidth, Load, Store, Set1, Xor, And, Or,
// AddSat, SubSat, Min and Max (unsigned bytes), CmpGt (signed bytes),
// CmpEq, MoveMask. Unsigned comparisons are made signed by flipping the top
// bit; saturating c + t and c - t give exactly the unclamped comparisons,
// since nothing is above 255 or below 0.

#include "ZEDI/Kernels/Fast9Forms.h"

namespace ZEDI::Kit
{

// Per lane, the largest minimum of nine neighbouring values (15 and 0 neighbours).
template <typename Ops>
[[gnu::always_inline]] inline typename Ops::Vec FastBestArc(const typename Ops::Vec (&d)[16])
{
    using Vec = typename Ops::Vec;
    Vec pairs[16], quads[16];
    for (int k = 0; k < 16; ++k)
        pairs[k] = Ops::Min(d[k], d[(k + 1) & 15]);
    for (int k = 0; k < 16; ++k)
        quads[k] = Ops::Min(pairs[k], pairs[(k + 2) & 15]);
    Vec best = Ops::Min(Ops::Min(quads[0], quads[4]), d[8]);
    for (int k = 1; k < 16; ++k)
        best = Ops::Max(best, Ops::Min(Ops::Min(quads[k], quads[(k + 4) & 15]), d[(k + 8) & 15]));
    return best;
}

// The whole test of kWidth pixels from p, for vectors that pass the quick
// one; kept out of line so the quick loop stays in registers. With a
// threshold t of 0..255, an arc of nine is strictly brighter than c + t
// exactly when its smallest saturated difference p - c exceeds t (darker
// likewise with c - p), and the best such minimum b gives the score
// max(t, min(254, b - 1)) of the scalar form.
template <typename Ops>
[[gnu::noinline]] uint32_t FastFullTest(const uint8_t* p, const int32_t* off, typename Ops::Vec centre,
                                        typename Ops::Vec t, uint8_t* scores)
{
    using Vec = typename Ops::Vec;
    Vec brighter[16], darker[16];
    for (int k = 0; k < 16; ++k)
    {
        const Vec v = Ops::Load(p + off[k]);
        brighter[k] = Ops::SubSat(v, centre);
        darker[k] = Ops::SubSat(centre, v);
    }
    const Vec best = Ops::Max(FastBestArc<Ops>(brighter), FastBestArc<Ops>(darker));
    const Vec zero = Ops::Set1(0);
    const uint32_t corners = ~Ops::MoveMask(Ops::CmpEq(Ops::SubSat(best, t), zero)) & Ops::kLaneBits;
    if (corners != 0 && scores != nullptr)
        Ops::Store(scores, Ops::Max(t, Ops::Min(Ops::Set1(254), Ops::SubSat(best, Ops::Set1(1)))));
    return corners;
}

template <typename Ops>
void FastRowTestSimd(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold,
                     uint64_t* corners, uint8_t* scores)
{
    using Vec = typename Ops::Vec;
    const Vec topBit = Ops::Set1(0x80);
    const Vec t = Ops::Set1(uint8_t(threshold > 255 ? 255 : (threshold < 0 ? 0 : threshold)));
    const int32_t* off = circle.offsets;
    const int32_t north = off[0], east = off[4], south = off[8], west = off[12];
    // The corners among the kWidth pixels from `at`. Any arc of nine holds
    // two neighbouring compass points (0, 4, 8, 12), which rejects most
    // vectors at once.
    const auto testVector = [&](int32_t at) -> uint32_t {
        const uint8_t* p = first + at;
        const Vec centre = Ops::Load(p);
        const Vec high = Ops::Xor(Ops::AddSat(centre, t), topBit);
        const Vec low = Ops::Xor(Ops::SubSat(centre, t), topBit);
        const Vec v0 = Ops::Xor(Ops::Load(p + north), topBit);
        const Vec v4 = Ops::Xor(Ops::Load(p + east), topBit);
        const Vec v8 = Ops::Xor(Ops::Load(p + south), topBit);
        const Vec v12 = Ops::Xor(Ops::Load(p + west), topBit);
        const Vec b0 = Ops::CmpGt(v0, high), b4 = Ops::CmpGt(v4, high);
        const Vec b8 = Ops::CmpGt(v8, high), b12 = Ops::CmpGt(v12, high);
        const Vec d0 = Ops::CmpGt(low, v0), d4 = Ops::CmpGt(low, v4);
        const Vec d8 = Ops::CmpGt(low, v8), d12 = Ops::CmpGt(low, v12);
        // (0 or 8) and (4 or 12) are the four neighbouring pairs.
        const Vec quick = Ops::Or(Ops::And(Ops::Or(b0, b8), Ops::Or(b4, b12)),
                                  Ops::And(Ops::Or(d0, d8), Ops::Or(d4, d12)));
        if (Ops::MoveMask(quick) == 0)
            return 0u;
        return FastFullTest<Ops>(p, off, centre, t, scores ? scores + at : nullptr);
    };
    for (int32_t w = 0; w < (count + kFastCornerWordBits - 1) / kFastCornerWordBits; ++w)
        corners[w] = 0;
    int32_t i = 0;
    // Vectors start at multiples of their width, so each lies in one word.
    for (; i + Ops::kWidth <= count; i += Ops::kWidth)
        corners[i / kFastCornerWordBits] |= uint64_t(testVector(i)) << (i % kFastCornerWordBits);
    if (i == count)
        return;
    if (count < Ops::kWidth)
    {
        FastRowTestScalar(first, count, circle, threshold, corners, scores);
        return;
    }
    // The tail as one more vector ending at the last pixel, overlapping the
    // previous one and perhaps two words.
    const int32_t at = count - Ops::kWidth;
    const uint64_t tail = testVector(at);
    corners[at / kFastCornerWordBits] |= tail << (at % kFastCornerWordBits);
    if (at % kFastCornerWordBits + Ops::kWidth > kFastCornerWordBits)
        corners[at / kFastCornerWordBits + 1] |= tail >> (kFastCornerWordBits - at % kFastCornerWordBits);
}

} // namespace ZEDI::Kit
