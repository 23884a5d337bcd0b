#include "ZEDI/Platform/KitImageDecoder.h"

#include "ZEDI/Platform/KitCameraImage.h"
#include "ZEDI/Platform/KitPgmReader.h"
#include "ZEDI/Platform/KitPixelFormat.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Platform/KitPlatformImageDecoder.h"

#include <cstdint>

namespace {

int Fail(int32_t code)
{
    KitSetError(code);
    return -1;
}

bool IsSupportedAlignment(uint32_t alignment)
{
    return alignment >= 1 && alignment <= 256 && (alignment & (alignment - 1)) == 0;
}

// Where the pixels go: a new buffer, or the caller's when it is big enough
// (a caller buffer is never written past its size).
uint8_t* Destination(const KitCameraImage& image, bool allocate, uint64_t length, uint32_t alignment)
{
    if (allocate) {
        return static_cast<uint8_t*>(KitSystemAlignedAlloc(size_t(length), alignment));
    }
    return image.bufferSize >= length ? image.pixels : nullptr;
}

int DecodeWithPlatform(KitCameraImage& image, const uint8_t* bytes, size_t length, const KitPlatformImageInfo& info,
                       bool allocate, uint32_t alignment, bool headerOnly)
{
    if (info.length > UINT32_MAX) {
        return Fail(kKitErrorInvalidState);
    }
    image.width = info.width;
    image.height = info.height;
    image.format = info.format;
    if (headerOnly) {
        image.bufferSize = uint32_t(info.length);
        return 0;
    }
    uint8_t* destination = Destination(image, allocate, info.length, alignment);
    if (destination == nullptr) {
        return Fail(allocate ? kKitErrorFailed : kKitErrorInvalidState);
    }
    if (!KitPlatformImageDecode(bytes, length, info, destination)) {
        if (allocate) {
            KitSystemAlignedFree(destination);
        }
        return Fail(kKitErrorInvalidState);
    }
    image.pixels = destination;
    image.bufferSize = uint32_t(info.length);
    return 0;
}

int DecodePgm(KitCameraImage& image, const uint8_t* bytes, size_t length, bool allocate, uint32_t alignment,
              bool headerOnly)
{
    KitPgmLayout layout;
    if (!KitReadPgmLayout(bytes, length, &layout)) {
        return Fail(kKitErrorInvalidState);
    }
    const uint64_t size = uint64_t(layout.width) * uint64_t(layout.height);
    if (size > UINT32_MAX) {
        return Fail(kKitErrorInvalidState);
    }
    if (!headerOnly) {
        uint8_t* destination = Destination(image, allocate, size, alignment);
        if (destination == nullptr) {
            return Fail(kKitErrorInvalidState);
        }
        if (!KitReadPgmPixels(bytes, length, layout, destination)) {
            if (allocate) {
                KitSystemAlignedFree(destination);
            }
            return Fail(kKitErrorInvalidState);
        }
        image.pixels = destination;
    }
    image.bufferSize = uint32_t(size);
    image.format = kKitPixelGrey8;
    image.width = layout.width;
    image.height = layout.height;
    image.stride = layout.width;
    return 0;
}

}  // namespace

int KitDecodeImage(KitCameraImage* image, const void* bytes, uint64_t length, uint32_t, int allocate,
                   uint32_t alignment, int headerOnly)
{
    const size_t used = size_t(uint32_t(length));
    if (!IsSupportedAlignment(alignment) || bytes == nullptr || used == 0) {
        return Fail(kKitErrorInvalidState);
    }
    if (image == nullptr) {
        return Fail(kKitErrorInvalidArgument);
    }
    if (image->pixels == nullptr && allocate == 0 && headerOnly == 0) {
        return Fail(kKitErrorInvalidState);
    }
    const auto* data = static_cast<const uint8_t*>(bytes);
    KitPlatformImageInfo info{};
    if (KitPlatformImageReadHeader(data, used, info)) {
        return DecodeWithPlatform(*image, data, used, info, allocate != 0, alignment, headerOnly != 0);
    }
    return DecodePgm(*image, data, used, allocate != 0, alignment, headerOnly != 0);
}
