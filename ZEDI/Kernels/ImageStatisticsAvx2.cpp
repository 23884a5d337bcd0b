// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/ImageStatisticsForms.h"

#include "ZEDI/Kernels/ImageStatistics.h"

#include <algorithm>

#include <immintrin.h>

namespace ZEDI::Kit
{

int32_t IntegralRowAvx2(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum)
{
    const __m256i lastLane = _mm256_set1_epi32(7);
    __m256i carry = _mm256_set1_epi32(rowSum);
    int32_t i = 0;
    for (; i + 16 <= width; i += 16)
    {
        // Two groups of eight 16-bit prefix sums, one per 128-bit lane.
        __m256i v = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
        v = _mm256_add_epi16(v, _mm256_slli_si256(v, 2));
        v = _mm256_add_epi16(v, _mm256_slli_si256(v, 4));
        v = _mm256_add_epi16(v, _mm256_slli_si256(v, 8));
        const __m256i first = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(v));
        const __m256i second = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1));
        // The group totals are spread off the running chain, which takes one add per 16 pixels.
        const __m256i firstTotal = _mm256_permutevar8x32_epi32(first, lastLane);
        const __m256i secondTotal = _mm256_permutevar8x32_epi32(second, lastLane);
        const __m256i low = _mm256_add_epi32(first, carry);
        const __m256i high = _mm256_add_epi32(_mm256_add_epi32(second, firstTotal), carry);
        carry = _mm256_add_epi32(carry, _mm256_add_epi32(firstTotal, secondTotal));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_add_epi32(low, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(above + i))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8),
                            _mm256_add_epi32(high, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(above + i + 8))));
    }
    rowSum = _mm256_cvtsi256_si32(carry);
    return i;
}

namespace
{

// The sum of the 32 byte lanes.
uint32_t LaneTotal(__m256i bytes)
{
    const __m256i sums = _mm256_sad_epu8(bytes, _mm256_setzero_si256());
    const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return uint32_t(_mm_cvtsi128_si32(_mm_add_epi64(halves, _mm_srli_si128(halves, 8))));
}

// The lowest or highest of the 32 byte lanes.
template <bool Highest>
int32_t LaneExtreme(__m256i bytes)
{
    alignas(32) uint8_t lanes[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), bytes);
    return Highest ? *std::max_element(lanes, lanes + 32) : *std::min_element(lanes, lanes + 32);
}

// Each row is taken in whole vectors and, when its width is no multiple of
// 32, a last vector ending at its last pixel, whose lanes the whole vectors
// took already are masked out of the counts.
class NarrowRows
{
public:
    NarrowRows(const uint8_t* image, size_t stride, int32_t width)
        : image_(image), stride_(stride), width_(width), whole_(width / 32),
          restMask_(_mm256_cmpgt_epi8(_mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                                       18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31),
                                      _mm256_set1_epi8(char(31 - width % 32))))
    {
    }

    // Vectors a row that each lane takes at the most.
    int32_t PerRow() const { return whole_ + int32_t(width_ % 32 != 0); }

    // body(pixels, mask) for each vector of row y; mask is all set but on
    // the last vector.
    template <typename Body>
    void ForEach(int32_t y, Body&& body) const
    {
        const uint8_t* row = image_ + size_t(y) * stride_;
        const __m256i all = _mm256_set1_epi8(-1);
        for (int32_t k = 0; k < whole_; ++k)
            body(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row) + k), all);
        if (width_ % 32 != 0)
            body(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + width_ - 32)), restMask_);
    }

private:
    const uint8_t* image_;
    size_t stride_;
    int32_t width_;
    int32_t whole_;
    __m256i restMask_;
};

// The counts of the levels first to first + kGroup - 1 that lie at or below
// last, each byte lane counting the pixels it saw until it could overflow.
constexpr int32_t kGroup = 8;

void AddLevelCounts(const NarrowRows& rows, int32_t height, int32_t first, int32_t last, uint32_t* counts)
{
    __m256i levels[kGroup];
    __m256i tallies[kGroup];
    for (int32_t g = 0; g < kGroup; ++g)
    {
        levels[g] = _mm256_set1_epi8(char(first + g));
        tallies[g] = _mm256_setzero_si256();
    }
    int32_t seen = 0;
    const auto flush = [&] {
        for (int32_t g = 0; g < kGroup && first + g <= last; ++g)
            counts[first + g] += LaneTotal(tallies[g]);
        for (__m256i& tally : tallies)
            tally = _mm256_setzero_si256();
        seen = 0;
    };
    for (int32_t y = 0; y < height; ++y)
    {
        if (seen + rows.PerRow() > 255)
            flush();
        rows.ForEach(y, [&](__m256i pixels, __m256i mask) {
            for (int32_t g = 0; g < kGroup; ++g)
                tallies[g] = _mm256_sub_epi8(tallies[g], _mm256_and_si256(_mm256_cmpeq_epi8(pixels, levels[g]), mask));
        });
        seen += rows.PerRow();
    }
    flush();
}

} // namespace

bool AddNarrowRegionHistogramAvx2(const uint8_t* image, size_t stride, int32_t width, int32_t height,
                                  uint32_t* counts)
{
    const NarrowRows rows(image, stride, width);
    if (rows.PerRow() > 255)
        return false;
    __m256i darkest = _mm256_set1_epi8(-1);
    __m256i brightest = _mm256_setzero_si256();
    for (int32_t y = 0; y < height; ++y)
        rows.ForEach(y, [&](__m256i pixels, __m256i) {
            darkest = _mm256_min_epu8(darkest, pixels);
            brightest = _mm256_max_epu8(brightest, pixels);
        });
    const int32_t first = LaneExtreme<false>(darkest);
    const int32_t last = LaneExtreme<true>(brightest);
    if (last - first >= kNarrowGreyLevels)
        return false;
    for (int32_t level = first; level <= last; level += kGroup)
        AddLevelCounts(rows, height, level, last, counts);
    return true;
}

} // namespace ZEDI::Kit
