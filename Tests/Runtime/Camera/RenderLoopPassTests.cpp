#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"

using namespace Vantrel;

// Vertex-lit objects draw "ALWAYS" passes, and the vertex pass that suits
// their lightmap.
TEST(VertexLitPassChoice, TheLightmapPicksTheVertexPass)
{
    EXPECT_TRUE(ChooseVertexLitPass(0, 0, kLightModeAlways, true, false));
    EXPECT_TRUE(ChooseVertexLitPass(0, 0, kLightModeVertex, false, false));
    EXPECT_FALSE(ChooseVertexLitPass(0, 0, kLightModeVertex, true, false));
    EXPECT_TRUE(ChooseVertexLitPass(0, 0, kLightModeVertexLM, true, false));
    EXPECT_FALSE(ChooseVertexLitPass(0, 0, kLightModeVertexLM, true, true));
    EXPECT_TRUE(ChooseVertexLitPass(0, 0, kLightModeVertexLMRGBM, true, true));
    EXPECT_FALSE(ChooseVertexLitPass(0, 0, kLightModeForwardBase, false, false));
}

TEST(VertexLitPassChoice, APassNeedingAnOptionTheQualityLacksIsSkipped)
{
    EXPECT_FALSE(ChooseVertexLitPass(0, kPassOptionSoftVegetation, kLightModeAlways, false, false));
    EXPECT_TRUE(ChooseVertexLitPass(kPassOptionSoftVegetation, kPassOptionSoftVegetation, kLightModeAlways, false, false));
}

// Forward objects draw "ALWAYS" and base passes, add passes only with pixel
// lights, and fall back to the vertex-lit choice without forward passes.
TEST(ForwardPassChoice, BaseAlwaysAddWithPixelLightsAndTheVertexLitFallback)
{
    EXPECT_TRUE(ChooseForwardPass(0, 0, kLightModeAlways, false, false, false, false));
    EXPECT_TRUE(ChooseForwardPass(0, 0, kLightModeForwardBase, false, false, false, false));
    EXPECT_FALSE(ChooseForwardPass(0, 0, kLightModeForwardAdd, false, false, false, false));
    EXPECT_TRUE(ChooseForwardPass(0, 0, kLightModeForwardAdd, false, false, false, true));
    EXPECT_FALSE(ChooseForwardPass(0, 0, kLightModeVertex, false, false, false, false));
    EXPECT_TRUE(ChooseForwardPass(0, 0, kLightModeVertex, false, false, true, false));
    EXPECT_FALSE(ChooseForwardPass(0, 0, kLightModeForwardBase, false, false, true, false));
    EXPECT_FALSE(ChooseForwardPass(0, kPassOptionSoftVegetation, kLightModeAlways, false, false, false, false));
}

namespace
{
class RendererSceneTest : public ::testing::Test
{
protected:
    InstalledProgramDevice m_Device;  // before the scene, which needs it from the start
    CameraRenderScene m_Scene{64};
};
} // namespace

TEST_F(RendererSceneTest, AnEnabledRendererOnAnActiveObjectIsInTheSceneOnceItsQueueIsUpdated)
{
    MeshRenderer& cube = m_Scene.GetRedCube();
    m_Scene.RenderFrame();
    const int handle = cube.GetSceneHandle();
    ASSERT_NE(handle, -1);
    EXPECT_EQ(Zorvo::GetScene().GetNode(handle).renderer, &cube);
    EXPECT_EQ(Zorvo::GetScene().GetNodeCount(), 2);
}

TEST_F(RendererSceneTest, DisablingARendererTakesItOutOfTheSceneAndItsPassesOutOfTheFrame)
{
    m_Scene.RenderFrame();
    m_Device.device.appliedCombiners.clear();
    m_Scene.GetGreenCube().SetEnabled(false);
    EXPECT_EQ(m_Scene.GetGreenCube().GetSceneHandle(), -1);
    EXPECT_EQ(Zorvo::GetScene().GetNodeCount(), 1);
    m_Scene.RenderFrame();
    EXPECT_EQ(m_Device.device.appliedCombiners.size(), 1u);
    m_Scene.GetGreenCube().SetEnabled(true);
    m_Scene.RenderFrame();
    EXPECT_EQ(Zorvo::GetScene().GetNodeCount(), 2);
}

TEST_F(RendererSceneTest, DeactivatingTheGameObjectTakesItsRendererOutOfTheScene)
{
    m_Scene.RenderFrame();
    m_Scene.GetRedCube().GetGameObject().Deactivate(Zorvo::kNormalDeactivate);
    EXPECT_EQ(m_Scene.GetRedCube().GetSceneHandle(), -1);
    EXPECT_EQ(Zorvo::GetScene().GetNodeCount(), 1);
    // The green cube took the freed handle.
    EXPECT_EQ(Zorvo::GetScene().GetNode(0).renderer, &m_Scene.GetGreenCube());
    EXPECT_EQ(m_Scene.GetGreenCube().GetSceneHandle(), 0);
}

// A renderer deleted while still in the scene (no deactivation first) takes
// its node with it, so the next cull sees only the renderers that exist.
TEST_F(RendererSceneTest, DeletingARegisteredRendererTakesItOutOfTheSceneBeforeTheNextCull)
{
    m_Scene.RenderFrame();
    MeshRenderer& cube = m_Scene.GetRedCube();
    ASSERT_NE(cube.GetSceneHandle(), -1);
    // Out of its game object's list, which would keep pointing at it.
    Zorvo::GameObject& gameObject = cube.GetGameObject();
    gameObject.RemoveComponentAtIndex(gameObject.GetComponentIndex(&cube));
    Object::Delete(&cube);
    EXPECT_EQ(Zorvo::GetScene().GetNodeCount(), 1);
    EXPECT_EQ(Zorvo::GetScene().GetNode(0).renderer, &m_Scene.GetGreenCube());
    m_Device.device.appliedCombiners.clear();
    m_Scene.RenderFrame();
    EXPECT_EQ(m_Device.device.appliedCombiners.size(), 1u);
}

// The render settings' skybox is drawn between the queues only by a camera
// that clears to the skybox.
TEST_F(RendererSceneTest, ASkyboxClearingCameraDrawsTheSettingsSkyboxMaterial)
{
    m_Scene.GetCamera().SetClearFlags(kCameraClearSkybox);
    m_Scene.RenderFrame();
    const size_t withoutSkybox = m_Device.device.appliedCombiners.size();
    GetRenderSettings().SetSkyboxMaterial(m_Scene.GetRedCube().GetMaterial(0));
    m_Device.device.appliedCombiners.clear();
    m_Scene.RenderFrame();
    EXPECT_EQ(m_Device.device.appliedCombiners.size(), withoutSkybox + 1);

    m_Scene.GetCamera().SetClearFlags(kCameraClearSolidColor);
    m_Device.device.appliedCombiners.clear();
    m_Scene.RenderFrame();
    EXPECT_EQ(m_Device.device.appliedCombiners.size(), withoutSkybox);
}

// Grab passes see the camera being rendered, with its pixel rectangle and
// projection, and no camera once it has finished.
namespace
{
Vantrel::GrabPassCamera gSeenGrabCamera;
int gGrabs = 0;

void RecordGrabCamera(const Vantrel::ShaderPass&)
{
    const Vantrel::GrabPassCamera* camera = Vantrel::GetGrabPassCamera();
    ASSERT_NE(camera, nullptr);
    gSeenGrabCamera = *camera;
    ++gGrabs;
}
} // namespace

TEST_F(RendererSceneTest, AGrabPassSeesTheCameraBeingRendered)
{
    // Grab passes run where render textures of any size do.
    const GraphicsCaps savedCaps = gGraphicsCaps;
    gGraphicsCaps.hasRenderToTexture = true;
    gGraphicsCaps.npot = 1;
    auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
    shader->Reset();
    shader->SetScriptFromText("Shader \"Test/Grab\" { SubShader { GrabPass { } Pass { Lighting Off } } }");
    m_Scene.GetRedCube().GetMaterial(0)->SetShader(shader);
    SetGrabPassHandler(RecordGrabCamera);
    gGrabs = 0;
    m_Scene.RenderFrame();
    SetGrabPassHandler(nullptr);
    gGraphicsCaps = savedCaps;

    EXPECT_EQ(gGrabs, 1);
    const Camera& camera = m_Scene.GetCamera();
    EXPECT_EQ(gSeenGrabCamera.pixelRect, camera.GetPixelRect());
    EXPECT_EQ(gSeenGrabCamera.targetRect, camera.GetCameraTargetRect());
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(gSeenGrabCamera.projection.m_Data[i], camera.GetProjectionMatrix().m_Data[i]) << i;
    EXPECT_FALSE(gSeenGrabCamera.hdr);
    EXPECT_EQ(Vantrel::GetGrabPassCamera(), nullptr);
}

// A mesh drawn with a matrix is seen by the current camera; with none the
// device's view stays. The saved view comes back afterwards either way.
namespace
{
class ViewRecordingDevice : public ProgramDevice
{
public:
    void SetViewMatrix(const float matrix[16]) override
    {
        views.emplace_back(matrix);
        ProgramDevice::SetViewMatrix(matrix);
    }
    std::vector<Matrix4x4f> views;
};

class CameraViewDrawTest : public ::testing::Test
{
protected:
    InstalledDevice<ViewRecordingDevice> m_Device;
    CameraRenderScene m_Scene{64};
};
} // namespace

TEST_F(CameraViewDrawTest, DrawMeshWithMatrixUsesTheCurrentCamerasView)
{
    Mesh& cube = *m_Scene.GetRedCube().GetSharedMesh();
    const VertexChannelBindings channels;
    ViewRecordingDevice& device = m_Device.device;
    device.views.clear();
    GetRenderManager().SetCurrentCamera(nullptr);
    DrawMeshWithMatrix(channels, cube, Matrix4x4f::identity, kDrawAllSubMeshes, 1);
    ASSERT_EQ(device.views.size(), 1u);  // the restore only

    const Matrix4x4f saved(device.GetViewMatrix());
    device.views.clear();
    Camera& camera = m_Scene.GetCamera();
    GetRenderManager().SetCurrentCamera(&camera);
    DrawMeshWithMatrix(channels, cube, Matrix4x4f::identity, kDrawAllSubMeshes, 1);
    GetRenderManager().SetCurrentCamera(nullptr);
    ASSERT_EQ(device.views.size(), 2u);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(device.views[0].m_Data[i], camera.GetWorldToCameraMatrix().m_Data[i]) << i;
        EXPECT_FLOAT_EQ(device.views[1].m_Data[i], saved.m_Data[i]) << i;
    }
}
