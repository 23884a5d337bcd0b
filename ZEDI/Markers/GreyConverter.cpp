#include "ZEDI/Markers/GreyConverter.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Markers/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace ZEDI::Kit {

namespace {

constexpr uint32_t kRgb565TableSize = 65536;
constexpr int32_t kVideoRangeBlack = 16;
// The darkest grey is looked for every few pixels of every few rows: a
// full-range picture's dark greys cover more than a few pixels.
constexpr int32_t kBlackSampleStep = 4;

uint8_t Rgb565Grey(uint32_t v)
{
    const uint32_t r = (v >> 11) << 3;
    const uint32_t g = ((v >> 5) & 63) << 2;
    const uint32_t b = (v & 31) << 3;
    return uint8_t((2 * r + 5 * g + b) >> 3);
}

}  // namespace

int32_t BytesPerPixel(uint32_t format)
{
    switch (format) {
    case kKitPixelGrey8:
        return 1;
    case kKitPixelRgb565:
        return 2;
    case kKitPixelRgb888:
    case kPixelFormatBgr888:
        return 3;
    case kKitPixelRgba8888:
    case kKitPixelMarker32A:
    case kKitPixelMarker32B:
    case kKitPixelMarker32C:
        return 4;
    default:
        return 0;
    }
}

bool IsAlphaFirstFormat(uint32_t format)
{
    return format == kKitPixelMarker32B || format == kKitPixelMarker32C;
}

GreyConverter::~GreyConverter()
{
    if (rgb565Table_ != nullptr && memoryManager_ != nullptr) {
        memoryManager_->FreeBuffer(rgb565Table_);
    }
}

void GreyConverter::Init(MemoryManager* memoryManager)
{
    memoryManager_ = memoryManager;
    rgb565Table_ = nullptr;
}

const uint8_t* GreyConverter::GetRgb565Table()
{
    if (rgb565Table_ == nullptr && memoryManager_ != nullptr) {
        rgb565Table_ = static_cast<uint8_t*>(memoryManager_->AllocateBuffer(kRgb565TableSize));
        if (rgb565Table_ != nullptr) {
            for (uint32_t v = 0; v < kRgb565TableSize; ++v) {
                rgb565Table_[v] = Rgb565Grey(v);
            }
        }
    }
    return rgb565Table_;
}

bool GreyConverter::NearestGrey(const uint8_t* pixels, uint32_t format, int64_t index, uint8_t* grey)
{
    const int32_t bytes = BytesPerPixel(format);
    if (bytes == 0) {
        return false;
    }
    const uint8_t* p = pixels + index * bytes;
    if (bytes == 1) {
        *grey = p[0];
    } else if (bytes == 2) {
        const uint8_t* table = GetRgb565Table();
        const uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
        *grey = table != nullptr ? table[v] : Rgb565Grey(v);
    } else {
        const uint8_t* c = IsAlphaFirstFormat(format) ? p + 1 : p;
        *grey = uint8_t((c[0] + 2 * c[1] + c[2]) >> 2);
    }
    return true;
}

int32_t GreyConverter::EdgeGrey(const uint8_t* pixels, uint32_t format, int64_t index)
{
    const int32_t bytes = BytesPerPixel(format);
    const uint8_t* p = pixels + index * bytes;
    switch (format) {
    case kKitPixelGrey8:
    case kKitPixelRgb565: {
        uint8_t grey = 0;
        NearestGrey(pixels, format, index, &grey);
        return grey;
    }
    case kKitPixelRgb888:
    case kKitPixelRgba8888:
        return (2 * p[0] + 5 * p[1] + p[2]) >> 3;
    case kPixelFormatBgr888:
    case kKitPixelMarker32A:
        return (p[0] + 5 * p[1] + 2 * p[2]) >> 3;
    case kKitPixelMarker32B:
        return (2 * p[1] + 5 * p[2] + p[3]) >> 3;
    case kKitPixelMarker32C:
        return (p[1] + 5 * p[2] + 2 * p[3]) >> 3;
    default:
        return 0;
    }
}

void GreyConverter::MeasurePictureBlack(const KitImage& image)
{
    int32_t darkest = kVideoRangeBlack;
    const uint32_t format = image.Format();
    for (int32_t y = 0; y < image.Height() && darkest > 0; y += kBlackSampleStep) {
        const int64_t row = int64_t(y) * image.Width();
        for (int32_t x = 0; x < image.Width(); x += kBlackSampleStep) {
            uint8_t grey = 0;
            if (format == kKitPixelGrey8) {
                grey = image.Data()[row + x];
            } else if (!NearestGrey(image.Data(), format, row + x, &grey)) {
                pictureBlack_ = 0;
                return;
            }
            darkest = std::min(darkest, int32_t(grey));
        }
    }
    pictureBlack_ = darkest;
}

bool GreyConverter::ConvertToGrey(const KitImage& image, uint8_t* destination)
{
    const uint32_t format = image.Format();
    if (BytesPerPixel(format) == 0) {
        return false;
    }
    const int64_t count = int64_t(image.Width()) * image.Height();
    if (format == kKitPixelGrey8) {
        std::memcpy(destination, image.Data(), size_t(count));
        return true;
    }
    for (int64_t i = 0; i < count; ++i) {
        NearestGrey(image.Data(), format, i, destination + i);
    }
    return true;
}

}  // namespace ZEDI::Kit
