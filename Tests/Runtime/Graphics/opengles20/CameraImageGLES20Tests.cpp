// A level drawn by its camera on the ES 2.0 device and compared with a golden image.

#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Filters/StaticBatchScene.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Runtime/GfxDevice/opengles20/GoldenImageGLES20.h"

namespace
{
using CameraImageGLES20Test = GLES20DeviceTest;

TEST_F(CameraImageGLES20Test, TheCameraDrawsBothCubesInTheirColoursOverItsClearColour)
{
    CameraRenderScene scene(kTestDrawableSize);
    scene.RenderFrame();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "camera_two_cubes"));
}

TEST_F(CameraImageGLES20Test, AStaticallyBatchedGroupDrawsAsItsCubesDid)
{
    CameraRenderScene scene(kTestDrawableSize);
    CombineCubesIntoStaticBatch(scene);
    scene.RenderFrame();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "camera_static_batch"));
}
}
