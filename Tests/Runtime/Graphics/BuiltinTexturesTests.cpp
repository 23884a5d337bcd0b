#include "Runtime/Graphics/BuiltinTextures.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

class BuiltinTexturesTest : public TextureTest
{
protected:
    void SetUp() override
    {
        m_SavedCaps = gGraphicsCaps;
        gGraphicsCaps.supportsTextureFormat[9] = false;
        RegisterClass_Cubemap();
        RegisterClass_Texture3D();
        TextureTest::SetUp();
        InitBuiltinShaderParamTables();
    }
    void TearDown() override
    {
        ResetBuiltinTexturesForTests();
        TextureTest::TearDown();
        gGraphicsCaps = m_SavedCaps;
    }

    const RecordedUpload* UploadOf(TextureID id)
    {
        for (const RecordedUpload& upload : m_Device.uploads)
            if (upload.texture == id)
                return &upload;
        return nullptr;
    }

    const TexEnvData& Builtin(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinTextureParam(name, index)) << name;
        return m_Device.GetBuiltinParamValues().texEnvs[index];
    }
    const Vector4f& BuiltinVector(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinVectorParam(name, index)) << name;
        return m_Device.GetBuiltinParamValues().vectors[index];
    }
    // The first pixel of the texture that a built-in name shows.
    ColorRGBA32 FirstPixelOf(const char* name)
    {
        const TextureID id = Builtin(name).textureID;
        for (const RecordedUpload& upload : m_Device.uploads)
            if (upload.texture == id)
                return ColorRGBA32(upload.bytes[0], upload.bytes[1], upload.bytes[2], upload.bytes[3]);
        ADD_FAILURE() << "nothing uploaded for " << name;
        return ColorRGBA32(0, 0, 0, 0);
    }

    GraphicsCaps m_SavedCaps;
};

TEST_F(BuiltinTexturesTest, TheNamedTexturesAreBoundWithTheirColours)
{
    CreateBuiltinTextures();
    EXPECT_EQ(FirstPixelOf("white"), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(FirstPixelOf("black"), ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(FirstPixelOf("bump"), ColorRGBA32(127, 127, 255, 127));
    EXPECT_EQ(FirstPixelOf("red"), ColorRGBA32(255, 0, 0, 0));
    EXPECT_EQ(FirstPixelOf("grey"), ColorRGBA32(127, 127, 127, 127));
    EXPECT_EQ(Builtin("gray").textureID, Builtin("grey").textureID);
    for (const char* lightmap : {"lightmap", "zorvo_Lightmap", "zorvo_LightmapInd", "zorvo_LightmapThird"})
        EXPECT_EQ(Builtin(lightmap).textureID, GetBlackTextureID()) << lightmap;
    EXPECT_NE(GetBlackTextureID(), 0);
    EXPECT_NE(Builtin("white").textureID, Builtin("black").textureID);
    EXPECT_EQ(Builtin("zorvo_RandomRotation16").dimension, kTexDim2D);
    EXPECT_EQ(Builtin("_DitherMaskLOD").textureID, 0);
}

TEST_F(BuiltinTexturesTest, TexelSizeVectorsFollowTheTextures)
{
    CreateBuiltinTextures();
    const Vector4f& white = BuiltinVector("white_TexelSize");
    EXPECT_FLOAT_EQ(white.x, 0.25f);
    EXPECT_FLOAT_EQ(white.y, 0.25f);
    EXPECT_FLOAT_EQ(white.z, 4.0f);
    EXPECT_FLOAT_EQ(white.w, 4.0f);
    const Vector4f& ramp = BuiltinVector("grayscaleRamp_TexelSize");
    EXPECT_FLOAT_EQ(ramp.x, 1.0f / 256.0f);
    EXPECT_FLOAT_EQ(ramp.y, 0.5f);
    EXPECT_FLOAT_EQ(ramp.z, 256.0f);
    EXPECT_FLOAT_EQ(ramp.w, 2.0f);
}

TEST_F(BuiltinTexturesTest, ASecondCallDoesNothing)
{
    CreateBuiltinTextures();
    const size_t uploads = m_Device.uploads.size();
    const TextureID white = Builtin("white").textureID;
    CreateBuiltinTextures();
    EXPECT_EQ(m_Device.uploads.size(), uploads);
    EXPECT_EQ(Builtin("white").textureID, white);
    EXPECT_EQ(GetBuiltin4x4Texture()->GetTextureID(), white);
}

TEST_F(BuiltinTexturesTest, TheDefaultTableHasGreyTexturesFor2DAndAny)
{
    EXPECT_EQ(GetBuiltinTextureIDByIndex(kTexDim2D), 0);
    CreateBuiltinTextures();
    const TextureID grey = GetBuiltinTextureIDByIndex(kTexDim2D);
    EXPECT_NE(grey, 0);
    EXPECT_EQ(GetBuiltinTextureIDByIndex(kTexDimAny), grey);
    EXPECT_EQ(GetBuiltinTextureIDByIndex(kTexDimNone), 0);
    EXPECT_EQ(GetBuiltinTextureIDByIndex(kTexDim1D), 0);
    EXPECT_EQ(GetBuiltinTextureIDByIndex(7), 0);
    for (const RecordedUpload& upload : m_Device.uploads)
        if (upload.texture == grey)
        {
            EXPECT_EQ(upload.width, 16);
            EXPECT_EQ(upload.bytes[0], 128);
        }
}

TEST_F(BuiltinTexturesTest, AnUnboundPropertyDrawsTheGreyTextureOfItsDimension)
{
    CreateBuiltinTextures();
    TexEnv any;
    TexEnvData data;
    any.PrepareData(FastPropertyName(), nullptr, data);
    EXPECT_EQ(data.textureID, GetBuiltinTextureIDByIndex(kTexDimAny));
    EXPECT_EQ(data.dimension, kTexDim2D);
    TexEnv volume(kTexDim3D);
    volume.PrepareData(FastPropertyName(), nullptr, data);
    EXPECT_EQ(data.textureID, GetBuiltinTextureIDByIndex(kTexDim3D));
    EXPECT_EQ(data.dimension, kTexDim3D);
}

TEST_F(BuiltinTexturesTest, FalloffAndAttenuationLookups)
{
    CreateBuiltinTextures();
    Texture2D* falloff = GetBuiltin64x64Alpha8Texture();
    ASSERT_NE(falloff, nullptr);
    EXPECT_EQ(falloff->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(falloff->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(falloff->GetRawImageData()[32 * 64 + 32], 255);
    EXPECT_EQ(falloff->GetRawImageData()[0], 0);
    EXPECT_EQ(falloff->GetRawImageData()[64 * 64 - 1], 0);

    Texture2D* attenuation = GetBuiltin1024x1Texture();
    ASSERT_NE(attenuation, nullptr);
    EXPECT_EQ(attenuation->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(attenuation->GetRawImageData()[0], 255);
    EXPECT_EQ(attenuation->GetRawImageData()[1023], 0);
    EXPECT_EQ(attenuation->GetAnisoLevel(), 0);
}

TEST_F(BuiltinTexturesTest, AttenuationUsesSixteenBitsWhenTheDeviceHasThem)
{
    gGraphicsCaps.supportsTextureFormat[9] = true;
    CreateBuiltinTextures();
    Texture2D* attenuation = GetBuiltin1024x1Texture();
    ASSERT_NE(attenuation, nullptr);
    EXPECT_EQ(attenuation->GetTextureFormat(), 9);
    uint16_t first = 0;
    std::memcpy(&first, attenuation->GetRawImageData(), 2);
    EXPECT_EQ(first, 65535);
    uint16_t middle = 0;
    std::memcpy(&middle, attenuation->GetRawImageData() + 2 * 512, 2);
    EXPECT_EQ(middle, static_cast<uint16_t>(LightAttenuationFalloff(0.5f) * 65535.0f + 0.5f));
}

TEST(LightAttenuation, FalloffCurve)
{
    EXPECT_FLOAT_EQ(LightAttenuationFalloff(0.0f), 1.0f);
    EXPECT_NEAR(LightAttenuationFalloff(0.64f), 1.0f / 17.0f, 1e-6f);
    EXPECT_FLOAT_EQ(LightAttenuationFalloff(0.5f), 1.0f / 13.5f);
    EXPECT_NEAR(LightAttenuationFalloff(1.0f), 0.0f, 1e-6f);
    EXPECT_EQ(LightAttenuationFalloff(1.5f), 0.0f);
    EXPECT_LT(LightAttenuationFalloff(0.9f), LightAttenuationFalloff(0.8f));
}

TEST_F(BuiltinTexturesTest, TheRotationTextureHoldsUnitRotations)
{
    CreateBuiltinTextures();
    const TextureID id = Builtin("zorvo_RandomRotation16").textureID;
    for (const RecordedUpload& upload : m_Device.uploads)
    {
        if (upload.texture != id)
            continue;
        ASSERT_EQ(upload.width, 16);
        for (int i = 0; i < 16 * 16; ++i)
        {
            const float c = upload.bytes[i * 4] / 255.0f * 2.0f - 1.0f;
            const float s = upload.bytes[i * 4 + 2] / 255.0f * 2.0f - 1.0f;
            EXPECT_NEAR(c * c + s * s, 1.0f, 0.02f);
            EXPECT_EQ(upload.bytes[i * 4], upload.bytes[i * 4 + 3]);
            EXPECT_NEAR(upload.bytes[i * 4 + 1], 255 - upload.bytes[i * 4 + 2], 1);
        }
    }
}

struct VolumeAndCubeFlags
{
    bool volumes;
    bool cubes;
};

class BuiltinVolumeAndCubeTest : public BuiltinTexturesTest, public ::testing::WithParamInterface<VolumeAndCubeFlags>
{
};

TEST_P(BuiltinVolumeAndCubeTest, DefaultsFollowTheirCapabilityFlags)
{
    gGraphicsCaps.has3DTextures = GetParam().volumes;
    gGraphicsCaps.hasRenderToCubemap = GetParam().cubes;
    CreateBuiltinTextures();
    const TextureID volume = GetBuiltinTextureIDByIndex(kTexDim3D);
    const TextureID cube = GetBuiltinTextureIDByIndex(kTexDimCUBE);
    EXPECT_EQ(volume != 0, GetParam().volumes);
    EXPECT_EQ(cube != 0, GetParam().cubes);
    EXPECT_EQ(Builtin("_DitherMaskLOD").textureID != 0, GetParam().volumes);
    if (GetParam().volumes)
    {
        const RecordedUpload* upload = UploadOf(volume);
        ASSERT_NE(upload, nullptr);
        EXPECT_EQ(upload->width, 1);
        EXPECT_EQ(upload->height, 1);
        EXPECT_EQ(upload->depth, 1);
        EXPECT_EQ(upload->format, kTexFormatRGBA32);
        EXPECT_EQ(upload->bytes, std::vector<uint8_t>(4, 128));
        EXPECT_NE(volume, GetBuiltinTextureIDByIndex(kTexDim2D));
    }
    if (GetParam().cubes)
    {
        const RecordedUpload* upload = UploadOf(cube);
        ASSERT_NE(upload, nullptr);
        EXPECT_EQ(upload->width, 1);
        EXPECT_EQ(upload->depth, 6);
        EXPECT_EQ(upload->mipCount, 1);
        EXPECT_EQ(upload->bytes, std::vector<uint8_t>(6 * 4, 128));
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, BuiltinVolumeAndCubeTest,
                         ::testing::Values(VolumeAndCubeFlags{false, false}, VolumeAndCubeFlags{true, false},
                                           VolumeAndCubeFlags{false, true}, VolumeAndCubeFlags{true, true}));

TEST_F(BuiltinTexturesTest, TheDitherMaskHoldsSixteenSlicesOfGrowingCoverage)
{
    gGraphicsCaps.has3DTextures = true;
    CreateBuiltinTextures();
    const TexEnvData& mask = Builtin("_DitherMaskLOD");
    EXPECT_EQ(mask.dimension, kTexDim3D);
    const RecordedUpload* upload = UploadOf(mask.textureID);
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->format, kTexFormatAlpha8);
    EXPECT_EQ(upload->width, 4);
    EXPECT_EQ(upload->height, 4);
    EXPECT_EQ(upload->depth, 16);
    ASSERT_EQ(upload->bytes.size(), 4u * 4u * 16u);
    auto covered = [&](int slice) {
        std::set<int> pixels;
        for (int pixel = 0; pixel < 16; ++pixel)
        {
            const uint8_t value = upload->bytes[slice * 16 + pixel];
            EXPECT_TRUE(value == 0 || value == 255) << "slice " << slice << " pixel " << pixel;
            if (value == 255)
                pixels.insert(pixel);
        }
        return pixels;
    };
    EXPECT_EQ(covered(0), std::set<int>{});
    EXPECT_EQ(covered(1), std::set<int>{0});
    EXPECT_EQ(covered(3), (std::set<int>{0, 8, 10}));
    EXPECT_EQ(covered(7), (std::set<int>{0, 2, 5, 8, 10, 13, 15}));
    EXPECT_EQ(covered(8), (std::set<int>{1, 3, 4, 6, 7, 9, 11, 12, 14}));
    EXPECT_EQ(covered(15).size(), 16u);
    for (int slice = 0; slice < 8; ++slice)
    {
        std::set<int> both;
        const std::set<int> low = covered(slice);
        const std::set<int> high = covered(15 - slice);
        std::set_intersection(low.begin(), low.end(), high.begin(), high.end(), std::inserter(both, both.begin()));
        EXPECT_TRUE(both.empty()) << "slice " << slice;
        EXPECT_EQ(low.size() + high.size(), 16u) << "slice " << slice;
    }
    bool pointFiltered = false;
    for (const RecordedSamplerSettings& settings : m_Device.settings)
        if (settings.texture == mask.textureID)
            pointFiltered = settings.filter == kTexFilterNearest;
    EXPECT_TRUE(pointFiltered);
}
