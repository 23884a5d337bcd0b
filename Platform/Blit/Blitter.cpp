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
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            CopyPixel(source, column - x, row - y, destination, column, row);
}

// Nearest source index of a destination index, by pixel centres.
int PointSample(int index, int sourceSize, int destinationSize)
{
    const long long position = (2LL * index + 1) * sourceSize / (2LL * destinationSize);
    return static_cast<int>(std::min<long long>(position, sourceSize - 1));
}

void ResamplePoint(const Surface& source, const Surface& destination)
{
    for (int y = 0; y < destination.height; ++y)
    {
        const int sy = PointSample(y, source.height, destination.height);
        for (int x = 0; x < destination.width; ++x)
            CopyPixel(source, PointSample(x, source.width, destination.width), sy, destination, x, y);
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

void ResampleFiltered(const Surface& source, const Surface& destination)
{
    std::vector<Tap> columns(destination.width);
    for (int x = 0; x < destination.width; ++x)
        columns[x] = FilterTap(x, source.width, destination.width);
    for (int y = 0; y < destination.height; ++y)
    {
        const Tap row = FilterTap(y, source.height, destination.height);
        for (int x = 0; x < destination.width; ++x)
        {
            const Tap& column = columns[x];
            uint8_t texels[4][4];
            source.format.Unpack(PixelAt(source, column.first, row.first), texels[0]);
            source.format.Unpack(PixelAt(source, column.second, row.first), texels[1]);
            source.format.Unpack(PixelAt(source, column.first, row.second), texels[2]);
            source.format.Unpack(PixelAt(source, column.second, row.second), texels[3]);
            const uint32_t weights[4] = {
                static_cast<uint32_t>((256 - column.fraction) * (256 - row.fraction)),
                static_cast<uint32_t>(column.fraction * (256 - row.fraction)),
                static_cast<uint32_t>((256 - column.fraction) * row.fraction),
                static_cast<uint32_t>(column.fraction * row.fraction),
            };
            uint8_t rgba[4];
            for (int channel = 0; channel < 4; ++channel)
            {
                uint32_t sum = 1u << 15;
                for (int texel = 0; texel < 4; ++texel)
                    sum += weights[texel] * texels[texel][channel];
                rgba[channel] = static_cast<uint8_t>(sum >> 16);
            }
            destination.format.Pack(rgba, PixelAt(destination, x, y));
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
