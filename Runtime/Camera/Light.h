#pragma once

// Light: the light component. It keeps its serialized settings and the
// render data derived from them (final colour, cookie or attenuation
// texture, keyword, spot constants, fixed-function record) and is listed by
// the light manager while it is enabled on an active game object. The light
// manager and the render loops read its state directly.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/HaloRegistration.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/SettingValueCheck.h"

class Texture;

enum LightType
{
    kLightTypeSpot = 0,
    kLightTypeDirectional = 1,
    kLightTypePoint = 2,
    kLightTypeArea = 3
};

enum LightRenderMode
{
    kLightRenderModeAuto = 0,
    kLightRenderModeForcePixel = 1,
    kLightRenderModeForceVertex = 2
};

// Which light texture and matrix the per-pixel passes use.
enum LightAttenuationKind
{
    kLightAttenuationSpot = 0,
    kLightAttenuationPoint = 1,
    kLightAttenuationDirectionalCookie = 2,
    kLightAttenuationDirectional = 3
};

struct ShadowSettings
{
    int m_Type = 0;
    int m_Resolution = -1;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

class Light : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(Light, Behaviour, 108, false)
    ZORVO_DECLARE_SERIALIZE(Light)
public:
    explicit Light(MemoryLabel label);
    ~Light() override;

    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(int mode) override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // Registers the transform-changed handler.
    static void InitializeClass();
    static void CleanupClass() {}

    // Setters of the scripting API.
    void SetType(int type);
    void SetColor(const ColorRGBAf& color);
    // Clamped to 0..8.
    void SetIntensity(float intensity);
    // A range that is not above 0 (NaN included) becomes 0.
    void SetRange(float range);
    void SetSpotAngle(float angle);
    void SetCookieSize(float size);
    void SetCookie(PPtr<Texture> cookie);
    void SetFlare(PPtr<Object> flare);
    void SetShadows(int type);
    // Stored as given; the consistency check clamps them later.
    void SetShadowStrength(float value);
    void SetShadowBias(float value) { m_Shadows.m_Bias = value; }
    void SetShadowSoftness(float value) { m_Shadows.m_Softness = value; }
    void SetShadowSoftnessFade(float value) { m_Shadows.m_SoftnessFade = value; }
    void SetRenderMode(int mode);
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    void SetDrawHalo(bool drawHalo);
    void SetActuallyLightmapped(bool lightmapped) { m_ActuallyLightmapped = lightmapped; }
    void SetLightmappingSetting(int mode) { m_Lightmapping = mode; }

    int GetType() const { return m_Type; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    // The colour in the active colour space times the intensity.
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetIntensity() const { return m_Intensity; }
    float GetRange() const { return m_Range; }
    float GetSpotAngle() const { return m_SpotAngle; }
    float GetCookieSize() const { return m_CookieSize; }
    PPtr<Texture> GetCookie() const { return m_Cookie; }
    PPtr<Object> GetFlare() const { return m_Flare; }
    int GetShadows() const { return m_Shadows.m_Type; }
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    int GetRenderMode() const { return m_RenderMode; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    bool GetDrawHalo() const { return m_DrawHalo; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    int GetLightmappingSetting() const { return m_Lightmapping; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    int GetAttenuationKind() const { return m_AttenuationKind; }
    // Index of "SPOT" .. "POINT_COOKIE" among the shader keywords.
    int GetLightKeyword() const { return m_LightKeyword; }
    // Instance ID of the cookie or attenuation texture the per-pixel passes bind; 0 for none.
    int GetCachedTextureInstanceID() const { return m_CachedTexture; }
    Texture* GetCachedTexture() const;

    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocalMatrix; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The light's local +z axis in world space.
    Vector3f GetForwardDirection() const;

    // 2 for area lights; the lightmapping setting once baked; else 0.
    int GetLightmappingMode() const;
    bool IsValidToRender() const;
    float AttenuationAt(float squaredDistance) const { return 1.0f / (1.0f + squaredDistance * 25.0f / (m_Range * m_Range)); }
    // Makes this light device light `index` (rebuilding its record after a change).
    void GetVertexLight(int index) const;
    const GfxLightDesc& GetFixedFunctionLight() const;

    void UpdateCachedState();
    // Tells the light manager that the main-light choice may have changed.
    void MainLightChanged();
    // Takes the transform's current pose.
    void UpdateTransformInfo();
    // Keep the light's halo and flare entries in step while it is enabled and active, else remove them.
    void SetupHalo();
    void SetupFlare();

    ListNode<Light>& GetListNode() { return m_ListNode; }
    bool IsInLightList() const { return m_ListNode.IsInList(); }

private:
    // False, with an error naming the setting, for a value that is not finite.
    bool Accepts(float value, const SettingMember& member) const;
    // Before the loaded numbers are clamped: what no clamp can mend takes its row's fallback.
    void CheckStoredSettings();
    void ComputeSpotParams();
    void FillVertexLight() const;
    void InvalidateRecord() { m_RecordValid = false; }

    ListNode<Light> m_ListNode;
    Matrix4x4f m_WorldToLocalMatrix;
    Vector3f m_WorldPosition;
    ShadowSettings m_Shadows;
    ColorRGBAf m_Color;
    ColorRGBAf m_FinalColor;
    PPtr<Object> m_Flare;
    PPtr<Texture> m_Cookie;
    uint32_t m_CullingMask = ~0u;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    float m_CotanHalfSpotAngle = 0.0f;
    float m_InvCosHalfSpotAngle = 0.0f;
    int m_RenderMode = kLightRenderModeAuto;
    int m_Lightmapping = 1;
    int m_Type = kLightTypePoint;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    int m_CachedTexture = 0;
    HaloRegistration m_Halo;
    int m_FlareHandle = -1;
    int m_AttenuationKind = kLightAttenuationPoint;
    int m_LightKeyword = 1;
    // Built lazily from the settings, hence mutable.
    mutable GfxLightDesc m_FixedFunctionLight;
    mutable bool m_RecordValid = false;
};

template<class TransferFunction>
void ShadowSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Type, "m_Type", 2048);
    transfer.Transfer(m_Resolution, "m_Resolution");
    transfer.Transfer(m_Strength, "m_Strength");
    transfer.Transfer(m_Bias, "m_Bias");
    transfer.Transfer(m_Softness, "m_Softness");
    transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
}

template<class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", 2048);
    transfer.Transfer(m_Color, "m_Color", 2048);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", 2048);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", 2048);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", 2048);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped");
    transfer.Align();
    transfer.TransferWithTypeString(m_Flare, "m_Flare", "PPtr<Flare>");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

ZORVO_DECLARE_CLASS_REGISTRATION(Light);
