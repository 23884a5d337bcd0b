// A grab pass on the ES 2.0 device of a headless context.

#include <gtest/gtest.h>

#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Runtime/Shaders/GrabPassScene.h"

namespace
{
constexpr int kShaderPlatformGLES20 = 8;

class GrabPassGLES20Test : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        SetUpGrabPassScene(*m_Device, kTestDrawableSize);
    }
    void TearDown() override
    {
        TearDownGrabPassScene();
        GLES20DeviceTest::TearDown();
    }
};

TEST_F(GrabPassGLES20Test, TheGrabbedScreenDrawsBackTheSameWayUp)
{
    GrabbedScreen before, after;
    std::string error;
    ASSERT_TRUE(DrawGrabbedScreenBack(*m_Device, kShaderPlatformGLES20, kTestDrawableSize, before, after, error))
        << error;
    ASSERT_EQ(before.bottom, (RGB{255, 0, 0}));
    ASSERT_EQ(before.top, (RGB{0, 0, 255}));
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(after.top, before.top);
}
}
