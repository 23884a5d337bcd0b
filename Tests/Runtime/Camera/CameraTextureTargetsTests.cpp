#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/GfxDevice/ForgetfulRecordingDevice.h"
#include "Tests/Runtime/Graphics/RenderTargetTestDevice.h"
#include "Tests/Support/LogRecorder.h"

// The render textures a camera draws into besides its target: the depth
// textures its depthTextureMode asks for, and the faces of a cube map.
namespace
{
// What each render the camera finishes looks like, seen from an OnRenderObject listener.
class RenderWitness : public RenderObjectListener
{
public:
    struct Seen
    {
        Matrix4x4f worldToCamera;
        float fieldOfView;
        int pooledTextures;
    };

    explicit RenderWitness(Camera& camera) : m_Camera(camera) { GetRenderManager().AddOnRenderObject(m_Node); }

    void RenderObject() override
    {
        seen.push_back({m_Camera.GetWorldToCameraMatrix(), m_Camera.GetFov(), GetRenderBufferManager()->GetTakenCount()});
    }

    std::vector<Seen> seen;

private:
    Camera& m_Camera;
    RenderObjectListenerNode m_Node{this};
};

class CameraTextureTargetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = gGraphicsCaps;
        gGraphicsCaps.hasRenderToTexture = true;
        gGraphicsCaps.hasRenderToCubemap = true;
        gGraphicsCaps.hasCubeMaps = true;
        gGraphicsCaps.shaderCaps = 20;
        gGraphicsCaps.npot = 1;
        gGraphicsCaps.maxRenderTextureSize = 512;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    }
    void TearDown() override
    {
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        gGraphicsCaps = m_SavedCaps;
    }

    // A level shader the camera finds by name.
    void AddNamedShader(const char* name)
    {
        auto* mapper = static_cast<ScriptMapper*>(CreateObjectFromClassID(ScriptMapper::kClassID, 0, kMemBaseObject, CreateLocked));
        auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
        shader->Reset();
        shader->SetScriptFromText(std::string("Shader \"") + name + "\" { SubShader { Pass { Lighting Off } } }");
        mapper->AddShader(*shader);
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    }

    RenderTexture& MakeCube(bool cubemap)
    {
        auto* texture =
            static_cast<RenderTexture*>(CreateObjectFromClassID(RenderTexture::kClassID, 0, kMemBaseObject, CreateLocked));
        texture->Reset();
        texture->SetWidth(32);
        texture->SetHeight(32);
        texture->SetCubemap(cubemap);
        return *texture;
    }

    GraphicsCaps m_SavedCaps;
    InstalledDevice<WithTextureCombiners<RenderTargetTestDevice>> m_Device;
    CameraRenderScene m_Scene{64};
};

TEST_F(CameraTextureTargetsTest, ADepthTextureIsHeldForTheRenderAndReturnedAfterIt)
{
    AddNamedShader("Hidden/Camera-DepthTexture");
    m_Scene.GetCamera().SetDepthTextureMode(1);
    RenderWitness witness(m_Scene.GetCamera());
    m_Scene.RenderFrame();
    ASSERT_EQ(witness.seen.size(), 1u);
    EXPECT_EQ(witness.seen[0].pooledTextures, 1);
    EXPECT_EQ(GetRenderBufferManager()->GetTakenCount(), 0);
    EXPECT_EQ(GetRenderBufferManager()->GetFreeCount(), 1);
}

// Without the shader, with the mode off, or below shader level 20 (ES 1.1), no texture is taken.
TEST_F(CameraTextureTargetsTest, NoDepthTextureWithoutItsShaderOrItsMode)
{
    m_Scene.GetCamera().SetDepthTextureMode(3);
    m_Scene.RenderFrame();
    EXPECT_EQ(GetRenderBufferManager()->GetFreeCount(), 0);
    AddNamedShader("Hidden/Camera-DepthNormalTexture");
    m_Scene.GetCamera().SetDepthTextureMode(0);
    m_Scene.RenderFrame();
    EXPECT_EQ(GetRenderBufferManager()->GetFreeCount(), 0);
    m_Scene.GetCamera().SetDepthTextureMode(2);
    gGraphicsCaps.shaderCaps = 10;
    m_Scene.RenderFrame();
    EXPECT_EQ(GetRenderBufferManager()->GetFreeCount(), 0);
}

// Face 0 looks along +x and face 5 along -z (view z is negative in front),
// at 90 degrees; the camera is its old self afterwards.
TEST_F(CameraTextureTargetsTest, RenderingToACubemapDrawsTheMaskedFacesAndRestoresTheCamera)
{
    Camera& camera = m_Scene.GetCamera();
    const Matrix4x4f before = camera.GetWorldToCameraMatrix();
    RenderWitness witness(camera);
    EXPECT_TRUE(camera.RenderToCubemap(MakeCube(true), (1 << 0) | (1 << 5)));
    ASSERT_EQ(witness.seen.size(), 2u);
    const Vector3f position = camera.GetPosition();
    const Vector3f ahead0 = witness.seen[0].worldToCamera.MultiplyPoint3(position + Vector3f(1, 0, 0));
    EXPECT_NEAR(ahead0.z, -1.0f, 1e-5f);
    const Vector3f ahead5 = witness.seen[1].worldToCamera.MultiplyPoint3(position + Vector3f(0, 0, 1));
    EXPECT_NEAR(ahead5.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(witness.seen[0].fieldOfView, 90.0f);
    EXPECT_FLOAT_EQ(camera.GetFov(), 60.0f);
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(camera.GetWorldToCameraMatrix().m_Data[i], before.m_Data[i]) << i;
}

TEST_F(CameraTextureTargetsTest, RenderingToACubemapRefusesAFlatTextureAndDrawsNothingForAnEmptyMask)
{
    Camera& camera = m_Scene.GetCamera();
    RenderWitness witness(camera);
    LogRecorder logs;
    EXPECT_FALSE(camera.RenderToCubemap(MakeCube(false), 63));
    EXPECT_EQ(logs.WithMessage("Render texture must be a cubemap").size(), 1u);
    EXPECT_TRUE(camera.RenderToCubemap(MakeCube(true), 0));
    EXPECT_TRUE(witness.seen.empty());
}
} // namespace
