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

    // The grey no light gives in the picture last measured, 0 before any:
    // ink taken as a share of the paper's grey above it reads alike in
    // shade and in light. A camera's luma in video range puts black at 16;
    // a picture with greys darker than that is in full range, and its black
    // is taken as its darkest grey.
    int32_t PictureBlack() const { return pictureBlack_; }
    void MeasurePictureBlack(const KitImage& image);

private:
    MemoryManager* memoryManager_ = nullptr;
    uint8_t* rgb565Table_ = nullptr;
    int32_t pictureBlack_ = 0;
};

}  // namespace ZEDI::Kit
