#include "ZEDI/Kernels/NeighbourhoodFilters.h"

#include "ZEDI/Kernels/KernelIsa.h"

#include <algorithm>
#include <emmintrin.h>
#include <vector>

namespace ZEDI
{

namespace
{

constexpr int32_t kCopiedMargin = 8;

// One pass over a flat sequence of n samples into a contiguous output.
void FilterFlat(const int16_t* kernel, int32_t taps, const int16_t* in, int32_t n, int16_t* out)
{
    const int32_t half = taps / 2;
    int32_t k = 0;
    for (; k < n && k < kCopiedMargin; ++k)
        out[k] = in[k];
    if (ActiveKernelIsa() != KernelIsa::Scalar)
    {
        // Eight samples at a time: 32-bit sums of 16 x 16-bit products, as the scalar loop forms them.
        const __m128i one = _mm_set1_epi32(1);
        for (; k + 8 <= n - kCopiedMargin; k += 8)
        {
            __m128i accLo = _mm_setzero_si128();
            __m128i accHi = _mm_setzero_si128();
            for (int32_t t = 0; t < taps; ++t)
            {
                const __m128i c = _mm_set1_epi16(kernel[t]);
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k - half + t));
                const __m128i lo = _mm_mullo_epi16(x, c);
                const __m128i hi = _mm_mulhi_epi16(x, c);
                accLo = _mm_add_epi32(accLo, _mm_unpacklo_epi16(lo, hi));
                accHi = _mm_add_epi32(accHi, _mm_unpackhi_epi16(lo, hi));
            }
            accLo = _mm_srai_epi32(_mm_add_epi32(_mm_srai_epi32(accLo, 14), one), 1);
            accHi = _mm_srai_epi32(_mm_add_epi32(_mm_srai_epi32(accHi, 14), one), 1);
            // Keep the low 16 bits, as the scalar store does, before the saturating pack.
            accLo = _mm_srai_epi32(_mm_slli_epi32(accLo, 16), 16);
            accHi = _mm_srai_epi32(_mm_slli_epi32(accHi, 16), 16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packs_epi32(accLo, accHi));
        }
    }
    for (; k < n - kCopiedMargin; ++k)
    {
        // 32-bit accumulation wraps like the vector lanes do.
        uint32_t acc = 0;
        for (int32_t t = 0; t < taps; ++t)
            acc += static_cast<uint32_t>(static_cast<int32_t>(kernel[t]) * in[k - half + t]);
        out[k] = static_cast<int16_t>(((static_cast<int32_t>(acc) >> 14) + 1) >> 1);
    }
    for (; k < n; ++k)
        out[k] = in[k];
}

} // namespace

void SeparableFilterS16(const int16_t* kernel, int32_t taps, const int16_t* src, int32_t width, int32_t height,
                        int16_t* temp, int16_t* dst)
{
    if (src == nullptr || temp == nullptr || dst == nullptr || width <= 0 || height <= 0)
        return;
    const size_t n = static_cast<size_t>(width) * height;
    std::vector<int16_t> line(n);
    FilterFlat(kernel, taps, src, static_cast<int32_t>(n), line.data());
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            temp[static_cast<size_t>(x) * height + y] = line[static_cast<size_t>(y) * width + x];
    FilterFlat(kernel, taps, temp, static_cast<int32_t>(n), line.data());
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
            dst[static_cast<size_t>(y) * width + x] = line[static_cast<size_t>(x) * height + y];
}

void SeparableFilter9S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 9, src, width, height, temp, dst);
}

void SeparableFilter11S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 11, src, width, height, temp, dst);
}

void SeparableFilter13S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 13, src, width, height, temp, dst);
}

void SeparableFilter15S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 15, src, width, height, temp, dst);
}

void SeparableFilter17S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 17, src, width, height, temp, dst);
}

namespace
{

// Interior columns of one output row, eight at a time; returns the first
// column left for the scalar tail. Each product of a pixel and a signed tap
// fits 16 bits; the sums are formed in 32 bits like the scalar loop.
int32_t Convolve3x3RowSse2(const int32_t* k, const uint8_t* r0, const uint8_t* r1, const uint8_t* r2, int32_t width,
                           uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const uint8_t* rows[3] = {r0, r1, r2};
    __m128i taps[9];
    for (int32_t t = 0; t < 9; ++t)
        taps[t] = _mm_set1_epi16(static_cast<int16_t>(k[t]));
    int32_t x = 1;
    for (; x + 8 <= width - 1; x += 8)
    {
        __m128i lo = zero, hi = zero;
        for (int32_t i = 0; i < 3; ++i)
        {
            for (int32_t j = 0; j < 3; ++j)
            {
                const __m128i p = _mm_unpacklo_epi8(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows[i] + x + j - 1)), zero);
                const __m128i product = _mm_mullo_epi16(p, taps[3 * i + j]);
                lo = _mm_add_epi32(lo, _mm_srai_epi32(_mm_unpacklo_epi16(zero, product), 16));
                hi = _mm_add_epi32(hi, _mm_srai_epi32(_mm_unpackhi_epi16(zero, product), 16));
            }
        }
        const __m128i shifted = _mm_packs_epi32(_mm_srai_epi32(lo, 4), _mm_srai_epi32(hi, 4));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(shifted, shifted));
    }
    return x;
}

} // namespace

void Convolve3x3U8(const int8_t* kernel, const uint8_t* src, int32_t width, int32_t height, uint8_t* dst)
{
    const int32_t k[9] = {kernel[0], kernel[1], kernel[2], kernel[3], kernel[4], kernel[5], kernel[6], kernel[7], kernel[8]};
    const bool useSse2 = ActiveKernelIsa() != KernelIsa::Scalar;
    for (int32_t y = 1; y < height - 1; ++y)
    {
        const uint8_t* r0 = src + static_cast<size_t>(y - 1) * width;
        const uint8_t* r1 = r0 + width;
        const uint8_t* r2 = r1 + width;
        uint8_t* out = dst + static_cast<size_t>(y) * width;
        int32_t x = 1;
        if (useSse2)
            x = Convolve3x3RowSse2(k, r0, r1, r2, width, out);
        for (; x < width - 1; ++x)
        {
            const int32_t s = k[0] * r0[x - 1] + k[1] * r0[x] + k[2] * r0[x + 1] + k[3] * r1[x - 1] + k[4] * r1[x] +
                              k[5] * r1[x + 1] + k[6] * r2[x - 1] + k[7] * r2[x] + k[8] * r2[x + 1];
            out[x] = static_cast<uint8_t>(s < 0 ? 0 : (s > 4095 ? 255 : s >> 4));
        }
    }
}

namespace
{

template <typename Pick>
void Morphology3x3(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst, Pick pick)
{
    for (int32_t y = 1; y < height - 1; ++y)
    {
        for (int32_t x = 1; x < width - 1; ++x)
        {
            uint8_t v = src[static_cast<size_t>(y) * width + x];
            for (int32_t i = -1; i <= 1; ++i)
                for (int32_t j = -1; j <= 1; ++j)
                    v = pick(v, src[static_cast<size_t>(y + i) * width + (x + j)]);
            dst[static_cast<size_t>(y) * width + x] = v;
        }
    }
}

} // namespace

void Dilate3x3U8(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst)
{
    Morphology3x3(src, width, height, dst, [](uint8_t a, uint8_t b) { return std::max(a, b); });
}

void Erode3x3U8(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst)
{
    Morphology3x3(src, width, height, dst, [](uint8_t a, uint8_t b) { return std::min(a, b); });
}

} // namespace ZEDI
