#pragma once
// Recycles the images of camera frames: an image whose last reference goes
// returns to the free list and is handed out again for the next frame of the
// same shape, so steady-state frame processing allocates no pixel memory.
// Every operation holds the pool mutex.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitImage.h"

#include <cstdint>

class PooledImage;
struct KitMutexHandle;

class ImagePool {
public:
    ImagePool();
    ~ImagePool();
    ImagePool(const ImagePool&) = delete;
    ImagePool& operator=(const ImagePool&) = delete;

    // A free image that owns no buffer, pointed at data, or a new one.
    KitImage* AcquireExternal(KitImageSize size, uint32_t format, uint8_t* data, int32_t stride);
    // A free owning image of exactly this shape and alignment (its pixels as
    // they were), or a new one; null only when a new one cannot be made.
    KitImage* AcquireOwned(KitImageSize size, uint32_t format, uint32_t alignment);
    // Called from the image's last release: 1 when it went to the free list.
    int Return(PooledImage* image);
    // Stops tracking: images in use are detached (deleted when released) and
    // the free images are deleted.
    void Clear();

    uint32_t FreeCount() const { return free_.Count(); }
    uint32_t InUseCount() const { return inUse_.Count(); }

private:
    PooledImage* TakeFree(bool owning, KitImageSize size, uint32_t format, uint32_t alignment);
    KitImage* HandOut(PooledImage* image);

    KitArray<PooledImage*> free_;
    KitArray<PooledImage*> inUse_;
    KitMutexHandle* mutex_;
    bool tracking_ = true;
};
