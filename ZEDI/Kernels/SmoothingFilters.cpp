#include "ZEDI/Kernels/SmoothingFilters.h"

#include "ZEDI/Kernels/KernelIsa.h"

#include <cstddef>
#include <algorithm>
#include <emmintrin.h>
#include <utility>

namespace ZEDI::Kit
{

namespace
{

constexpr int32_t kBinomial3[3] = {1, 2, 1};
constexpr int32_t kBinomial5[5] = {1, 4, 6, 4, 1};
constexpr int32_t kBinomial11[11] = {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1};

// Output columns per pass of the column sums, so no call allocates.
constexpr int32_t kColumnChunk = 256;

// Exact separable sum over the interior, truncated by `shift` (arithmetic for
// signed pixels): vertical sums per column, then the row taps across them.
template <typename Pixel, int32_t Taps>
void BlurInterior(const Pixel* source, int32_t width, int32_t height, Pixel* destination, const int32_t (&row)[Taps],
                  int32_t shift)
{
    constexpr int32_t radius = Taps / 2;
    int64_t columnSums[kColumnChunk + Taps];
    for (int32_t y = radius; y < height - radius; ++y)
        for (int32_t x0 = radius; x0 < width - radius; x0 += kColumnChunk)
        {
            const int32_t outputs = std::min(kColumnChunk, width - radius - x0);
            for (int32_t c = 0; c < outputs + 2 * radius; ++c)
            {
                const Pixel* column = source + size_t(y - radius) * size_t(width) + size_t(x0 - radius + c);
                int64_t sum = 0;
                for (int32_t i = 0; i < Taps; ++i)
                    sum += int64_t(row[i]) * column[size_t(i) * size_t(width)];
                columnSums[c] = sum;
            }
            Pixel* out = destination + size_t(y) * size_t(width) + size_t(x0);
            for (int32_t c = 0; c < outputs; ++c)
            {
                int64_t sum = 0;
                for (int32_t j = 0; j < Taps; ++j)
                    sum += int64_t(row[j]) * columnSums[c + j];
                out[c] = Pixel(sum >> shift);
            }
        }
}

// One frame pixel: the taps inside the image over the sum of their weights
// (integer division, truncating toward zero).
template <typename Pixel, int32_t Taps>
Pixel BlurFramePixel(const Pixel* source, int32_t width, int32_t height, int32_t x, int32_t y,
                     const int32_t (&row)[Taps])
{
    constexpr int32_t radius = Taps / 2;
    int64_t weighted = 0, weights = 0;
    for (int32_t i = 0; i < Taps; ++i)
    {
        const int32_t sy = y - radius + i;
        if (sy < 0 || sy >= height)
            continue;
        for (int32_t j = 0; j < Taps; ++j)
        {
            const int32_t sx = x - radius + j;
            if (sx < 0 || sx >= width)
                continue;
            const int64_t weight = int64_t(row[i]) * row[j];
            weighted += weight * source[size_t(sy) * size_t(width) + size_t(sx)];
            weights += weight;
        }
    }
    return Pixel(weighted / weights);
}

template <typename Pixel, int32_t Taps>
void BlurFrame(const Pixel* source, int32_t width, int32_t height, Pixel* destination, const int32_t (&row)[Taps])
{
    constexpr int32_t radius = Taps / 2;
    const auto write = [&](int32_t x, int32_t y) {
        destination[size_t(y) * size_t(width) + size_t(x)] = BlurFramePixel(source, width, height, x, y, row);
    };
    const int32_t leftEnd = std::min(radius, width);
    const int32_t rightBegin = std::max(width - radius, leftEnd);
    for (int32_t y = 0; y < height; ++y)
    {
        if (y < radius || y >= height - radius)
        {
            for (int32_t x = 0; x < width; ++x)
                write(x, y);
            continue;
        }
        for (int32_t x = 0; x < leftEnd; ++x)
            write(x, y);
        for (int32_t x = rightBegin; x < width; ++x)
            write(x, y);
    }
}

// The 3 x 3 binomial interior (weights 1 2 1, sums shifted right by 4) eight
// columns at a time. The sums stay below
// 2^12, so 16-bit lanes hold them exactly. The last columns are one more group
// overlapping the previous one, which rewrites the same values.
void Binomial3InteriorSse2(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination)
{
    const __m128i zero = _mm_setzero_si128();
    const auto widen = [&](const uint8_t* p) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    };
    for (int32_t y = 1; y < height - 1; ++y)
    {
        const uint8_t* row = source + size_t(y) * size_t(width);
        uint8_t* out = destination + size_t(y) * size_t(width);
        const auto column = [&](int32_t x) {
            return _mm_add_epi16(_mm_add_epi16(widen(row - width + x), widen(row + width + x)),
                                 _mm_slli_epi16(widen(row + x), 1));
        };
        const auto eight = [&](int32_t x) {
            const __m128i sum = _mm_add_epi16(_mm_add_epi16(column(x - 1), column(x + 1)), _mm_slli_epi16(column(x), 1));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(_mm_srli_epi16(sum, 4), zero));
        };
        int32_t x = 1;
        for (; x + 8 <= width - 1; x += 8)
            eight(x);
        if (x < width - 1)
            eight(width - 9);
    }
}

template <typename Pixel, int32_t Taps>
void Blur(const Pixel* source, int32_t width, int32_t height, Pixel* destination, int32_t border,
          const int32_t (&row)[Taps], int32_t shift)
{
    BlurInterior(source, width, height, destination, row, shift);
    if (border == 1)
        BlurFrame(source, width, height, destination, row);
}

// Sorts three values, largest first.
inline void SortDescending(uint8_t& a, uint8_t& b, uint8_t& c)
{
    if (a < b) std::swap(a, b);
    if (b < c) std::swap(b, c);
    if (a < b) std::swap(a, b);
}

inline uint8_t MedianOfThree(uint8_t a, uint8_t b, uint8_t c)
{
    SortDescending(a, b, c);
    return b;
}

struct SortedColumn
{
    uint8_t high, middle, low;
};

inline SortedColumn SortColumn(const uint8_t* top, int32_t width)
{
    SortedColumn column{top[0], top[width], top[2 * width]};
    SortDescending(column.high, column.middle, column.low);
    return column;
}

} // namespace

void Median3x3U8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination)
{
    if (width < 3 || height < 3)
        return;
    for (int32_t y = 1; y < height - 1; ++y)
    {
        const uint8_t* top = source + size_t(y - 1) * size_t(width);
        SortedColumn left = SortColumn(top, width);
        SortedColumn centre = SortColumn(top + 1, width);
        for (int32_t x = 1; x < width - 1; ++x)
        {
            const SortedColumn right = SortColumn(top + x + 1, width);
            // Smallest of the maxima, median of the medians, largest of the
            // minima: their median is the median of all nine.
            const uint8_t a = std::min({left.high, centre.high, right.high});
            const uint8_t b = MedianOfThree(left.middle, centre.middle, right.middle);
            const uint8_t c = std::max({left.low, centre.low, right.low});
            destination[size_t(y) * size_t(width) + size_t(x)] = MedianOfThree(a, b, c);
            left = centre;
            centre = right;
        }
    }
}

void Gaussian3x3U8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination, int32_t border)
{
    if (ActiveKernelIsa() == KernelIsa::Scalar || width < 10)
    {
        Blur(source, width, height, destination, border, kBinomial3, 4);
        return;
    }
    Binomial3InteriorSse2(source, width, height, destination);
    if (border == 1)
        BlurFrame(source, width, height, destination, kBinomial3);
}

void Gaussian5x5U8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination, int32_t border)
{
    Blur(source, width, height, destination, border, kBinomial5, 8);
}

void Gaussian11x11U8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination, int32_t border)
{
    Blur(source, width, height, destination, border, kBinomial11, 20);
}

void Gaussian5x5S16(const int16_t* source, int32_t width, int32_t height, int16_t* destination, int32_t border)
{
    Blur(source, width, height, destination, border, kBinomial5, 8);
}

void Gaussian5x5S32(const int32_t* source, int32_t width, int32_t height, int32_t* destination, int32_t border)
{
    Blur(source, width, height, destination, border, kBinomial5, 8);
}

void Gaussian3x3RowU8(const uint8_t* source, uint8_t* rowBuffer, int32_t width, int32_t sourceRow, int32_t bufferRow)
{
    const uint8_t* above = source + size_t(sourceRow - 1) * size_t(width);
    const uint8_t* middle = above + width;
    const uint8_t* below = middle + width;
    uint8_t* out = rowBuffer + size_t(bufferRow) * size_t(width);
    for (int32_t x = 1; x < width - 1; ++x)
    {
        const auto column = [&](int32_t c) { return above[c] + 2 * middle[c] + below[c]; };
        out[x] = uint8_t((column(x - 1) + 2 * column(x) + column(x + 1)) >> 4);
    }
}

} // namespace ZEDI::Kit
