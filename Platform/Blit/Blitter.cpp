#include "Platform/Blit/Blitter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Platform/Blit/LayoutConverter.h"

namespace Blit
{
namespace
{
uint8_t* PixelAt(const Surface& surface, int x, int y)
{
    return surface.data + static_cast<std::ptrdiff_t>(y) * surface.pitch + static_cast<std::ptrdiff_t>(x) * surface.format.BytesPerPixel();
}

void CopyPixel(const Surface& source, int sx, int sy, const Surface& destination, int dx, int dy)
{
    uint8_t rgba[4];
    source.format.Unpack(PixelAt(source, sx, sy), rgba);
    destination.format.Pack(rgba, PixelAt(destination, dx, dy));
}

void Convert(const Surface& source, const Surface& destination, int x, int y)
{
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = std::min<long long>(destination.width, static_cast<long long>(x) + source.width);
    const int bottom = std::min<long long>(destination.height, static_cast<long long>(y) + source.height);
    if (left >= right)
        return;
    const bool sameLayout = source.format == destination.format;
    LayoutConverter converter;
    const bool byTable = !sameLayout && converter.Prepare(source.format, destination.format);
    for (int row = top; row < bottom; ++row)
    {
        if (sameLayout)
            std::memcpy(PixelAt(destination, left, row), PixelAt(source, left - x, row - y),
                        static_cast<size_t>(right - left) * destination.format.BytesPerPixel());
        else if (byTable)
            converter.ConvertRow(PixelAt(source, left - x, row - y), right - left, PixelAt(destination, left, row));
        else
            for (int column = left; column < right; ++column)
                CopyPixel(source, column - x, row - y, destination, column, row);
    }
}

// Nearest source index of a destination index, by pixel centres.
int PointSample(int index, int sourceSize, int destinationSize)
{
    const long long position = (2LL * index + 1) * sourceSize / (2LL * destinationSize);
    return static_cast<int>(std::min<long long>(position, sourceSize - 1));
}

// One destination row of a point resample between equal layouts of Bytes bytes a pixel.
template<size_t Bytes>
void CopySampledRow(const uint8_t* sourceRow, const std::vector<int>& columns, uint8_t* destinationRow)
{
    for (size_t x = 0; x < columns.size(); ++x)
        std::memcpy(destinationRow + x * Bytes, sourceRow + static_cast<size_t>(columns[x]) * Bytes, Bytes);
}

void ResamplePoint(const Surface& source, const Surface& destination)
{
    std::vector<int> columns(destination.width);
    for (int x = 0; x < destination.width; ++x)
        columns[x] = PointSample(x, source.width, destination.width);
    const bool sameLayout = source.format == destination.format;
    LayoutConverter converter;
    const bool byTable = !sameLayout && converter.Prepare(source.format, destination.format);
    for (int y = 0; y < destination.height; ++y)
    {
        const int sy = PointSample(y, source.height, destination.height);
        const uint8_t* sourceRow = PixelAt(source, 0, sy);
        uint8_t* destinationRow = PixelAt(destination, 0, y);
        if (byTable)
        {
            converter.ConvertSampledRow(sourceRow, columns.data(), destination.width, destinationRow);
            continue;
        }
        if (!sameLayout)
        {
            for (int x = 0; x < destination.width; ++x)
                CopyPixel(source, columns[x], sy, destination, x, y);
            continue;
        }
        switch (destination.format.BytesPerPixel())
        {
        case 1: CopySampledRow<1>(sourceRow, columns, destinationRow); break;
        case 2: CopySampledRow<2>(sourceRow, columns, destinationRow); break;
        case 3: CopySampledRow<3>(sourceRow, columns, destinationRow); break;
        default: CopySampledRow<4>(sourceRow, columns, destinationRow); break;
        }
    }
}

// A source position in 1/256 pixels that maps destination centres onto
// source centres, clamped to the source.
struct Tap
{
    int first;
    int second;
    int fraction;
};

Tap FilterTap(int index, int sourceSize, int destinationSize)
{
    const long long position = (2LL * index + 1) * sourceSize * 128 / destinationSize - 128;
    const long long clamped = std::clamp<long long>(position, 0, (sourceSize - 1) * 256LL);
    const int first = static_cast<int>(clamped >> 8);
    return {first, std::min(first + 1, sourceSize - 1), static_cast<int>(clamped & 255)};
}

struct TapWeights
{
    uint32_t weights[4];
};

// Weights of the four texels around a sample, in 1/65536.
TapWeights Weigh(const Tap& column, const Tap& row)
{
    return {{
        static_cast<uint32_t>((256 - column.fraction) * (256 - row.fraction)),
        static_cast<uint32_t>(column.fraction * (256 - row.fraction)),
        static_cast<uint32_t>((256 - column.fraction) * row.fraction),
        static_cast<uint32_t>(column.fraction * row.fraction),
    }};
}

uint8_t Blend(const uint32_t weights[4], uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return static_cast<uint8_t>(((1u << 15) + weights[0] * a + weights[1] * b + weights[2] * c + weights[3] * d) >> 16);
}

// One destination row of a filtered resample between equal layouts of Bytes
// bytes a pixel whose channels are whole bytes.
template<size_t Bytes>
void FilterByteRow(const uint8_t* upper, const uint8_t* lower, const std::vector<Tap>& columns, const Tap& row,
                   uint8_t* destinationRow)
{
    for (size_t x = 0; x < columns.size(); ++x)
    {
        const Tap& column = columns[x];
        const TapWeights tap = Weigh(column, row);
        const size_t first = static_cast<size_t>(column.first) * Bytes;
        const size_t second = static_cast<size_t>(column.second) * Bytes;
        for (size_t byte = 0; byte < Bytes; ++byte)
            destinationRow[x * Bytes + byte] = Blend(tap.weights, upper[first + byte], upper[second + byte],
                                                     lower[first + byte], lower[second + byte]);
    }
}

#if defined(__SSE2__)
// Four-byte pixels, two destination pixels a step. The blend is split into a
// horizontal pass, 256 a + fx (b - a), exact in 16 bits, and a vertical pass
// in 32 bits; the sums are those of the four weights of Weigh.
class WordRowFilter
{
public:
    // Needs a source at least two pixels wide: each tap loads a pixel pair.
    explicit WordRowFilter(const std::vector<Tap>& columns)
        : m_Count(columns.size()), m_Offsets(columns.size() + 1), m_Fractions((columns.size() + 1) * 4)
    {
        for (size_t x = 0; x < m_Count; ++x)
        {
            // A tap clamped at the right edge reads the pair that ends there, all of its second pixel.
            const Tap& tap = columns[x];
            const bool clamped = tap.second == tap.first;
            m_Offsets[x] = (clamped ? tap.first - 1 : tap.first) * 4;
            std::fill_n(&m_Fractions[x * 4], 4, static_cast<int16_t>(clamped ? 256 : tap.fraction));
        }
        // An odd last pixel is filtered in a pair with itself.
        m_Offsets[m_Count] = m_Offsets[m_Count - 1];
        std::copy_n(&m_Fractions[(m_Count - 1) * 4], 4, &m_Fractions[m_Count * 4]);
    }

    void Filter(const uint8_t* upper, const uint8_t* lower, const Tap& row, uint8_t* destinationRow) const
    {
        // madd is signed: the horizontal sums are taken less 32768, and 32768 x 256 is added back.
        const __m128i rowWeights = _mm_set1_epi32(row.fraction << 16 | (256 - row.fraction));
        const __m128i bias = _mm_set1_epi32((32768 << 8) + (1 << 15));
        for (size_t x = 0; x < m_Count; x += 2)
        {
            const __m128i fractions = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m_Fractions[x * 4]));
            const __m128i top = Horizontal(upper, x, fractions);
            const __m128i bottom = Horizontal(lower, x, fractions);
            const __m128i first = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(top, bottom), rowWeights), bias);
            const __m128i second = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(top, bottom), rowWeights), bias);
            const __m128i blended = _mm_packs_epi32(_mm_srli_epi32(first, 16), _mm_srli_epi32(second, 16));
            const __m128i bytes = _mm_packus_epi16(blended, blended);
            if (x + 1 < m_Count)
                _mm_storel_epi64(reinterpret_cast<__m128i*>(destinationRow + x * 4), bytes);
            else
            {
                const int32_t word = _mm_cvtsi128_si32(bytes);
                std::memcpy(destinationRow + x * 4, &word, 4);
            }
        }
    }

private:
    // (256 - fx) a + fx b of two neighbouring taps, less 32768, in 16-bit lanes.
    __m128i Horizontal(const uint8_t* line, size_t x, __m128i fractions) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i left = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + m_Offsets[x]));
        const __m128i right = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + m_Offsets[x + 1]));
        const __m128i pixels = _mm_unpacklo_epi32(left, right);
        const __m128i firsts = _mm_unpacklo_epi8(pixels, zero);
        const __m128i seconds = _mm_unpackhi_epi8(pixels, zero);
        const __m128i sum = _mm_add_epi16(_mm_slli_epi16(firsts, 8), _mm_mullo_epi16(_mm_sub_epi16(seconds, firsts), fractions));
        return _mm_sub_epi16(sum, _mm_set1_epi16(-32768));
    }

    size_t m_Count;
    std::vector<std::ptrdiff_t> m_Offsets;
    std::vector<int16_t> m_Fractions;
};
#endif

void FilterRow(const Surface& source, const Surface& destination, const std::vector<Tap>& columns, const Tap& row,
               int y)
{
    for (int x = 0; x < destination.width; ++x)
    {
        const Tap& column = columns[x];
        uint8_t texels[4][4];
        source.format.Unpack(PixelAt(source, column.first, row.first), texels[0]);
        source.format.Unpack(PixelAt(source, column.second, row.first), texels[1]);
        source.format.Unpack(PixelAt(source, column.first, row.second), texels[2]);
        source.format.Unpack(PixelAt(source, column.second, row.second), texels[3]);
        const TapWeights tap = Weigh(column, row);
        uint8_t rgba[4];
        for (int channel = 0; channel < 4; ++channel)
            rgba[channel] =
                Blend(tap.weights, texels[0][channel], texels[1][channel], texels[2][channel], texels[3][channel]);
        destination.format.Pack(rgba, PixelAt(destination, x, y));
    }
}

void ResampleFiltered(const Surface& source, const Surface& destination)
{
    std::vector<Tap> columns(destination.width);
    for (int x = 0; x < destination.width; ++x)
        columns[x] = FilterTap(x, source.width, destination.width);
    const bool byteWise = source.format == destination.format && source.format.HasByteChannels();
#if defined(__SSE2__)
    if (byteWise && source.format.BytesPerPixel() == 4 && source.width >= 2)
    {
        const WordRowFilter filter(columns);
        for (int y = 0; y < destination.height; ++y)
        {
            const Tap row = FilterTap(y, source.height, destination.height);
            filter.Filter(PixelAt(source, 0, row.first), PixelAt(source, 0, row.second), row, PixelAt(destination, 0, y));
        }
        return;
    }
#endif
    for (int y = 0; y < destination.height; ++y)
    {
        const Tap row = FilterTap(y, source.height, destination.height);
        if (!byteWise)
        {
            FilterRow(source, destination, columns, row, y);
            continue;
        }
        const uint8_t* upper = PixelAt(source, 0, row.first);
        const uint8_t* lower = PixelAt(source, 0, row.second);
        uint8_t* destinationRow = PixelAt(destination, 0, y);
        switch (destination.format.BytesPerPixel())
        {
        case 1: FilterByteRow<1>(upper, lower, columns, row, destinationRow); break;
        case 2: FilterByteRow<2>(upper, lower, columns, row, destinationRow); break;
        case 3: FilterByteRow<3>(upper, lower, columns, row, destinationRow); break;
        default: FilterByteRow<4>(upper, lower, columns, row, destinationRow); break;
        }
    }
}
}

bool BlitSurface(const Surface& source, const Surface& destination, BlitMode mode)
{
    if (!source.IsBlittable() || !destination.IsBlittable())
        return false;
    switch (mode)
    {
    case BlitMode::kCopy: Convert(source, destination, 0, 0); break;
    case BlitMode::kPoint: ResamplePoint(source, destination); break;
    case BlitMode::kFiltered: ResampleFiltered(source, destination); break;
    }
    return true;
}

bool BlitSurfaceAt(const Surface& source, const Surface& destination, int x, int y)
{
    if (!source.IsBlittable() || !destination.IsBlittable())
        return false;
    Convert(source, destination, x, y);
    return true;
}

void FlipVertical(const Surface& surface)
{
    if (surface.data == nullptr || surface.height < 2)
        return;
    const size_t rowBytes = static_cast<size_t>(surface.width) * surface.format.BytesPerPixel();
    // Swapped a piece at a time through the stack: the read-back flips every
    // captured frame, and a row-sized buffer would be an allocation a frame.
    uint8_t swap[2048];
    for (int top = 0, bottom = surface.height - 1; top < bottom; ++top, --bottom)
    {
        uint8_t* upper = surface.data + static_cast<std::ptrdiff_t>(top) * surface.pitch;
        uint8_t* lower = surface.data + static_cast<std::ptrdiff_t>(bottom) * surface.pitch;
        for (size_t at = 0; at < rowBytes; at += sizeof(swap))
        {
            const size_t bytes = std::min(sizeof(swap), rowBytes - at);
            std::memcpy(swap, upper + at, bytes);
            std::memcpy(upper + at, lower + at, bytes);
            std::memcpy(lower + at, swap, bytes);
        }
    }
}
}
