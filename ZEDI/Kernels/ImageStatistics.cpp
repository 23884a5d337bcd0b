#include "ZEDI/Kernels/ImageStatistics.h"

#include "ZEDI/Kernels/ImageStatisticsForms.h"
#include "ZEDI/Kernels/KernelIsa.h"

#include <atomic>
#include <cstring>
#include <emmintrin.h>

namespace ZEDI::Kit
{

namespace
{

// Eight 16-bit prefix sums continued from `carry` (every lane holds it) and
// added to the row above; `carry` moves on to the last of them.
inline void ContinueRunningSums(__m128i prefix, __m128i& carry, const int32_t* above, int32_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_add_epi32(_mm_unpacklo_epi16(prefix, zero), carry);
    const __m128i high = _mm_add_epi32(_mm_unpackhi_epi16(prefix, zero), carry);
    carry = _mm_shuffle_epi32(high, 0xFF);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_add_epi32(low, _mm_loadu_si128(reinterpret_cast<const __m128i*>(above))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4),
                     _mm_add_epi32(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + 4))));
}

std::atomic<bool> gAvx512TwinForced{false};

// Byte permutes, bit counts per byte and bit-matrix products, which the
// AVX-512 narrow histograms need beside the AVX-512 level's extensions.
bool HasByteBitExtensions()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bitalg") &&
               __builtin_cpu_supports("gfni");
    }();
    return has;
}

} // namespace

void ForceIntegralRowAvx512Twin(bool on)
{
    gAvx512TwinForced.store(on, std::memory_order_relaxed);
}

// Prefix sums of eight pixels fit 16 bits.
int32_t IntegralRowSse2(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i carry = _mm_set1_epi32(rowSum);
    int32_t i = 0;
    for (; i + 16 <= width; i += 16)
    {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        for (int32_t half = 0; half < 2; ++half)
        {
            __m128i v = half == 0 ? _mm_unpacklo_epi8(pixels, zero) : _mm_unpackhi_epi8(pixels, zero);
            v = _mm_add_epi16(v, _mm_slli_si128(v, 2));
            v = _mm_add_epi16(v, _mm_slli_si128(v, 4));
            v = _mm_add_epi16(v, _mm_slli_si128(v, 8));
            ContinueRunningSums(v, carry, above + i + 8 * half, out + i + 8 * half);
        }
    }
    rowSum = _mm_cvtsi128_si32(carry);
    return i;
}

void RegionMeanVariance(const uint8_t* image, int32_t stride, int32_t x, int32_t y, int32_t width, int32_t height,
                        float* mean, float* variance)
{
    int32_t sum = 0;
    for (int32_t j = 0; j < height; ++j)
        for (int32_t i = 0; i < width; ++i)
            sum += image[static_cast<size_t>(y + j) * stride + x + i];
    const uint32_t n = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    const float m = static_cast<float>(sum) / static_cast<float>(n);
    float squares = 0.0f;
    for (int32_t j = 0; j < height; ++j)
    {
        for (int32_t i = 0; i < width; ++i)
        {
            const float d = static_cast<float>(image[static_cast<size_t>(y + j) * stride + x + i]) - m;
            squares += d * d;
        }
    }
    *mean = m;
    *variance = squares / static_cast<float>(n - 1u);
}

void RegionHistogram256(const uint8_t* image, int32_t stride, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t* histogram)
{
    std::memset(histogram, 0, 256 * sizeof(int32_t));
    for (int32_t j = 0; j < height; ++j)
        for (int32_t i = 0; i < width; ++i)
            ++histogram[image[static_cast<size_t>(y + j) * stride + x + i]];
}

int32_t AddNarrowRegionHistogram(const uint8_t* image, size_t stride, int32_t width, int32_t height,
                                 uint32_t* counts)
{
    // Rows narrower than a vector, or with no vector form, count faster
    // with a counter a pixel than with comparisons a pixel at a time.
    const KernelIsa isa = ActiveKernelIsa();
    if (width < 32 || height <= 0 || isa < KernelIsa::Avx2)
        return -1;
    if (isa == KernelIsa::Avx512 && HasByteBitExtensions())
        return AddNarrowRegionHistogramAvx512(image, stride, width, height, counts);
    return AddNarrowRegionHistogramAvx2(image, stride, width, height, counts);
}

void IntegralImage(const uint8_t* image, int32_t width, int32_t height, int32_t* table)
{
    WindowIntegralTables(image, width, 0, 0, 0, width, height, table, nullptr);
}

void WindowIntegralTables(const uint8_t* image, int32_t stride, int32_t, int32_t x, int32_t y, int32_t width,
                          int32_t height, int32_t* sums, int32_t* squares)
{
    const size_t tableStride = static_cast<size_t>(width) + 1;
    const KernelIsa isa = ActiveKernelIsa();
    const auto vectorRow = gAvx512TwinForced.load(std::memory_order_relaxed) ? IntegralRowAvx512Twin
                           : isa == KernelIsa::Avx512                        ? IntegralRowAvx512
                           : isa == KernelIsa::Avx2                          ? IntegralRowAvx2
                                                                             : IntegralRowSse2;
    std::memset(sums, 0, tableStride * sizeof(int32_t));
    if (squares != nullptr)
        std::memset(squares, 0, tableStride * sizeof(int32_t));
    for (int32_t j = 0; j < height; ++j)
    {
        const uint8_t* row = image + static_cast<size_t>(y + j) * stride + x;
        int32_t* sumRow = sums + (j + 1) * tableStride;
        const int32_t* sumAbove = sumRow - tableStride;
        int32_t rowSum = 0;
        sumRow[0] = 0;
        int32_t i = isa != KernelIsa::Scalar ? vectorRow(row, width, sumAbove + 1, sumRow + 1, rowSum) : 0;
        for (; i < width; ++i)
        {
            rowSum += row[i];
            sumRow[i + 1] = rowSum + sumAbove[i + 1];
        }
        if (squares == nullptr)
            continue;
        int32_t* squareRow = squares + (j + 1) * tableStride;
        const int32_t* squareAbove = squareRow - tableStride;
        int32_t rowSquares = 0;
        squareRow[0] = 0;
        for (i = 0; i < width; ++i)
        {
            rowSquares += row[i] * row[i];
            squareRow[i + 1] = rowSquares + squareAbove[i + 1];
        }
    }
}

void WindowIntegralTables12x12(const uint8_t* image, int32_t stride, int32_t spare, int32_t x, int32_t y, int32_t* sums,
                               int32_t* squares)
{
    WindowIntegralTables(image, stride, spare, x, y, 12, 12, sums, squares);
}

void WindowIntegralTables18x18(const uint8_t* image, int32_t stride, int32_t spare, int32_t x, int32_t y, int32_t* sums,
                               int32_t* squares)
{
    WindowIntegralTables(image, stride, spare, x, y, 18, 18, sums, squares);
}

void SumAndSquares(const uint8_t* data, uint32_t length, int32_t* sum, int32_t* squares)
{
    const uint16_t n = static_cast<uint16_t>(length);
    int32_t s = 0;
    int32_t q = 0;
    for (uint16_t i = 0; i < n; ++i)
    {
        s += data[i];
        q += data[i] * data[i];
    }
    *sum = s;
    *squares = q;
}

void PatchSumAndSquares8x8(const uint8_t* patch, uint16_t* sum, int32_t* squares)
{
    int32_t s = 0;
    SumAndSquares(patch, 64, &s, squares);
    *sum = static_cast<uint16_t>(s);
}

} // namespace ZEDI::Kit
