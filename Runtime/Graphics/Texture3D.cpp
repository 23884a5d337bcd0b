#include "Runtime/Graphics/Texture3D.h"

#include <algorithm>
#include <bit>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/TexturePowerOfTwo.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Texture3D, "Runtime/Graphics/Texture3D.cpp")

bool Texture3D::CreateImageStorage(int width, int height, int format, int flags, int depth)
{
    if (!IsTextureSidePowerOfTwo(width) || !IsTextureSidePowerOfTwo(height) || !IsTextureSidePowerOfTwo(depth))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (!Texture2D::CreateImageStorage(width, height, format, flags, depth))
        return false;
    m_TextureDimension = kTexDim3D;
    return true;
}

void Texture3D::UploadImageToDevice(bool)
{
    if (m_ImageData == nullptr || !IsGfxDevice())
        return;
    const int largest = std::max({GetGLWidth(), GetGLHeight(), m_ImageCount, 1});
    const int mipCount = m_MipMap ? std::bit_width(static_cast<unsigned>(largest)) : 1;
    GfxDevice& device = GetGfxDevice();
    device.UploadTexture3D(m_TexID, m_ImageData, GetGLWidth(), GetGLHeight(), m_ImageCount,
                           static_cast<TextureFormat>(m_TextureFormat), mipCount);
    ApplyTextureSettings();
    m_Uploaded = true;
}
