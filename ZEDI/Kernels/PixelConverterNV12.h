#pragma once

#include "ZEDI/Kernels/PixelConverter.h"

#include <cstdint>
#include <memory>

namespace ZEDI::Kit
{

// NV12 camera frames (luma plane, then interleaved Cb Cr at half resolution)
// to greyscale, RGB565, RGB888 or NV12 at scale 1 or 0.5, with BT.601
// video-range tables: per pixel only look-ups and additions.
class PixelConverterNV12 final : public PixelConverter
{
public:
    PixelConverterNV12();

    int32_t Convert(uint32_t destinationFormat, const uint8_t* source, int32_t width, int32_t height,
                    KitScale scale, uint8_t* destination) const override;
    bool IsSupported(uint32_t sourceFormat, uint32_t destinationFormat, KitScale scale) const override;
    const char* GetTypeName() const override { return "PixelConverterNV12"; }

    // Channel sums reach -276 (Y 0, Cb 0) and 534 (Y 255, Cb 255); the clamp
    // table covers them with room to spare so it is indexed without tests.
    static constexpr int32_t kClampLowest = -320;
    static constexpr int32_t kClampHighest = 575;

    struct Tables
    {
        const uint8_t* clamp; // valid for kClampLowest..kClampHighest
        const int16_t* crToR;
        const int16_t* cbToB;
        const int16_t* crToG;
        const int16_t* cbToG;
        const int16_t* luma;
    };
    Tables GetTables() const;

private:
    std::unique_ptr<uint8_t[]> m_clampBlock;
    std::unique_ptr<int16_t[]> m_crToR;
    std::unique_ptr<int16_t[]> m_cbToB;
    std::unique_ptr<int16_t[]> m_crToG;
    std::unique_ptr<int16_t[]> m_cbToG;
    std::unique_ptr<int16_t[]> m_luma;
};

} // namespace ZEDI::Kit
