#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Shaders/StandInTexture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// Counts the texture-unit calls a record makes.
class UnitCallDevice : public RecordingGfxDevice
{
public:
    void SetTexture(int unit, TextureID texture, int) override { bound.push_back({unit, texture}); }
    void SetTextureTransform(int unit, int, int, bool, const float*) override { transformed.push_back(unit); }
    void SetTextureBias(int unit, float) override { biased.push_back(unit); }

    std::vector<std::pair<int, TextureID>> bound;
    std::vector<int> transformed;
    std::vector<int> biased;
};

// Binding with the engine log captured and a device for the built-in values.
class TexEnvBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        Vantrel::CleanupShaderGlobals();
        SetGfxDevice(nullptr);
    }
    LogRecorder m_Log;
    RecordingGfxDevice m_Device;
};
}

TEST_F(TexEnvBindingTest, ADimensionMismatchIsReportedAndTheTextureStaysBound)
{
    StandInTexture flat(12, kTexDim2D);
    TexEnv cube(kTexDimCUBE);
    cube.SetTextureInfo(flat.GetTextureID(), flat.GetDimension(), &flat, nullptr);
    const std::vector<std::string> reports = m_Log.Messages();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Error assigning 2D texture to cubemap texture property: Dimensions must match"),
              std::string::npos)
        << reports[0];
    EXPECT_EQ(cube.GetTextureID(), 12);
    EXPECT_TRUE(cube.IsLinkedToTexture());

    TexEnv any(kTexDimAny);
    any.SetTextureInfo(flat.GetTextureID(), flat.GetDimension(), &flat, nullptr);
    EXPECT_EQ(m_Log.Logs().size(), 1u);
}

TEST_F(TexEnvBindingTest, AssigningATwoDimensionalTextureReportsItsSizes)
{
    StandInTexture texture(5);
    texture.SetTexelSize(1.0f / 64.0f, 1.0f / 32.0f);
    texture.glWidth = 64;
    texture.glHeight = 32;
    texture.SetUVScale(0.5f, 1.0f);
    TexEnv env(kTexDim2D);
    Vector4f info;
    env.AssignTexture2D(&texture, info, 7);
    EXPECT_EQ(info, Vector4f(1.0f / 64.0f, 1.0f / 32.0f, 64.0f, 32.0f));
    EXPECT_EQ(m_Device.GetBuiltinParamValues().vectors[7], info);
    EXPECT_EQ(env.GetEffectiveTextureID(), 5);
    EXPECT_EQ(env.GetUVScaleX(), 0.5f);

    env.AssignTexture2D(nullptr, info, -1);
    EXPECT_EQ(env.GetTextureID(), 0);
    EXPECT_FALSE(env.IsLinkedToTexture());
    EXPECT_EQ(m_Device.GetBuiltinParamValues().vectors[7], Vector4f(1.0f / 64.0f, 1.0f / 32.0f, 64.0f, 32.0f));
}

TEST_F(TexEnvBindingTest, AScaledCopyIsShownWithoutItsTextureObject)
{
    StandInTexture texture(4);
    texture.GetSettings().m_MipBias = -0.5f;
    TexEnv env(kTexDim2D);
    Vector4f target;
    env.SetTextureInfo(4, kTexDim2D, &texture, &target);
    env.SetTextureWithScale(9, 0.75f, 0.5f);
    EXPECT_EQ(env.GetEffectiveTextureID(), 9);
    EXPECT_FALSE(env.IsLinkedToTexture());
    EXPECT_EQ(env.GetScaleOffsetTarget(), nullptr);
    EXPECT_EQ(env.GetMipBias(), 0.0f);
    Matrix4x4f matrix;
    bool identity = true;
    env.GetMatrix(nullptr, matrix, identity);
    EXPECT_FALSE(identity);
    EXPECT_EQ(matrix[0], 0.75f);
    EXPECT_EQ(matrix[5], 0.5f);
}

TEST_F(TexEnvBindingTest, APropertyDefaultNamesItsTextureAndMatrix)
{
    const FastPropertyName rotation("_TexEnvTestRotation");
    Matrix4x4f turned;
    turned.SetIdentity();
    turned[12] = 0.25f;
    Vantrel::GetGlobalProperties().SetMatrix(rotation, turned);
    TexEnv withMatrix("white", "_TexEnvTestRotation", kTexGenCubeReflect, kTexDimCUBE);
    EXPECT_EQ(withMatrix.GetDefaultTextureName(), FastPropertyName("white"));
    EXPECT_EQ(withMatrix.GetTexGen(), kTexGenCubeReflect);
    EXPECT_EQ(withMatrix.GetDimension(), kTexDimCUBE);
    EXPECT_EQ(withMatrix.GetDeclaredDimension(), kTexDimCUBE);
    Matrix4x4f matrix;
    bool identity = true;
    withMatrix.GetMatrix(nullptr, matrix, identity);
    EXPECT_FALSE(identity);
    EXPECT_EQ(matrix[12], 0.25f);

    TexEnv plain("bump", "", kTexGenDisabled, kTexDim2D);
    EXPECT_TRUE(plain.IsIdentity());
    plain.GetMatrix(nullptr, matrix, identity);
    EXPECT_TRUE(identity);
}

TEST(TexEnv, StageDimensionsFollowTheCapabilities)
{
    const GraphicsCaps saved = gGraphicsCaps;
    struct Case
    {
        bool cube, volume;
        int dimension;
        bool supported;
    };
    for (const Case& c : {Case{false, false, kTexDim2D, true}, Case{false, false, kTexDimCUBE, false},
                          Case{true, false, kTexDimCUBE, true}, Case{false, false, kTexDim3D, false},
                          Case{false, true, kTexDim3D, true}, Case{false, false, kTexDimAny, true}})
    {
        gGraphicsCaps.hasCubeMaps = c.cube;
        gGraphicsCaps.has3DTextures = c.volume;
        EXPECT_EQ(IsTexEnvDimensionSupported(c.dimension), c.supported) << c.dimension << " " << c.cube << c.volume;
    }
    gGraphicsCaps = saved;
}

TEST(TexEnv, ScaleNearOneKeepsTheIdentity)
{
    TexEnv env;
    env.SetScale(1.0000001f, 1.0f);
    EXPECT_TRUE(env.IsIdentity());
    EXPECT_EQ(env.GetOwnMatrix()[0], 1.0f);
    env.SetScale(2.0f, 1.0f);
    EXPECT_FALSE(env.IsIdentity());
    EXPECT_EQ(env.GetOwnMatrix()[0], 2.0f);
}

TEST(TexEnv, RotationTurnsAboutThePivot)
{
    TexEnv env;
    env.SetPivot(0.5f, 0.5f);
    env.SetRotation(90.0f);
    const Matrix4x4f& m = env.GetOwnMatrix();
    EXPECT_NEAR(m[0] * 0.5f + m[4] * 0.5f + m[12], 0.5f, 1e-6f);
    EXPECT_NEAR(m[1] * 0.5f + m[5] * 0.5f + m[13], 0.5f, 1e-6f);
    // (1, 0.5) turns to (0.5, 0): u' = c u + n v, v' = -n u + c v about the pivot.
    EXPECT_NEAR(m[0] * 1.0f + m[4] * 0.5f + m[12], 0.5f, 1e-6f);
    EXPECT_NEAR(m[1] * 1.0f + m[5] * 0.5f + m[13], 0.0f, 1e-6f);
}

TEST(TexEnv, UVScaleScalesTheFirstTwoRowsAndTheTarget)
{
    StandInTexture texture(4);
    texture.SetUVScale(0.5f, 1.0f);
    Vector4f st(0, 0, 0, 0);
    TexEnv env;
    env.SetOffset(0.25f, 0.0f);
    env.SetTextureInfo(texture.GetTextureID(), kTexDim2D, &texture, &st);
    Matrix4x4f matrix;
    bool identity = true;
    env.GetMatrix(nullptr, matrix, identity);
    EXPECT_FALSE(identity);
    EXPECT_EQ(matrix[0], 0.5f);
    EXPECT_EQ(matrix[12], 0.125f);
    EXPECT_EQ(matrix[5], 1.0f);
    env.SetUVScale(0.25f, 1.0f);
    EXPECT_EQ(st.x, 0.25f);
    EXPECT_EQ(st.z, 0.25f);
}

TEST(TexEnv, EveryBoundEnvironmentHearsOfItsTexturesNewUVScale)
{
    StandInTexture texture(4);
    Vector4f st(0, 0, 0, 0);
    TexEnv first;
    first.SetTextureInfo(texture.GetTextureID(), kTexDim2D, &texture, &st);
    TexEnv second;
    second.SetTextureInfo(texture.GetTextureID(), kTexDim2D, &texture, nullptr);
    TexEnv unbound;
    unbound.SetTextureInfo(texture.GetTextureID(), kTexDim2D, &texture, nullptr);
    unbound.SetTextureWithScale(7, 1.0f, 1.0f);

    texture.SetUVScale(0.25f, 0.5f);
    texture.NotifyUVScaleChanged();
    for (const TexEnv* env : {&first, &second})
    {
        EXPECT_EQ(env->GetUVScaleX(), 0.25f);
        EXPECT_EQ(env->GetUVScaleY(), 0.5f);
    }
    EXPECT_EQ(st, Vector4f(0.25f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(unbound.GetUVScaleX(), 1.0f);
}

TEST(TexEnv, CopiesStayLinkedToTheTextureUntilDestroyed)
{
    StandInTexture texture(2);
    {
        TexEnv env;
        env.SetTextureInfo(2, kTexDim2D, &texture, nullptr);
        TexEnv copy(env);
        EXPECT_TRUE(copy.IsLinkedToTexture());
        EXPECT_EQ(copy.GetScaleOffsetTarget(), nullptr);
    }
    EXPECT_TRUE(texture.GetTexEnvUsers().empty());
}

TEST(TexEnv, UnboundAnyPropertyDrawsAsTwoDimensional)
{
    TexEnv any(kTexDimAny);
    TexEnvData data;
    any.PrepareData(FastPropertyName("_TexEnvTestAny"), nullptr, data);
    EXPECT_EQ(data.textureID, 0);
    EXPECT_EQ(data.dimension, kTexDim2D);
    TexEnv volume(kTexDim3D);
    volume.PrepareData(FastPropertyName("_TexEnvTestVolume"), nullptr, data);
    EXPECT_EQ(data.dimension, kTexDim3D);
}

TEST(TexEnv, DimensionNames)
{
    EXPECT_STREQ(GetTexDimensionName(kTexDimCUBE), "cubemap");
    EXPECT_STREQ(GetTexDimensionName(kTexDimNone), "NONE");
    EXPECT_STREQ(GetTexDimensionName(9), "");
}

TEST(TexEnv, UnitsAboveSevenGetNoTextureTransform)
{
    UnitCallDevice device;
    TexEnvData data;
    data.textureID = 3;
    ApplyTexEnvData(device, 7, data);
    ApplyTexEnvData(device, 9, data);
    EXPECT_EQ(device.bound, (std::vector<std::pair<int, TextureID>>{{7, 3}, {9, 3}}));
    EXPECT_EQ(device.transformed, (std::vector<int>{7}));
    EXPECT_EQ(device.biased, (std::vector<int>{7, 9}));
}
