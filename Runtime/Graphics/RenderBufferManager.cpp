#include "Runtime/Graphics/RenderBufferManager.h"

#include <cmath>
#include <string>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/Graphics/CurrentCameraView.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TexturePowerOfTwo.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kInstantiateOrCreateFromCode = 4;

RenderTexture* FindTexture(int instanceID)
{
    return dynamic_cast<RenderTexture*>(Object::IDToPointer(instanceID));
}
}

RenderBufferManager::RenderBufferManager()
    : m_FreeTextures(PoolAllocator<FreeEntry>(GetMemoryPool<kNodeBlockSize>())),
      m_TakenTextures(std::less<int>(), PoolAllocator<int>(GetMemoryPool<kNodeBlockSize>()))
{
}

RenderBufferManager::~RenderBufferManager()
{
    Cleanup();
}

RenderTexture* RenderBufferManager::TakeMatchingFree(int width, int height, int depthFormat, int colorFormat,
                                                     bool cubemap, bool sRGB)
{
    for (auto it = m_FreeTextures.begin(); it != m_FreeTextures.end(); ++it)
    {
        RenderTexture* texture = FindTexture(it->instanceID);
        if (texture == nullptr)
            continue;
        if (texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != colorFormat ||
            texture->IsCubemap() != cubemap || texture->GetSRGB() != sRGB || texture->GetWidth() != width ||
            texture->GetHeight() != height)
            continue;
        m_FreeTextures.erase(it);
        return texture;
    }
    return nullptr;
}

RenderTexture* RenderBufferManager::GetTempBuffer(int width, int height, int depthFormat, int colorFormat,
                                                  bool cubemap, bool discardHint, int readWrite)
{
    GfxDevice& device = GetGfxDevice();
    if (colorFormat == kRTFormatDefault)
        colorFormat = device.GetDefaultRTFormat();
    else if (colorFormat == kRTFormatDefaultHDR)
        colorFormat = device.GetDefaultHDRRTFormat();
    const bool sRGB = (readWrite == kRTReadWriteSRGB || (readWrite == kRTReadWriteDefault && GetActiveColorSpace() == 1)) &&
                      colorFormat != device.GetDefaultHDRRTFormat();

    if (width < 1 || height < 1)
    {
        if (cubemap)
            return nullptr;
        // A size of -1 stands for the current camera's.
        const CurrentCameraView* view = GetCurrentCameraView();
        Rectf pixels;
        if (view == nullptr || !view->GetCurrentCameraPixelRect(pixels))
            return nullptr;
        if (width == -1)
            width = static_cast<int>(std::lround(pixels.width));
        if (height == -1)
            height = static_cast<int>(std::lround(pixels.height));
        if (width < 1 || height < 1)
            return nullptr;
    }
    if (cubemap && (!IsTextureSidePowerOfTwo(width) || width != height))
        return nullptr;

    if (RenderTexture* reused = TakeMatchingFree(width, height, depthFormat, colorFormat, cubemap, sRGB))
    {
        m_TakenTextures.insert(reused->GetInstanceID());
        reused->GetSettings() = GLTextureSettings();
        reused->GetSettings().m_WrapMode = kTexWrapClamp;
        reused->SetDiscardHint(discardHint);
        if (discardHint)
            reused->DiscardContents();
        return reused;
    }

    auto* texture = static_cast<RenderTexture*>(
        CreateObjectFromClassID(RenderTexture::kClassID, 0, kMemTexture, CreateLocked));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(DontSave);
    texture->SetName("TempBuffer " + std::to_string(++m_CreatedCount));
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetCubemap(cubemap);
    texture->SetSRGB(sRGB);
    texture->SetDiscardHint(discardHint);
    texture->AfterLoad(kInstantiateOrCreateFromCode);
    m_TakenTextures.insert(texture->GetInstanceID());
    return texture;
}

void RenderBufferManager::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    if (m_TakenTextures.erase(texture->GetInstanceID()) == 0)
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer",
                          texture->GetInstanceID());
        return;
    }
    m_FreeTextures.push_back({m_FrameCounter, texture->GetInstanceID()});
}

void RenderBufferManager::GarbageCollect()
{
    ++m_FrameCounter;
    for (auto it = m_FreeTextures.begin(); it != m_FreeTextures.end();)
    {
        if (m_FrameCounter - it->frameStamp > kMaxUnusedFrames || it->frameStamp > m_FrameCounter)
        {
            DestroyObjectFromInstanceID(it->instanceID);
            it = m_FreeTextures.erase(it);
        }
        else
            ++it;
    }
}

void RenderBufferManager::Cleanup()
{
    for (const FreeEntry& entry : m_FreeTextures)
        DestroyObjectFromInstanceID(entry.instanceID);
    m_FreeTextures.clear();
    for (int instanceID : m_TakenTextures)
        DestroyObjectFromInstanceID(instanceID);
    m_TakenTextures.clear();
}

void InitRenderBufferManager()
{
    if (GetRenderBufferManager() == nullptr)
        SetRenderBufferManager(new RenderBufferManager());
}

void ReleaseRenderBufferManager()
{
    delete GetRenderBufferManager();
    SetRenderBufferManager(nullptr);
}
