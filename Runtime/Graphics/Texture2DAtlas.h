#pragma once

// A Texture2D as the atlas packer sees it: the packer reads the inputs'
// CPU images and writes the atlas's through this view.

#include <string>
#include <vector>

#include "Runtime/Geometry/AtlasTexture.h"
#include "Runtime/Math/Rect.h"

class Texture2D;

class Texture2DAtlas : public AtlasTexture
{
public:
    explicit Texture2DAtlas(Texture2D& texture);

    const char* GetName() const override { return m_Name.c_str(); }
    int GetImageWidth() const override;
    int GetImageHeight() const override;
    bool HasMipLevels() const override;
    int GetTextureFormat() const override;
    int GetMipmapCount() const override;
    bool GetImageReference(AtlasImage& image, int mipLevel) override;
    void ReadImageCopy(AtlasImage& image) override;
    bool CreateImageStorage(int width, int height, int format, int flags, int imageCount) override;
    void RebuildMipMap() override;
    // Dropping readability also marks the CPU copy as gone for good.
    void SetReadable(bool readable) override;
    void UploadToDevice() override;

    Texture2D& GetTexture() const { return m_Texture; }

private:
    Texture2D& m_Texture;
    std::string m_Name;
};

// Packs the textures into atlas, one normalised rectangle per input in outRects. Null and unreadable
// inputs (the latter logged) get an empty rectangle; the same texture twice shares one.
bool PackTexture2DAtlas(Texture2D& atlas, const std::vector<Texture2D*>& textures, int maxAtlasSize, int padding,
                        bool upload, bool makeNoLongerReadable, Rectf* outRects);
