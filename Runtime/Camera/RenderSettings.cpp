#include "Runtime/Camera/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/BuiltinShaderValues.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderState.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(RenderSettings, "Runtime/Camera/RenderSettings")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(RenderSettings)

namespace
{
Vector4f Splat(float value)
{
    return Vector4f(value, value, value, value);
}
} // namespace

void RenderSettings::InitializeClass()
{
    RegisterFieldRename("RenderSettings", "m_Ambient", "m_AmbientLight");
    if (IsGfxDevice())
        CreateBuiltinTextures();
}

RenderSettings::RenderSettings(MemoryLabel label)
    : LevelGameManager(label), m_AmbientLight(0.2f, 0.2f, 0.2f, 1.0f), m_HaloStrength(0.5f), m_FlareStrength(1.0f),
      m_Fog(false), m_FogMode(3), m_FogColor(0.5f, 0.5f, 0.5f, 1.0f), m_LinearFogStart(0.0f), m_LinearFogEnd(300.0f),
      m_FogDensity(0.01f)
{
}

void RenderSettings::Reset()
{
    Super::Reset();
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_Fog = false;
    m_FogMode = 3;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
    m_SpotCookie = PPtr<Texture2D>();
    m_HaloTexture = PPtr<Texture2D>();
    m_SkyboxMaterial = PPtr<Zorvo::Material>();
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    CheckStoredSettings();
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
}

namespace
{
// What each number of the render settings can mean, for its setter and for stored data alike, before the
// load's clamps: the density and halo strength are taken as a script gives them and clamped when loaded, so
// their rows ask only for a finite number.
constexpr float kFarthestFog = 1e7f;
constexpr SettingMember kFogDensity{"m_FogDensity", "fogDensity", {}, 0.01f};
constexpr SettingMember kFogStart{"m_LinearFogStart", "fogStartDistance", {-kFarthestFog, kFarthestFog}, 0.0f};
constexpr SettingMember kFogEnd{"m_LinearFogEnd", "fogEndDistance", {-kFarthestFog, kFarthestFog}, 300.0f};
constexpr SettingMember kHaloStrength{"m_HaloStrength", "haloStrength", {}, 0.5f};
constexpr SettingMember kFlareStrength{"m_FlareStrength", "flareStrength", {0.0f, 1e6f}, 1.0f};
} // namespace

void RenderSettings::CheckStoredSettings()
{
    const std::string name = GetName();
    for (auto [value, member] : {std::pair{&m_FogDensity, &kFogDensity}, std::pair{&m_LinearFogStart, &kFogStart},
                                 std::pair{&m_LinearFogEnd, &kFogEnd}, std::pair{&m_HaloStrength, &kHaloStrength},
                                 std::pair{&m_FlareStrength, &kFlareStrength}})
        CheckStoredSetting(*value, *member, "RenderSettings", name, GetInstanceID());
    CheckStoredColor(m_FogColor, "m_FogColor", ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f), "RenderSettings", name,
                     GetInstanceID());
    CheckStoredColor(m_AmbientLight, "m_AmbientLight", ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f), "RenderSettings", name,
                     GetInstanceID());
}

void RenderSettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (!IsGfxDevice())
        return;
    if (Texture2D* attenuation = GetBuiltin1024x1Texture())
        Vantrel::GetGlobalProperties().SetTexture(FastPropertyName("_LightTextureB0"), attenuation);
    ApplyFog();
    ApplyHaloTexture();
    GetGfxDevice().DisableLights(0);
    if ((mode & Zorvo::kDidLoadFromDisk) == 0)
        RefreshLightHalosAndFlares();
}

void RenderSettings::SetFog(bool fog)
{
    m_Fog = fog;
    ApplyFog();
}

void RenderSettings::SetFogMode(int mode)
{
    if (!AcceptSettingChoice(mode, kFogLinear, kFogExp2, "RenderSettings", "fogMode", GetInstanceID()))
        return;
    m_FogMode = mode;
    ApplyFog();
}

void RenderSettings::SetFogColor(const ColorRGBAf& color)
{
    if (!AcceptSettingColor(color, "RenderSettings", "fogColor", GetInstanceID()))
        return;
    m_FogColor = color;
    ApplyFog();
}

void RenderSettings::SetFogDensity(float density)
{
    if (!AcceptSetting(density, kFogDensity, "RenderSettings", GetInstanceID()))
        return;
    m_FogDensity = density;
    ApplyFog();
}

void RenderSettings::SetFogStartDistance(float distance)
{
    if (!AcceptSetting(distance, kFogStart, "RenderSettings", GetInstanceID()))
        return;
    m_LinearFogStart = distance;
    ApplyFog();
}

void RenderSettings::SetFogEndDistance(float distance)
{
    if (!AcceptSetting(distance, kFogEnd, "RenderSettings", GetInstanceID()))
        return;
    m_LinearFogEnd = distance;
    ApplyFog();
}

void RenderSettings::SetAmbientLight(const ColorRGBAf& color)
{
    if (!AcceptSettingColor(color, "RenderSettings", "ambientLight", GetInstanceID()))
        return;
    m_AmbientLight = color;
    ApplyFog();
}

void RenderSettings::SetHaloStrength(float strength)
{
    if (!AcceptSetting(strength, kHaloStrength, "RenderSettings", GetInstanceID()))
        return;
    m_HaloStrength = strength;
    RefreshLightHalosAndFlares();
}

void RenderSettings::SetFlareStrength(float strength)
{
    if (!AcceptSetting(strength, kFlareStrength, "RenderSettings", GetInstanceID()))
        return;
    m_FlareStrength = strength;
    RefreshLightHalosAndFlares();
}

void RenderSettings::RefreshLightHalosAndFlares()
{
    for (ListNode<Light>& node : m_LightManager.GetAllLights())
    {
        node->SetupHalo();
        node->SetupFlare();
    }
}

void RenderSettings::ApplyFog()
{
    Vantrel::SetGlobalFogMode(m_Fog ? m_FogMode : kFogDisabled);
    if (!IsGfxDevice())
        return;
    static const FastPropertyName kFogStart("zorvo_FogStart");
    static const FastPropertyName kFogEnd("zorvo_FogEnd");
    static const FastPropertyName kFogDensity("zorvo_FogDensity");
    static const FastPropertyName kFogColor("zorvo_FogColor");
    SetBuiltinVector(kFogStart, Splat(m_LinearFogStart));
    SetBuiltinVector(kFogEnd, Splat(m_LinearFogEnd));
    SetBuiltinVector(kFogDensity, Splat(m_FogDensity));
    const ColorRGBAf color = GammaToActiveColorSpace(m_FogColor);
    SetBuiltinVector(kFogColor, Vector4f(color.r, color.g, color.b, color.a));
}

void RenderSettings::SetupAmbient()
{
    const ColorRGBAf ambient = GammaToActiveColorSpace(m_AmbientLight) * 0.5f;
    const float values[4] = {ambient.r, ambient.g, ambient.b, ambient.a};
    GetGfxDevice().SetAmbient(values);
}

void RenderSettings::ApplyHaloTexture()
{
    Texture2D* texture = m_HaloTexture;
    if (texture == nullptr)
        texture = GetBuiltin64x64Alpha8Texture();
    if (texture != nullptr)
        Vantrel::GetGlobalProperties().SetTexture(FastPropertyName("_HaloFalloff"), texture);
}

Texture2D* RenderSettings::GetDefaultSpotCookie()
{
    if (Texture2D* cookie = m_SpotCookie)
        return cookie;
    static PPtr<Texture2D> builtinCookie(GetBuiltinResource<Texture2D>("Soft.psd"));
    return builtinCookie;
}

float RenderSettings::CalculateFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    const float scaled = distance * m_FogDensity;
    return 1.0f - std::exp(-(scaled * scaled));
}

RenderSettings* GetRenderSettingsPtr()
{
    Object* manager = GetManagerFromContext(ManagerContext::kRenderSettings);
    if (manager == nullptr || !Object::IsDerivedFrom(*manager, RenderSettings::kClassID))
        return nullptr;
    return static_cast<RenderSettings*>(manager);
}

RenderSettings& GetRenderSettings()
{
    return *GetRenderSettingsPtr();
}
