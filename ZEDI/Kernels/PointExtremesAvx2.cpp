// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/PointExtremesForms.h"

#include <algorithm>
#include <climits>
#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

// Eight points from xy[2 * k] on, their x and y apart. The shuffles keep
// each 128-bit half: the lanes hold points 0, 1, 4, 5, 2, 3, 6, 7.
struct EightPoints
{
    __m256i x;
    __m256i y;
};

EightPoints LoadEight(const int32_t* xy, int32_t k)
{
    const __m256 a = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(xy + 2 * k)));
    const __m256 b = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(xy + 2 * k + 8)));
    return EightPoints{_mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))),
                       _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)))};
}

__m256i LaneOffsets()
{
    return _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
}

// The value every lane takes once each has taken its neighbours' by pick.
template <typename Pick>
__m256i AcrossLanes(__m256i v, Pick pick)
{
    v = pick(v, _mm256_permute2x128_si256(v, v, 1));
    v = pick(v, _mm256_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    return pick(v, _mm256_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
}

// Each lane's best and the index where it first came, largest (or smallest)
// first among lanes and earliest on ties; no lane holds the start value once
// a vector has been taken.
template <bool Largest>
PointBest BestOfLanes(__m256i values, __m256i indices)
{
    const __m256i best = AcrossLanes(values, [](__m256i a, __m256i b) {
        return Largest ? _mm256_max_epi32(a, b) : _mm256_min_epi32(a, b);
    });
    const __m256i reaching =
        _mm256_blendv_epi8(_mm256_set1_epi32(INT_MAX), indices, _mm256_cmpeq_epi32(values, best));
    const __m256i first = AcrossLanes(reaching, [](__m256i a, __m256i b) { return _mm256_min_epi32(a, b); });
    return PointBest{_mm256_cvtsi256_si32(best), _mm256_cvtsi256_si32(first)};
}

// Runs value(points) over the whole vectors of [begin, end), keeping each
// lane's largest and, when Smallest, smallest with their first indices.
template <bool Smallest, typename Value>
int32_t TakeVectors(const int32_t* xy, int32_t begin, int32_t end, Value value, PointBest& largest,
                    PointBest* smallest)
{
    // Below two vectors the plain loop is as fast.
    if (end - begin < 16)
        return begin;
    __m256i high = _mm256_set1_epi32(INT_MIN);
    __m256i low = _mm256_set1_epi32(INT_MAX);
    __m256i highAt = _mm256_setzero_si256();
    __m256i lowAt = _mm256_setzero_si256();
    __m256i indices = _mm256_add_epi32(_mm256_set1_epi32(begin), LaneOffsets());
    const __m256i eight = _mm256_set1_epi32(8);
    int32_t k = begin;
    for (; k + 8 <= end; k += 8)
    {
        const __m256i v = value(LoadEight(xy, k));
        const __m256i above = _mm256_cmpgt_epi32(v, high);
        high = _mm256_max_epi32(high, v);
        highAt = _mm256_blendv_epi8(highAt, indices, above);
        if constexpr (Smallest)
        {
            const __m256i below = _mm256_cmpgt_epi32(low, v);
            low = _mm256_min_epi32(low, v);
            lowAt = _mm256_blendv_epi8(lowAt, indices, below);
        }
        indices = _mm256_add_epi32(indices, eight);
    }
    // The vectors' points come after those already taken: only a strictly
    // better value replaces them.
    const PointBest vectorHigh = BestOfLanes<true>(high, highAt);
    if (vectorHigh.value > largest.value)
        largest = vectorHigh;
    if constexpr (Smallest)
    {
        const PointBest vectorLow = BestOfLanes<false>(low, lowAt);
        if (vectorLow.value < smallest->value)
            *smallest = vectorLow;
    }
    return k;
}

} // namespace

int32_t TakeLinearExtremesAvx2(const int32_t* xy, int32_t begin, int32_t end, int32_t ox, int32_t oy, int32_t wx,
                               int32_t wy, PointExtremes& found)
{
    const __m256i originX = _mm256_set1_epi32(ox);
    const __m256i originY = _mm256_set1_epi32(oy);
    const __m256i weightX = _mm256_set1_epi32(wx);
    const __m256i weightY = _mm256_set1_epi32(wy);
    return TakeVectors<true>(
        xy, begin, end,
        [&](const EightPoints& p) {
            return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(p.x, originX), weightX),
                                    _mm256_mullo_epi32(_mm256_sub_epi32(p.y, originY), weightY));
        },
        found.largest, &found.smallest);
}

int32_t TakeFarthestAvx2(const int32_t* xy, int32_t begin, int32_t end, int32_t ox, int32_t oy, PointBest& found)
{
    const __m256i originX = _mm256_set1_epi32(ox);
    const __m256i originY = _mm256_set1_epi32(oy);
    return TakeVectors<false>(
        xy, begin, end,
        [&](const EightPoints& p) {
            const __m256i dx = _mm256_sub_epi32(p.x, originX);
            const __m256i dy = _mm256_sub_epi32(p.y, originY);
            return _mm256_add_epi32(_mm256_mullo_epi32(dx, dx), _mm256_mullo_epi32(dy, dy));
        },
        found, nullptr);
}

int32_t BoundsOfPointsAvx2(const int32_t* xy, int32_t count, PointBounds& bounds)
{
    if (count < 4)
        return 0;
    // Four points a vector, x in the even lanes and y in the odd ones.
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(xy));
    __m256i high = low;
    int32_t k = 4;
    for (; k + 4 <= count; k += 4)
    {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(xy + 2 * k));
        low = _mm256_min_epi32(low, v);
        high = _mm256_max_epi32(high, v);
    }
    alignas(32) int32_t lows[8];
    alignas(32) int32_t highs[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lows), low);
    _mm256_store_si256(reinterpret_cast<__m256i*>(highs), high);
    for (int32_t lane = 0; lane < 8; lane += 2)
    {
        bounds.minX = std::min(bounds.minX, lows[lane]);
        bounds.maxX = std::max(bounds.maxX, highs[lane]);
        bounds.minY = std::min(bounds.minY, lows[lane + 1]);
        bounds.maxY = std::max(bounds.maxY, highs[lane + 1]);
    }
    return k;
}

} // namespace ZEDI::Kit
