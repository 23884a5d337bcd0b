#include "Runtime/Graphics/Cubemap.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"
#include "Runtime/Graphics/Image/ImagePixels.h"
#include "Runtime/Graphics/TexturePowerOfTwo.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Cubemap, "Runtime/Graphics/Cubemap.cpp")

bool Cubemap::CreateImageStorage(int width, int height, int format, int flags, int)
{
    if (!IsTextureSidePowerOfTwo(width) || !IsTextureSidePowerOfTwo(height))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    if (!Texture2D::CreateImageStorage(width, width, format, flags, 6))
        return false;
    m_TextureDimension = kTexDimCUBE;
    return true;
}

void Cubemap::UploadImageToDevice(bool)
{
    if (!gGraphicsCaps.hasRenderToCubemap || m_ImageData == nullptr || !IsGfxDevice())
        return;
    if (!HasUploadableShape())
    {
        ErrorStringObject(FormatString("Cubemap '%s' of %d x %d with %d images is not six square power-of-two faces; "
                                       "it is not uploaded",
                                       m_Name.c_str(), m_Width, m_Height, m_ImageCount),
                          GetInstanceID());
        return;
    }
    const int mipCount = m_MipMap ? CalculateMipMapCount(GetGLWidth(), GetGLHeight()) : 1;
    GfxDevice& device = GetGfxDevice();
    device.UploadTextureCube(m_TexID, m_ImageData, m_CompleteImageSize, GetGLWidth(),
                             static_cast<TextureFormat>(m_TextureFormat), mipCount);
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplyTextureSettings();
    m_Uploaded = true;
}

bool Cubemap::HasUploadableShape() const
{
    return m_ImageCount == 6 && m_Width == m_Height && IsTextureSidePowerOfTwo(m_Width);
}

int Cubemap::GetFaceSide(int mipLevel) const
{
    return std::max(1, m_Width >> std::clamp(mipLevel, 0, 31));
}

bool Cubemap::GetFacePixels(int face, int mipLevel, ColorRGBAf* outColours) const
{
    if (!CheckPixelAccess() || !CheckFrame(face, "GetPixels") || !CheckMipLevel(mipLevel))
        return false;
    const int side = GetFaceSide(mipLevel);
    return ImageGetPixels(GetImageData(face, mipLevel), side, side, m_TextureFormat, 0, 0, side, side, outColours);
}

bool Cubemap::SetFacePixels(int face, int mipLevel, const ColorRGBAf* colours, int colourCount)
{
    if (!CheckPixelAccess() || !CheckFrame(face, "SetPixels") || !CheckMipLevel(mipLevel))
        return false;
    const int side = GetFaceSide(mipLevel);
    return ImageSetPixels(GetImageData(face, mipLevel), side, side, m_TextureFormat, 0, 0, side, side, colours,
                          colourCount);
}
