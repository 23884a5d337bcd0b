#include "Runtime/Graphics/RenderTexture.h"

// Index: memory accounting, life cycle, creation, setters, the active
// target switch, the global switch.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/CurrentCameraView.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(RenderTexture, "Runtime/Graphics/RenderTexture.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(RenderTexture)

namespace
{
std::vector<RenderTexture*> gRenderTextures;
bool gRenderTexturesEnabled = true;
int64_t gCreatedMemoryBytes = 0;
RenderTexture::GlobalPropertyBinding gGlobalPropertyBinding = nullptr;

constexpr int kDepthFormatBytes[] = {0, 2, 4};

bool IsPowerOfTwoOrZero(int value)
{
    return (value & (value - 1)) == 0;
}

void SelectBackBuffer()
{
    RenderSurfaceHandle none = nullptr;
    RenderTexture::SetActiveBuffers(1, &none, nullptr, nullptr, 0, 0, 0, 0);
}

bool DeviceNeverFlips()
{
    // GL devices render into textures the way they are sampled.
    return GetGfxDevice().UsesOpenGLTextureCoords();
}
}

int GetRenderTextureFormatBytesPerPixel(int format)
{
    constexpr int kBytes[kRTFormatCount] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8};
    return format >= 0 && format < kRTFormatCount ? kBytes[format] : 0;
}

void RenderTexture::InitializeClass()
{
    InitRenderBufferManager();
}

void RenderTexture::CleanupClass()
{
    ReleaseRenderBufferManager();
}

RenderTexture::RenderTexture(MemoryLabel label) : Texture(label)
{
    m_DepthTexID = GetGfxDevice().CreateTextureID();
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

RenderTexture::~RenderTexture()
{
    Release();
    if (m_Registered)
        gRenderTextures.erase(std::find(gRenderTextures.begin(), gRenderTextures.end(), this));
    GetGfxDevice().FreeTextureID(m_DepthTexID);
}

bool RenderTexture::ColorIsDepthTexture() const
{
    return (m_ColorFormat == kRTFormatDepth && gGraphicsCaps.hasDepthRenderTextures) ||
           (m_ColorFormat == kRTFormatShadowMap && gGraphicsCaps.hasStencilInDepthRenderTextures);
}

int RenderTexture::ComputeMemorySize() const
{
    int64_t color = ColorIsDepthTexture() ? 0 : int64_t(m_Width) * m_Height * GetRenderTextureFormatBytesPerPixel(m_ColorFormat);
    if (m_IsCubemap)
        color *= 6;
    if (m_MipMap && gGraphicsCaps.hasMipMappedRenderTextures)
        color += color / 3;
    const int depthIndex = std::clamp(m_DepthFormat, 0, 2);
    const int64_t total = color + int64_t(m_Width) * m_Height * kDepthFormatBytes[depthIndex];
    return static_cast<int>(std::min<int64_t>(total, INT32_MAX));
}

int RenderTexture::GetRuntimeMemorySize() const
{
    return ComputeMemorySize() + static_cast<int>(sizeof(RenderTexture));
}

void RenderTexture::AfterLoad(int mode)
{
    Texture::AfterLoad(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    if (IsDepthRenderTextureFormat(m_ColorFormat))
        m_MipMap = false;
    if (m_IsCubemap)
        m_Height = m_Width;
    if ((!IsPowerOfTwo() && m_TextureSettings.m_WrapMode == kTexWrapRepeat) || IsDepthRenderTextureFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (!m_Registered)
    {
        gRenderTextures.push_back(this);
        m_Registered = true;
    }
    RefreshScaleAndTexelSize();
}

void RenderTexture::RefreshScaleAndTexelSize()
{
    SetUVScale(1.0f, 1.0f);
    NotifyUVScaleChanged();
    SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
}

bool RenderTexture::IsPowerOfTwo() const
{
    return IsPowerOfTwoOrZero(m_Width) && IsPowerOfTwoOrZero(m_Height);
}

void RenderTexture::DestroySurfaces()
{
    if (!IsCreated())
        return;
    gCreatedMemoryBytes -= ComputeMemorySize();
    GfxDevice& device = GetGfxDevice();
    device.DestroyRenderSurface(m_ColorHandle);
    device.DestroyRenderSurface(m_DepthHandle);
    m_ColorHandle = nullptr;
    m_DepthHandle = nullptr;
}

bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    DestroySurfaces();
    if (m_Width < 1 || m_Height < 1)
    {
        ErrorStringObject("RenderTexture.Create failed: width & height must be larger than 0", GetInstanceID());
        return false;
    }
    if (m_IsCubemap && (!IsPowerOfTwo() || m_Width != m_Height))
    {
        ErrorStringObject("RenderTexture.Create failed: cube maps must be power of two and width must match height", GetInstanceID());
        return false;
    }

    GfxDevice& device = GetGfxDevice();
    if (!device.IsRenderTargetSizeSupported(m_Width, m_Height))
    {
        if (!IsPowerOfTwo())
        {
            ErrorStringObject("RenderTexture.Create failed: requested size is too large.", GetInstanceID());
            return false;
        }
        if (gGraphicsCaps.maxRenderTextureSize <= 3)
        {
            ErrorStringObject("RenderTexture.Create failed: maxRenderTextureSize is too small", GetInstanceID());
            return false;
        }
        // Halved together, neither below 4, until the device takes the size.
        while (!device.IsRenderTargetSizeSupported(m_Width, m_Height) && m_Width > 4 && m_Height > 4)
        {
            m_Width /= 2;
            m_Height /= 2;
        }
    }

    const bool powerOfTwo = IsPowerOfTwo();
    if (m_ColorFormat < 0 || m_ColorFormat >= kRTFormatCount || !gGraphicsCaps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ErrorStringObject("RenderTexture.Create failed: format unsupported.", GetInstanceID());
        return false;
    }
    if (!powerOfTwo && gGraphicsCaps.npot == 0)
    {
        ErrorStringObject("RenderTexture.Create failed: non-power-of-two sizes not supported.", GetInstanceID());
        return false;
    }
    if (m_IsCubemap && (!gGraphicsCaps.hasCubeMaps || !gGraphicsCaps.hasRenderToCubemap ||
                        IsDepthRenderTextureFormat(m_ColorFormat)))
    {
        ErrorStringObject("RenderTexture.Create failed: cubemap not supported.", GetInstanceID());
        return false;
    }

    TextureID colorID = 0;
    TextureID depthID = 0;
    m_DepthIsTexture = false;
    if (ColorIsDepthTexture())
        depthID = m_TexID;
    else
    {
        colorID = m_TexID;
        if (!m_IsCubemap && m_DepthFormat != kDepthFormatNone && gGraphicsCaps.hasStencilInDepthRenderTextures &&
            !gGraphicsCaps.gles20.forceColorMaskWithFramebuffer)
        {
            depthID = m_DepthTexID;
            m_DepthIsTexture = true;
        }
    }

    uint32_t colorFlags = 0;
    if (gGraphicsCaps.hasMipMappedRenderTextures && powerOfTwo && m_MipMap)
        colorFlags |= kSurfaceCreateMipmap;
    if (m_IsCubemap)
        colorFlags |= kSurfaceCreateCubemap;
    if (m_SRGB)
        colorFlags |= kSurfaceCreateSRGB;
    m_ColorHandle = device.CreateRenderColorSurface(colorID, m_Width, m_Height, m_ColorFormat, colorFlags);
    m_DepthHandle = device.CreateRenderDepthSurface(depthID, m_Width, m_Height, m_DepthFormat);
    if (!IsCreated())
    {
        ErrorStringObject("RenderTexture.Create failed", GetInstanceID());
        return false;
    }

    gCreatedMemoryBytes += ComputeMemorySize();
    if (m_DiscardHint)
    {
        device.OnRenderSurfaceCreated(m_ColorHandle);
        device.OnRenderSurfaceCreated(m_DepthHandle);
    }
    SetStoredColorSpaceNoDirty(m_SRGB ? 1 : 0);
    ApplyTextureSettings();
    RefreshScaleAndTexelSize();
    return true;
}

void RenderTexture::ApplyTextureSettings()
{
    if (IsDepthRenderTextureFormat(m_ColorFormat) || m_DepthIsTexture)
        m_TextureSettings.m_Aniso = 0;
    const int colorSpace = GetActiveTextureColorSpace();
    m_TextureSettings.Apply(m_TexID, GetDimension(), m_MipMap, colorSpace);
    if (m_DepthIsTexture)
        m_TextureSettings.Apply(m_DepthTexID, kTexDim2D, false, colorSpace);
    NotifyMipBiasChanged();
}

void RenderTexture::Release()
{
    GfxDevice& device = GetGfxDevice();
    if (device.GetActiveRenderTexture() == this)
    {
        ErrorStringObject("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
        device.SetActiveRenderTexture(nullptr);
    }
    DestroySurfaces();
}

bool RenderTexture::RefuseWhenCreated(const char* message) const
{
    if (!IsCreated())
        return false;
    ErrorStringObject(message, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Width = width;
    SetTexelSize(1.0f / static_cast<float>(m_Width), GetTexelSizeY());
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    SetTexelSize(GetTexelSizeX(), 1.0f / static_cast<float>(m_Height));
}

void RenderTexture::SetColorFormat(int format)
{
    if (RefuseWhenCreated("Changing format of render texture that is loaded not supported!"))
        return;
    if (format == kRTFormatDefault)
        format = GetGfxDevice().GetDefaultRTFormat();
    m_ColorFormat = format;
    if (IsDepthRenderTextureFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDepthFormat(int depthFormat)
{
    if (RefuseWhenCreated("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = depthFormat;
}

void RenderTexture::SetCubemap(bool cubemap)
{
    if (RefuseWhenCreated("Setting cubemap mode of render texture that is loaded not supported!"))
        return;
    m_IsCubemap = cubemap;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    if (!gGraphicsCaps.hasMipMappedRenderTextures)
        mipMap = false;
    if (mipMap == m_MipMap)
        return;
    if (RefuseWhenCreated("Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = mipMap;
}

void RenderTexture::SetSRGB(bool sRGB)
{
    if (RefuseWhenCreated("Changing srgb mode of render texture that is loaded not supported!"))
        return;
    m_SRGB = sRGB && GetActiveColorSpace() == 1 && m_ColorFormat != GetGfxDevice().GetDefaultHDRRTFormat();
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!IsCreated() && !Create())
        return;
    ClipPixelRect(x, y, width, height, m_Width, m_Height);
    GetGfxDevice().GrabIntoRenderTexture(m_ColorHandle, m_DepthHandle, x, y, width, height);
}

void RenderTexture::DiscardContents()
{
    if (!IsCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    device.DiscardContents(m_ColorHandle);
    device.DiscardContents(m_DepthHandle);
}

void RenderTexture::SetGlobalShaderProperty(FastPropertyName name)
{
    if (gGlobalPropertyBinding != nullptr)
        gGlobalPropertyBinding(name, *this);
}

void RenderTexture::SetGlobalPropertyBindingFunction(GlobalPropertyBinding binding)
{
    gGlobalPropertyBinding = binding;
}

void RenderTexture::CorrectVerticalTexelSize(bool positive)
{
    if (DeviceNeverFlips())
        return;
    const float size = std::abs(GetTexelSizeY());
    SetTexelSize(GetTexelSizeX(), positive ? size : -size);
}

bool RenderTexture::IsEnabled()
{
    return gGraphicsCaps.hasRenderToTexture && gRenderTexturesEnabled;
}

void RenderTexture::SetEnabled(bool enabled)
{
    if (!enabled)
        ReleaseAll();
    gRenderTexturesEnabled = enabled;
}

void RenderTexture::ReleaseAll()
{
    SelectBackBuffer();
    for (RenderTexture* texture : gRenderTextures)
        texture->Release();
}

RenderTexture* RenderTexture::GetActive()
{
    return GetGfxDevice().GetActiveRenderTexture();
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int flags)
{
    if (texture != nullptr && IsEnabled() && (texture->IsCreated() || texture->Create()))
    {
        RenderSurfaceHandle color = texture->m_ColorHandle;
        return SetActiveBuffers(1, &color, texture->m_DepthHandle, texture, texture->m_Width, texture->m_Height,
                                mipLevel, flags);
    }
    RenderSurfaceHandle none = nullptr;
    return SetActiveBuffers(1, &none, nullptr, nullptr, 0, 0, mipLevel, flags);
}

bool RenderTexture::SetActiveBuffers(int colorCount, RenderSurfaceHandle* colorSurfaces,
                                     RenderSurfaceHandle depthSurface, RenderTexture* texture, int width, int height,
                                     int mipLevel, int flags)
{
    GfxDevice& device = GetGfxDevice();
    const bool unchanged = colorSurfaces[0] != nullptr && colorSurfaces[0] == device.GetActiveRenderColorSurface(0) &&
                           depthSurface == device.GetActiveRenderDepthSurface();
    const int face = ((flags & kRenderTargetFaceMask) >> 1) | (flags & kRenderTargetFaceHighBit ? 4 : 0);
    device.SetRenderTarget(colorCount, colorSurfaces, depthSurface, mipLevel, face);
    if (unchanged)
        return false;
    device.SetActiveRenderTexture(texture);

    const bool surfaceBound = colorSurfaces[0] != nullptr || depthSurface != nullptr;
    const bool mayFlip = !DeviceNeverFlips();
    bool flip = surfaceBound && mayFlip;
    if (!(flags & kRenderTargetKeepViewport))
    {
        if (surfaceBound)
            device.SetViewport(0, 0, width, height);
        else
        {
            // Back on the screen, the camera being set up draws into its own
            // part of the window.
            if (const CurrentCameraView* view = GetCurrentCameraView())
            {
                RectInt viewport = view->GetCurrentViewport();
                FlipScreenRectIfNeeded(device, viewport);
                device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
            }
            flip = false;
        }
    }
    device.SetProjectionFlip(flip);
    return true;
}

void RenderTexture::SetSRGBWrite(RenderTexture* texture)
{
    GetGfxDevice().SetSRGBWrite(GetActiveColorSpace() == 1 && (texture == nullptr || texture->m_SRGB));
}

int64_t RenderTexture::GetCreatedMemoryBytes()
{
    return gCreatedMemoryBytes;
}
