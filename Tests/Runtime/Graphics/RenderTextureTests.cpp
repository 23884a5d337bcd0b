#include "Runtime/Graphics/RenderTexture.h"

#include <memory>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Graphics/RenderTargetTestDevice.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
constexpr int kCreateFromCode = 4;

struct ObjectDeleter
{
    void operator()(RenderTexture* texture) const { Object::Delete(texture); }
};
using RenderTexturePtr = std::unique_ptr<RenderTexture, ObjectDeleter>;

class RenderTextureTest : public RenderTargetTest
{
protected:
    RenderTexturePtr Make(int width, int height)
    {
        RenderTexturePtr texture(static_cast<RenderTexture*>(
            CreateObjectFromClassID(RenderTexture::kClassID, 0, kMemTexture, CreateLocked)));
        texture->Reset();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->AfterLoad(kCreateFromCode);
        return texture;
    }
};

TEST_F(RenderTextureTest, AfterLoadRepairsSizeAndWrapMode)
{
    RenderTexturePtr empty = Make(0, 0);
    EXPECT_EQ(empty->GetWidth(), 1);
    EXPECT_EQ(empty->GetHeight(), 1);

    RenderTexturePtr npot = Make(100, 60);
    npot->GetSettings().m_WrapMode = kTexWrapRepeat;
    npot->AfterLoad(kCreateFromCode);
    EXPECT_EQ(npot->GetWrapMode(), kTexWrapClamp);
    EXPECT_FLOAT_EQ(npot->GetTexelSizeX(), 1.0f / 100.0f);
    EXPECT_FLOAT_EQ(npot->GetTexelSizeY(), 1.0f / 60.0f);

    RenderTexturePtr pot = Make(64, 64);
    pot->GetSettings().m_WrapMode = kTexWrapRepeat;
    pot->AfterLoad(kCreateFromCode);
    EXPECT_EQ(pot->GetWrapMode(), kTexWrapRepeat);

    RenderTexturePtr cube = Make(32, 16);
    cube->SetCubemap(true);
    cube->AfterLoad(kCreateFromCode);
    EXPECT_EQ(cube->GetHeight(), 32);
    EXPECT_EQ(cube->GetDimension(), kTexDimCUBE);
}

TEST_F(RenderTextureTest, CreateMakesBothSurfacesAndReleaseDestroysThem)
{
    RenderTexturePtr texture = Make(128, 64);
    EXPECT_FALSE(texture->IsCreated());
    ASSERT_TRUE(texture->Create());
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(device.liveSurfaces, 2);
    EXPECT_EQ(texture->GetColorSurfaceHandle()->textureID, texture->GetTextureID());
    EXPECT_EQ(texture->GetColorSurfaceHandle()->width, 128);
    // 128 x 64 colour at 4 bytes plus a 24-bit depth surface at 4 bytes.
    EXPECT_EQ(RenderTexture::GetCreatedMemoryBytes(), 128 * 64 * 4 * 2);
    texture->Release();
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(device.liveSurfaces, 0);
    EXPECT_EQ(RenderTexture::GetCreatedMemoryBytes(), 0);
}

TEST_F(RenderTextureTest, CreateRefusesWhatTheDeviceCannotDo)
{
    const struct
    {
        int width, height, format;
        bool cubemap;
        const char* message;
    } cases[] = {
        {1000, 1000, kRTFormatARGB32, false, "RenderTexture.Create failed: requested size is too large."},
        {64, 64, kRTFormatARGBHalf, false, "RenderTexture.Create failed: format unsupported."},
        {64, 32, kRTFormatARGB32, true, "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
    };
    for (const auto& c : cases)
    {
        RenderTexturePtr texture = Make(c.width, c.height);
        texture->SetColorFormat(c.format);
        texture->SetCubemap(c.cubemap);
        LogRecorder logs;
        EXPECT_FALSE(texture->Create());
        EXPECT_EQ(logs.WithMessage(c.message).size(), 1u) << c.message;
        EXPECT_FALSE(texture->IsCreated());
        EXPECT_EQ(device.liveSurfaces, 0);
    }

    gGraphicsCaps.npot = 0;
    RenderTexturePtr npot = Make(100, 60);
    LogRecorder logs;
    EXPECT_FALSE(npot->Create());
    EXPECT_EQ(logs.WithMessage("RenderTexture.Create failed: non-power-of-two sizes not supported.").size(), 1u);
}

TEST_F(RenderTextureTest, TooLargePowerOfTwoIsHalvedUntilTheDeviceTakesIt)
{
    RenderTexturePtr texture = Make(1024, 1024);
    ASSERT_TRUE(texture->Create());
    EXPECT_EQ(texture->GetWidth(), 512);
    EXPECT_EQ(texture->GetHeight(), 512);
    EXPECT_EQ(texture->GetColorSurfaceHandle()->width, 512);

    gGraphicsCaps.maxRenderTextureSize = 2;
    RenderTexturePtr tiny = Make(8, 8);
    LogRecorder logs;
    EXPECT_FALSE(tiny->Create());
    EXPECT_EQ(logs.WithMessage("RenderTexture.Create failed: maxRenderTextureSize is too small").size(), 1u);
}

TEST_F(RenderTextureTest, SettersAreRefusedWhileCreated)
{
    RenderTexturePtr texture = Make(64, 64);
    ASSERT_TRUE(texture->Create());
    LogRecorder logs;
    texture->SetWidth(32);
    texture->SetHeight(32);
    texture->SetColorFormat(kRTFormatRGB565);
    texture->SetDepthFormat(kDepthFormatNone);
    texture->SetCubemap(true);
    EXPECT_EQ(logs.WithMessage("Resizing of render texture that is loaded not supported!").size(), 2u);
    EXPECT_EQ(logs.WithMessage("Changing format of render texture that is loaded not supported!").size(), 1u);
    EXPECT_EQ(logs.WithMessage("Setting depth of render texture that is loaded not supported!").size(), 1u);
    EXPECT_EQ(logs.WithMessage("Setting cubemap mode of render texture that is loaded not supported!").size(), 1u);
    EXPECT_EQ(texture->GetWidth(), 64);
    EXPECT_EQ(texture->GetColorFormat(), kRTFormatARGB32);
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat24);
    EXPECT_FALSE(texture->IsCubemap());

    texture->Release();
    texture->SetWidth(32);
    EXPECT_EQ(texture->GetWidth(), 32);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 32.0f);
}

TEST_F(RenderTextureTest, MipMapNeedsTheCapabilityAndDefaultFormatIsResolved)
{
    RenderTexturePtr texture = Make(64, 64);
    texture->SetMipMap(true);
    EXPECT_FALSE(texture->GetMipMap());
    gGraphicsCaps.hasMipMappedRenderTextures = true;
    texture->SetMipMap(true);
    EXPECT_TRUE(texture->GetMipMap());
    texture->SetColorFormat(kRTFormatDefault);
    EXPECT_EQ(texture->GetColorFormat(), device.GetDefaultRTFormat());
    ASSERT_TRUE(texture->Create());
    EXPECT_EQ(device.colorFlags.back(), uint32_t(kSurfaceCreateMipmap));
    // Unchanged value: no refusal.
    LogRecorder logs;
    texture->SetMipMap(true);
    EXPECT_TRUE(logs.Logs().empty());
}

TEST_F(RenderTextureTest, SetActiveBindsTheSurfacesWithViewportAndFlip)
{
    RenderTexturePtr texture = Make(128, 64);
    device.SetUsesOpenGLTextureCoords(false);
    EXPECT_TRUE(RenderTexture::SetActive(texture.get()));
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), texture.get());
    EXPECT_EQ(device.activeColor, texture->GetColorSurfaceHandle());
    EXPECT_EQ(device.activeDepth, texture->GetDepthSurfaceHandle());
    EXPECT_EQ(device.viewport[2], 128);
    EXPECT_EQ(device.viewport[3], 64);
    EXPECT_TRUE(device.projectionFlip);
    // The same target again changes nothing.
    EXPECT_FALSE(RenderTexture::SetActive(texture.get()));

    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(device.activeColor, nullptr);
    EXPECT_FALSE(device.projectionFlip);

    // GL coordinates: the device never flips.
    device.SetUsesOpenGLTextureCoords(true);
    const int widthBefore = device.viewport[2];
    RenderTexture::SetActive(texture.get(), 0, kRenderTargetKeepViewport | 4);
    EXPECT_FALSE(device.projectionFlip);
    EXPECT_EQ(device.viewport[2], widthBefore);
    EXPECT_EQ(device.activeFace, 2);
}

TEST_F(RenderTextureTest, ReleasingTheActiveTextureReportsAndLeavesNoneActive)
{
    RenderTexturePtr texture = Make(64, 64);
    RenderTexture::SetActive(texture.get());
    LogRecorder logs;
    texture->Release();
    EXPECT_EQ(logs.WithMessage("Releasing render texture that is set to be RenderTexture.active!").size(), 1u);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_FALSE(texture->IsCreated());
}

TEST_F(RenderTextureTest, SwitchingOffSelectsTheBackBufferAndReleasesEveryTexture)
{
    RenderTexturePtr first = Make(64, 64);
    RenderTexturePtr second = Make(32, 32);
    RenderTexture::SetActive(first.get());
    second->Create();
    LogRecorder logs;
    RenderTexture::SetEnabled(false);
    EXPECT_TRUE(logs.Logs().empty());
    EXPECT_FALSE(first->IsCreated());
    EXPECT_FALSE(second->IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_FALSE(RenderTexture::IsEnabled());
    EXPECT_FALSE(first->Create());
    RenderTexture::SetActive(first.get());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
}

TEST_F(RenderTextureTest, GrabPixelsClipsToTheTexture)
{
    RenderTexturePtr texture = Make(64, 32);
    texture->GrabPixels(-10, 5, 100, 100);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(device.grab[0], 0);
    EXPECT_EQ(device.grab[1], 5);
    EXPECT_EQ(device.grab[2], 64);
    EXPECT_EQ(device.grab[3], 32);
}

TEST_F(RenderTextureTest, DiscardContentsReachesBothSurfacesOnlyWhenCreated)
{
    RenderTexturePtr texture = Make(64, 64);
    texture->DiscardContents();
    EXPECT_TRUE(device.discarded.empty());
    texture->Create();
    texture->DiscardContents();
    ASSERT_EQ(device.discarded.size(), 2u);
    EXPECT_EQ(device.discarded[0], texture->GetColorSurfaceHandle());
    EXPECT_EQ(device.discarded[1], texture->GetDepthSurfaceHandle());
}

TEST_F(RenderTextureTest, GlobalShaderPropertyBindsTheTextureWithAResetMatrix)
{
    RenderTexturePtr texture = Make(64, 64);
    const FastPropertyName name("_RenderTextureTestGrab");
    TexEnv& environment = Vantrel::GetGlobalProperties().SetTexture(name, nullptr);
    Matrix4x4f scaled;
    scaled.SetScale(Vector3f(2.0f, 2.0f, 1.0f));
    environment.SetMatrix(scaled);

    // The sheet is the shader system's: until its material class starts,
    // the texture has no way to it.
    texture->SetGlobalShaderProperty(name);
    EXPECT_EQ(environment.GetTextureID(), 0);
    EXPECT_FALSE(environment.IsIdentity());

    Zorvo::Material::InitializeClass();
    texture->SetGlobalShaderProperty(name);
    Zorvo::Material::CleanupClass();
    const TexEnv* bound = Vantrel::GetGlobalProperties().GetTexEnv(name);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetTextureID(), texture->GetTextureID());
    EXPECT_TRUE(bound->IsIdentity());
}

TEST_F(RenderTextureTest, SerializedLayout)
{
    RenderTexturePtr texture = Make(128, 64);
    texture->SetName("rt");
    texture->SetDepthFormat(kDepthFormat16);
    const std::vector<uint8_t> expected = {
        LE32(2), 'r', 't', 0, 0,     // m_Name
        LE32(128), LE32(64),         // m_Width, m_Height
        LE32(1), LE32(0),            // m_DepthFormat, m_ColorFormat
        0, 0, 0, 0,                  // m_IsCubemap, m_MipMap, m_SRGB, aligned
        LE32(1), LE32(1), LE32(0), LE32(1), // m_TextureSettings: bilinear, aniso 1, bias 0, clamp
    };
    EXPECT_EQ(WriteToBytes(*texture), expected);
    RenderTexturePtr copy = Make(1, 1);
    EXPECT_EQ(ReadFromBytes(*copy, expected), expected.size());
    EXPECT_EQ(copy->GetWidth(), 128);
    EXPECT_EQ(copy->GetDepthFormat(), kDepthFormat16);
}
}
