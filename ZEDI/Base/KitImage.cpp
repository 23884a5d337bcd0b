#include "ZEDI/Base/KitImage.h"

#include "ZEDI/Base/KitMemoryStream.h"

uint32_t PixelFormatBitsPerPixel(uint32_t format)
{
    switch (format) {
    case kKitPixelGrey8:
        return 8;
    case kKitPixelPlanar12A:
    case kKitPixelPlanar12B:
        return 12;
    case kKitPixelRgb565:
    case kKitPixelRgba5551:
    case kKitPixelRgba4444:
        return 16;
    case kKitPixelRgb888:
        return 24;
    case kKitPixelRgba8888:
    case kKitPixelMarker32A:
    case kKitPixelMarker32B:
    case kKitPixelMarker32C:
        return 32;
    default:
        return 0;
    }
}

uint32_t LowestSetBitFlag(uintptr_t value)
{
    for (uint32_t bit = 1; bit < 128; bit <<= 1) {
        if ((value & bit) != 0) {
            return bit;
        }
    }
    return 128;
}

namespace {

int64_t PackedStride(int32_t width, uint32_t format)
{
    return int64_t(width) * PixelFormatBitsPerPixel(format) / 8;
}

}  // namespace

KitImage::~KitImage()
{
    KitReleaseSlot(buffer_);
}

void KitImage::SetExternal(KitImageSize size, uint32_t format, uint8_t* data, int32_t stride)
{
    width_ = size.width;
    height_ = size.height;
    format_ = format;
    stride_ = stride != 0 ? stride : int32_t(PackedStride(size.width, format));
    data_ = data;
    alignment_ = LowestSetBitFlag(reinterpret_cast<uintptr_t>(data));
}

int KitImage::SetExternalIfNotOwning(KitImageSize size, uint32_t format, uint8_t* data, int32_t stride)
{
    if (buffer_ != nullptr) {
        return 0;
    }
    SetExternal(size, format, data, stride);
    return 1;
}

int KitImage::Allocate(KitImageSize size, uint32_t format, uint32_t alignment)
{
    if (size.width < 0 || size.height < 0) {
        return 0;
    }
    const int64_t stride = PackedStride(size.width, format);
    const int64_t bytes = stride * size.height;
    if (stride > INT32_MAX || bytes > int64_t(UINT32_MAX)) {
        return 0;
    }
    KitMemoryStream* block = KitMemoryStream::Create(uint32_t(bytes), alignment);
    if (block == nullptr) {
        return 0;
    }
    block->AddRef();
    KitReleaseSlot(buffer_);
    buffer_ = block;
    width_ = size.width;
    height_ = size.height;
    format_ = format;
    stride_ = int32_t(stride);
    data_ = block->Data();
    alignment_ = alignment;
    return 1;
}

KitImage* KitImage::Create(KitImageSize size, uint32_t format, uint32_t alignment)
{
    auto* image = new KitImage();
    if (image->Allocate(size, format, alignment) == 0) {
        delete image;
        return nullptr;
    }
    return image;
}
