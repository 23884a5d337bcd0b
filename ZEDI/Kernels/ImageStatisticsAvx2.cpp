// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/ImageStatisticsForms.h"

#include "ZEDI/Kernels/ByteLaneExtremes.h"
#include "ZEDI/Kernels/ImageStatistics.h"

#include <algorithm>
#include <immintrin.h>
#include <type_traits>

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
    const __m128i low = _mm256_castsi256_si128(bytes);
    const __m128i high = _mm256_extracti128_si256(bytes, 1);
    return ExtremeOfByteLanes<Highest>(Highest ? _mm_max_epu8(low, high) : _mm_min_epu8(low, high));
}

// The pixels of a rectangle of rows of at least 32 pixels, a vector at a
// time: each row in whole vectors and, when its width is no multiple of 32,
// the rest taken in tails ending at the rows' last pixels, a tail of 8, 16
// or 32 bytes as the rest needs, as many rows' tails to a vector as fill it.
// The lanes of a tail that the whole vectors took already, and those of rows
// past the rectangle's last (loaded from the last), are masked out.
class NarrowRows
{
public:
    NarrowRows(const uint8_t* image, size_t stride, int32_t width, int32_t height)
        : image_(image), stride_(stride), width_(width), height_(height), whole_(width / 32),
          tailBytes_(width % 32 <= 8 ? 8 : width % 32 <= 16 ? 16 : 32)
    {
        // Lane j lies at j % tailBytes_ in the tail of row j / tailBytes_;
        // the tails' lengths are powers of two, so no division is needed.
        const int32_t shift = tailBytes_ == 8 ? 3 : tailBytes_ == 16 ? 4 : 5;
        rowsPerTail_ = 32 >> shift;
        const __m256i lanes = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                               20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
        const __m256i inRow = _mm256_and_si256(lanes, _mm256_set1_epi8(char(tailBytes_ - 1)));
        inTail_ = _mm256_cmpgt_epi8(inRow, _mm256_set1_epi8(char(tailBytes_ - width % 32 - 1)));
        tailRow_ = _mm256_and_si256(_mm256_srli_epi16(lanes, shift), _mm256_set1_epi8(0x1F >> shift));
    }

    // body(pixels, mask, masked) for each vector; masked, a std::bool_constant,
    // tells the tails, and mask is all set on the others.
    template <typename Body>
    void ForEach(Body&& body) const
    {
        const __m256i all = _mm256_set1_epi8(-1);
        for (int32_t y = 0; y < height_; ++y)
        {
            const __m256i* row = reinterpret_cast<const __m256i*>(Row(y));
            for (int32_t k = 0; k < whole_; ++k)
                body(_mm256_loadu_si256(row + k), all, std::false_type{});
        }
        if (width_ % 32 == 0)
            return;
        for (int32_t y = 0; y < height_; y += rowsPerTail_)
        {
            const __m256i rowsLeft = _mm256_set1_epi8(char(std::min(height_ - y, rowsPerTail_)));
            body(Tails(y), _mm256_and_si256(inTail_, _mm256_cmpgt_epi8(rowsLeft, tailRow_)), std::true_type{});
        }
    }

private:
    const uint8_t* Row(int32_t y) const { return image_ + size_t(std::min(y, height_ - 1)) * stride_; }

    // The tails of rows y onwards, side by side.
    __m256i Tails(int32_t y) const
    {
        const auto tail = [&](int32_t k) { return Row(y + k) + width_ - tailBytes_; };
        const auto eight = [&](int32_t k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tail(k))); };
        const auto sixteen = [&](int32_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail(k))); };
        if (tailBytes_ == 8)
            return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(eight(0), eight(1))),
                                           _mm_unpacklo_epi64(eight(2), eight(3)), 1);
        if (tailBytes_ == 16)
            return _mm256_inserti128_si256(_mm256_castsi128_si256(sixteen(0)), sixteen(1), 1);
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tail(0)));
    }

    const uint8_t* image_;
    size_t stride_;
    int32_t width_;
    int32_t height_;
    int32_t whole_;
    int32_t tailBytes_;
    int32_t rowsPerTail_;
    __m256i inTail_;
    __m256i tailRow_;
};

// The counts of the levels first to first + Levels - 1, each byte lane
// counting the pixels it saw until it could overflow. Eight levels a pass
// keep the tallies in registers.
constexpr int32_t kMostLevelsAPass = 8;

template <int32_t Levels>
void AddLevelCounts(const NarrowRows& rows, int32_t first, uint32_t* counts)
{
    __m256i levels[Levels];
    __m256i tallies[Levels];
    for (int32_t g = 0; g < Levels; ++g)
    {
        levels[g] = _mm256_set1_epi8(char(first + g));
        tallies[g] = _mm256_setzero_si256();
    }
    int32_t seen = 0;
    const auto flush = [&] {
        for (int32_t g = 0; g < Levels; ++g)
        {
            counts[first + g] += LaneTotal(tallies[g]);
            tallies[g] = _mm256_setzero_si256();
        }
        seen = 0;
    };
    rows.ForEach([&](__m256i pixels, __m256i mask, auto masked) {
        if (seen == 255)
            flush();
        for (int32_t g = 0; g < Levels; ++g)
        {
            const __m256i equal = _mm256_cmpeq_epi8(pixels, levels[g]);
            tallies[g] = _mm256_sub_epi8(tallies[g], masked ? _mm256_and_si256(equal, mask) : equal);
        }
        ++seen;
    });
    flush();
}

// AddLevelCounts of levels levels, a pass as long as the levels left need.
template <int32_t Levels = kMostLevelsAPass>
void AddLevelCountsOf(int32_t levels, const NarrowRows& rows, int32_t first, uint32_t* counts)
{
    if constexpr (Levels > 1)
    {
        if (levels < Levels)
            return AddLevelCountsOf<Levels - 1>(levels, rows, first, counts);
    }
    AddLevelCounts<Levels>(rows, first, counts);
}

} // namespace

int32_t AddNarrowRegionHistogramAvx2(const uint8_t* image, size_t stride, int32_t width, int32_t height,
                                     uint32_t* counts)
{
    const NarrowRows rows(image, stride, width, height);
    __m256i darkest = _mm256_set1_epi8(-1);
    __m256i brightest = _mm256_setzero_si256();
    rows.ForEach([&](__m256i pixels, __m256i, auto) {
        darkest = _mm256_min_epu8(darkest, pixels);
        brightest = _mm256_max_epu8(brightest, pixels);
    });
    const int32_t first = LaneExtreme<false>(darkest);
    const int32_t last = LaneExtreme<true>(brightest);
    if (last - first >= kNarrowGreyLevels)
        return -1;
    for (int32_t level = first; level <= last; level += kMostLevelsAPass)
        AddLevelCountsOf(std::min(last - level + 1, kMostLevelsAPass), rows, level, counts);
    return first;
}

} // namespace ZEDI::Kit
