#include "ZEDI/Kernels/GaussianReduce.h"

#include "ZEDI/Kernels/KernelIsa.h"

#include <cmath>
#include <emmintrin.h>
#include <vector>

namespace ZEDI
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

// Vertical 1 4 6 4 1 sums of eight columns at once, 16-bit lanes are enough (max 16 * 255).
void VerticalSumsSse2(const uint8_t* r0, const uint8_t* r1, const uint8_t* r2, const uint8_t* r3, const uint8_t* r4,
                      int32_t width, int32_t* columnSums, int32_t& done)
{
    const __m128i zero = _mm_setzero_si128();
    int32_t x = 0;
    for (; x + 8 <= width; x += 8)
    {
        auto load = [&](const uint8_t* r) { return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + x)), zero); };
        const __m128i a = load(r0), b = load(r1), c = load(r2), d = load(r3), e = load(r4);
        const __m128i outer = _mm_add_epi16(a, e);
        const __m128i inner = _mm_slli_epi16(_mm_add_epi16(b, d), 2);
        const __m128i centre = _mm_add_epi16(_mm_slli_epi16(c, 2), _mm_slli_epi16(c, 1));
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(outer, inner), centre);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(columnSums + x), _mm_unpacklo_epi16(sum, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(columnSums + x + 4), _mm_unpackhi_epi16(sum, zero));
    }
    done = x;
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
    for (int32_t y = 0; y < outH; ++y)
    {
        const TapRange rows = TapsAt(y, h, false);
        int32_t done = 0;
        if (useSse2 && rows.last - rows.first == 4)
        {
            const uint8_t* r = src + static_cast<size_t>(rows.first) * width;
            VerticalSumsSse2(r, r + w, r + 2 * w, r + 3 * w, r + 4 * w, w, columnSums.data(), done);
        }
        for (int32_t x = done; x < w; ++x)
        {
            int32_t sum = 0;
            for (int32_t j = rows.first; j <= rows.last; ++j)
                sum += kBinomial5[j - 2 * y + 2] * src[static_cast<size_t>(j) * width + x];
            columnSums[x] = sum;
        }
        uint8_t* out = dst + static_cast<size_t>(y) * outW;
        auto edgeColumn = [&](int32_t x) {
            const TapRange cols = TapsAt(x, w, x == outW - 1);
            int32_t sum = 0;
            for (int32_t i = cols.first; i <= cols.last; ++i)
                sum += kBinomial5[i - 2 * x + 2] * columnSums[i];
            const float r = 1.0f / static_cast<float>(rows.total * cols.total);
            out[x] = static_cast<uint8_t>(std::floor(0.5 + static_cast<double>(sum) * static_cast<double>(r)));
        };
        edgeColumn(0);
        const int32_t* c = columnSums.data();
        if (rows.total == 16)
        {
            for (int32_t x = 1; x < outW - 1; ++x)
            {
                const int32_t sum = c[2 * x - 2] + 4 * (c[2 * x - 1] + c[2 * x + 1]) + 6 * c[2 * x] + c[2 * x + 2];
                out[x] = static_cast<uint8_t>((sum + 128) >> 8);
            }
        }
        else
        {
            const double r = static_cast<double>(1.0f / static_cast<float>(rows.total * 16));
            for (int32_t x = 1; x < outW - 1; ++x)
            {
                const int32_t sum = c[2 * x - 2] + 4 * (c[2 * x - 1] + c[2 * x + 1]) + 6 * c[2 * x] + c[2 * x + 2];
                out[x] = static_cast<uint8_t>(std::floor(0.5 + static_cast<double>(sum) * r));
            }
        }
        if (outW > 1)
            edgeColumn(outW - 1);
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

} // namespace ZEDI
