#include "Runtime/Graphics/Texture2DAtlas.h"

#include <algorithm>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Geometry/TextureAtlas.h"
#include "Runtime/Utilities/LogAssert.h"

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"

Texture2DAtlas::Texture2DAtlas(Texture2D& texture) : m_Texture(texture), m_Name(texture.GetName())
{
}

int Texture2DAtlas::GetImageWidth() const
{
    return m_Texture.GetImageWidth();
}

int Texture2DAtlas::GetImageHeight() const
{
    return m_Texture.GetImageHeight();
}

bool Texture2DAtlas::HasMipLevels() const
{
    return m_Texture.HasMipLevels();
}

int Texture2DAtlas::GetTextureFormat() const
{
    return m_Texture.GetTextureFormat();
}

int Texture2DAtlas::GetMipmapCount() const
{
    return m_Texture.GetMipmapCount();
}

bool Texture2DAtlas::GetImageReference(AtlasImage& image, int mipLevel)
{
    ImageReference reference;
    if (!m_Texture.GetImageReference(reference, 0, mipLevel))
        return false;
    image = AtlasImage{reference.image, reference.width, reference.height, reference.rowBytes, reference.format};
    return true;
}

void Texture2DAtlas::ReadImageCopy(AtlasImage& image)
{
    ImageReference target(image.width, image.height, image.rowBytes, image.format, image.data);
    m_Texture.ReadImageCopy(target, 0);
}

bool Texture2DAtlas::CreateImageStorage(int width, int height, int format, int flags, int imageCount)
{
    return m_Texture.CreateImageStorage(width, height, format, flags, imageCount);
}

void Texture2DAtlas::RebuildMipMap()
{
    m_Texture.RebuildMipMap();
}

void Texture2DAtlas::SetReadable(bool readable)
{
    m_Texture.SetIsReadable(readable);
    if (!readable)
        m_Texture.MarkDataDropped();
}

void Texture2DAtlas::UploadToDevice()
{
    m_Texture.UploadImageToDevice(false);
}

bool PackTexture2DAtlas(Texture2D& atlas, const std::vector<Texture2D*>& textures, int maxAtlasSize, int padding,
                        bool upload, bool makeNoLongerReadable, Rectf* outRects)
{
    std::vector<Texture2DAtlas> views;
    views.reserve(textures.size());
    std::vector<AtlasTexture*> inputs(textures.size(), nullptr);
    for (size_t i = 0; i < textures.size(); ++i)
    {
        Texture2D* input = textures[i];
        if (input == nullptr)
            continue;
        if (!input->IsReadable())
        {
            ErrorStringObject("Texture atlas needs textures to have Readable flag set!", input->GetInstanceID());
            continue;
        }
        // Equal inputs share one view, so the packer gives them one rectangle.
        const auto same = std::find_if(views.begin(), views.end(),
                                       [&](const Texture2DAtlas& view) { return &view.GetTexture() == input; });
        if (same == views.end())
        {
            views.emplace_back(*input);
            inputs[i] = &views.back();
        }
        else
            inputs[i] = &*same;
    }
    Texture2DAtlas atlasView(atlas);
    return PackTextureAtlas(&atlasView, maxAtlasSize, static_cast<int>(inputs.size()), inputs.data(), outRects, padding,
                            upload, makeNoLongerReadable, gGraphicsCaps.maxTextureSize);
}
