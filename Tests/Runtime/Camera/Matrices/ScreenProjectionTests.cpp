#include "Runtime/Camera/Matrices/ScreenProjection.h"

#include <gtest/gtest.h>

namespace
{
// A camera at (1, 2, 3) looking down -z over the pixel rect (0, 0, 200, 100).
struct TestCamera
{
    explicit TestCamera(bool orthographic)
    {
        cameraToWorld.SetTranslate(Vector3f(1, 2, 3));
        Matrix4x4f projection;
        if (orthographic)
            projection.SetOrtho(-2.0f, 2.0f, -1.0f, 1.0f, 0.1f, 10.0f);
        else
            projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
        Matrix4x4f worldToCamera;
        worldToCamera.SetTranslate(Vector3f(-1, -2, -3));
        worldToClip = projection * worldToCamera;
        Matrix4x4f::InvertWithPivoting(worldToClip, clipToWorld);
    }

    Matrix4x4f cameraToWorld, worldToClip, clipToWorld;
    RectInt rect{0, 0, 200, 100};
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* name)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << name;
}

TEST(ScreenProjection, ProjectAndUnprojectRoundTrip)
{
    const struct
    {
        const char* name;
        bool orthographic;
        Vector3f world;
        Vector3f screen;
    } cases[] = {
        {"perspective centre", false, Vector3f(1, 2, -1), Vector3f(100, 50, 4)},
        // Camera space (1, 0, -4): x / w = 0.25.
        {"perspective off centre", false, Vector3f(2, 2, -1), Vector3f(125, 50, 4)},
        {"perspective below", false, Vector3f(1, 0, 1), Vector3f(100, 0, 2)},
        // Half-width 2: x = 1 in camera space is a quarter of the rect right of centre.
        {"orthographic", true, Vector3f(2, 2.5f, -2), Vector3f(150, 75, 5)},
    };
    for (const auto& c : cases)
    {
        const TestCamera camera(c.orthographic);
        Vector3f screen;
        ASSERT_TRUE(ProjectPoint(c.world, camera.worldToClip, camera.cameraToWorld, camera.rect, screen)) << c.name;
        ExpectNear(screen, c.screen, c.name);
        Vector3f world;
        ASSERT_TRUE(UnprojectPoint(c.screen, camera.cameraToWorld, camera.clipToWorld, camera.rect, world)) << c.name;
        ExpectNear(world, c.world, c.name);
    }
}

TEST(ScreenProjection, PointOnTheCameraPlaneDoesNotProject)
{
    const TestCamera camera(false);
    Vector3f screen(9, 9, 9);
    EXPECT_FALSE(ProjectPoint(Vector3f(5, 2, 3), camera.worldToClip, camera.cameraToWorld, camera.rect, screen));
    ExpectNear(screen, Vector3f(0, 0, 0), "camera plane");
}

TEST(ScreenProjection, UnprojectFailsWithoutDepth)
{
    // A clip-to-world that puts every point on the camera's plane.
    const TestCamera camera(false);
    Matrix4x4f flat = camera.clipToWorld;
    flat.Get(2, 0) = flat.Get(2, 1) = flat.Get(2, 2) = 0.0f;
    flat.Get(2, 3) = 3.0f;
    flat.Get(3, 0) = flat.Get(3, 1) = flat.Get(3, 2) = 0.0f;
    flat.Get(3, 3) = 1.0f;
    Vector3f world(9, 9, 9);
    EXPECT_FALSE(UnprojectPoint(Vector3f(100, 50, 4), camera.cameraToWorld, flat, camera.rect, world));
    ExpectNear(world, Vector3f(0, 0, 0), "no depth");
}
}
