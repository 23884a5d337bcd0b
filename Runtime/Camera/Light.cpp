#include "Runtime/Camera/Light.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Light, "Runtime/Camera/Light")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Light)

namespace
{
void OnLightTransformChanged(Zorvo::Component* receiver, int, MessageData&)
{
    static_cast<Light*>(receiver)->UpdateTransformInfo();
}

LightManager* GetLightManagerPtr()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? &settings->GetLightManager() : nullptr;
}

void SetFourFloats(float out[4], const Vector3f& xyz, float w)
{
    out[0] = xyz.x;
    out[1] = xyz.y;
    out[2] = xyz.z;
    out[3] = w;
}

Transform* GetLightTransform(const Light& light)
{
    Zorvo::GameObject* gameObject = light.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->FindComponentExact<Transform>() : nullptr;
}
} // namespace

void Light::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnTransformChanged, &OnLightTransformChanged,
                                              kMessageParameterInt);
}

Light::Light(MemoryLabel label)
    : Behaviour(label), m_ListNode(this), m_WorldToLocalMatrix(Matrix4x4f::identity), m_WorldPosition(Vector3f::zero)
{
}

Light::~Light()
{
    if (m_ListNode.IsInList())
    {
        if (LightManager* manager = GetLightManagerPtr())
            manager->RemoveLight(*this);
        m_ListNode.Unlink();
    }
}

void Light::Reset()
{
    Super::Reset();
    m_Shadows = ShadowSettings();
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Lightmapping = 1;
    m_RenderMode = kLightRenderModeAuto;
    m_DrawHalo = false;
    m_Type = kLightTypePoint;
    m_CullingMask = ~0u;
    ComputeSpotParams();
    InvalidateRecord();
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    CheckStoredSettings();
    if (Texture* cookie = m_Cookie)
    {
        const bool isCubemap = Object::IsDerivedFrom(*cookie, Cubemap::kClassID);
        if (isCubemap != (m_Type == kLightTypePoint))
            m_Cookie = PPtr<Texture>();
        else if (m_Type == kLightTypeSpot && cookie->GetImageWidth() != cookie->GetImageHeight())
        {
            ErrorString("Spotlight cookies must be square (width and height must be equal)");
            m_Cookie = PPtr<Texture>();
        }
    }
    m_Range = std::max(m_Range, 0.0f);
    m_SpotAngle = std::clamp(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = std::max(m_CookieSize, 0.0f);
    m_Shadows.m_Bias = std::clamp(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_Softness = std::clamp(m_Shadows.m_Softness, 1.0f, 8.0f);
    m_Shadows.m_SoftnessFade = std::clamp(m_Shadows.m_SoftnessFade, 0.1f, 5.0f);
}

namespace
{
// What each number of a light can mean, for its setter and for stored data alike, before the clamps of the
// load and of the setters: a range, spot angle and cookie size are brought into theirs, so their rows leave
// those sides open.
constexpr float kFarthestLight = 1e7f;
constexpr float kNoLower = -std::numeric_limits<float>::infinity();
constexpr SettingMember kIntensity{"m_Intensity", "intensity", {0.0f, 8.0f}, 1.0f};
constexpr SettingMember kRange{"m_Range", "range", {kNoLower, kFarthestLight}, 10.0f};
constexpr SettingMember kSpotAngle{"m_SpotAngle", "spotAngle", {}, 30.0f};
constexpr SettingMember kCookieSize{"m_CookieSize", "cookieSize", {kNoLower, kFarthestLight}, 10.0f};
constexpr SettingMember kShadowStrength{"m_Shadows.m_Strength", "shadowStrength", {0.0f, 1.0f}, 1.0f};
} // namespace

void Light::CheckStoredSettings()
{
    const std::string name = GetName();
    for (auto [value, member] : {std::pair{&m_Intensity, &kIntensity}, std::pair{&m_Range, &kRange},
                                 std::pair{&m_SpotAngle, &kSpotAngle}, std::pair{&m_CookieSize, &kCookieSize},
                                 std::pair{&m_Shadows.m_Strength, &kShadowStrength}})
        CheckStoredSetting(*value, *member, "Light", name, GetInstanceID());
    CheckStoredColor(m_Color, "m_Color", ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), "Light", name, GetInstanceID());
}

void Light::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if ((mode & 1) == 0 && GetEnabled() && IsActive())
    {
        UpdateTransformInfo();
        MainLightChanged();
        SetupHalo();
        SetupFlare();
    }
    InvalidateRecord();
    UpdateCachedState();
}

void Light::RegisterWithManager()
{
    UpdateTransformInfo();
    if (LightManager* manager = GetLightManagerPtr())
        manager->AddLight(*this);
    SetupHalo();
    SetupFlare();
}

void Light::UnregisterFromManager()
{
    m_Halo.Remove();
    if (m_FlareHandle != -1)
        GetFlareManager().DeleteFlare(m_FlareHandle);
    m_FlareHandle = -1;
    if (!m_ListNode.IsInList())
        return;
    if (LightManager* manager = GetLightManagerPtr())
        manager->RemoveLight(*this);
    m_ListNode.Unlink();
}

bool Light::Accepts(float value, const SettingMember& member) const
{
    return AcceptSetting(value, member, "Light", GetInstanceID());
}

void Light::SetType(int type)
{
    if (type < kLightTypeSpot || type > kLightTypeArea)
    {
        ErrorStringObject(FormatString("Light.type must be Spot, Directional, Point or Area (0 to 3), not %d; it keeps "
                                       "its value.",
                                       type),
                          GetInstanceID());
        return;
    }
    m_Type = type;
    InvalidateRecord();
    UpdateCachedState();
    MainLightChanged();
}

void Light::SetColor(const ColorRGBAf& color)
{
    if (!AcceptSettingColor(color, "Light", "color", GetInstanceID()))
        return;
    m_Color = color;
    InvalidateRecord();
    UpdateCachedState();
    MainLightChanged();
}

void Light::SetIntensity(float intensity)
{
    if (!AcceptSettingValue(intensity, true, "Light", kIntensity.script, GetInstanceID()))
        return;
    m_Intensity = std::clamp(intensity, 0.0f, 8.0f);
    InvalidateRecord();
    UpdateCachedState();
    MainLightChanged();
}

void Light::SetRange(float range)
{
    if (!Accepts(range, kRange))
        return;
    m_Range = range > 0.0f ? range : 0.0f;
    InvalidateRecord();
    UpdateCachedState();
}

void Light::SetRenderMode(int mode)
{
    if (!AcceptSettingChoice(mode, 0, 2, "Light", "renderMode", GetInstanceID()))
        return;
    m_RenderMode = mode;
    InvalidateRecord();
}

void Light::SetSpotAngle(float angle)
{
    if (!Accepts(angle, kSpotAngle))
        return;
    m_SpotAngle = angle;
    CheckConsistency();
    InvalidateRecord();
    UpdateCachedState();
}

void Light::SetCookieSize(float size)
{
    if (!Accepts(size, kCookieSize))
        return;
    m_CookieSize = size;
    InvalidateRecord();
    UpdateCachedState();
}

void Light::SetCookie(PPtr<Texture> cookie)
{
    if (cookie == m_Cookie)
        return;
    m_Cookie = cookie;
    CheckConsistency();
    UpdateCachedState();
}

void Light::SetFlare(PPtr<Object> flare)
{
    m_Flare = flare;
    if (m_ListNode.IsInList())
        SetupFlare();
}

void Light::SetDrawHalo(bool drawHalo)
{
    m_DrawHalo = drawHalo;
    if (m_ListNode.IsInList())
        SetupHalo();
}

void Light::SetupHalo()
{
    if (!m_DrawHalo || !GetEnabled() || !IsActive())
    {
        m_Halo.Remove();
        return;
    }
    const RenderSettings* settings = GetRenderSettingsPtr();
    const float haloStrength = settings != nullptr ? settings->GetHaloStrength() : 0.0f;
    m_Halo.Update(m_WorldPosition, ColorRGBA32(m_Color * (haloStrength * m_Intensity * m_Color.a)),
                  haloStrength * m_Range, GetGameObject().GetLayerMask());
}

void Light::SetupFlare()
{
    Flare* flare = PPtr<Flare>(m_Flare.GetInstanceID());
    if (flare == nullptr || !GetEnabled() || !IsActive())
    {
        if (m_FlareHandle != -1)
            GetFlareManager().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
        return;
    }
    if (m_FlareHandle == -1)
        m_FlareHandle = GetFlareManager().AddFlare();
    const bool directional = m_Type == kLightTypeDirectional;
    const RenderSettings* settings = GetRenderSettingsPtr();
    constexpr uint32_t kFlareIgnoreLayers = 6;
    GetFlareManager().UpdateFlare(m_FlareHandle, flare, directional ? GetForwardDirection() : m_WorldPosition,
                                  directional, settings != nullptr ? settings->GetFlareStrength() : 1.0f,
                                  m_FinalColor, GetGameObject().GetLayerMask(), kFlareIgnoreLayers);
}

void Light::SetShadowStrength(float value)
{
    if (Accepts(value, kShadowStrength))
        m_Shadows.m_Strength = value;
}

void Light::SetShadows(int type)
{
    if (!AcceptSettingChoice(type, 0, 2, "Light", "shadows", GetInstanceID()))
        return;
    m_Shadows.m_Type = type;
    MainLightChanged();
}

Texture* Light::GetCachedTexture() const
{
    return PPtr<Texture>(m_CachedTexture);
}

Vector3f Light::GetForwardDirection() const
{
    // The rows of the rotation part of world-to-local are the local axes in world space.
    return Vector3f(m_WorldToLocalMatrix.Get(2, 0), m_WorldToLocalMatrix.Get(2, 1), m_WorldToLocalMatrix.Get(2, 2));
}

int Light::GetLightmappingMode() const
{
    if (m_Type == kLightTypeArea)
        return 2;
    return m_ActuallyLightmapped ? m_Lightmapping : 0;
}

bool Light::IsValidToRender() const
{
    switch (m_Type)
    {
    case kLightTypeDirectional:
        return true;
    case kLightTypePoint:
        return m_Range >= 1e-8f;
    case kLightTypeSpot:
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    default:
        return false;
    }
}

void Light::UpdateCachedState()
{
    Texture* cookie = m_Cookie;
    switch (m_Type)
    {
    case kLightTypeDirectional:
        m_CachedTexture = cookie != nullptr ? cookie->GetInstanceID() : 0;
        m_AttenuationKind = cookie != nullptr ? kLightAttenuationDirectionalCookie : kLightAttenuationDirectional;
        m_LightKeyword = cookie != nullptr ? 2 : 1;
        break;
    case kLightTypePoint:
    {
        Texture* attenuation = cookie != nullptr ? cookie : GetBuiltin1024x1Texture();
        m_CachedTexture = attenuation != nullptr ? attenuation->GetInstanceID() : 0;
        m_AttenuationKind = kLightAttenuationPoint;
        m_LightKeyword = cookie != nullptr ? 4 : 3;
        break;
    }
    case kLightTypeSpot:
    {
        if (cookie == nullptr)
            if (RenderSettings* settings = GetRenderSettingsPtr())
                cookie = settings->GetDefaultSpotCookie();
        m_CachedTexture = cookie != nullptr ? cookie->GetInstanceID() : 0;
        m_AttenuationKind = kLightAttenuationSpot;
        m_LightKeyword = 0;
        break;
    }
    default:
        break;
    }
    m_FinalColor = GammaToActiveColorSpace(m_Color) * m_Intensity;
    ComputeSpotParams();
    // The halo and the flare take the light's colour and range.
    if (m_ListNode.IsInList())
    {
        SetupHalo();
        SetupFlare();
    }
}

void Light::ComputeSpotParams()
{
    const float halfAngle = m_SpotAngle * 0.5f / 360.0f * 2.0f * 3.1415927f;
    const float cosHalf = std::cos(halfAngle);
    m_CotanHalfSpotAngle = cosHalf / std::sin(halfAngle);
    m_InvCosHalfSpotAngle = 1.0f / cosHalf;
}

void Light::MainLightChanged()
{
    if (!m_ListNode.IsInList())
        return;
    if (LightManager* manager = GetLightManagerPtr())
        manager->ConsiderMainLight(*this);
}

void Light::UpdateTransformInfo()
{
    if (Transform* transform = GetLightTransform(*this))
    {
        transform->GetWorldToLocalMatrixNoScale(m_WorldToLocalMatrix);
        m_WorldPosition = transform->GetPosition();
    }
    InvalidateRecord();
    if (m_Halo.IsRegistered())
        SetupHalo();
    if (m_FlareHandle != -1)
        SetupFlare();
}

void Light::FillVertexLight() const
{
    const Vector3f forward = GetForwardDirection();
    GfxLightDesc& record = m_FixedFunctionLight;
    switch (m_Type)
    {
    case kLightTypeSpot:
        SetFourFloats(record.position, m_WorldPosition, 1.0f);
        SetFourFloats(record.spotDirection, forward, 0.0f);
        record.quadAtten = 25.0f / (m_Range * m_Range);
        record.spotAngle = m_SpotAngle;
        break;
    case kLightTypeDirectional:
        SetFourFloats(record.position, forward, 0.0f);
        SetFourFloats(record.spotDirection, Vector3f(1.0f, 0.0f, 0.0f), 0.0f);
        record.quadAtten = 0.0f;
        record.spotAngle = -1.0f;
        break;
    case kLightTypePoint:
        SetFourFloats(record.position, m_WorldPosition, 1.0f);
        SetFourFloats(record.spotDirection, Vector3f(1.0f, 0.0f, 0.0f), 0.0f);
        record.quadAtten = 25.0f / (m_Range * m_Range);
        record.spotAngle = -1.0f;
        break;
    case kLightTypeArea:
        break;
    default:
        ErrorString("Unsupported light type");
        break;
    }
    record.type = m_Type;
    record.color[0] = m_FinalColor.r;
    record.color[1] = m_FinalColor.g;
    record.color[2] = m_FinalColor.b;
    record.color[3] = m_FinalColor.a;
    record.range = m_Range;
    m_RecordValid = true;
}

const GfxLightDesc& Light::GetFixedFunctionLight() const
{
    if (!m_RecordValid)
        FillVertexLight();
    return m_FixedFunctionLight;
}

void Light::GetVertexLight(int index) const
{
    GetGfxDevice().SetLight(index, GetFixedFunctionLight());
}
