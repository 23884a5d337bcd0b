// A lit cube and a column bent by CPU skinning, drawn through DrawMeshNow by the ES 2.0 device and compared with a golden image.

#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Runtime/GfxDevice/opengles20/GoldenImageGLES20.h"
#include "Tests/Runtime/Graphics/DrawMeshNowScene.h"

namespace
{
class DrawMeshNowImageGLES20Test : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        SetUpDrawMeshNowScene();
    }
    void TearDown() override
    {
        TearDownDrawMeshNowScene();
        GLES20DeviceTest::TearDown();
    }
};

TEST_F(DrawMeshNowImageGLES20Test, ALitCubeShowsThreeDifferentlyShadedFaces)
{
    DrawLitCubeScene(*m_Device);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "drawmeshnow_lit_cube"));
}

TEST_F(DrawMeshNowImageGLES20Test, ASkinnedColumnBendsItsUpperHalf)
{
    DrawSkinnedBendScene(*m_Device);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "drawmeshnow_skinned_bend"));
}
}
