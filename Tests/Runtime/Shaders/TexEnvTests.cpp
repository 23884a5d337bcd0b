#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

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
    TexEnvTexture texture;
    texture.textureID = 4;
    texture.uvScaleX = 0.5f;
    Vector4f st(0, 0, 0, 0);
    TexEnv env;
    env.SetOffset(0.25f, 0.0f);
    env.SetTextureInfo(texture.textureID, kTexDim2D, &texture, &st);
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

TEST(TexEnv, CopiesStayLinkedToTheTextureUntilDestroyed)
{
    TexEnvTexture texture;
    texture.textureID = 2;
    {
        TexEnv env;
        env.SetTextureInfo(2, kTexDim2D, &texture, nullptr);
        TexEnv copy(env);
        EXPECT_TRUE(copy.IsLinkedToTexture());
        EXPECT_EQ(copy.GetScaleOffsetTarget(), nullptr);
    }
    EXPECT_TRUE(texture.texEnvUsers.empty());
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
