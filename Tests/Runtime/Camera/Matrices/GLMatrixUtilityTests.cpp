#include "Runtime/Camera/Matrices/GLMatrixUtility.h"

#include "Runtime/Camera/Matrices/DeviceMatricesState.h"
#include "Runtime/Geometry/ProjectionPlanes.h"
#include "Tests/Runtime/Camera/CameraTestDevice.h"

#include <gtest/gtest.h>

namespace
{
void ExpectMaps(const Matrix4x4f& m, const Vector3f& from, float x, float y)
{
    Vector3f clip;
    ASSERT_TRUE(PerspectiveMultiplyPoint3(m, from, clip));
    EXPECT_NEAR(clip.x, x, 1e-6f);
    EXPECT_NEAR(clip.y, y, 1e-6f);
}

TEST(GLMatrixUtility, RectfToRectIntRoundsToPixels)
{
    const struct
    {
        Rectf rect;
        RectInt expected;
    } cases[] = {
        {Rectf(-0.5f, 1.49f, 10.4f, 10.5f), RectInt{0, 1, 10, 11}},
        {Rectf(-1.7f, 0.0f, 0.0f, 0.0f), RectInt{-2, 0, 0, 0}},
        {Rectf(-1.0f, -2.5f, 0.49f, 3.5f), RectInt{-1, -2, 0, 4}},
        {Rectf(2.5f, 319.6f, 320.0f, 479.5f), RectInt{3, 320, 320, 480}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RectfToRectInt(c.rect), c.expected) << c.rect.x << " " << c.rect.y;
}

TEST(GLMatrixUtility, HalfTexelOffsetFollowsTheDeviceAndTheTarget)
{
    const struct
    {
        bool halfTexel;
        bool renderTexture;
        float x, y;
    } cases[] = {
        {false, false, 0.0f, 0.0f},
        {false, true, 0.0f, 0.0f},
        {true, false, 0.5f, -0.5f},
        {true, true, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
    {
        CameraTestDevice device(c.halfTexel, false);
        device.SetRenderTextureActive(c.renderTexture);
        const Vector2f offset = GetHalfTexelOffset();
        EXPECT_EQ(offset.x, c.x);
        EXPECT_EQ(offset.y, c.y);
    }
}

TEST(GLMatrixUtility, PixelMatrixCoversTheRectangle)
{
    CameraTestDevice device(false, false);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    device.SetViewMatrix(view.GetPtr());

    LoadPixelMatrix(Rectf(0, 0, 320, 480), device, false, false);
    ExpectMaps(device.Projection(), Vector3f(320, 480, 0), 1.0f, 1.0f);
    ExpectMaps(device.Projection(), Vector3f(0, 0, 0), -1.0f, -1.0f);
    ExpectMaps(device.Projection(), Vector3f(160, 120, 0), 0.0f, -0.5f);
    EXPECT_TRUE(CompareApproximately(device.View(), view)) << "view kept unless asked";

    LoadPixelMatrix(Rectf(0, 0, 320, 480), device, true, false);
    EXPECT_TRUE(device.View().IsIdentity());

    const Matrix4x4f offsetRect = MakePixelOrthoMatrix(Rectf(10, 20, 100, 50));
    ExpectMaps(offsetRect, Vector3f(110, 70, 0), 1.0f, 1.0f);
    ExpectMaps(offsetRect, Vector3f(10, 20, 0), -1.0f, -1.0f);
    EXPECT_FLOAT_EQ(offsetRect[10], -2.0f / 101.0f) << "near -1, far 100";
}

TEST(GLMatrixUtility, PixelMatrixShiftsByHalfATexel)
{
    const struct
    {
        bool flip;
        float m12, m13;
    } cases[] = {
        {false, -1.0f - 1.0f / 320.0f, -1.0f + 1.0f / 480.0f},
        {true, -1.0f - 1.0f / 320.0f, -1.0f - 1.0f / 480.0f},
    };
    for (const auto& c : cases)
    {
        CameraTestDevice device(true, false);
        LoadPixelMatrix(Rectf(0, 0, 320, 480), device, true, c.flip);
        EXPECT_FLOAT_EQ(device.Projection()[12], c.m12) << c.flip;
        EXPECT_FLOAT_EQ(device.Projection()[13], c.m13) << c.flip;
    }
}

TEST(GLMatrixUtility, LoadOrthoCoversTheUnitSquare)
{
    const struct
    {
        const char* name;
        bool halfTexel;
        bool noOffset;
        bool renderTexture;
        float m12, m13;
    } cases[] = {
        {"no offset on this device", false, false, false, -1.0f, -1.0f},
        {"offset refused", true, true, false, -1.0f, -1.0f},
        // Viewport 200 x 100: dx = 0.0025, dy = -0.005 toward the back buffer.
        {"back buffer", true, false, false, -1.005f, -0.99f},
        {"render texture", true, false, true, -1.005f, -1.01f},
    };
    for (const auto& c : cases)
    {
        CameraTestDevice device(c.halfTexel, false);
        device.SetViewport(0, 0, 200, 100);
        device.SetRenderTextureActive(c.renderTexture);
        Matrix4x4f view;
        view.SetTranslate(Vector3f(4, 5, 6));
        device.SetViewMatrix(view.GetPtr());

        LoadOrtho(-1.0f, 1.0f, c.noOffset);
        EXPECT_FLOAT_EQ(device.Projection()[0], 2.0f) << c.name;
        EXPECT_FLOAT_EQ(device.Projection()[5], 2.0f) << c.name;
        EXPECT_FLOAT_EQ(device.Projection()[10], -1.0f) << c.name;
        EXPECT_NEAR(device.Projection()[12], c.m12, 1e-6f) << c.name;
        EXPECT_NEAR(device.Projection()[13], c.m13, 1e-6f) << c.name;
        EXPECT_TRUE(device.View().IsIdentity()) << c.name;
    }
}

TEST(GLMatrixUtility, LoadOrthoWithAnEmptyViewportHasNoOffset)
{
    CameraTestDevice device(true, false);
    LoadOrtho(0.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(device.Projection()[12], -1.0f);
    EXPECT_FLOAT_EQ(device.Projection()[13], -1.0f);
}

TEST(GLMatrixUtility, ScreenRectsFlipOnlyForAFlippingBackBuffer)
{
    // Screen height 480.
    const struct
    {
        const char* name;
        bool flip;
        bool renderTexture;
        RectInt rect;
        RectInt expected;
    } cases[] = {
        {"device does not flip", false, false, RectInt{10, 20, 100, 50}, RectInt{10, 20, 100, 50}},
        {"render texture", true, true, RectInt{10, 20, 100, 50}, RectInt{10, 20, 100, 50}},
        {"back buffer", true, false, RectInt{10, 20, 100, 50}, RectInt{10, 410, 100, 50}},
        {"taller than the space above", true, false, RectInt{0, 400, 100, 200}, RectInt{0, 0, 100, 80}},
    };
    for (const auto& c : cases)
    {
        CameraTestDevice device(false, c.flip);
        device.SetRenderTextureActive(c.renderTexture);
        RectInt rect = c.rect;
        FlipScreenRectIfNeeded(device, rect);
        EXPECT_EQ(rect, c.expected) << c.name;
    }
}

TEST(GLMatrixUtility, ViewportRoundsFlipsAndSets)
{
    CameraTestDevice device(false, true);
    GL::Viewport(Rectf(10.4f, 19.6f, 99.6f, 50.2f));
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[1], 410);
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 50);
}

TEST(GLMatrixUtility, DeviceMatricesStateRestoresViewWorldProjection)
{
    CameraTestDevice device(false, false);
    Matrix4x4f world, view, projection;
    world.SetTranslate(Vector3f(1, 0, 0));
    view.SetTranslate(Vector3f(0, 2, 0));
    projection.SetOrtho(0, 4, 0, 4, -1, 1);
    device.SetWorldMatrix(world.GetPtr());
    device.SetViewMatrix(view.GetPtr());
    device.SetProjectionMatrix(projection.GetPtr());
    {
        DeviceMatricesState saved;
        LoadOrtho(0.0f, 1.0f, false);
        device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
        device.setOrder.clear();
    }
    EXPECT_EQ(device.setOrder, "VWP");
    EXPECT_TRUE(CompareApproximately(Matrix4x4f(device.GetWorldMatrix()), world));
    EXPECT_TRUE(CompareApproximately(device.View(), view));
    EXPECT_TRUE(CompareApproximately(device.Projection(), projection));
}
}
