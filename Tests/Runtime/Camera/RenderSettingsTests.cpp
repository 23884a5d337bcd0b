#include "Runtime/Camera/RenderSettings.h"

#include <cmath>
#include <limits>
#include <cstring>
#include <vector>

#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Shaders/ShaderState.h"
#include "Tests/Runtime/Camera/LightingTestFixture.h"

namespace
{
void AppendFloat(std::vector<uint8_t>& bytes, float value)
{
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

void AppendInt(std::vector<uint8_t>& bytes, int32_t value)
{
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}
} // namespace

using RenderSettingsTest = LightingTest;

TEST_F(RenderSettingsTest, ResetGivesTheDefaults)
{
    RenderSettings& settings = *m_Settings;
    settings.SetFog(true);
    settings.SetAmbientLight(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    settings.Reset();
    EXPECT_FALSE(settings.GetFog());
    EXPECT_EQ(settings.GetFogMode(), 3);
    EXPECT_FLOAT_EQ(settings.GetFogColor().r, 0.5f);
    EXPECT_FLOAT_EQ(settings.GetFogStartDistance(), 0.0f);
    EXPECT_FLOAT_EQ(settings.GetFogEndDistance(), 300.0f);
    EXPECT_FLOAT_EQ(settings.GetFogDensity(), 0.01f);
    EXPECT_FLOAT_EQ(settings.GetAmbientLight().r, 0.2f);
    EXPECT_FLOAT_EQ(settings.GetAmbientLight().a, 1.0f);
    EXPECT_FLOAT_EQ(settings.GetHaloStrength(), 0.5f);
    EXPECT_FLOAT_EQ(settings.GetFlareStrength(), 1.0f);
}

TEST_F(RenderSettingsTest, ConsistencyClampsDensityAndHaloStrength)
{
    const float cases[][2] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases)
    {
        m_Settings->SetFogDensity(c[0]);
        m_Settings->SetHaloStrength(c[0]);
        m_Settings->CheckConsistency();
        EXPECT_FLOAT_EQ(m_Settings->GetFogDensity(), c[1]) << c[0];
        EXPECT_FLOAT_EQ(m_Settings->GetHaloStrength(), c[1]) << c[0];
    }
}

TEST_F(RenderSettingsTest, FogReachesTheBuiltinValuesAndTheGlobalMode)
{
    m_Settings->SetFogMode(2);
    EXPECT_EQ(Vantrel::GetGlobalFogMode(), kFogDisabled) << "fog off disables whatever the mode";
    m_Settings->SetFog(true);
    EXPECT_EQ(Vantrel::GetGlobalFogMode(), 2);
    m_Settings->SetFogStartDistance(5.0f);
    m_Settings->SetFogEndDistance(50.0f);
    m_Settings->SetFogDensity(0.2f);
    m_Settings->SetFogColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(BuiltinVector("zorvo_FogStart").w, 5.0f);
    EXPECT_FLOAT_EQ(BuiltinVector("zorvo_FogEnd").x, 50.0f);
    EXPECT_FLOAT_EQ(BuiltinVector("zorvo_FogDensity").y, 0.2f);
    const Vector4f color = BuiltinVector("zorvo_FogColor");
    EXPECT_FLOAT_EQ(color.x, 0.1f);
    EXPECT_FLOAT_EQ(color.w, 0.4f);
    m_Settings->SetFog(false);
    EXPECT_EQ(Vantrel::GetGlobalFogMode(), kFogDisabled);
}

TEST_F(RenderSettingsTest, FogFactorIsExponentialSquaredWhateverTheMode)
{
    EXPECT_EQ(m_Settings->CalculateFogFactor(100.0f), 0.0f) << "no fog";
    m_Settings->SetFog(true);
    m_Settings->SetFogMode(1);
    EXPECT_FLOAT_EQ(m_Settings->CalculateFogFactor(100.0f), 1.0f - std::exp(-1.0f));
}

TEST_F(RenderSettingsTest, AmbientGoesToTheDeviceAtHalfStrength)
{
    m_Settings->SetAmbientLight(ColorRGBAf(0.4f, 0.6f, 0.8f, 1.0f));
    m_Settings->SetupAmbient();
    EXPECT_FLOAT_EQ(m_Device.ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(m_Device.ambient[1], 0.3f);
    EXPECT_FLOAT_EQ(m_Device.ambient[2], 0.4f);
    EXPECT_FLOAT_EQ(m_Device.ambient[3], 0.5f);
}

TEST_F(RenderSettingsTest, LoadingSwitchesOffTheDeviceLights)
{
    m_Settings->AfterLoad(0);
    EXPECT_EQ(m_Device.disabledFrom, 0);
}

TEST_F(RenderSettingsTest, OldAmbientFieldNameIsRegistered)
{
    const std::set<std::string>* renames = GetFieldRenames("RenderSettings", "m_AmbientLight");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->count("m_Ambient"), 1u);
}

TEST_F(RenderSettingsTest, BinaryWriteGivesTheFileLayout)
{
    m_Settings->SetFog(true);
    m_Settings->SetFogColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    m_Settings->SetFogMode(2);
    m_Settings->SetFogDensity(0.5f);
    m_Settings->SetFogStartDistance(1.0f);
    m_Settings->SetFogEndDistance(2.0f);
    m_Settings->SetAmbientLight(ColorRGBAf(0.125f, 0.25f, 0.5f, 1.0f));
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(*m_Settings, bytes, 0));

    std::vector<uint8_t> expected = {1, 0, 0, 0};  // m_Fog, aligned
    for (float value : {0.25f, 0.5f, 0.75f, 1.0f}) // m_FogColor
        AppendFloat(expected, value);
    AppendInt(expected, 2);     // m_FogMode
    AppendFloat(expected, 0.5f); // m_FogDensity
    AppendFloat(expected, 1.0f); // m_LinearFogStart
    AppendFloat(expected, 2.0f); // m_LinearFogEnd
    for (float value : {0.125f, 0.25f, 0.5f, 1.0f}) // m_AmbientLight
        AppendFloat(expected, value);
    AppendInt(expected, 0); // m_SkyboxMaterial (instance ID, file 0)
    AppendInt(expected, 0);
    AppendFloat(expected, 0.5f); // m_HaloStrength
    AppendFloat(expected, 1.0f); // m_FlareStrength
    for (int i = 0; i < 4; ++i)  // m_HaloTexture, m_SpotCookie
        AppendInt(expected, 0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
}

// The settings a script changes refuse values that are not finite numbers by
// name and keep what they had.
TEST_F(RenderSettingsTest, SettingsThatAreNotFiniteAreRefusedByNameAndKept)
{
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        void (*set)(RenderSettings&, float);
        float (*get)(const RenderSettings&);
        float kept;
        float bad;
        const char* message;
    };
    const Case cases[] = {
        {[](RenderSettings& r, float v) { r.SetFogDensity(v); }, [](const RenderSettings& r) { return r.GetFogDensity(); },
         0.5f, nan, "RenderSettings.fogDensity must be a finite number, not NaN; it keeps its value."},
        {[](RenderSettings& r, float v) { r.SetFogStartDistance(v); },
         [](const RenderSettings& r) { return r.GetFogStartDistance(); }, 2.0f, -inf,
         "RenderSettings.fogStartDistance must be a finite number, not -inf; it keeps its value."},
        {[](RenderSettings& r, float v) { r.SetFogEndDistance(v); },
         [](const RenderSettings& r) { return r.GetFogEndDistance(); }, 40.0f, inf,
         "RenderSettings.fogEndDistance must be a finite number, not inf; it keeps its value."},
        {[](RenderSettings& r, float v) { r.SetHaloStrength(v); }, [](const RenderSettings& r) { return r.GetHaloStrength(); },
         0.5f, nan, "RenderSettings.haloStrength must be a finite number, not NaN; it keeps its value."},
        {[](RenderSettings& r, float v) { r.SetFlareStrength(v); },
         [](const RenderSettings& r) { return r.GetFlareStrength(); }, 0.75f, nan,
         "RenderSettings.flareStrength must be a finite number, not NaN; it keeps its value."},
        {[](RenderSettings& r, float v) { r.SetAmbientLight(ColorRGBAf(v, v, v, 1.0f)); },
         [](const RenderSettings& r) { return r.GetAmbientLight().g; }, 0.25f, inf,
         "RenderSettings.ambientLight must be finite numbers, not (inf, inf, inf, 1); it keeps its value."},
        {[](RenderSettings& r, float v) { r.SetFogColor(ColorRGBAf(0.0f, v, 0.0f, 1.0f)); },
         [](const RenderSettings& r) { return r.GetFogColor().g; }, 0.5f, nan,
         "RenderSettings.fogColor must be finite numbers, not (0, NaN, 0, 1); it keeps its value."},
    };
    RenderSettings& settings = *m_Settings;
    for (const Case& c : cases)
    {
        c.set(settings, c.kept);
        c.set(settings, c.bad);
        EXPECT_EQ(c.get(settings), c.kept) << c.message;
        EXPECT_EQ(m_Log.WithMessage(c.message).size(), 1u) << c.message;
    }
}
