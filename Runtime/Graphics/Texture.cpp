#include "Runtime/Graphics/Texture.h"

#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Texture, "Runtime/Graphics/Texture")

namespace
{
int s_AnisotropicFiltering = kAnisoEnable;

// A stored mode outside its enum is brought to the nearest mode, as the settings' own check would.
constexpr ChoiceMember kFilterModeRow{"m_FilterMode", "filterMode", kTexFilterNearest, kTexFilterTrilinear,
                                      kTexFilterBilinear, true};
constexpr ChoiceMember kWrapModeRow{"m_WrapMode", "wrapMode", kTexWrapRepeat, kTexWrapClamp, kTexWrapRepeat, true};
int s_MasterTextureLimit = 0;

// Every live texture, loaded when it is only on disk, re-uploaded.
void ReuploadAllTextures()
{
    std::vector<int> instanceIDs;
    Object::FindAllDerivedObjects(Texture::kClassID, &instanceIDs, true);
    for (int instanceID : instanceIDs)
        if (auto* texture = dynamic_cast<Texture*>(FindOrLoadObject(instanceID)))
            texture->ReuploadToDevice();
}
}

Texture::Texture(MemoryLabel label)
    : NamedObject(label), m_TexID(IsGfxDevice() ? GetGfxDevice().CreateTextureID() : TextureID())
{
}

Texture::~Texture()
{
    m_TexEnvUsers.clear();
    if (IsGfxDevice())
        GetGfxDevice().FreeTextureID(m_TexID);
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    CheckStoredChoice(m_TextureSettings.m_FilterMode, kFilterModeRow, "Texture", GetName(), GetInstanceID());
    CheckStoredChoice(m_TextureSettings.m_WrapMode, kWrapModeRow, "Texture", GetName(), GetInstanceID());
    m_TextureSettings.CheckConsistency();
}

void Texture::Reset()
{
    Super::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

int Texture::GetActiveTextureColorSpace() const
{
    return GetActiveColorSpace() == kLinearColorSpace ? m_ColorSpace : kGammaColorSpace;
}

void Texture::ApplySettingsToID(TextureID textureID)
{
    m_TextureSettings.Apply(textureID, GetDimension(), HasMipLevels(), GetActiveTextureColorSpace());
}

void Texture::ApplyTextureSettings()
{
    ApplySettingsToID(m_TexID);
    NotifyMipBiasChanged();
}

void Texture::NotifyMipBiasChanged()
{
    for (ListNode<TextureUser>& user : m_TexEnvUsers)
        user->UpdateFromTexture(m_TextureSettings.m_MipBias);
}

void Texture::NotifyUVScaleChanged()
{
    for (ListNode<TextureUser>& user : m_TexEnvUsers)
        user->SetUVScale(m_UVScaleX, m_UVScaleY);
}

void Texture::SetFilterMode(int mode)
{
    if (!AcceptChoice(mode, kFilterModeRow, "Texture", GetInstanceID()) || m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplyTextureSettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (m_TextureSettings.m_Aniso == level)
        return;
    m_TextureSettings.m_Aniso = level;
    ApplyTextureSettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (!AcceptSettingValue(bias, true, "Texture", "mipMapBias", GetInstanceID()))
        return;
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplyTextureSettings();
}

void Texture::SetWrapMode(int mode)
{
    if (!AcceptChoice(mode, kWrapModeRow, "Texture", GetInstanceID()) || m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplyTextureSettings();
}

void Texture::SetStoredColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplyTextureSettings();
}

int Texture::GetAnisotropicFiltering()
{
    return s_AnisotropicFiltering;
}

void Texture::SetAnisotropicFiltering(int mode)
{
    if (mode == s_AnisotropicFiltering)
        return;
    s_AnisotropicFiltering = mode;
    switch (mode)
    {
        case kAnisoDisable: TextureSettings::SetAnisoLimits(1, 1); break;
        case kAnisoForceEnable: TextureSettings::SetAnisoLimits(9, 16); break;
        default: TextureSettings::SetAnisoLimits(1, 16); break;
    }
    std::vector<Object*> textures;
    Object::FindObjectsOfType(kClassID, &textures, false);
    for (Object* object : textures)
        static_cast<Texture*>(object)->ApplyTextureSettings();
}

int Texture::GetMasterTextureLimit()
{
    return s_MasterTextureLimit;
}

void Texture::SetMasterTextureLimit(int limit, bool reloadNow)
{
    if (limit == s_MasterTextureLimit)
        return;
    s_MasterTextureLimit = limit;
    if (reloadNow)
        ReuploadAllTextures();
}

void Texture::ReloadAllTextures()
{
    ReuploadAllTextures();
}

void ResetTextureGlobalsForTests()
{
    s_AnisotropicFiltering = kAnisoEnable;
    s_MasterTextureLimit = 0;
    TextureSettings::SetAnisoLimits(1, 16);
}
