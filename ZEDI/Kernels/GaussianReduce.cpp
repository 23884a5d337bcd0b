#include "ZEDI/Kernels/GaussianReduce.h"

#include "ZEDI/Kernels/KernelIsa.h"

#include <cmath>
#include <emmintrin.h>
#include <vector>

namespace ZEDI::Kit
{

namespace
{

constexpr int32_t kBinomial5[5] = {1, 4, 6, 4, 1};

// Source taps [first, last] of output position i along an axis of length n.
// The last output along x never takes the tap beyond 2i + 1, also for odd n.
struct TapRange
{
    int32_t first;
    int32_t last;
    int32_t total;
};

TapRange TapsAt(int32_t i, int32_t n, bool isLastColumn)
{
    TapRange r{2 * i - 2 < 0 ? 0 : 2 * i - 2, 2 * i + 2 > n - 1 ? n - 1 : 2 * i + 2, 0};
    if (isLastColumn && r.last > 2 * i + 1)
        r.last = 2 * i + 1;
    for (int32_t j = r.first; j <= r.last; ++j)
        r.total += kBinomial5[j - 2 * i + 2];
    return r;
}

// 1 4 6 4 1 across the column sums around output column x.
template <typename Sum>
int32_t HorizontalSum(const Sum* c, int32_t x)
{
    return c[2 * x - 2] + 4 * (c[2 * x - 1] + c[2 * x + 1]) + 6 * c[2 * x] + c[2 * x + 2];
}

// An output column at the left or right edge, where taps drop out.
template <typename Sum>
uint8_t EdgeColumn(const Sum* columnSums, int32_t x, int32_t w, int32_t outW, int32_t rowTotal)
{
    const TapRange cols = TapsAt(x, w, x == outW - 1);
    int32_t sum = 0;
    for (int32_t i = cols.first; i <= cols.last; ++i)
        sum += kBinomial5[i - 2 * x + 2] * columnSums[i];
    const float r = 1.0f / static_cast<float>(rowTotal * cols.total);
    return static_cast<uint8_t>(std::floor(0.5 + static_cast<double>(sum) * static_cast<double>(r)));
}

// An output row whose five source rows are all inside the image. Column sums
// (at most 16 * 255) and whole sums (at most 256 * 255) fit 16-bit lanes, so
// one multiply-add forms two taps of four outputs.
void ReduceInteriorRowSse2(const uint8_t* top, int32_t w, int32_t outW, uint16_t* columnSums, uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    int32_t x = 0;
    for (; x + 16 <= w; x += 16)
    {
        const auto load = [&](int32_t row) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + static_cast<size_t>(row) * w + x));
        };
        const __m128i rows[5] = {load(0), load(1), load(2), load(3), load(4)};
        for (int32_t half = 0; half < 2; ++half)
        {
            __m128i r[5];
            for (int32_t i = 0; i < 5; ++i)
                r[i] = half == 0 ? _mm_unpacklo_epi8(rows[i], zero) : _mm_unpackhi_epi8(rows[i], zero);
            const __m128i outer = _mm_add_epi16(r[0], r[4]);
            const __m128i inner = _mm_slli_epi16(_mm_add_epi16(r[1], r[3]), 2);
            const __m128i centre = _mm_add_epi16(_mm_slli_epi16(r[2], 2), _mm_slli_epi16(r[2], 1));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(columnSums + x + 8 * half),
                             _mm_add_epi16(_mm_add_epi16(outer, inner), centre));
        }
    }
    for (; x < w; ++x)
    {
        int32_t sum = 0;
        for (int32_t j = 0; j < 5; ++j)
            sum += kBinomial5[j] * top[static_cast<size_t>(j) * w + x];
        columnSums[x] = static_cast<uint16_t>(sum);
    }

    out[0] = EdgeColumn(columnSums, 0, w, outW, 16);
    const __m128i outerPair = _mm_set1_epi32(1 | (4 << 16));
    const __m128i centrePair = _mm_set1_epi32(6 | (4 << 16));
    const __m128i lastTap = _mm_set1_epi32(1);
    const __m128i rounding = _mm_set1_epi32(128);
    const auto four = [&](int32_t at) {
        const auto load = [&](int32_t i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(columnSums + i)); };
        __m128i sum = _mm_madd_epi16(load(2 * at - 2), outerPair);
        sum = _mm_add_epi32(sum, _mm_madd_epi16(load(2 * at), centrePair));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(load(2 * at + 2), lastTap));
        return _mm_srli_epi32(_mm_add_epi32(sum, rounding), 8);
    };
    x = 1;
    for (; x + 8 <= outW - 1; x += 8)
    {
        const __m128i words = _mm_packs_epi32(four(x), four(x + 4));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(words, words));
    }
    for (; x < outW - 1; ++x)
        out[x] = static_cast<uint8_t>((HorizontalSum(columnSums, x) + 128) >> 8);
    if (outW > 1)
        out[outW - 1] = EdgeColumn(columnSums, outW - 1, w, outW, 16);
}

} // namespace

void ReduceGaussianU8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst)
{
    const int32_t w = static_cast<int32_t>(width);
    const int32_t h = static_cast<int32_t>(height);
    const int32_t outW = w / 2;
    const int32_t outH = h / 2;
    if (outW == 0 || outH == 0)
        return;
    const bool useSse2 = ActiveKernelIsa() != KernelIsa::Scalar;
    std::vector<int32_t> columnSums(static_cast<size_t>(w));
    std::vector<uint16_t> narrowSums(useSse2 ? static_cast<size_t>(w) : 0);
    for (int32_t y = 0; y < outH; ++y)
    {
        const TapRange rows = TapsAt(y, h, false);
        uint8_t* out = dst + static_cast<size_t>(y) * outW;
        if (useSse2 && rows.total == 16)
        {
            ReduceInteriorRowSse2(src + static_cast<size_t>(rows.first) * width, w, outW, narrowSums.data(), out);
            continue;
        }
        for (int32_t x = 0; x < w; ++x)
        {
            int32_t sum = 0;
            for (int32_t j = rows.first; j <= rows.last; ++j)
                sum += kBinomial5[j - 2 * y + 2] * src[static_cast<size_t>(j) * width + x];
            columnSums[x] = sum;
        }
        const int32_t* c = columnSums.data();
        out[0] = EdgeColumn(c, 0, w, outW, rows.total);
        if (rows.total == 16)
        {
            for (int32_t x = 1; x < outW - 1; ++x)
                out[x] = static_cast<uint8_t>((HorizontalSum(c, x) + 128) >> 8);
        }
        else
        {
            const double r = static_cast<double>(1.0f / static_cast<float>(rows.total * 16));
            for (int32_t x = 1; x < outW - 1; ++x)
                out[x] = static_cast<uint8_t>(std::floor(0.5 + static_cast<double>(HorizontalSum(c, x)) * r));
        }
        if (outW > 1)
            out[outW - 1] = EdgeColumn(c, outW - 1, w, outW, rows.total);
    }
}

void ReduceGaussianF32(const float* src, uint32_t width, uint32_t height, float* dst)
{
    const int32_t w = static_cast<int32_t>(width);
    const int32_t h = static_cast<int32_t>(height);
    const int32_t outW = w / 2;
    const int32_t outH = h / 2;
    if (outW == 0 || outH == 0)
        return;
    std::vector<float> columnSums(static_cast<size_t>(w));
    for (int32_t y = 0; y < outH; ++y)
    {
        const TapRange rows = TapsAt(y, h, false);
        for (int32_t x = 0; x < w; ++x)
        {
            float sum = 0.0f;
            for (int32_t j = rows.first; j <= rows.last; ++j)
                sum += static_cast<float>(kBinomial5[j - 2 * y + 2]) * src[static_cast<size_t>(j) * width + x];
            columnSums[x] = sum;
        }
        float* out = dst + static_cast<size_t>(y) * outW;
        for (int32_t x = 0; x < outW; ++x)
        {
            const TapRange cols = TapsAt(x, w, x == outW - 1);
            float sum = 0.0f;
            for (int32_t i = cols.first; i <= cols.last; ++i)
                sum += static_cast<float>(kBinomial5[i - 2 * x + 2]) * columnSums[i];
            if (rows.total == 16 && cols.total == 16)
            {
                out[x] = sum * (1.0f / 256.0f);
            }
            else
            {
                const float r = 1.0f / static_cast<float>(rows.total * cols.total);
                out[x] = static_cast<float>(static_cast<double>(sum) * static_cast<double>(r));
            }
        }
    }
}

} // namespace ZEDI::Kit
