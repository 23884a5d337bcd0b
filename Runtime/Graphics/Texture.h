#pragma once

// Texture: the abstract base of every texture asset. It owns the device
// texture ID, the sampling settings, the colour-space and lightmap tags, the
// UV scale and texel size shaders see, and the texture environments that
// bind it; and the process-wide filtering mode and master texture limit.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/TextureSettings.h"
#include "Runtime/Graphics/TextureUser.h"
#include "Runtime/Utilities/LinkedList.h"

struct ImageReference;

enum AnisotropicFiltering
{
    kAnisoDisable = 0,
    kAnisoEnable = 1,
    kAnisoForceEnable = 2,
};

class Texture : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(Texture, NamedObject, 27, true)
public:
    explicit Texture(MemoryLabel label);
    ~Texture() override;

    void CheckConsistency() override;
    void Reset() override;
    bool SkipsReferenceScan() const override { return true; }

    virtual int GetDimension() const = 0;
    virtual bool ReadImageCopy(ImageReference& image, int frame) = 0;
    virtual TextureID GetOriginalTextureID() const { return m_TexID; }
    virtual int GetImageWidth() const = 0;
    virtual int GetImageHeight() const = 0;
    virtual int GetGLWidth() const { return GetImageWidth(); }
    virtual int GetGLHeight() const { return GetImageHeight(); }
    virtual bool HasMipLevels() const = 0;
    virtual void ApplyTextureSettings();
    virtual void ReuploadToDevice() = 0;

    TextureID GetTextureID() const { return m_TexID; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    int GetAnisoLevel() const { return m_TextureSettings.m_Aniso; }
    float GetMipMapBias() const { return m_TextureSettings.m_MipBias; }
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    int GetStoredColorSpace() const { return m_ColorSpace; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    void SetLightmapFormat(int format) { m_LightmapFormat = format; }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }

    // Each stores the value and re-applies the settings only when it changed.
    void SetFilterMode(int mode);
    void SetAnisoLevel(int level);
    void SetMipMapBias(float bias);
    void SetWrapMode(int mode);
    void SetStoredColorSpace(int colorSpace);
    // Stores without re-applying (render textures while they are created).
    void SetStoredColorSpaceNoDirty(int colorSpace) { m_ColorSpace = colorSpace; }

    // The texture environments that bind this texture; they unlink themselves.
    List<TextureUser>& GetTexEnvUsers() { return m_TexEnvUsers; }
    // Sends the UV scale to every binding environment (after a subclass changed it).
    void NotifyUVScaleChanged();

    static int GetAnisotropicFiltering();
    // Re-applies the settings of every live texture when the mode changes.
    static void SetAnisotropicFiltering(int mode);
    static int GetMasterTextureLimit();
    // With reloadNow every texture is re-uploaded at once; otherwise only later uploads change.
    static void SetMasterTextureLimit(int limit, bool reloadNow);
    // Re-uploads every texture (after the graphics device was reset).
    static void ReloadAllTextures();
    // The colour space to upload with: the stored one in a linear player, else gamma.
    int GetActiveTextureColorSpace() const;

protected:
    // The settings go to the device for one of this texture's IDs, then the mip bias to the users.
    void ApplySettingsToID(TextureID textureID);
    void NotifyMipBiasChanged();
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }
    void SetUVScale(float x, float y)
    {
        m_UVScaleX = x;
        m_UVScaleY = y;
    }

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID;
    int m_LightmapFormat = 0;
    int m_ColorSpace = 0;

private:
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    List<TextureUser> m_TexEnvUsers;
};

// Restores the filtering mode, clamps and master texture limit to their start values; for tests.
void ResetTextureGlobalsForTests();

ZORVO_DECLARE_CLASS_REGISTRATION(Texture);
