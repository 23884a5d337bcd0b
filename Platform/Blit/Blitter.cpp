#include "Platform/Blit/Blitter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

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
    for (int row = top; row < bottom; ++row)
    {
        if (sameLayout)
        {
            std::memcpy(PixelAt(destination, left, row), PixelAt(source, left - x, row - y),
                        static_cast<size_t>(right - left) * destination.format.BytesPerPixel());
            continue;
        }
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
    for (int y = 0; y < destination.height; ++y)
    {
        const int sy = PointSample(y, source.height, destination.height);
        const uint8_t* sourceRow = PixelAt(source, 0, sy);
        uint8_t* destinationRow = PixelAt(destination, 0, y);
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
    std::vector<uint8_t> swap(rowBytes);
    for (int top = 0, bottom = surface.height - 1; top < bottom; ++top, --bottom)
    {
        uint8_t* upper = surface.data + static_cast<std::ptrdiff_t>(top) * surface.pitch;
        uint8_t* lower = surface.data + static_cast<std::ptrdiff_t>(bottom) * surface.pitch;
        std::memcpy(swap.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, swap.data(), rowBytes);
    }
}
}
