#include "Runtime/Graphics/BaseVideoTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Geometry/NextPowerOfTwo.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr size_t kBufferAlignment = 16;
constexpr uint32_t kUploadNewTexture = 1;
constexpr size_t kStackBlockBytes = 2000;

std::vector<BaseVideoTexture*>& VideoTextures()
{
    static std::vector<BaseVideoTexture*> textures;
    return textures;
}
}

BaseVideoTexture::BaseVideoTexture(MemoryLabel label) : Texture(label)
{
    VideoTextures().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    ReleaseVideoMemory();
    std::vector<BaseVideoTexture*>& textures = VideoTextures();
    textures.erase(std::find(textures.begin(), textures.end(), this));
    if (IsGfxDevice())
        GetGfxDevice().DeleteTexture(m_TexID);
}

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
    const int glWidth = static_cast<int>(NextPowerOfTwo(static_cast<uint32_t>(width)));
    const int glHeight = static_cast<int>(NextPowerOfTwo(static_cast<uint32_t>(height)));
    const int bufferWidth = std::min(glWidth, width + 1);
    const int bufferHeight = std::min(glHeight, height + 1);
    const uint64_t words = uint64_t(bufferWidth) * (uint64_t(bufferHeight) + 1);
    if (width <= 0 || height <= 0 || words > SIZE_MAX / 4 || words * 4 > INT32_MAX)
    {
        ErrorString("integer overflow in multiplication");
        return;
    }
    ReleaseVideoMemory();
    m_VideoWidth = width;
    m_VideoHeight = height;
    m_GLWidth = glWidth;
    m_GLHeight = glHeight;
    m_BufferWidth = bufferWidth;
    m_BufferHeight = bufferHeight;

    m_Allocation = static_cast<uint32_t*>(
        MallocInternal(static_cast<size_t>(words) * 4, kBufferAlignment, GetMemoryLabel(), 0, __FILE__, __LINE__));
    if (m_Allocation == nullptr)
        return;
    m_ImageBuffer = m_Allocation + bufferWidth;
    std::fill(m_ImageBuffer, m_ImageBuffer + size_t(bufferWidth) * bufferHeight, 255u);

    const size_t blockWords = size_t(glWidth) * glHeight;
    uint32_t stackBlock[kStackBlockBytes / 4];
    std::vector<uint32_t> heapBlock;
    uint32_t* block = stackBlock;
    if (blockWords * 4 > kStackBlockBytes)
    {
        heapBlock.resize(blockWords);
        block = heapBlock.data();
    }
    std::fill(block, block + blockWords, 255u);

    GfxDevice& device = GetGfxDevice();
    const int format = GetBufferTextureFormat();
    device.UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const uint8_t*>(block), glWidth, glHeight,
                           static_cast<TextureFormat>(format), 1, kUploadNewTexture, 0);
    m_UploadedThisFrame = true;
    TextureSamplerParams params;
    params.wrap = kTexWrapClamp;
    params.anisotropy = 1;
    params.hasMipMaps = false;
    device.SetTextureParams(m_TexID, kTexDim2D, kTexFilterBilinear, params);

    SetUVScale(static_cast<float>(width) / glWidth, static_cast<float>(height) / glHeight);
    NotifyUVScaleChanged();
}

void BaseVideoTexture::UploadFrame()
{
    if (m_ImageBuffer == nullptr)
        return;
    const size_t rowPixels = size_t(m_BufferWidth);
    if (m_VideoHeight < m_BufferHeight && m_BufferHeight > 1)
        std::memcpy(m_ImageBuffer + rowPixels * m_VideoHeight, m_ImageBuffer + rowPixels * (m_VideoHeight - 1),
                    rowPixels * 4);
    if (m_VideoWidth < m_BufferWidth)
        for (int row = 0; row < m_BufferHeight; ++row)
            m_ImageBuffer[rowPixels * row + m_VideoWidth] = m_ImageBuffer[rowPixels * row + m_VideoWidth - 1];
    GetGfxDevice().UploadTextureSubData2D(m_TexID, reinterpret_cast<const uint8_t*>(m_ImageBuffer), 0, 0, 0,
                                          m_BufferWidth, m_BufferHeight,
                                          static_cast<TextureFormat>(GetBufferTextureFormat()));
    m_UploadedThisFrame = true;
}

void BaseVideoTexture::ReleaseVideoMemory()
{
    if (m_Allocation != nullptr)
        FreeWithLabel(m_Allocation, GetMemoryLabel());
    m_Allocation = nullptr;
    m_ImageBuffer = nullptr;
}

bool BaseVideoTexture::ReadImageCopy(ImageReference& image, int)
{
    if (m_ImageBuffer == nullptr)
        return false;
    const ImageReference frame(m_VideoWidth, m_VideoHeight, m_BufferWidth * 4, GetBufferTextureFormat(),
                               reinterpret_cast<uint8_t*>(m_ImageBuffer));
    if (!GetImagePixelFormat(image.format).IsValid())
        return false;
    BlitImage(frame, image, ImageBlitMode::kCopy);
    return true;
}

void UpdateAllVideoTextures()
{
    // By index: an update may add video textures to the list.
    std::vector<BaseVideoTexture*>& textures = VideoTextures();
    for (size_t i = 0; i < textures.size(); ++i)
    {
        BaseVideoTexture* texture = textures[i];
        texture->m_UploadedThisFrame = false;
        if (texture->IsPlaying())
            texture->Update();
    }
}

void PauseAllVideoTextures()
{
    for (BaseVideoTexture* texture : VideoTextures())
        texture->Pause();
}

void StopAllVideoTextures()
{
    for (BaseVideoTexture* texture : VideoTextures())
        texture->Stop();
}
