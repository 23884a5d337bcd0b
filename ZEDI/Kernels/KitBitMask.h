#pragma once

// A one-bit-per-pixel image marking regions of the camera image; row r
// starts at byte r * stride and pixel x is bit 7 - x % 8 of byte x / 8
// (the most significant bit is the leftmost pixel).

#include <cstdint>

namespace ZEDI::Kit
{

class KitBitMask
{
public:
    KitBitMask() = default;
    KitBitMask(const KitBitMask&) = delete;
    KitBitMask& operator=(const KitBitMask&) = delete;
    ~KitBitMask();

    // Keeps the block when the byte size stays; contents are not cleared.
    void Resize(int32_t width, int32_t height);
    void Clear();
    // Clipped to the mask; an x end at or beyond the width is clamped to
    // width - 1, so a rectangle reaching the right border leaves the last
    // column unset.
    void SetRect(int32_t centreX, int32_t centreY, int32_t width, int32_t height);
    // Over every byte, the padding bits of each row included.
    int32_t CountSetBits() const;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    const uint8_t* Bits() const { return bits_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
    uint8_t* bits_ = nullptr;
};

} // namespace ZEDI::Kit
