#include "ZEDI/Kernels/KitBitMask.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ZEDI::Kit
{

KitBitMask::~KitBitMask()
{
    delete[] bits_;
}

void KitBitMask::Resize(int32_t width, int32_t height)
{
    if (width == width_ && height == height_)
        return;
    const int64_t oldBytes = int64_t(stride_) * height_;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    stride_ = (width_ + 7) / 8;
    const int64_t bytes = int64_t(stride_) * height_;
    if (bytes == oldBytes)
        return;
    delete[] bits_;
    bits_ = bytes > 0 ? new uint8_t[size_t(bytes)] : nullptr;
}

void KitBitMask::Clear()
{
    if (bits_ != nullptr)
        std::memset(bits_, 0, size_t(stride_) * size_t(height_));
}

void KitBitMask::SetRect(int32_t centreX, int32_t centreY, int32_t width, int32_t height)
{
    if (width_ <= 0 || height_ <= 0)
        return;
    const auto clampX = [this](int32_t x) { return x < 0 ? 0 : (x >= width_ ? width_ - 1 : x); };
    const int32_t x0 = clampX(centreX - (width >> 1));
    const int32_t x1 = clampX(centreX - (width >> 1) + width);
    if (x1 - x0 <= 0)
        return;
    const int32_t top = centreY - (height >> 1);
    const int32_t y0 = std::max(top, 0);
    const int32_t y1 = std::min(top + height, height_);
    const int32_t firstByte = x0 >> 3;
    const int32_t lastByte = (x1 - 1) >> 3;
    const uint8_t firstMask = uint8_t(0xFF >> (x0 & 7));
    const uint8_t lastMask = uint8_t((0xFF00 >> (x1 & 7)) & 0xFF);
    for (int32_t y = y0; y < y1; ++y)
    {
        uint8_t* row = bits_ + size_t(y) * size_t(stride_);
        if (firstByte == lastByte)
        {
            // x1 - 1 in the same byte as x0: x1 % 8 is 0 only when x1 ends the byte.
            row[firstByte] |= uint8_t(firstMask & ((x1 & 7) == 0 ? 0xFF : lastMask));
            continue;
        }
        row[firstByte] |= firstMask;
        for (int32_t b = firstByte + 1; b < lastByte; ++b)
            row[b] = 0xFF;
        row[lastByte] |= (x1 & 7) == 0 ? uint8_t(0xFF) : lastMask;
    }
}

int32_t KitBitMask::CountSetBits() const
{
    int32_t count = 0;
    const size_t bytes = size_t(stride_) * size_t(height_);
    for (size_t i = 0; i < bytes; ++i)
        count += std::popcount(bits_[i]);
    return count;
}

} // namespace ZEDI::Kit
