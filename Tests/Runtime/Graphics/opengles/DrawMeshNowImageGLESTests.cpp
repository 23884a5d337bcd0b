// A lit cube and a column bent by CPU skinning, drawn through DrawMeshNow by the ES 1.1 device and compared with a golden image.

#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/GoldenImageGLES.h"
#include "Tests/Runtime/Graphics/DrawMeshNowScene.h"

namespace
{
class DrawMeshNowImageGLESTest : public ContextDeviceGLES
{
protected:
    void SetUp() override
    {
        ContextDeviceGLES::SetUp();
        SetGfxDevice(m_Device.get());
        SetUpDrawMeshNowScene();
    }
    void TearDown() override
    {
        TearDownDrawMeshNowScene();
        SetGfxDevice(nullptr);
        ContextDeviceGLES::TearDown();
    }
};

TEST_F(DrawMeshNowImageGLESTest, ALitCubeShowsThreeDifferentlyShadedFaces)
{
    DrawLitCubeScene(Device());
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "drawmeshnow_lit_cube"));
}

TEST_F(DrawMeshNowImageGLESTest, ASkinnedColumnBendsItsUpperHalf)
{
    DrawSkinnedBendScene(Device());
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "drawmeshnow_skinned_bend"));
}
}
