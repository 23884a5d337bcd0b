#include "ZEDI/Kernels/ImageScaling.h"

#include "ZEDI/Kernels/GaussianReduce.h"
#include "ZEDI/Kernels/KernelIsa.h"

#include <emmintrin.h>
#include <vector>

namespace ZEDI::Kit
{

int32_t DownscaleBy2U8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst)
{
    if ((width & 1u) != 0 || (height & 1u) != 0)
        return 1;
    const uint32_t outW = width / 2;
    const bool useSse2 = ActiveKernelIsa() != KernelIsa::Scalar;
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    for (uint32_t y = 0; y < height / 2; ++y)
    {
        const uint8_t* r0 = src + static_cast<size_t>(2 * y) * width;
        const uint8_t* r1 = r0 + width;
        uint8_t* out = dst + static_cast<size_t>(y) * outW;
        uint32_t x = 0;
        if (useSse2)
        {
            for (; x + 8 <= outW; x += 8)
            {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 2 * x));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 2 * x));
                const __m128i evens = _mm_add_epi16(_mm_and_si128(a, lowBytes), _mm_and_si128(b, lowBytes));
                const __m128i odds = _mm_add_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
                const __m128i mean = _mm_srli_epi16(_mm_add_epi16(evens, odds), 2);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(mean, mean));
            }
        }
        for (; x < outW; ++x)
            out[x] = static_cast<uint8_t>((r0[2 * x] + r0[2 * x + 1] + r1[2 * x] + r1[2 * x + 1]) >> 2);
    }
    return 0;
}

int32_t DownscaleBy4U8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst)
{
    if ((width & 3u) != 0 || (height & 3u) != 0)
        return 1;
    const uint32_t outW = width / 4;
    for (uint32_t y = 0; y < height / 4; ++y)
    {
        const uint8_t* r = src + static_cast<size_t>(4 * y) * width;
        uint8_t* out = dst + static_cast<size_t>(y) * outW;
        for (uint32_t x = 0; x < outW; ++x)
        {
            uint32_t sum = 0;
            for (uint32_t j = 0; j < 4; ++j)
                for (uint32_t i = 0; i < 4; ++i)
                    sum += r[j * width + 4 * x + i];
            out[x] = static_cast<uint8_t>(sum >> 4);
        }
    }
    return 0;
}

void UpscaleBy2U8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst)
{
    if (width < 2 || height < 2)
        return;
    const int32_t w = static_cast<int32_t>(width);
    const int32_t h = static_cast<int32_t>(height);
    const size_t outW = 2 * width;
    std::vector<int32_t> even(width), odd(width);
    auto horizontal = [&](const std::vector<int32_t>& c, uint8_t* out) {
        for (int32_t j = 0; j < w; ++j)
        {
            const int32_t left = c[j == 0 ? 1 : j - 1];  // mirror at the left edge
            const int32_t right = c[j == w - 1 ? j : j + 1];  // replicate at the right edge
            out[2 * j] = static_cast<uint8_t>((left + 6 * c[j] + right + 32) >> 6);
            out[2 * j + 1] = static_cast<uint8_t>((4 * c[j] + 4 * right + 32) >> 6);
        }
    };
    for (int32_t i = 0; i < h; ++i)
    {
        const uint8_t* above = src + static_cast<size_t>(i == 0 ? 1 : i - 1) * width;
        const uint8_t* row = src + static_cast<size_t>(i) * width;
        const uint8_t* below = src + static_cast<size_t>(i == h - 1 ? i : i + 1) * width;
        for (int32_t x = 0; x < w; ++x)
        {
            even[x] = above[x] + 6 * row[x] + below[x];
            odd[x] = 4 * row[x] + 4 * below[x];
        }
        horizontal(even, dst + static_cast<size_t>(2 * i) * outW);
        horizontal(odd, dst + static_cast<size_t>(2 * i + 1) * outW);
    }
}

namespace
{

template <typename Pixel, typename Reduce>
int32_t BuildPyramid(const Pixel* src, uint32_t width, uint32_t height, int32_t levelCount, PyramidLevel* levels,
                     Reduce reduce)
{
    levels[0] = PyramidLevel{const_cast<Pixel*>(src), width, height};
    if (levelCount <= 1)
        return 0;
    levels[1].width = width >> 1;
    levels[1].height = height >> 1;
    if (levels[1].pixels == nullptr)
        return -1;
    for (int32_t k = 0;; ++k)
    {
        reduce(static_cast<const Pixel*>(levels[k].pixels), levels[k].width, levels[k].height,
               static_cast<Pixel*>(levels[k + 1].pixels));
        if (k + 2 >= levelCount)
            return 0;
        levels[k + 2].width = levels[k + 1].width >> 1;
        levels[k + 2].height = levels[k + 1].height >> 1;
        if (levels[k + 2].pixels == nullptr)
            return -1;
    }
}

} // namespace

int32_t BuildPyramidU8(const uint8_t* src, uint32_t width, uint32_t height, int32_t levelCount, PyramidLevel* levels)
{
    return BuildPyramid(src, width, height, levelCount, levels, ReduceGaussianU8);
}

int32_t BuildPyramidF32(const float* src, uint32_t width, uint32_t height, int32_t levelCount, PyramidLevel* levels)
{
    return BuildPyramid(src, width, height, levelCount, levels, ReduceGaussianF32);
}

} // namespace ZEDI::Kit
