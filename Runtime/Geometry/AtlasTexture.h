#pragma once

#include <cstdint>

// One mip level of a texture's CPU image. Formats are texture format numbers:
// 4 RGBA32 (bytes R, G, B, A), 5 ARGB32 (bytes A, R, G, B), 10 DXT1 and
// 12 DXT5 (8 and 16 bytes per 4x4 block).
struct AtlasImage
{
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    // Bytes per pixel row of uncompressed formats.
    int rowBytes = 0;
    int format = 0;
};

// What the atlas packer needs of a texture; the texture system's 2D textures
// provide it.
class AtlasTexture
{
public:
    virtual ~AtlasTexture() = default;

    virtual const char* GetName() const = 0;
    virtual int GetImageWidth() const = 0;
    virtual int GetImageHeight() const = 0;
    virtual bool HasMipLevels() const = 0;
    virtual int GetTextureFormat() const = 0;
    // 1 without mip maps.
    virtual int GetMipmapCount() const = 0;
    // The CPU copy of one mip level of the first image; false when the texture keeps none.
    virtual bool GetImageReference(AtlasImage& image, int mipLevel) = 0;
    // The texture's pixels converted to the image's format and scaled to its size.
    virtual void ReadImageCopy(AtlasImage& image) = 0;
    // Flags: bit 0 with mip maps; bit 2 keeps the current GPU texture.
    virtual bool CreateImageStorage(int width, int height, int format, int flags, int imageCount) = 0;
    virtual void RebuildMipMap() = 0;
    virtual void SetReadable(bool readable) = 0;
    // Uploads the CPU image to the graphics device.
    virtual void UploadToDevice() = 0;
};
