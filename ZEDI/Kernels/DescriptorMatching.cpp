#include "ZEDI/Kernels/DescriptorMatching.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"
#include "ZEDI/Kernels/KernelIsa.h"

#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <utility>

namespace ZEDI::Kit
{

namespace
{

constexpr size_t kDescriptorBytes = 36;
constexpr int32_t kKeptMatches = 8;
constexpr int32_t kChildrenPerNode = 10;

float ScaledDistance(float queryScale, float refScale, int32_t dot)
{
    return std::fabs(2.0f - 2.0f * queryScale * refScale * static_cast<float>(dot));
}

} // namespace

void DescriptorDistances4(const int8_t* query, float queryScale, const int8_t* ref0, const int8_t* ref1,
                          const int8_t* ref2, const int8_t* ref3, const float* refScales, float* out)
{
    int32_t dots[4] = {0, 0, 0, 0};
    size_t i = 0;
    if (ActiveKernelIsa() != KernelIsa::Scalar)
    {
        // The first 32 elements: sign-extended to 16 bits, multiplied and
        // pair-summed into 32-bit lanes; the last 4 by the scalar tail.
        const int8_t* refs[4] = {ref0, ref1, ref2, ref3};
        auto widen = [](__m128i v, __m128i& lo, __m128i& hi) {
            const __m128i sign = _mm_cmpgt_epi8(_mm_setzero_si128(), v);
            lo = _mm_unpacklo_epi8(v, sign);
            hi = _mm_unpackhi_epi8(v, sign);
        };
        __m128i q[4];
        widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(query)), q[0], q[1]);
        widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(query + 16)), q[2], q[3]);
        for (int32_t k = 0; k < 4; ++k)
        {
            __m128i r[4];
            widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(refs[k])), r[0], r[1]);
            widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(refs[k] + 16)), r[2], r[3]);
            __m128i sum = _mm_setzero_si128();
            for (int32_t j = 0; j < 4; ++j)
                sum = _mm_add_epi32(sum, _mm_madd_epi16(q[j], r[j]));
            sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
            sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
            dots[k] = _mm_cvtsi128_si32(sum);
        }
        i = 32;
    }
    for (; i < kDescriptorBytes; ++i)
    {
        const int32_t q = query[i];
        dots[0] += q * ref0[i];
        dots[1] += q * ref1[i];
        dots[2] += q * ref2[i];
        dots[3] += q * ref3[i];
    }
    for (int32_t k = 0; k < 4; ++k)
        out[k] = ScaledDistance(queryScale, refScales[k], dots[k]);
}

void DescriptorDistancesN(const int8_t* query, float queryScale, const int8_t* const* refs, const float* refScales,
                          uint32_t n, float* out)
{
    const auto four = KernelSlot(gKernelDispatchTable.DescriptorDistances4);
    const auto dot = KernelSlot(gKernelDispatchTable.Dot36S8);
    uint32_t i = 0;
    for (; i + 4 <= n; i += 4)
        four(query, queryScale, refs[i], refs[i + 1], refs[i + 2], refs[i + 3], refScales + i, out + i);
    for (; i < n; ++i)
        out[i] = ScaledDistance(queryScale, refScales[i], dot(query, refs[i]));
}

int32_t DescriptorTreeDescend(const int8_t* centres, const uint32_t* centreScales, const int32_t* links,
                              const uint8_t* childCounts, int32_t, const int8_t* query)
{
    const auto dot = KernelSlot(gKernelDispatchTable.Dot36S8);
    int32_t node = 0;
    for (;;)
    {
        const size_t first = static_cast<size_t>(node) * kChildrenPerNode;
        int32_t best = 0;
        int64_t bestScore = 0;
        for (int32_t k = 0; k < childCounts[node]; ++k)
        {
            const int64_t score = static_cast<int64_t>(dot(query, centres + (first + k) * kDescriptorBytes)) *
                                  static_cast<int64_t>(centreScales[first + k]);
            if (k == 0 || score > bestScore)
            {
                best = k;
                bestScore = score;
            }
        }
        const int32_t link = links[first + best];
        if (link < 0)
            return link & 0x7FFFFFFF;
        node = link;
    }
}

void MatchInLeaves(const uint32_t* leafRanges, int32_t, const int8_t* refDescriptors, const uint32_t* refScales,
                   const uint16_t* refIds, int32_t, const int8_t* queries, const uint32_t* queryScales,
                   const int32_t* queryLeaf, uint32_t queryCount, const uint16_t* excludedIds, uint32_t excludedCount,
                   uint32_t maxDistance, int32_t* outRef, int32_t* outQuery, int32_t* outDistance, uint32_t capacity,
                   uint32_t* outCount)
{
    const auto dot = KernelSlot(gKernelDispatchTable.Dot36S8);
    uint32_t written = 0;
    for (uint32_t j = 0; j < queryCount; ++j)
    {
        const int8_t* query = queries + static_cast<size_t>(j) * kDescriptorBytes;
        const uint32_t start = leafRanges[2 * queryLeaf[j]];
        const uint32_t count = leafRanges[2 * queryLeaf[j] + 1];
        int32_t keptRef[kKeptMatches];
        uint32_t keptDistance[kKeptMatches];
        int32_t kept = 0;
        for (uint32_t i = start; i < start + count; ++i)
        {
            bool excluded = false;
            for (uint32_t e = 0; e < excludedCount && !excluded; ++e)
                excluded = excludedIds[e] == refIds[i];
            if (excluded)
                continue;
            const int32_t d = dot(query, refDescriptors + static_cast<size_t>(i) * kDescriptorBytes);
            if (d < 1)
                continue;
            const uint64_t h = (static_cast<uint64_t>(refScales[i]) * queryScales[j]) >> 32;
            const uint64_t p = static_cast<uint64_t>(d) * h;
            constexpr uint64_t kOne = uint64_t(1) << 44;
            const uint32_t distance = p > kOne ? 0u : static_cast<uint32_t>((kOne - p) >> 12);
            if (distance > maxDistance)
                continue;
            if (kept == kKeptMatches && distance >= keptDistance[kKeptMatches - 1])
                continue;
            // Insert after every kept match of equal distance.
            int32_t at = kept < kKeptMatches ? kept : kKeptMatches - 1;
            while (at > 0 && keptDistance[at - 1] > distance)
            {
                keptDistance[at] = keptDistance[at - 1];
                keptRef[at] = keptRef[at - 1];
                --at;
            }
            keptDistance[at] = distance;
            keptRef[at] = static_cast<int32_t>(i);
            if (kept < kKeptMatches)
                ++kept;
        }
        for (int32_t k = 0; k < kept; ++k)
        {
            if (written >= capacity)
                break;
            outRef[written] = keptRef[k];
            outQuery[written] = static_cast<int32_t>(j);
            outDistance[written] = static_cast<int32_t>(keptDistance[k]);
            if (++written == capacity)
            {
                *outCount = written;
                return;
            }
        }
    }
    *outCount = written;
}

namespace
{

struct References
{
    int8_t* descriptors;
    uint32_t* scales;
    uint16_t* ids;

    void Swap(uint32_t a, uint32_t b) const
    {
        int8_t tmp[kDescriptorBytes];
        std::memcpy(tmp, descriptors + a * kDescriptorBytes, kDescriptorBytes);
        std::memcpy(descriptors + a * kDescriptorBytes, descriptors + b * kDescriptorBytes, kDescriptorBytes);
        std::memcpy(descriptors + b * kDescriptorBytes, tmp, kDescriptorBytes);
        std::swap(scales[a], scales[b]);
        std::swap(ids[a], ids[b]);
    }
};

int64_t Partition(const References& refs, int64_t lo, int64_t hi, int64_t p)
{
    refs.Swap(static_cast<uint32_t>(p), static_cast<uint32_t>(hi));
    int64_t store = lo;
    for (int64_t i = lo; i < hi; ++i)
    {
        if (refs.ids[i] < refs.ids[hi])
        {
            if (i != store)
                refs.Swap(static_cast<uint32_t>(i), static_cast<uint32_t>(store));
            ++store;
        }
    }
    if (store != hi)
        refs.Swap(static_cast<uint32_t>(store), static_cast<uint32_t>(hi));
    return store;
}

void QuickSort(const References& refs, int64_t lo, int64_t hi)
{
    while (lo < hi)
    {
        const int64_t p = Partition(refs, lo, hi, (lo + hi) >> 1);
        // Recurse into the smaller side so the depth stays logarithmic.
        if (p - lo < hi - p)
        {
            QuickSort(refs, lo, p - 1);
            lo = p + 1;
        }
        else
        {
            QuickSort(refs, p + 1, hi);
            hi = p - 1;
        }
    }
}

} // namespace

int32_t SortLeafRanges(uint32_t* ranges, uint32_t rangeCount, int8_t* refDescriptors, uint32_t* refScales,
                       uint16_t* refIds, uint32_t total)
{
    const References refs{refDescriptors, refScales, refIds};
    for (uint32_t r = 0; r < rangeCount; ++r)
    {
        const uint64_t start = ranges[2 * r];
        const uint64_t count = ranges[2 * r + 1];
        if (start + count > total)
            return -1;
        if (count > 0)
            QuickSort(refs, static_cast<int64_t>(start), static_cast<int64_t>(start + count - 1));
    }
    return 0;
}

} // namespace ZEDI::Kit
