#include "Runtime/Shaders/ShaderValues.h"

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/ShaderValueResolver.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// Keeps the numbers the device's "...Resolved" operations hand on.
class ResolvedValuesDevice : public RecordingGfxDevice
{
public:
    void SetBlendState(const DeviceBlendState*, float alphaRef) override { this->alphaRef = alphaRef; }
    void SetMaterial(const float*, const float* diffuse, const float*, const float*, float shininess) override
    {
        diffuseRed = diffuse[0];
        this->shininess = shininess;
    }
    void SetColor(const float* color) override { colorAlpha = color[3]; }
    void EnableFog(const FogParams& fog) override { fogEnd = fog.end; }

    float alphaRef = -1.0f;
    float diffuseRed = -1.0f;
    float shininess = -1.0f;
    float colorAlpha = -1.0f;
    float fogEnd = -1.0f;
};

class ShaderValueResolverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_Sheet->SetFloat(m_Cutoff, 0.5f);
        m_Sheet->SetVector(m_Tint, Vector4f(0.25f, 0.0f, 0.0f, 1.0f));
    }
    void TearDown() override
    {
        m_Sheet->Release();
        Vantrel::CleanupShaderGlobals();
        SetGfxDevice(nullptr);
    }

    // Applies a named alpha reference, diffuse, colour alpha and fog end, and
    // literal ambient, specular, emission and shininess.
    void ApplyValues()
    {
        const Vantrel::VectorValue black(0, 0, 0, 1);
        Vantrel::VectorValue color(1, 1, 1, 1);
        color.components[3] = Vantrel::FloatValue(m_Cutoff);
        m_Device.SetBlendStateResolved(nullptr, Vantrel::FloatValue(m_Cutoff), m_Sheet);
        m_Device.SetMaterialResolved(black, Vantrel::VectorValue(m_Tint), black, black, Vantrel::FloatValue(8.0f),
                                     m_Sheet);
        m_Device.SetColorResolved(color, m_Sheet);
        m_Device.EnableFogResolved(kFogLinear, Vantrel::FloatValue(1.0f), Vantrel::FloatValue(m_Cutoff),
                                   Vantrel::FloatValue(1.0f), black, m_Sheet);
    }

    ResolvedValuesDevice m_Device;
    Vantrel::PropertySheet* m_Sheet = new Vantrel::PropertySheet();
    const FastPropertyName m_Cutoff{"_ResolverTestCutoff"};
    const FastPropertyName m_Tint{"_ResolverTestTint"};
};
}

TEST_F(ShaderValueResolverTest, TheShaderClassStartUpLetsTheDeviceReadTheSheet)
{
    SetShaderValueResolver({});
    ApplyValues();
    EXPECT_EQ(m_Device.alphaRef, 0.0f);
    EXPECT_EQ(m_Device.shininess, 0.0f);

    Shader::InitializeClass();
    ApplyValues();
    EXPECT_EQ(m_Device.alphaRef, 0.5f);
    EXPECT_EQ(m_Device.diffuseRed, 0.25f);
    EXPECT_EQ(m_Device.shininess, 8.0f);
    EXPECT_EQ(m_Device.colorAlpha, 0.5f);
    EXPECT_EQ(m_Device.fogEnd, 0.5f);
}
