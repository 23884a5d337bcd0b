#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Tests/Runtime/Camera/LightingTestFixture.h"
#include "Tests/Support/MemberValueWalk.h"

// The numbers and colours of lights and of the render settings, stored or set by a script, refused by the same
// row: not a number, an infinity, and a finite number no clamp the setters and the load make can mend.
using LightingMemberRangeTest = LightingTest;

TEST_F(LightingMemberRangeTest, ALightRefusesWhatItCannotMeanEitherWay)
{
    using L = Light;
    WalkMembers<L>(m_Log, SettingWalk<L>("Light", [this]() -> L& { return MakeLight(kLightTypeSpot); }),
                   {{"m_Intensity", "intensity", [](L& l, float v) { l.SetIntensity(v); },
                     [](const L& l) { return l.GetIntensity(); }},
                    {"m_Range", "range", [](L& l, float v) { l.SetRange(v); }, [](const L& l) { return l.GetRange(); },
                     1e30f},
                    {"m_SpotAngle", "spotAngle", [](L& l, float v) { l.SetSpotAngle(v); },
                     [](const L& l) { return l.GetSpotAngle(); }, std::numeric_limits<float>::quiet_NaN(), false,
                     45.5f},
                    {"m_Shadows.m_Strength", "shadowStrength", [](L& l, float v) { l.SetShadowStrength(v); },
                     [](const L& l) { return l.GetShadowSettings().m_Strength; }, 5.0f},
                    {"m_Color", "color", [](L& l, float v) { l.SetColor(ColorRGBAf(1.0f, v, 1.0f, 1.0f)); },
                     [](const L& l) { return l.GetColor().g; }}});

    Light& light = MakeLight(kLightTypePoint);
    light.SetShadows(77);
    light.SetRenderMode(-1);
    EXPECT_EQ(light.GetShadowSettings().m_Type, 0);
    EXPECT_EQ(m_Log.Count("Light.shadows must be one of 0 to 2, not 77; it keeps its value."), 1u);
    EXPECT_EQ(m_Log.Count("Light.renderMode must be one of 0 to 2, not -1; it keeps its value."), 1u);
}

TEST_F(LightingMemberRangeTest, TheRenderSettingsRefuseWhatTheyCannotMeanEitherWay)
{
    using R = RenderSettings;
    WalkMembers<R>(m_Log, SettingWalk<R>("RenderSettings", [this]() -> R& { return *m_Settings; }),
                   {{"m_FogDensity", "fogDensity", [](R& r, float v) { r.SetFogDensity(v); },
                     [](const R& r) { return r.GetFogDensity(); }},
                    {"m_LinearFogStart", "fogStartDistance", [](R& r, float v) { r.SetFogStartDistance(v); },
                     [](const R& r) { return r.GetFogStartDistance(); }, 1e30f},
                    {"m_FlareStrength", "flareStrength", [](R& r, float v) { r.SetFlareStrength(v); },
                     [](const R& r) { return r.GetFlareStrength(); }, -1.0f},
                    {"m_AmbientLight", "ambientLight",
                     [](R& r, float v) { r.SetAmbientLight(ColorRGBAf(v, 0.2f, 0.2f, 1.0f)); },
                     [](const R& r) { return r.GetAmbientLight().r; }},
                    {"m_FogColor", "fogColor", [](R& r, float v) { r.SetFogColor(ColorRGBAf(0.5f, 0.5f, v, 1.0f)); },
                     [](const R& r) { return r.GetFogColor().b; }}});

    m_Settings->SetFogMode(77);
    EXPECT_EQ(m_Settings->GetFogMode(), 3);
    EXPECT_EQ(m_Log.Count("RenderSettings.fogMode must be one of 1 to 3, not 77; it keeps its value."), 1u);
}
