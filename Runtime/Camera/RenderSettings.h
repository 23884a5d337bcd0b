#pragma once

// RenderSettings: the level's scene-wide rendering settings (fog, ambient
// light, skybox material, halo and flare strength, halo texture, default
// spot cookie). It owns the level's light manager and pushes fog and ambient
// to the graphics device's built-in values.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Math/Color.h"

class Texture2D;
namespace Zorvo
{
class Material;
}

class RenderSettings : public LevelGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104, false)
    ZORVO_DECLARE_SERIALIZE(RenderSettings)
public:
    explicit RenderSettings(MemoryLabel label);

    void Reset() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    // Before the loaded numbers are clamped: what no clamp can mend takes its row's fallback.
    void CheckStoredSettings();

    // Registers the old ambient field name and makes the built-in textures.
    static void InitializeClass();
    static void CleanupClass() {}

    // Setters of the scripting API: each stores, then applies the fog.
    void SetFog(bool fog);
    void SetFogMode(int mode);
    void SetFogColor(const ColorRGBAf& color);
    void SetFogDensity(float density);
    void SetFogStartDistance(float distance);
    void SetFogEndDistance(float distance);
    void SetAmbientLight(const ColorRGBAf& color);
    // The halo and flare strengths are stored, then the lights' halos and flares take them.
    void SetHaloStrength(float strength);
    void SetFlareStrength(float strength);
    void SetSkyboxMaterial(PPtr<Zorvo::Material> material) { m_SkyboxMaterial = material; }

    bool GetFog() const { return m_Fog; }
    int GetFogMode() const { return m_FogMode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    float GetFogDensity() const { return m_FogDensity; }
    float GetFogStartDistance() const { return m_LinearFogStart; }
    float GetFogEndDistance() const { return m_LinearFogEnd; }
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    PPtr<Zorvo::Material> GetSkyboxMaterial() const { return m_SkyboxMaterial; }
    PPtr<Texture2D> GetHaloTexture() const { return m_HaloTexture; }

    // Fog values to the built-in vectors and the global fog mode.
    void ApplyFog();
    // Device ambient: the ambient light in the active colour space, at half strength.
    void SetupAmbient();
    void ApplyHaloTexture();
    // Every light that shows a halo or a flare (the enabled lights of active game objects) updates it.
    void RefreshLightHalosAndFlares();
    // The spot cookie, else the built-in "Soft.psd"; null when neither exists.
    Texture2D* GetDefaultSpotCookie();
    float CalculateFogFactor(float distance) const;

    LightManager& GetLightManager() { return m_LightManager; }

private:
    LightManager m_LightManager;
    ColorRGBAf m_AmbientLight;
    float m_HaloStrength;
    float m_FlareStrength;
    bool m_Fog;
    int m_FogMode;
    ColorRGBAf m_FogColor;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    float m_FogDensity;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Zorvo::Material> m_SkyboxMaterial;
};

template<class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Fog, "m_Fog", 2048);
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", 2048);
    transfer.Transfer(m_FogMode, "m_FogMode", 2048);
    transfer.Transfer(m_FogDensity, "m_FogDensity", 2048);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", 2048);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", 2048);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", 2048);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", 2048);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

// Null while the level has none.
RenderSettings* GetRenderSettingsPtr();
RenderSettings& GetRenderSettings();

ZORVO_DECLARE_CLASS_REGISTRATION(RenderSettings);
