#include "Runtime/Camera/Camera.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"

namespace
{
constexpr int kWindowSize = 64;

class CameraTest : public ::testing::Test
{
protected:

    Camera& AddCamera(const char* name, float depth)
    {
        Transform& transform = m_Scene.AddObject(name);
        auto* camera = static_cast<Camera*>(CreateObjectFromClassID(Camera::kClassID, 0, kMemBaseObject, CreateLocked));
        camera->Reset();
        camera->SetDepth(depth);
        transform.GetGameObject().AddComponentInternal(camera);
        return *camera;
    }

    InstalledProgramDevice m_Device;  // before the scene, which needs it from the start
    CameraRenderScene m_Scene{kWindowSize};
};

std::vector<Camera*> ScreenCameras()
{
    std::vector<Camera*> cameras;
    for (const PPtr<Camera>& camera : GetRenderManager().GetScreenCameras())
        cameras.push_back(camera);
    return cameras;
}
} // namespace

TEST_F(CameraTest, AnEnabledCameraJoinsTheScreenCamerasInDepthOrder)
{
    Camera& main = m_Scene.GetCamera();
    Camera& behind = AddCamera("Behind", -1.0f);
    Camera& front = AddCamera("Front", 5.0f);
    EXPECT_EQ(ScreenCameras(), (std::vector<Camera*>{&behind, &main, &front}));
    front.SetDepth(-2.0f);
    EXPECT_EQ(ScreenCameras(), (std::vector<Camera*>{&front, &behind, &main}));
    behind.SetEnabled(false);
    EXPECT_EQ(ScreenCameras(), (std::vector<Camera*>{&front, &main}));
    EXPECT_TRUE(GetRenderManager().GetOffscreenCameras().empty());
}

TEST_F(CameraTest, TheViewportRectIsAFractionOfTheWindow)
{
    Camera& camera = m_Scene.GetCamera();
    EXPECT_EQ(camera.GetPixelRect(), Rectf(0, 0, kWindowSize, kWindowSize));
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(camera.GetPixelRect(), Rectf(32, 16, 32, 32));
    // Clamped to the window.
    camera.SetNormalizedViewportRect(Rectf(0.75f, -0.5f, 1.0f, 1.0f));
    EXPECT_EQ(camera.GetPixelRect(), Rectf(48, 0, 16, 32));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 0.5f);
}

TEST_F(CameraTest, APointAlongTheViewAxisProjectsToTheMiddleOfTheScreen)
{
    Camera& camera = m_Scene.GetCamera();
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    // The camera looks down its transform's +z; the matrix's third axis points back.
    const Vector3f forward = -cameraToWorld.GetAxisZ();
    Vector3f screen;
    ASSERT_TRUE(camera.WorldToScreenPoint(position + forward * 7.0f, screen));
    EXPECT_NEAR(screen.x, kWindowSize / 2.0f, 1e-3f);
    EXPECT_NEAR(screen.y, kWindowSize / 2.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 7.0f, 1e-4f);
    Vector3f world;
    ASSERT_TRUE(camera.ScreenToWorldPoint(Vector3f(16, 48, 3), world));
    ASSERT_TRUE(camera.WorldToScreenPoint(world, screen));
    EXPECT_NEAR(screen.x, 16.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 48.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 3.0f, 1e-4f);
}

TEST_F(CameraTest, RenderingMakesWhatTheCameraSeesVisibleAndSetsUpEachCubesPass)
{
    m_Scene.RenderFrame();
    EXPECT_TRUE(m_Scene.GetRedCube().IsVisibleInScene());
    EXPECT_TRUE(m_Scene.GetGreenCube().IsVisibleInScene());
    EXPECT_EQ(m_Device.device.appliedCombiners.size(), 2u);
}

TEST_F(CameraTest, ACubeBehindTheCameraOrOnAnUnseenLayerIsCulled)
{
    static_cast<Transform*>(m_Scene.GetGreenCube().GetGameObject().FindComponent(Transform::kClassID))
        ->SetLocalPosition(Vector3f(0, 0, -9));
    m_Scene.GetRedCube().GetGameObject().SetLayer(3);
    m_Scene.GetCamera().SetCullingMask(~(1u << 3));
    m_Scene.RenderFrame();
    EXPECT_FALSE(m_Scene.GetRedCube().IsVisibleInScene());
    EXPECT_FALSE(m_Scene.GetGreenCube().IsVisibleInScene());
    EXPECT_TRUE(m_Device.device.appliedCombiners.empty());
}
