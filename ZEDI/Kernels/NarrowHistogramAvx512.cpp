// Compiled with -mavx512f -mavx512bw -mavx512vl -mavx512vbmi -mavx512bitalg
// -mgfni; called only when the processor reports all six.
#include "ZEDI/Kernels/ImageStatisticsForms.h"

#include "ZEDI/Kernels/ByteLaneExtremes.h"
#include "ZEDI/Kernels/ImageStatistics.h"

#include <algorithm>
#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

constexpr __mmask64 kEveryLane = ~__mmask64(0);
// Inserts, extracts and permutes take the zero-masking form with every lane
// kept: g++ 12 warns about the undefined source of the plain forms.
constexpr __mmask8 kEveryQuarterLane = 0xFF;
constexpr __mmask8 kEveryHalfLane = 0x0F;

__m512i Halves(__m256i low, __m256i high)
{
    return _mm512_maskz_inserti64x4(kEveryQuarterLane, _mm512_castsi256_si512(low), high, 1);
}

__m256i LowHalf(__m512i v)
{
    return _mm512_maskz_extracti64x4_epi64(kEveryHalfLane, v, 0);
}

__m256i HighHalf(__m512i v)
{
    return _mm512_maskz_extracti64x4_epi64(kEveryHalfLane, v, 1);
}

// Levels are counted eight to a group.
constexpr int32_t kMostGroups = (kNarrowGreyLevels + 7) / 8;
// Byte j of each 64-bit lane holds bit j alone.
constexpr int64_t kBitOfByte = 0x8040201008040201;

// The pixels of a rectangle of rows of at least 32 pixels, 64 to a vector:
// each row in whole vectors; where a row's rest reaches 32 pixels, its next
// 32 beside those of the following row; what is left in tails ending at the
// rows' last pixels, a tail of 8, 16 or 32 bytes as the rest needs, as many
// rows' tails to a vector as fill it. The lanes of a tail that the pieces
// before took already, and those of rows past the rectangle's last (loaded
// from the last), are masked out.
class NarrowRows512
{
public:
    NarrowRows512(const uint8_t* image, size_t stride, int32_t width, int32_t height)
        : image_(image), stride_(stride), height_(height), whole_(width / 64), half_(width % 64 >= 32),
          rest_(width % 32), tailBytes_(rest_ <= 8 ? 8 : rest_ <= 16 ? 16 : 32), rowsPerTail_(64 / tailBytes_),
          tailStart_(width - tailBytes_)
    {
        // The last rest_ lanes of each tail, repeated for each row's tail.
        const uint64_t rowLanes = ((uint64_t(1) << rest_) - 1) << (tailBytes_ - rest_);
        const uint64_t eachTail = tailBytes_ == 8 ? 0x0101010101010101 : tailBytes_ == 16 ? 0x0001000100010001
                                                                                          : 0x0000000100000001;
        inTail_ = rowLanes * eachTail;
    }

    // body(pixels, mask) for each vector; mask tells the lanes that are the
    // rectangle's.
    template <typename Body>
    [[gnu::always_inline]] void ForEach(Body&& body) const
    {
        const uint8_t* row = image_;
        for (int32_t y = 0; y < height_; ++y, row += stride_)
        {
            for (int32_t k = 0; k < whole_; ++k)
                body(_mm512_loadu_si512(row + 64 * k), kEveryLane);
        }
        if (half_)
        {
            const auto half = [](const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); };
            const uint8_t* pair = image_ + 64 * whole_;
            int32_t y = 0;
            for (; y + 2 <= height_; y += 2, pair += 2 * stride_)
                body(Halves(half(pair), half(pair + stride_)), kEveryLane);
            if (y < height_)
                body(Halves(half(pair), half(pair)), __mmask64(0xFFFFFFFF));
        }
        if (rest_ == 0)
            return;
        const uint8_t* tails = image_ + tailStart_;
        int32_t y = 0;
        for (; y + rowsPerTail_ <= height_; y += rowsPerTail_, tails += size_t(rowsPerTail_) * stride_)
            body(Tails([&](int32_t k) { return tails + size_t(k) * stride_; }), inTail_);
        if (y < height_)
        {
            const int32_t rowsLeft = height_ - y;
            const auto clamped = [&](int32_t k) { return tails + size_t(std::min(k, rowsLeft - 1)) * stride_; };
            body(Tails(clamped), inTail_ & ((__mmask64(1) << (rowsLeft * tailBytes_)) - 1));
        }
    }

private:
    // The tails that tail(k) points to for the rows of a vector, side by side.
    template <typename Tail>
    [[gnu::always_inline]] __m512i Tails(const Tail& tail) const
    {
        const auto quarters = [](__m128i low, __m128i high) {
            return _mm256_inserti128_si256(_mm256_zextsi128_si256(low), high, 1);
        };
        if (tailBytes_ == 8)
        {
            const auto pair = [&](int32_t k) {
                return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(tail(k))),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tail(k + 1))));
            };
            return Halves(quarters(pair(0), pair(2)), quarters(pair(4), pair(6)));
        }
        if (tailBytes_ == 16)
        {
            const auto sixteen = [&](int32_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail(k))); };
            return Halves(quarters(sixteen(0), sixteen(1)), quarters(sixteen(2), sixteen(3)));
        }
        const auto thirtyTwo = [&](int32_t k) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tail(k))); };
        return Halves(thirtyTwo(0), thirtyTwo(1));
    }

    const uint8_t* image_;
    size_t stride_;
    int32_t height_;
    int32_t whole_;
    bool half_;
    int32_t rest_;
    int32_t tailBytes_;
    int32_t rowsPerTail_;
    int32_t tailStart_;
    __mmask64 inTail_;
};

// The lowest of the 64 byte lanes.
int32_t LowestLane(__m512i bytes)
{
    const __m256i half = _mm256_min_epu8(LowHalf(bytes), HighHalf(bytes));
    return ExtremeOfByteLanes<false>(_mm_min_epu8(_mm256_castsi256_si128(half), _mm256_extracti128_si256(half, 1)));
}

// The levels from first on, Groups groups of them. Each
// pixel's level within a group becomes a byte with that level's bit alone;
// each 64-bit lane of eight such bytes is turned so that its byte j holds
// the eight pixels' bits of level j, whose count is the bits it has set.
// Byte counters gain up to 8 a vector and are summed before they could
// overflow.
template <int32_t Groups>
void AddLevelCounts(const NarrowRows512& rows, int32_t first, int32_t last, uint32_t* counts)
{
    constexpr int32_t kVectorsBeforeOverflow = 255 / 8;
    const __m512i bitOfByte = _mm512_set1_epi64(kBitOfByte);
    const __m512i firstLevel = _mm512_set1_epi8(char(first));
    __m512i bitOfLevel[Groups];
    __m512i tallies[Groups];
    for (int32_t g = 0; g < Groups; ++g)
    {
        bitOfLevel[g] = _mm512_maskz_mov_epi8(__mmask64(0xFF) << (8 * g), bitOfByte);
        tallies[g] = _mm512_setzero_si512();
    }
    int32_t seen = 0;
    const auto flush = [&] {
        for (int32_t g = 0; g < Groups; ++g)
        {
            const __m512i t = tallies[g];
            // Each 128-bit lane of words holds one 64-bit lane's eight counters.
            const __m512i words = _mm512_add_epi16(_mm512_cvtepu8_epi16(LowHalf(t)),
                                                   _mm512_cvtepu8_epi16(HighHalf(t)));
            const __m256i fours = _mm256_add_epi16(LowHalf(words), HighHalf(words));
            const __m128i eight = _mm_add_epi16(_mm256_castsi256_si128(fours), _mm256_extracti128_si256(fours, 1));
            const int32_t level = first + 8 * g;
            const __mmask8 present = __mmask8((1u << std::min(last - level + 1, 8)) - 1);
            const __m256i before = _mm256_maskz_loadu_epi32(present, counts + level);
            _mm256_mask_storeu_epi32(counts + level, present, _mm256_add_epi32(before, _mm256_cvtepu16_epi32(eight)));
            tallies[g] = _mm512_setzero_si512();
        }
        seen = 0;
    };
    rows.ForEach([&](__m512i pixels, __mmask64 mask) {
        if (seen == kVectorsBeforeOverflow)
            flush();
        // Lanes outside the rectangle have no bit.
        const __m512i offset = _mm512_sub_epi8(pixels, firstLevel);
        for (int32_t g = 0; g < Groups; ++g)
        {
            const __m512i bit = _mm512_maskz_permutexvar_epi8(mask, offset, bitOfLevel[g]);
            const __m512i byLevel = _mm512_gf2p8affine_epi64_epi8(bitOfByte, bit, 0);
            tallies[g] = _mm512_add_epi8(tallies[g], _mm512_popcnt_epi8(byLevel));
        }
        ++seen;
    });
    flush();
}

// AddLevelCounts of groups groups.
template <int32_t Groups = kMostGroups>
void AddLevelCountsOf(int32_t groups, const NarrowRows512& rows, int32_t first, int32_t last, uint32_t* counts)
{
    if constexpr (Groups > 1)
    {
        if (groups < Groups)
            return AddLevelCountsOf<Groups - 1>(groups, rows, first, last, counts);
    }
    AddLevelCounts<Groups>(rows, first, last, counts);
}

} // namespace

int32_t AddNarrowRegionHistogramAvx512(const uint8_t* image, size_t stride, int32_t width, int32_t height,
                                       uint32_t* counts)
{
    const NarrowRows512 rows(image, stride, width, height);
    const __m512i white = _mm512_set1_epi8(-1);
    __m512i darkest = white;
    __m512i brightest = _mm512_setzero_si512();
    rows.ForEach([&](__m512i pixels, __mmask64 mask) {
        darkest = _mm512_mask_min_epu8(darkest, mask, darkest, pixels);
        brightest = _mm512_mask_max_epu8(brightest, mask, brightest, pixels);
    });
    const int32_t first = LowestLane(darkest);
    // The brightest is the darkest of the inverted greys.
    const int32_t last = 255 - LowestLane(_mm512_xor_si512(brightest, white));
    if (last - first >= kNarrowGreyLevels)
        return -1;
    AddLevelCountsOf((last - first) / 8 + 1, rows, first, last, counts);
    return first;
}

} // namespace ZEDI::Kit
