// Render textures and the temporary pool on the ES 1.1 device of a headless
// context, compared with a golden picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/GoldenImageGLES.h"
#include "Tests/Runtime/Graphics/RenderTexturePoolScene.h"

namespace
{
constexpr int kSize = 64;

TEST(RenderTextureImageGLES, PooledTextureKeepsItsPictureAndDrawsOnTheScreen)
{
    GLES::Context context;
    GLES::DrawableDesc desc;
    desc.width = kSize;
    desc.height = kSize;
    ASSERT_TRUE(context.Create(GLES::ClientAPI::kES1, desc)) << context.LastError();
    std::unique_ptr<GfxDeviceGLES> device(CreateGfxDeviceGLES());
    SetGfxDevice(device.get());
    RegisterRenderTextureClassesForScene();
    device->SetViewport(0, 0, kSize, kSize);
    std::string error;
    EXPECT_TRUE(DrawPooledRenderTexture(*device, kSize, error)) << error;
    EXPECT_TRUE(MatchesGoldenImage(context, "render_texture_pool"));
    ReleaseRenderTextureClassesForScene();
    SetGfxDevice(nullptr);
    device.reset();
}
}
