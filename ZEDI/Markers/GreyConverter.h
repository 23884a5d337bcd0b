#pragma once
// Grey values of camera pixels in the formats the marker tracker accepts.
// The nearest-pixel rule (conversion and the interior samplers) weights the
// colour bytes 1:2:1; the bilinear edge sampler uses 2:5:1 in channel order.

#include <cstdint>

class KitImage;

namespace ZEDI::Kit {

class MemoryManager;

// BGR888: a camera format without a name in the library's table.
constexpr uint32_t kPixelFormatBgr888 = 0x1000110E;

// Bytes per pixel of an accepted format, 0 for any other.
int32_t BytesPerPixel(uint32_t format);
bool IsAlphaFirstFormat(uint32_t format);

class GreyConverter {
public:
    GreyConverter() = default;
    GreyConverter(const GreyConverter&) = delete;
    GreyConverter& operator=(const GreyConverter&) = delete;
    ~GreyConverter();

    void Init(MemoryManager* memoryManager);

    // One grey byte per pixel, in order; false (nothing written) for a format
    // it does not accept.
    bool ConvertToGrey(const KitImage& image, uint8_t* destination);
    // Built on first use; null when the table cannot be allocated.
    const uint8_t* GetRgb565Table();

    // Grey of the pixel at pixels + index by the nearest-pixel rule; false
    // for a format it does not accept.
    bool NearestGrey(const uint8_t* pixels, uint32_t format, int64_t index, uint8_t* grey);
    // Grey of one pixel by the bilinear edge sampler's rule, 0 for a format
    // it does not accept.
    int32_t EdgeGrey(const uint8_t* pixels, uint32_t format, int64_t index);

private:
    MemoryManager* memoryManager_ = nullptr;
    uint8_t* rgb565Table_ = nullptr;
};

}  // namespace ZEDI::Kit
