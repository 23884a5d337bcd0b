#include "ZEDI/Base/PooledImage.h"

#include "ZEDI/Base/ImagePool.h"

PooledImage* PooledImage::CreateExternal(ImagePool* pool, KitImageSize size, uint32_t format, uint8_t* data,
                                         int32_t stride)
{
    auto* image = new PooledImage(pool);
    image->SetExternal(size, format, data, stride);
    return image;
}

PooledImage* PooledImage::CreateOwned(ImagePool* pool, KitImageSize size, uint32_t format, uint32_t alignment)
{
    auto* image = new PooledImage(pool);
    if (image->Allocate(size, format, alignment) == 0) {
        delete image;
        return nullptr;
    }
    return image;
}

int PooledImage::OnLastRelease()
{
    ImagePool* pool = pool_.load();
    if (!pooled_.load() || pool == nullptr) {
        return 0;
    }
    return pool->Return(this);
}

void PooledImage::DetachFromPool()
{
    pooled_.store(false);
    pool_.store(nullptr);
}
