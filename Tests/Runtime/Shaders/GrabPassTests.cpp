#include "Runtime/Shaders/GrabPass.h"

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Graphics/RenderTargetTestDevice.h"

using namespace Vantrel;

namespace
{
class GrabCountingDevice : public RenderTargetTestDevice
{
public:
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override
    {
        RenderTargetTestDevice::GrabIntoRenderTexture(color, depth, x, y, width, height);
        ++grabs;
    }
    bool GetProjectionFlip() const override { return flipsProjection; }

    int grabs = 0;
    bool flipsProjection = false;
};

// A camera of 300 x 200 pixels drawing at (10, 20) of its target, on the
// render-target tests' set-up with a device that counts its grabs.
class GrabPassTest : public RenderTargetTest
{
protected:
    void SetUp() override
    {
        RenderTargetTest::SetUp();
        SetGfxDevice(&counting);
        InitRenderBufferManager();
        SetGrabPassHandler(&ApplyGrabPass);
        // Grabbed textures go into the global sheet as the player's start-up lets them.
        Zorvo::Material::InitializeClass();
        camera.pixelRect = Rectf(0.0f, 0.0f, 300.4f, 199.6f);
        camera.targetRect = Rectf(10.2f, 19.7f, 300.4f, 199.6f);
        camera.projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
        SetGrabPassCamera(&camera);
    }
    void TearDown() override
    {
        SetGrabPassCamera(nullptr);
        ReleaseGrabPassTextures();
        SetGrabPassHandler(nullptr);
        Zorvo::Material::CleanupClass();
        for (ShaderPass* pass : m_Passes)
            pass->Release();
        ReleaseRenderBufferManager();
        RenderTargetTest::TearDown();
    }

    ShaderPass& Grab(const char* textureName)
    {
        auto* pass = new ShaderPass(kShaderPassGrab);
        if (textureName != nullptr)
            pass->SetGrabTexture(FastPropertyName(textureName));
        m_Passes.push_back(pass);
        return *pass;
    }
    static RenderTexture* Bound(const char* name)
    {
        const TexEnv* environment = GetGlobalProperties().GetTexEnv(FastPropertyName(name));
        if (environment == nullptr)
            return nullptr;
        for (RenderTexture* texture : FindTextures())
            if (texture->GetTextureID() == environment->GetTextureID())
                return texture;
        return nullptr;
    }
    static std::vector<RenderTexture*> FindTextures()
    {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(RenderTexture::kClassID, &objects, true);
        std::vector<RenderTexture*> textures;
        for (Object* object : objects)
            textures.push_back(static_cast<RenderTexture*>(object));
        return textures;
    }
    static RenderBufferManager& Pool() { return *GetRenderBufferManager(); }

    GrabCountingDevice counting;
    GrabPassCamera camera;

private:
    std::vector<ShaderPass*> m_Passes;
};

TEST_F(GrabPassTest, WithoutACameraNothingIsGrabbed)
{
    SetGrabPassCamera(nullptr);
    EXPECT_EQ(Grab(nullptr).ApplyPass(nullptr), nullptr);
    EXPECT_EQ(counting.grabs, 0);
    EXPECT_EQ(Pool().GetTakenCount(), 0);
}

TEST_F(GrabPassTest, TheDefaultGrabCopiesTheCameraIntoACameraSizedGlobalTexture)
{
    EXPECT_EQ(Grab(nullptr).ApplyPass(nullptr), nullptr);
    ASSERT_EQ(counting.grabs, 1);
    EXPECT_EQ(counting.grab[0], 10);
    EXPECT_EQ(counting.grab[1], 20);
    EXPECT_EQ(counting.grab[2], 300);
    EXPECT_EQ(counting.grab[3], 200);

    RenderTexture* texture = Bound("_GrabTexture");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 300);
    EXPECT_EQ(texture->GetHeight(), 200);
    EXPECT_EQ(texture->GetColorFormat(), counting.GetDefaultRTFormat());
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, kTexFilterBilinear);

    const TexEnv& environment = *GetGlobalProperties().GetTexEnv(FastPropertyName("_GrabTexture"));
    EXPECT_EQ(environment.GetTexGen(), kTexGenEyeLinear);
    Matrix4x4f clipToTexture;
    clipToTexture.SetScale(Vector3f(0.5f, 0.5f, 0.5f));
    clipToTexture.SetPosition(Vector3f(0.5f, 0.5f, 0.5f));
    const Matrix4x4f expected = clipToTexture * camera.projection;
    for (int element = 0; element < 16; ++element)
        EXPECT_FLOAT_EQ(environment.GetOwnMatrix().GetPtr()[element], expected.GetPtr()[element]) << element;
    EXPECT_FALSE(environment.IsIdentity());
}

TEST_F(GrabPassTest, EveryDefaultGrabGrabsAgainAndReturnsThePreviousTexture)
{
    ShaderPass& pass = Grab(nullptr);
    pass.ApplyPass(nullptr);
    pass.ApplyPass(nullptr);
    EXPECT_EQ(counting.grabs, 2);
    EXPECT_EQ(Pool().GetTakenCount(), 1);
    ReleaseGrabPassTextures();
    EXPECT_EQ(Pool().GetTakenCount(), 0);
}

TEST_F(GrabPassTest, ANamedGrabIsTakenOncePerCameraRender)
{
    Grab("_Behind").ApplyPass(nullptr);
    Grab("_Behind").ApplyPass(nullptr);
    EXPECT_EQ(counting.grabs, 1);
    EXPECT_NE(Bound("_Behind"), nullptr);
    Grab("_Other").ApplyPass(nullptr);
    EXPECT_EQ(counting.grabs, 2);
    EXPECT_EQ(Pool().GetTakenCount(), 2);

    ReleaseGrabPassTextures();
    EXPECT_EQ(Pool().GetTakenCount(), 0);
    Grab("_Behind").ApplyPass(nullptr);
    EXPECT_EQ(counting.grabs, 3);
}

TEST_F(GrabPassTest, TheActiveRenderTextureSizesTheGrabAndHDRTakesTheHDRFormat)
{
    RenderTexture* target = Pool().GetTempBuffer(128, 64, kDepthFormat24, kRTFormatARGB32, false, false,
                                                 kRTReadWriteDefault);
    ASSERT_NE(target, nullptr);
    RenderTexture::SetActive(target);
    camera.hdr = true;
    gGraphicsCaps.supportsRenderTextureFormat[counting.GetDefaultHDRRTFormat()] = true;
    Grab(nullptr).ApplyPass(nullptr);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(counting.grabs, 1);

    RenderTexture* texture = Bound("_GrabTexture");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(texture->GetHeight(), 64);
    EXPECT_EQ(texture->GetColorFormat(), counting.GetDefaultHDRRTFormat());
    Pool().ReleaseTempBuffer(target);
}

// Only a device that stores render textures the other way up from how it
// samples them, and does not flip its projections, samples the grab flipped.
TEST_F(GrabPassTest, TheGrabIsSampledFlippedOnlyWhereTheDeviceStoresItUpsideDown)
{
    struct Case
    {
        bool openGLTextureCoords;
        bool flipsProjection;
        float scaleY;
    };
    for (const Case& c : {Case{true, false, 0.5f}, Case{false, true, 0.5f}, Case{false, false, -0.5f}})
    {
        counting.SetUsesOpenGLTextureCoords(c.openGLTextureCoords);
        counting.flipsProjection = c.flipsProjection;
        Grab(nullptr).ApplyPass(nullptr);
        EXPECT_FLOAT_EQ(GetGlobalProperties().GetTexEnv(FastPropertyName("_GrabTexture"))->GetOwnMatrix().Get(1, 1),
                        c.scaleY * camera.projection.Get(1, 1));
    }
}

TEST_F(GrabPassTest, ANamedGrabWithoutATextureIsTriedAgainByTheNextPass)
{
    camera.pixelRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    Grab("_Behind").ApplyPass(nullptr);
    EXPECT_EQ(counting.grabs, 0);
    EXPECT_EQ(Bound("_Behind"), nullptr);

    camera.pixelRect = Rectf(0.0f, 0.0f, 64.0f, 64.0f);
    Grab("_Behind").ApplyPass(nullptr);
    EXPECT_EQ(counting.grabs, 1);
    EXPECT_NE(Bound("_Behind"), nullptr);
}

TEST_F(GrabPassTest, ResettingForgetsTheTexturesWithoutReturningThem)
{
    Grab(nullptr).ApplyPass(nullptr);
    Grab("_Behind").ApplyPass(nullptr);
    ResetGrabPassTextures();
    ReleaseGrabPassTextures();
    EXPECT_EQ(Pool().GetTakenCount(), 2);
}
}
