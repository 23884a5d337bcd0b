#pragma once

// A texture with no pixels whose ID, dimension, device size, texel size, UV
// scale and mip bias a test sets directly.

#include "Runtime/Graphics/Texture.h"

class StandInTexture : public Texture
{
public:
    explicit StandInTexture(TextureID textureID, int dimension = kTexDim2D, MemoryLabel label = kMemTexture)
        : Texture(label), m_Dimension(dimension)
    {
        m_TexID = textureID;
    }

    int GetDimension() const override { return m_Dimension; }
    bool ReadImageCopy(ImageReference&, int) override { return false; }
    int GetImageWidth() const override { return glWidth; }
    int GetImageHeight() const override { return glHeight; }
    bool HasMipLevels() const override { return false; }
    void ReuploadToDevice() override {}

    using Texture::SetTexelSize;
    using Texture::SetUVScale;

    int glWidth = 1;
    int glHeight = 1;

private:
    int m_Dimension;
};
