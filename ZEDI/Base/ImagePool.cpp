#include "ZEDI/Base/ImagePool.h"

#include "ZEDI/Base/PooledImage.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Platform/KitScopedMutex.h"

ImagePool::ImagePool() : mutex_(KitMutexCreate()) {}

ImagePool::~ImagePool()
{
    Clear();
    KitMutexDestroy(mutex_);
}

PooledImage* ImagePool::TakeFree(bool owning, KitImageSize size, uint32_t format, uint32_t alignment)
{
    for (uint32_t i = 0; i < free_.Count(); ++i) {
        PooledImage* image = free_[i];
        const bool owns = image->Buffer() != nullptr;
        if (owns != owning) {
            continue;
        }
        if (owning && (image->Format() != format || image->Width() != size.width || image->Height() != size.height ||
                       image->Alignment() != alignment)) {
            continue;
        }
        free_.RemoveAt(i);
        return image;
    }
    return nullptr;
}

KitImage* ImagePool::HandOut(PooledImage* image)
{
    if (!tracking_ || !inUse_.Append(image)) {
        image->DetachFromPool();
    }
    return image;
}

KitImage* ImagePool::AcquireExternal(KitImageSize size, uint32_t format, uint8_t* data, int32_t stride)
{
    KitScopedMutex lock(mutex_);
    PooledImage* image = TakeFree(false, size, format, 0);
    if (image != nullptr) {
        image->SetExternalIfNotOwning(size, format, data, stride);
    } else {
        image = PooledImage::CreateExternal(this, size, format, data, stride);
    }
    return HandOut(image);
}

KitImage* ImagePool::AcquireOwned(KitImageSize size, uint32_t format, uint32_t alignment)
{
    KitScopedMutex lock(mutex_);
    PooledImage* image = TakeFree(true, size, format, alignment);
    if (image == nullptr) {
        image = PooledImage::CreateOwned(this, size, format, alignment);
        if (image == nullptr) {
            return nullptr;
        }
    }
    return HandOut(image);
}

int ImagePool::Return(PooledImage* image)
{
    KitScopedMutex lock(mutex_);
    if (!tracking_ || !inUse_.Remove(image)) {
        return 0;
    }
    if (!free_.Append(image)) {
        image->DetachFromPool();
        return 0;
    }
    return 1;
}

void ImagePool::Clear()
{
    KitScopedMutex lock(mutex_);
    tracking_ = false;
    for (PooledImage* image : inUse_) {
        image->DetachFromPool();
    }
    inUse_.Clear();
    // Nothing else holds a free image.
    for (PooledImage* image : free_) {
        delete image;
    }
    free_.Clear();
}
