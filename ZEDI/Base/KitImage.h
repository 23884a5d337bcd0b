#pragma once
// Reference-counted images of the processing graph. An image either owns its
// pixels (a counted KitMemoryStream block) or points at pixels that belong to
// someone else, such as a camera buffer.

#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Platform/KitPixelFormat.h"

#include <cstdint>

class KitMemoryStream;

struct KitImageSize {
    int32_t width;
    int32_t height;
};

// 0 for a code the library images do not know.
uint32_t PixelFormatBitsPerPixel(uint32_t format);
// The lowest set bit among the low 8 bits of value; 128 when none is set.
uint32_t LowestSetBitFlag(uintptr_t value);

class KitImage : public KitRefCounted {
public:
    KitImage() = default;
    ~KitImage() override;

    // stride 0 means packed rows. An owned buffer stays attached.
    void SetExternal(KitImageSize size, uint32_t format, uint8_t* data, int32_t stride);
    // 0 and nothing changed when the image owns a buffer.
    int SetExternalIfNotOwning(KitImageSize size, uint32_t format, uint8_t* data, int32_t stride);
    // Packed rows in a new block; 0 and the image unchanged when the size is
    // negative, too large or the block cannot be allocated.
    int Allocate(KitImageSize size, uint32_t format, uint32_t alignment);
    // A new image with its own pixels, count 0; null on failure.
    static KitImage* Create(KitImageSize size, uint32_t format, uint32_t alignment);

    KitMemoryStream* Buffer() const { return buffer_; }
    uint8_t* Data() const { return data_; }
    uint32_t Alignment() const { return alignment_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    uint32_t Format() const { return format_; }

private:
    KitMemoryStream* buffer_ = nullptr;
    uint8_t* data_ = nullptr;
    uint32_t alignment_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
    uint32_t format_ = kKitPixelUnknown;
};
