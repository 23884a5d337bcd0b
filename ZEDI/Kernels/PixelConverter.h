#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Library pixel-format codes of camera frames and converted images.
inline constexpr uint32_t kPixelFormatGreyscale = 0x10001101; // 1 byte per pixel
inline constexpr uint32_t kPixelFormatRgb565 = 0x10001102;    // 2 bytes, little-endian
inline constexpr uint32_t kPixelFormatRgb888 = 0x10001103;    // 3 bytes, R G B
inline constexpr uint32_t kPixelFormatNv12 = 0x10001107;      // 12 bits per pixel

// Output size as a fraction of the source size.
struct KitScale
{
    float x;
    float y;
};

// Converts camera frames of one source format into library images.
class PixelConverter
{
public:
    virtual ~PixelConverter() = default;

    // Writes the converted frame into `destination` (rows packed); 1 on
    // success, 0 when the destination format is not served.
    virtual int32_t Convert(uint32_t destinationFormat, const uint8_t* source, int32_t width, int32_t height,
                            KitScale scale, uint8_t* destination) const = 0;

    // True when this converter produces `destinationFormat` from
    // `sourceFormat` at `scale`.
    virtual bool IsSupported(uint32_t sourceFormat, uint32_t destinationFormat, KitScale scale) const = 0;

    virtual const char* GetTypeName() const = 0;
};

} // namespace ZEDI::Kit
