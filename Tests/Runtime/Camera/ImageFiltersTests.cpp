#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/GfxDevice/ForgetfulRecordingDevice.h"
#include "Tests/Runtime/Graphics/RenderTargetTestDevice.h"
#include "Tests/Support/LogRecorder.h"

// A camera's image effects, as callbacks that record what they were given,
// on a device that renders into textures.
namespace
{
struct EffectCall
{
    const Zorvo::Component* effect;
    RenderTexture* source;
    RenderTexture* destination;
    // Temporaries handed out by the pool during the call.
    int pooled;
};

std::vector<EffectCall> s_Calls;

void RecordEffect(Zorvo::Component& effect, RenderTexture* source, RenderTexture* destination)
{
    s_Calls.push_back({&effect, source, destination, GetRenderBufferManager()->GetTakenCount()});
}

// Counts the immediate-mode primitives it is asked to draw.
class QuadCountingDevice : public WithTextureCombiners<RenderTargetTestDevice>
{
public:
    void ImmediateBegin(int) override { ++primitives; }
    int primitives = 0;
};

class ImageFiltersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = gGraphicsCaps;
        gGraphicsCaps.hasRenderToTexture = true;
        gGraphicsCaps.npot = 1;
        gGraphicsCaps.maxRenderTextureSize = 512;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        s_Calls.clear();
    }
    void TearDown() override { gGraphicsCaps = m_SavedCaps; }

    // A component on the camera's game object, which fixes its rank.
    Zorvo::Component& AddEffectComponent()
    {
        auto* light = static_cast<Light*>(CreateObjectFromClassID(Light::kClassID, 0, kMemBaseObject, CreateLocked));
        light->Reset();
        light->SetColor(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
        m_Scene.GetCamera().GetGameObject().AddComponentInternal(light);
        return *light;
    }

    void AddEffect(Zorvo::Component& effect, bool opaqueStage = false, bool transformsToLDR = false)
    {
        ImageFilterEntry entry;
        entry.effect = &effect;
        entry.callback = &RecordEffect;
        entry.opaqueStage = opaqueStage;
        entry.transformsToLDR = transformsToLDR;
        m_Scene.GetCamera().AddImageFilter(entry);
    }

    static const RenderBufferManager& Pool() { return *GetRenderBufferManager(); }

    InstalledDevice<QuadCountingDevice> m_Device;
    CameraRenderScene m_Scene{64};
    GraphicsCaps m_SavedCaps;
};

TEST_F(ImageFiltersTest, ACameraWithoutEffectsTakesNoTemporaries)
{
    m_Scene.RenderFrame();
    EXPECT_EQ(Pool().GetTakenCount(), 0);
    EXPECT_EQ(Pool().GetFreeCount(), 0);
}

// A writes a new temporary N, B reads N into the first temporary F, C reads F into the screen.
TEST_F(ImageFiltersTest, ThreeFinalEffectsPingPongFromTheFirstTemporaryToTheScreen)
{
    Zorvo::Component& a = AddEffectComponent();
    Zorvo::Component& b = AddEffectComponent();
    Zorvo::Component& c = AddEffectComponent();
    for (Zorvo::Component* effect : {&a, &b, &c})
        AddEffect(*effect);
    m_Scene.RenderFrame();

    ASSERT_EQ(s_Calls.size(), 3u);
    RenderTexture* first = s_Calls[0].source;
    RenderTexture* added = s_Calls[0].destination;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(first, added);
    EXPECT_EQ(first->GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(added->GetDepthFormat(), kDepthFormatNone);
    EXPECT_EQ(first->GetWidth(), 64);
    EXPECT_EQ(s_Calls[1].source, added);
    EXPECT_EQ(s_Calls[1].destination, first);
    EXPECT_EQ(s_Calls[2].source, first);
    EXPECT_EQ(s_Calls[2].destination, nullptr);
    EXPECT_EQ(s_Calls[0].effect, &a);
    EXPECT_EQ(s_Calls[2].effect, &c);
    EXPECT_EQ(Pool().GetTakenCount(), 0) << "every temporary goes back after the final stage";
}

TEST_F(ImageFiltersTest, EffectsRunInTheirComponentOrderWhateverTheRegistrationOrder)
{
    Zorvo::Component& a = AddEffectComponent();
    Zorvo::Component& b = AddEffectComponent();
    Zorvo::Component& c = AddEffectComponent();
    for (Zorvo::Component* effect : {&c, &a, &b})
        AddEffect(*effect);
    m_Scene.RenderFrame();
    ASSERT_EQ(s_Calls.size(), 3u);
    EXPECT_EQ(s_Calls[0].effect, &a);
    EXPECT_EQ(s_Calls[1].effect, &b);
    EXPECT_EQ(s_Calls[2].effect, &c);
}

// The camera draws into the first temporary; the opaque effect writes the
// second, which the final stage copies to the screen.
TEST_F(ImageFiltersTest, AnOpaqueStageEffectReadsTheFirstTemporaryAndWritesTheSecond)
{
    Zorvo::Component& effect = AddEffectComponent();
    AddEffect(effect, true);
    m_Scene.RenderFrame();
    ASSERT_EQ(s_Calls.size(), 1u);
    ASSERT_NE(s_Calls[0].source, nullptr);
    ASSERT_NE(s_Calls[0].destination, nullptr);
    EXPECT_EQ(s_Calls[0].source->GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(s_Calls[0].destination->GetDepthFormat(), kDepthFormatNone);
    EXPECT_EQ(Pool().GetTakenCount(), 0);
}

// A disabled camera rendered without the explicit flag skips its effects,
// and still gives its temporaries back.
TEST_F(ImageFiltersTest, ARenderThatSkipsTheEffectsHoldsNoTemporaryAfterwards)
{
    AddEffect(AddEffectComponent());
    Camera& camera = m_Scene.GetCamera();
    camera.SetEnabled(false);
    camera.Render(kRenderFlagSetRenderTarget, nullptr, std::string());
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_EQ(Pool().GetTakenCount(), 0);
    EXPECT_EQ(Pool().GetFreeCount(), 2);
}

TEST_F(ImageFiltersTest, RemovingAnEffectTakesItOutOfBothStages)
{
    Zorvo::Component& effect = AddEffectComponent();
    AddEffect(effect, true);
    AddEffect(effect, false);
    m_Scene.GetCamera().RemoveImageFilter(effect, &RecordEffect);
    m_Scene.RenderFrame();
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_EQ(Pool().GetFreeCount(), 0);
}

// In an HDR chain the effect that turns the picture to LDR writes an LDR
// texture, and its HDR source goes back to the pool at once.
TEST_F(ImageFiltersTest, AnEffectTransformingToLDRGetsAnLDRTargetAndGivesItsHDRSourceBack)
{
    gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGBHalf] = true;
    Camera& camera = m_Scene.GetCamera();
    camera.SetHDR(true);
    Zorvo::Component& tonemap = AddEffectComponent();
    Zorvo::Component& after = AddEffectComponent();
    AddEffect(tonemap, false, true);
    AddEffect(after);
    // The first frame sets up without HDR; the second has it.
    m_Scene.RenderFrame();
    s_Calls.clear();
    m_Scene.RenderFrame();
    ASSERT_EQ(s_Calls.size(), 2u);
    ASSERT_NE(s_Calls[0].source, nullptr);
    ASSERT_NE(s_Calls[0].destination, nullptr);
    EXPECT_EQ(s_Calls[0].source->GetColorFormat(), kRTFormatARGBHalf);
    EXPECT_EQ(s_Calls[0].destination->GetColorFormat(), kRTFormatARGB32);
    EXPECT_EQ(s_Calls[1].source, s_Calls[0].destination);
    EXPECT_EQ(s_Calls[1].pooled, s_Calls[0].pooled - 1) << "the HDR source went back before the next effect";
    EXPECT_EQ(Pool().GetTakenCount(), 0);
}

TEST_F(ImageFiltersTest, ABlitDrawsEveryPassForMinusOneAndRefusesAPassOutOfRange)
{
    auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
    shader->Reset();
    shader->SetScriptFromText("Shader \"Test/TwoPasses\" { SubShader { Pass { Lighting Off } Pass { Lighting Off } } }");
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*shader, 0);
    ASSERT_NE(material, nullptr);
    QuadCountingDevice& device = m_Device.device;
    ImageFilters::BlitMaterial(nullptr, nullptr, *material, -1, true);
    EXPECT_EQ(device.primitives, 2);
    ImageFilters::BlitMaterial(nullptr, nullptr, *material, 1, true);
    EXPECT_EQ(device.primitives, 3);
    LogRecorder logs;
    for (int pass : {5, 2, -2})
        ImageFilters::BlitMaterial(nullptr, nullptr, *material, pass, true);
    EXPECT_EQ(device.primitives, 3);
    EXPECT_EQ(logs.WithMessage("Invalid pass number for Graphics.Blit").size(), 3u);
}

TEST_F(ImageFiltersTest, WithoutRenderTexturesTheEffectsAreRefusedOnceForTheProcess)
{
    gGraphicsCaps.hasRenderToTexture = false;
    AddEffect(AddEffectComponent());
    LogRecorder logs;
    m_Scene.RenderFrame();
    m_Scene.RenderFrame();
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_EQ(logs.WithMessage("can't use image filters (npot-RT are not supported or RT are disabled completely)")
                  .size(),
              1u);
}
} // namespace
