#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
// A camera's numbers, stored or set by a script, refused by the same row: not a number, an infinity, and a
// finite number it cannot mean (a field of view of 0 or 200, an aspect or orthographic size of 0 or less).
class CameraMemberRangeTest : public ::testing::Test
{
protected:
    MemberWalk<Camera> Walk()
    {
        return MemberWalk<Camera>{
            [this]() -> Camera& {
                Transform& transform = m_Scene.AddObject("Cam2");
                auto* camera =
                    static_cast<Camera*>(CreateObjectFromClassID(Camera::kClassID, 0, kMemBaseObject, CreateLocked));
                camera->Reset();
                transform.GetGameObject().AddComponentInternal(camera);
                return *camera;
            },
            [](Camera& camera) {
                camera.CheckConsistency();
                camera.AfterLoad(0);
            },
            [](const Camera& camera, const std::string& member, const std::vector<RecordedLog>& logs) {
                return NamesSetting("Camera", camera.GetName(), member, logs);
            }};
    }

    InstalledProgramDevice m_Device;
    CameraRenderScene m_Scene{64};
    LogRecorder m_Log;
};
} // namespace

TEST_F(CameraMemberRangeTest, ACameraRefusesWhatItCannotMeanEitherWay)
{
    using C = Camera;
    WalkMembers<C>(
        m_Log, Walk(),
        {{"near clip plane", "nearClipPlane", [](C& c, float v) { c.SetNear(v); },
          [](const C& c) { return c.GetNear(); }, 1e30f},
         {"far clip plane", "farClipPlane", [](C& c, float v) { c.SetFar(v); }, [](const C& c) { return c.GetFar(); },
          1e30f, false, 500.5f},
         {"field of view", "fieldOfView", [](C& c, float v) { c.SetFov(v); }, [](const C& c) { return c.GetFov(); },
          200.0f},
         {"orthographic size", "orthographicSize", [](C& c, float v) { c.SetOrthographicSize(v); },
          [](const C& c) { return c.GetOrthographicSize(); }, -5.0f},
         {"m_Depth", "depth", [](C& c, float v) { c.SetDepth(v); }, [](const C& c) { return c.GetDepth(); }},
         {"m_NormalizedViewPortRect.x", "rect.x",
          [](C& c, float v) { c.SetNormalizedViewportRect(Rectf(v, 0.0f, 1.0f, 1.0f)); },
          [](const C& c) { return c.GetNormalizedViewportRect().x; }},
         {"m_NormalizedViewPortRect.height", "rect.height",
          [](C& c, float v) { c.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, v)); },
          [](const C& c) { return c.GetNormalizedViewportRect().height; }},
         {"m_BackGroundColor", "backgroundColor",
          [](C& c, float v) { c.SetBackgroundColor(ColorRGBAf(v, 0.0f, 0.0f, 1.0f)); },
          [](const C& c) { return c.GetBackgroundColor().r; }},
         {nullptr, "aspect", [](C& c, float v) { c.SetAspect(v); }, [](const C& c) { return c.GetAspect(); }, 0.0f}});
}

TEST_F(CameraMemberRangeTest, ClearFlagsAndRenderingPathsOutsideTheirEnumsAreRefused)
{
    Camera& camera = Walk().make();
    camera.SetClearFlags(77);
    camera.SetRenderingPath(77);
    EXPECT_EQ(camera.GetClearFlags(), kCameraClearSkybox);
    EXPECT_EQ(camera.GetRenderingPath(), kRenderPathUsePlayerSettings);
    EXPECT_EQ(m_Log.Count("Camera.clearFlags must be one of 1 to 4, not 77; it keeps its value."), 1u);
    EXPECT_EQ(m_Log.Count("Camera.renderingPath must be one of -1 to 2, not 77; it keeps its value."), 1u);
}
