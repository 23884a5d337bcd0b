#pragma once

// Filter bodies shared by the SSE2, AVX2 and AVX-512 forms (the last takes
// only the line picks and the pairs' and lines' steps). `Ops` wraps one
// instruction set: Vec, kWidth (16-bit lanes), Load, Store, LoadBytes,
// StoreBytes, Zero, Set1Epi32, UnpackLo8, UnpackHi8, MulAdd16, Add32, Srai32,
// Slli32, And, Or, Packs32, Packus16, Half, MaxU8, MinU8, Set1Epi16, Add16,
// Sub16, Max16, MulLo16, CmpGt16, AndNot, AllSet, AllZero, Xor, Packs16.
// Unpacks and packs work within 128-bit lanes, so a low/high unpack followed
// by a pack keeps the samples in order on every width.

#include "ZEDI/Kernels/NeighbourhoodFilterForms.h"

#include <algorithm>
#include <emmintrin.h>
#include <type_traits>

namespace ZEDI::Kit
{

// Calls body(std::integral_constant<int32_t, n>) when n is one of First to
// Last, and with Otherwise in its place for any other n, so that loops over
// n unroll.
template <int32_t First, int32_t Last, int32_t Otherwise, typename Body>
decltype(auto) WithFixedCount(int32_t n, Body&& body)
{
    if constexpr (First > Last)
        return body(std::integral_constant<int32_t, Otherwise>{});
    else
    {
        if (n == First)
            return body(std::integral_constant<int32_t, First>{});
        return WithFixedCount<First + 1, Last, Otherwise>(n, body);
    }
}

// The pair count of one of the filter family (9 to 17 taps: 5 to 9 pairs).
template <typename Body>
decltype(auto) WithSeparablePairCount(int32_t pairs, Body&& body)
{
    return WithFixedCount<5, 8, 9>(pairs, body);
}

template <typename Ops, int32_t Pairs>
struct SeparableCoefficients
{
    typename Ops::Vec pairs[Pairs];
    typename Ops::Vec lastHigh;  // the lone last tap in the high half

    explicit SeparableCoefficients(const SeparableTapPairs& taps)
    {
        for (int32_t p = 0; p < Pairs; ++p)
            pairs[p] = Ops::Set1Epi32(taps.words[p]);
        lastHigh = Ops::Set1Epi32(static_cast<int32_t>(static_cast<uint32_t>(taps.words[Pairs - 1]) << 16));
    }
};

// kWidth outputs at `at` (the first sample of the first window). Seen as
// 32-bit lanes, a load at `at + 2p` holds the tap pair p of every even
// output and one at `at + 2p + 1` that of every odd output, so the
// multiply-adds need no shuffles. The taps are odd in number: the lone last
// one takes the even load for both, so nothing past the windows is read.
template <typename Ops, int32_t Pairs>
[[gnu::always_inline]] inline typename Ops::Vec SeparableVector(const SeparableCoefficients<Ops, Pairs>& c,
                                                                const int16_t* at)
{
    using Vec = typename Ops::Vec;
    Vec even = Ops::Zero(), odd = Ops::Zero();
    for (int32_t p = 0; p + 1 < Pairs; ++p)
    {
        even = Ops::Add32(even, Ops::MulAdd16(Ops::Load(at + 2 * p), c.pairs[p]));
        odd = Ops::Add32(odd, Ops::MulAdd16(Ops::Load(at + 2 * p + 1), c.pairs[p]));
    }
    const Vec last = Ops::Load(at + 2 * (Pairs - 1));
    even = Ops::Add32(even, Ops::MulAdd16(last, c.pairs[Pairs - 1]));
    odd = Ops::Add32(odd, Ops::MulAdd16(last, c.lastHigh));
    const Vec one = Ops::Set1Epi32(1);
    even = Ops::Srai32(Ops::Add32(Ops::Srai32(even, 14), one), 1);
    odd = Ops::Srai32(Ops::Add32(Ops::Srai32(odd, 14), one), 1);
    // The low 16 bits of each, as the scalar store keeps them, back in sample order.
    return Ops::Or(Ops::And(even, Ops::Set1Epi32(0xFFFF)), Ops::Slli32(odd, 16));
}

template <typename Ops, int32_t Pairs>
int32_t SeparableFlatPass(const SeparableTapPairs& taps, const int16_t* in, int32_t begin, int32_t end, int16_t* out)
{
    const SeparableCoefficients<Ops, Pairs> c(taps);
    constexpr int32_t half = Pairs - 1;
    int32_t k = begin;
    for (; k + Ops::kWidth <= end; k += Ops::kWidth)
        Ops::Store(out + k, SeparableVector<Ops, Pairs>(c, in + k - half));
    return k;
}

// Columns of eight 16-bit lanes become rows, in place.
template <typename Ops>
[[gnu::always_inline]] inline void Transpose8x8S16(__m128i (&r)[8])
{
    const __m128i a0 = _mm_unpacklo_epi16(r[0], r[1]), a1 = _mm_unpackhi_epi16(r[0], r[1]);
    const __m128i a2 = _mm_unpacklo_epi16(r[2], r[3]), a3 = _mm_unpackhi_epi16(r[2], r[3]);
    const __m128i a4 = _mm_unpacklo_epi16(r[4], r[5]), a5 = _mm_unpackhi_epi16(r[4], r[5]);
    const __m128i a6 = _mm_unpacklo_epi16(r[6], r[7]), a7 = _mm_unpackhi_epi16(r[6], r[7]);
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
    r[0] = _mm_unpacklo_epi64(b0, b4);
    r[1] = _mm_unpackhi_epi64(b0, b4);
    r[2] = _mm_unpacklo_epi64(b1, b5);
    r[3] = _mm_unpackhi_epi64(b1, b5);
    r[4] = _mm_unpacklo_epi64(b2, b6);
    r[5] = _mm_unpackhi_epi64(b2, b6);
    r[6] = _mm_unpacklo_epi64(b3, b7);
    r[7] = _mm_unpackhi_epi64(b3, b7);
}

template <typename Ops, int32_t Pairs>
int32_t SeparableTransposedColumns(const SeparableTapPairs& taps, const int16_t* transposed, int32_t width,
                                   int32_t height, int32_t column, int32_t rowBegin, int32_t rowEnd, int16_t* dst)
{
    using Vec = typename Ops::Vec;
    const SeparableCoefficients<Ops, Pairs> c(taps);
    constexpr int32_t half = Pairs - 1;
    int32_t row = rowBegin;
    for (; row + Ops::kWidth <= rowEnd; row += Ops::kWidth)
    {
        Vec columns[8];
        for (int32_t i = 0; i < 8; ++i)
            columns[i] = SeparableVector<Ops, Pairs>(c, transposed + size_t(column + i) * size_t(height) + row - half);
        for (int32_t h = 0; h < Ops::kWidth / 8; ++h)
        {
            __m128i block[8];
            for (int32_t i = 0; i < 8; ++i)
                block[i] = Ops::Half(columns[i], h);
            Transpose8x8S16<Ops>(block);
            for (int32_t j = 0; j < 8; ++j)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + size_t(row + 8 * h + j) * size_t(width) + column),
                                 block[j]);
        }
    }
    return row;
}

// 2 * kWidth outputs of a 3x3 row. The nine taps go in five pairs of
// neighbouring samples; every product fits 16 bits and the sums are 32-bit,
// like the scalar loop, then s >> 4 saturates to 0..255 exactly as the clamp.
template <typename Ops>
int32_t Convolve3x3Row(const int32_t* kernel, const uint8_t* const (&rows)[3], int32_t width, int32_t begin,
                           uint8_t* out)
{
    using Vec = typename Ops::Vec;
    constexpr int32_t step = 2 * Ops::kWidth;
    Vec pairTaps[5];
    for (int32_t p = 0; p < 5; ++p)
    {
        const uint32_t low = static_cast<uint16_t>(kernel[2 * p]);
        const uint32_t high = 2 * p + 1 < 9 ? static_cast<uint16_t>(kernel[2 * p + 1]) : 0u;
        pairTaps[p] = Ops::Set1Epi32(static_cast<int32_t>(low | (high << 16)));
    }
    const Vec zero = Ops::Zero();
    int32_t x = begin;
    for (; x + step <= width - 1; x += step)
    {
        Vec samples[10];
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j)
                samples[3 * i + j] = Ops::LoadBytes(rows[i] + x + j - 1);
        samples[9] = zero;
        Vec acc[4] = {zero, zero, zero, zero};
        for (int32_t p = 0; p < 5; ++p)
        {
            const Vec lowBytes = Ops::UnpackLo8(samples[2 * p], samples[2 * p + 1]);
            const Vec highBytes = Ops::UnpackHi8(samples[2 * p], samples[2 * p + 1]);
            acc[0] = Ops::Add32(acc[0], Ops::MulAdd16(Ops::UnpackLo8(lowBytes, zero), pairTaps[p]));
            acc[1] = Ops::Add32(acc[1], Ops::MulAdd16(Ops::UnpackHi8(lowBytes, zero), pairTaps[p]));
            acc[2] = Ops::Add32(acc[2], Ops::MulAdd16(Ops::UnpackLo8(highBytes, zero), pairTaps[p]));
            acc[3] = Ops::Add32(acc[3], Ops::MulAdd16(Ops::UnpackHi8(highBytes, zero), pairTaps[p]));
        }
        const Vec first = Ops::Packs32(Ops::Srai32(acc[0], 4), Ops::Srai32(acc[1], 4));
        const Vec second = Ops::Packs32(Ops::Srai32(acc[2], 4), Ops::Srai32(acc[3], 4));
        Ops::StoreBytes(out + x, Ops::Packus16(first, second));
    }
    return x;
}

template <typename Ops, bool Maximum>
[[gnu::always_inline]] inline typename Ops::Vec PickBytes(typename Ops::Vec a, typename Ops::Vec b)
{
    return Maximum ? Ops::MaxU8(a, b) : Ops::MinU8(a, b);
}

// Count, when above 0, fixes the number of lines, so that the small
// squares' loops unroll.
template <typename Ops, bool Maximum, int32_t Count>
int32_t PickLines(const uint8_t* first, size_t spacing, int32_t count, int32_t width, uint8_t* out)
{
    constexpr int32_t step = 2 * Ops::kWidth;
    const int32_t lines = Count > 0 ? Count : count;
    int32_t x = 0;
    for (; x + step <= width; x += step)
    {
        typename Ops::Vec picked = Ops::LoadBytes(first + x);
        for (int32_t i = 1; i < lines; ++i)
            picked = PickBytes<Ops, Maximum>(picked, Ops::LoadBytes(first + size_t(i) * spacing + size_t(x)));
        Ops::StoreBytes(out + x, picked);
    }
    return x;
}

template <typename Ops>
int32_t PickLinesEither(const uint8_t* first, size_t spacing, int32_t count, int32_t width, bool maximum, uint8_t* out)
{
    const auto pick = [&](auto lines) {
        return maximum ? PickLines<Ops, true, lines>(first, spacing, count, width, out)
                       : PickLines<Ops, false, lines>(first, spacing, count, width, out);
    };
    // Up to the seven lines of a square of radius 3; 0 counts at run time.
    return WithFixedCount<2, 7, 0>(count, pick);
}

template <typename Ops>
size_t MarkDarkerThanReference(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                               int32_t shareSixths, uint8_t* out, uint8_t* halfDarkBlocks)
{
    using Vec = typename Ops::Vec;
    constexpr size_t step = 2 * Ops::kWidth;
    constexpr size_t blocksPerStep = step / kHalfDarkBlock;
    // A depth of at least offset is a depth above offset - 1; offsets beyond
    // the 16-bit range say every pixel or none.
    const Vec floor = Ops::Set1Epi16(int16_t(std::clamp(offset - 1, -32768, 32767)));
    const Vec six = Ops::Set1Epi16(6);
    const Vec share = Ops::Set1Epi16(int16_t(shareSixths));
    const Vec zero = Ops::Zero();
    const Vec ones = Ops::Set1Epi32(-1);
    struct Verdicts
    {
        Vec dark;
        Vec halfDark;
    };
    const auto judge = [&](Vec g, Vec r) {
        const Vec depth = Ops::Sub16(r, g);
        const Vec deep = Ops::CmpGt16(depth, floor);
        const Vec bound = Ops::MulLo16(r, share);
        const Vec sixfold = Ops::MulLo16(depth, six);
        const Vec shallow = Ops::CmpGt16(bound, sixfold);
        const Vec belowHalf = Ops::CmpGt16(bound, Ops::Add16(sixfold, sixfold));
        return Verdicts{Ops::AndNot(shallow, deep), Ops::AndNot(belowHalf, Ops::And(shallow, deep))};
    };
    size_t i = 0;
    for (; i + step <= count; i += step)
    {
        const Vec g = Ops::LoadBytes(grey + i);
        const Vec r = Ops::LoadBytes(reference + i);
        const Verdicts low = judge(Ops::UnpackLo8(g, zero), Ops::UnpackLo8(r, zero));
        const Verdicts high = judge(Ops::UnpackHi8(g, zero), Ops::UnpackHi8(r, zero));
        Ops::StoreBytes(out + i, Ops::Xor(Ops::Packs16(low.dark, high.dark), ones));
        if (halfDarkBlocks != nullptr)
        {
            const uint8_t any = Ops::AllZero(Ops::Or(low.halfDark, high.halfDark)) ? 0 : 255;
            for (size_t b = 0; b < blocksPerStep; ++b)
                halfDarkBlocks[i / kHalfDarkBlock + b] = any;
        }
    }
    return i;
}

// MarkDarkerThanReferenceWithPairs' pairs with a pixel of the step at
// index i of an image of the given stride, every pixel within two of it
// along its row and column inside it: each pair found clears both of its
// pixels in out.
template <typename Ops>
void MarkDarkPairsOfStep(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i, int32_t offset,
                         int32_t shareSixths, uint8_t* out)
{
    using Vec = typename Ops::Vec;
    const Vec floor = Ops::Set1Epi16(int16_t(std::clamp(offset - 1, -32768, 32767)));
    const Vec six = Ops::Set1Epi16(6);
    const Vec share = Ops::Set1Epi16(int16_t(shareSixths));
    const Vec pairFloor = Ops::Set1Epi16(int16_t(std::clamp(12 * offset, -32768, 32767)));
    const Vec zero = Ops::Zero();
    struct Split
    {
        Vec depth;  // 0 where the pixel cannot be one of a pair
        Vec reference;
        Vec deep;  // at least offset below its reference
    };
    // Both halves of the step at j, in the order of the unpacks.
    const auto split = [&](ptrdiff_t j, Split (&halves)[2]) {
        const Vec g = Ops::LoadBytes(grey + j);
        const Vec r = Ops::LoadBytes(reference + j);
        for (int32_t h = 0; h < 2; ++h)
        {
            const Vec gh = h == 0 ? Ops::UnpackLo8(g, zero) : Ops::UnpackHi8(g, zero);
            const Vec rh = h == 0 ? Ops::UnpackLo8(r, zero) : Ops::UnpackHi8(r, zero);
            const Vec depth = Ops::Sub16(rh, gh);
            const Vec bound = Ops::MulLo16(rh, share);
            const Vec shallow =
                Ops::And(Ops::CmpGt16(bound, Ops::MulLo16(depth, six)), Ops::CmpGt16(bound, pairFloor));
            const Vec deep = Ops::CmpGt16(depth, floor);
            halves[h] = Split{Ops::And(depth, Ops::And(shallow, deep)), rh, deep};
        }
    };
    const auto together = [&](const Split& a, const Split& b) {
        const Vec both = Ops::And(Ops::CmpGt16(a.depth, zero), Ops::CmpGt16(b.depth, zero));
        const Vec bound = Ops::MulLo16(Ops::Max16(a.reference, b.reference), share);
        return Ops::AndNot(Ops::CmpGt16(bound, Ops::MulLo16(Ops::Add16(a.depth, b.depth), six)), both);
    };
    // Where a neighbour's reference lies more than the share above a pixel's own.
    const auto steepTo = [&](const Vec& own, const Vec& neighbour) {
        return Ops::CmpGt16(Ops::MulLo16(Ops::Sub16(neighbour, own), six), Ops::MulLo16(own, share));
    };
    const auto references = [&](ptrdiff_t j, Vec (&halves)[2]) {
        const Vec r = Ops::LoadBytes(reference + j);
        halves[0] = Ops::UnpackLo8(r, zero);
        halves[1] = Ops::UnpackHi8(r, zero);
    };
    const ptrdiff_t at = ptrdiff_t(i);
    const ptrdiff_t sides[4] = {-1, 1, -ptrdiff_t(stride), ptrdiff_t(stride)};
    Split centre[2];
    split(at, centre);
    Split beside[4][2];
    for (int32_t k = 0; k < 4; ++k)
        split(at + sides[k], beside[k]);
    // A pixel at the foot of a step in the reference takes no part in a pair;
    // sought only where the step holds a pair, the centre's once.
    Vec centreFoot[2];
    bool centreFootKnown = false;
    Vec any = Ops::Zero();
    for (int32_t k = 0; k < 4; ++k)
    {
        // The pixels beyond the pair's two ends, the one beside the centre
        // on the other side and the one past the neighbour.
        Split beyond[2];
        split(at + 2 * sides[k], beyond);
        const Split(&behind)[2] = beside[k ^ 1];
        Vec halves[2];
        for (int32_t h = 0; h < 2; ++h)
            halves[h] = Ops::AndNot(Ops::Or(behind[h].deep, beyond[h].deep), together(centre[h], beside[k][h]));
        if (Ops::AllZero(Ops::Or(halves[0], halves[1])))
            continue;
        if (!centreFootKnown)
        {
            for (int32_t h = 0; h < 2; ++h)
            {
                centreFoot[h] = Ops::Zero();
                for (int32_t n = 0; n < 4; ++n)
                    centreFoot[h] = Ops::Or(centreFoot[h], steepTo(centre[h].reference, beside[n][h].reference));
            }
            centreFootKnown = true;
        }
        // The neighbour's own neighbours: the centre, the pixel past it and
        // the two beside it across the pair.
        const int32_t across = k < 2 ? 2 : 0;
        Vec flank[2][2];
        references(at + sides[k] + sides[across], flank[0]);
        references(at + sides[k] + sides[across + 1], flank[1]);
        for (int32_t h = 0; h < 2; ++h)
        {
            const Vec& own = beside[k][h].reference;
            const Vec foot = Ops::Or(Ops::Or(steepTo(own, centre[h].reference), steepTo(own, beyond[h].reference)),
                                     Ops::Or(steepTo(own, flank[0][h]), steepTo(own, flank[1][h])));
            halves[h] = Ops::AndNot(Ops::Or(foot, centreFoot[h]), halves[h]);
        }
        const Vec pairs = Ops::Packs16(halves[0], halves[1]);
        uint8_t* const partner = out + at + sides[k];
        Ops::StoreBytes(partner, Ops::AndNot(pairs, Ops::LoadBytes(partner)));
        any = Ops::Or(any, pairs);
    }
    Ops::StoreBytes(out + at, Ops::AndNot(any, Ops::LoadBytes(out + at)));
}

// A joined vector is stored only after the next one's pixels are loaded: a
// load across the bytes of a store just made waits for the store, which cost
// more than the join. Reading a pixel before or after its join gives the same
// pixels. The last vector ends at the row's last pixel but one, over pixels
// joined already.
template <typename Ops>
int32_t JoinDiagonalStepsRow(const uint8_t* above, uint8_t* here, int32_t width, int32_t begin)
{
    using Vec = typename Ops::Vec;
    constexpr int32_t step = 2 * Ops::kWidth;
    if (begin + step >= width)
        return begin;
    const auto joined = [&](int32_t x, Vec up) {
        const Vec stepLeft = Ops::AndNot(Ops::LoadBytes(here + x - 1), Ops::LoadBytes(above + x - 1));
        const Vec stepRight = Ops::AndNot(Ops::LoadBytes(here + x + 1), Ops::LoadBytes(above + x + 1));
        const Vec hereNow = Ops::LoadBytes(here + x);
        return Ops::AndNot(Ops::AndNot(up, Ops::Or(stepLeft, stepRight)), hereNow);
    };
    Vec pending{};
    int32_t pendingX = -1;
    const auto flush = [&] {
        if (pendingX >= 0)
            Ops::StoreBytes(here + pendingX, pending);
        pendingX = -1;
    };
    int32_t x = begin;
    for (; x + step < width; x += step)
    {
        // Only below ink, most of a thin-line image passed over.
        const Vec up = Ops::LoadBytes(above + x);
        if (Ops::AllSet(up))
        {
            flush();
            continue;
        }
        const Vec next = joined(x, up);
        flush();
        pending = next;
        pendingX = x;
    }
    flush();
    const int32_t last = width - 1 - step;
    if (x < width - 1)
        Ops::StoreBytes(here + last, joined(last, Ops::LoadBytes(above + last)));
    return width - 1;
}

// MarkLinesBesideNarrowBands over the 16 (SSE2) or 32 (AVX2) pixels from
// index i of an image of the given stride, every pixel within four of which
// along its row and column lies inside the image.
template <typename Ops>
void MarkLinesBesideNarrowBandsOfStep(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i,
                                      int32_t offset, int32_t shareSixths, uint8_t* out)
{
    using Vec = typename Ops::Vec;
    const Vec zero = Ops::Zero();
    const Vec ones = Ops::Set1Epi32(-1);
    const Vec floor = Ops::Set1Epi16(int16_t(offset - 1));
    const Vec share = Ops::Set1Epi16(int16_t(shareSixths));
    const Vec twiceShare = Ops::Set1Epi16(int16_t(2 * shareSixths));
    const Vec six = Ops::Set1Epi16(6);
    const Vec twelve = Ops::Set1Epi16(12);
    // The brightest of the two pixels beyond the pixel each way and the
    // darkest of the two beyond those, as bytes.
    struct Sides
    {
        Vec minus, plus, groundMinus, groundPlus;
    };
    const auto sides = [&](const uint8_t* at, ptrdiff_t d) {
        const auto load = [&](ptrdiff_t k) { return Ops::LoadBytes(at + k * d); };
        return Sides{Ops::MaxU8(load(-1), load(-2)), Ops::MaxU8(load(1), load(2)), Ops::MinU8(load(-3), load(-4)),
                     Ops::MinU8(load(3), load(4))};
    };
    const auto notAbove = [&](Vec a, Vec b) { return Ops::AndNot(Ops::CmpGt16(a, b), ones); };
    const auto judge = [&](Vec g, Vec m, Vec p, Vec gm, Vec gp) {
        const Vec bandOnMinus = Ops::CmpGt16(p, m);
        const Vec band = Ops::Sub16(Ops::Add16(m, p), Ops::Max16(m, p));
        const Vec brighter = Ops::Max16(m, p);
        const Vec ground = Ops::Or(Ops::And(bandOnMinus, gm), Ops::AndNot(bandOnMinus, gp));
        const Vec fall = Ops::Sub16(g, ground);
        const Vec groundBelow =
            Ops::And(Ops::CmpGt16(fall, floor), notAbove(Ops::MulLo16(g, twiceShare), Ops::MulLo16(fall, six)));
        return Ops::And(Ops::And(Ops::CmpGt16(Ops::Sub16(band, g), floor), groundBelow),
                        notAbove(Ops::MulLo16(brighter, share), Ops::MulLo16(Ops::Sub16(brighter, g), six)));
    };
    const auto half = [&](Vec g, Vec r, const Sides& a, const Sides& c, bool high) {
        const auto widen = [&](Vec v) { return high ? Ops::UnpackHi8(v, zero) : Ops::UnpackLo8(v, zero); };
        const Vec g16 = widen(g);
        const Vec r16 = widen(r);
        const Vec depth = Ops::Sub16(r16, g16);
        const Vec halfDark =
            Ops::And(Ops::CmpGt16(depth, floor), notAbove(Ops::MulLo16(r16, share), Ops::MulLo16(depth, twelve)));
        const Vec along = judge(g16, widen(a.minus), widen(a.plus), widen(a.groundMinus), widen(a.groundPlus));
        const Vec across = judge(g16, widen(c.minus), widen(c.plus), widen(c.groundMinus), widen(c.groundPlus));
        return Ops::And(halfDark, Ops::Or(along, across));
    };
    const Vec g = Ops::LoadBytes(grey + i);
    const Vec r = Ops::LoadBytes(reference + i);
    const Sides a = sides(grey + i, 1);
    const Sides c = sides(grey + i, ptrdiff_t(stride));
    const Vec lines = Ops::Packs16(half(g, r, a, c, false), half(g, r, a, c, true));
    Ops::StoreBytes(out + i, Ops::AndNot(lines, Ops::LoadBytes(out + i)));
}

} // namespace ZEDI::Kit
