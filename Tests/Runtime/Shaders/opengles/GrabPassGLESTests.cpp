// A grab pass on the ES 1.1 device of a headless context.

#include <gtest/gtest.h>

#include <memory>

#include "Platform/GLES/GLESContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Tests/Runtime/Shaders/GrabPassScene.h"

namespace
{
constexpr int kSize = 64;
constexpr int kShaderPlatformGLES = 7;

TEST(GrabPassGLES, TheGrabbedScreenDrawsBackTheSameWayUp)
{
    const GraphicsCaps savedCaps = gGraphicsCaps;
    GLES::Context context;
    GLES::DrawableDesc desc;
    desc.width = kSize;
    desc.height = kSize;
    ASSERT_TRUE(context.Create(GLES::ClientAPI::kES1, desc)) << context.LastError();
    std::unique_ptr<GfxDeviceGLES> device(CreateGfxDeviceGLES());
    SetGfxDevice(device.get());
    SetUpGrabPassScene(*device, kSize);

    GrabbedScreen before, after;
    std::string error;
    EXPECT_TRUE(DrawGrabbedScreenBack(*device, kShaderPlatformGLES, kSize, before, after, error)) << error;
    EXPECT_EQ(before.bottom, (RGB{255, 0, 0}));
    EXPECT_EQ(before.top, (RGB{0, 0, 255}));
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(after.top, before.top);

    TearDownGrabPassScene();
    SetGfxDevice(nullptr);
    device.reset();
    gGraphicsCaps = savedCaps;
}
}
