#pragma once

// RenderTexture: a texture the graphics device renders into. Its colour and
// depth surfaces are made on the device on demand (Create, or the first time
// it becomes the target) and stay until Release; while they exist the size,
// formats and flags are frozen. Also the switch of the active render target
// (a render texture or the back buffer) and the global on/off switch.

#include <cstdint>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/TransferBase.h"

// Flags of RenderTexture::SetActive and RenderTexture::SetActiveBuffers.
enum RenderTargetFlags
{
    kRenderTargetKeepViewport = 1,
    // Bits 1-2 carry the cube face's low bits, bit 3 its high bit.
    kRenderTargetFaceMask = 6,
    kRenderTargetFaceHighBit = 8
};

class RenderTexture : public Texture
{
    ZORVO_DECLARE_OBJECT_CLASS(RenderTexture, Texture, 84, false)
    ZORVO_DECLARE_SERIALIZE(RenderTexture)
public:
    explicit RenderTexture(MemoryLabel label);
    ~RenderTexture() override;

    // Engine start and shutdown make and destroy the temporary pool.
    static void InitializeClass();
    static void CleanupClass();

    void AfterLoad(int mode) override;
    int GetRuntimeMemorySize() const override;

    int GetDimension() const override { return m_IsCubemap ? kTexDimCUBE : kTexDim2D; }
    bool ReadImageCopy(ImageReference&, int) override { return false; }
    int GetImageWidth() const override { return m_Width; }
    int GetImageHeight() const override { return m_Height; }
    bool HasMipLevels() const override { return m_MipMap; }
    void ApplyTextureSettings() override;
    void ReuploadToDevice() override {}

    // False, with a "RenderTexture.Create failed" report, when the surfaces
    // cannot be made; the texture then stays without surfaces.
    bool Create();
    void Release();
    bool IsCreated() const { return m_ColorHandle != nullptr || m_DepthHandle != nullptr; }

    // Each is refused with its report once the surfaces exist.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetColorFormat(int format);
    void SetDepthFormat(int depthFormat);
    void SetCubemap(bool cubemap);
    void SetMipMap(bool mipMap);
    void SetSRGB(bool sRGB);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool IsCubemap() const { return m_IsCubemap; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetSRGB() const { return m_SRGB; }
    // Width and height both powers of two (0 counts as one).
    bool IsPowerOfTwo() const;
    bool IsDepthTexture() const { return m_DepthIsTexture; }
    TextureID GetDepthTextureID() const { return m_DepthTexID; }
    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }
    // Set by the temporary pool and by textures made from scripts: new
    // surfaces get the device's render-surface hint.
    void SetDiscardHint(bool hint) { m_DiscardHint = hint; }
    bool GetDiscardHint() const { return m_DiscardHint; }

    // Copies a rectangle of the current frame buffer into the texture.
    void GrabPixels(int x, int y, int width, int height);
    void DiscardContents();
    // Binds the texture to that property of the global property sheet and
    // resets its matrix. The sheet is the shader system's, which builds on
    // the textures and installs the binding; without one nothing is bound.
    void SetGlobalShaderProperty(FastPropertyName name);
    using GlobalPropertyBinding = void (*)(FastPropertyName name, Texture& texture);
    static void SetGlobalPropertyBindingFunction(GlobalPropertyBinding binding);
    // Makes the texel height positive or negative, unless the device never flips render targets.
    void CorrectVerticalTexelSize(bool positive);

    // Render textures can be used: the device renders to textures and they are switched on.
    static bool IsEnabled();
    // Switching off selects the back buffer and releases every render texture.
    static void SetEnabled(bool enabled);
    static void ReleaseAll();
    static RenderTexture* GetActive();
    // Null, or render textures unavailable, selects the back buffer. False when nothing changed.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int flags = 0);
    static bool SetActiveBuffers(int colorCount, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                                 RenderTexture* texture, int width, int height, int mipLevel, int flags);
    // sRGB writes on in a linear player, for the back buffer or an sRGB texture.
    static void SetSRGBWrite(RenderTexture* texture);
    // Bytes of every created render texture's surfaces.
    static int64_t GetCreatedMemoryBytes();

private:
    // Device bytes of the colour and depth surfaces at the current settings.
    int ComputeMemorySize() const;
    void DestroySurfaces();
    void RefreshScaleAndTexelSize();
    // The colour surface is a depth texture made on m_TexID.
    bool ColorIsDepthTexture() const;
    bool RefuseWhenCreated(const char* message) const;

    int m_Width = 256;
    int m_Height = 256;
    int m_ColorFormat = kRTFormatARGB32;
    int m_DepthFormat = kDepthFormat24;
    bool m_IsCubemap = false;
    bool m_MipMap = false;
    bool m_SRGB = false;
    TextureID m_DepthTexID;
    RenderSurfaceHandle m_ColorHandle = nullptr;
    RenderSurfaceHandle m_DepthHandle = nullptr;
    bool m_DepthIsTexture = false;
    bool m_DiscardHint = false;
    bool m_Registered = false;
};

template<class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_IsCubemap, "m_IsCubemap");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

// Bytes per pixel of each render-texture format, for memory accounting.
int GetRenderTextureFormatBytesPerPixel(int format);

ZORVO_DECLARE_CLASS_REGISTRATION(RenderTexture);
