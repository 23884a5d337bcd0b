#pragma once
// The image an ImagePool hands out: when its last reference goes it returns
// to its pool instead of being deleted, until it is detached.

#include "ZEDI/Base/KitImage.h"

#include <atomic>
#include <cstdint>

class ImagePool;

class PooledImage : public KitImage {
public:
    // Both answer an image with count 0; null when the pixels cannot be set up.
    static PooledImage* CreateExternal(ImagePool* pool, KitImageSize size, uint32_t format, uint8_t* data,
                                       int32_t stride);
    static PooledImage* CreateOwned(ImagePool* pool, KitImageSize size, uint32_t format, uint32_t alignment);

    // 1 when the pool took the image back, so it is not deleted.
    int OnLastRelease() override;
    virtual void DetachFromPool();

    bool IsPooled() const { return pooled_.load(); }

private:
    explicit PooledImage(ImagePool* pool) : pooled_(true), pool_(pool) {}

    // Written by the pool's Clear while another thread may drop the last
    // reference.
    std::atomic<bool> pooled_;
    std::atomic<ImagePool*> pool_;
};
