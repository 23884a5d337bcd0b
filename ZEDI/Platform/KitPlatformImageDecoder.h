#pragma once
// The platform's image decoder on this host: PNG through libpng and JPEG
// through libjpeg, decoded to packed 8-bit rows. Colour images come out as
// RGB888 or, with alpha, RGBA8888; grey ones as one byte per pixel with the
// unknown format code.

#include <cstddef>
#include <cstdint>

struct KitPlatformImageInfo {
    int32_t width;
    int32_t height;
    uint32_t format;
    uint64_t length;  // bytes of the decoded pixels
};

// False when the bytes are not an image the decoder knows.
bool KitPlatformImageReadHeader(const uint8_t* bytes, size_t length, KitPlatformImageInfo& info);
// Writes info.length bytes; false when the image data is damaged.
bool KitPlatformImageDecode(const uint8_t* bytes, size_t length, const KitPlatformImageInfo& info,
                            uint8_t* destination);
