#include "Runtime/Camera/Matrices/RenderQueueHelpers.h"

#include <gtest/gtest.h>

#include "Tests/Runtime/Graphics/TransformTestFixture.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
class RenderQueueHelpersTest : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        TransformTest::TearDown();
    }

    RecordingGfxDevice m_Device;
};
} // namespace

TEST_F(RenderQueueHelpersTest, AnObjectMatrixSetsTheWorldMatrixAndWhatItsTypeImplies)
{
    Matrix4x4f matrix;
    matrix.SetTR(Vector3f(4, 5, 6), RotationAboutY(30));
    SetObjectMatrix(matrix, 2 | 8);
    ExpectNear(matrix, Matrix4x4f(m_Device.GetWorldMatrix()));
    EXPECT_EQ(m_Device.normalizationMode, 2);
    EXPECT_TRUE(m_Device.backfaceMirrored);
}

// Uniform scale stays in the world matrix; non-uniform scale is left to the
// renderer, so the device gets the unscaled matrix and renormalizes.
TEST_F(RenderQueueHelpersTest, ATransformsScaleDecidesMatrixAndNormalization)
{
    const struct
    {
        Vector3f scale;
        Vector3f expectedXAxis;
        int normalization;
        bool mirrored;
    } cases[] = {
        {Vector3f(1, 1, 1), Vector3f(1, 0, 0), 0, false},
        {Vector3f(2, 2, 2), Vector3f(2, 0, 0), 2, false},
        {Vector3f(2, 1, 1), Vector3f(1, 0, 0), 4, false},
        {Vector3f(-1, 1, 1), Vector3f(1, 0, 0), 4, true},
    };
    for (const auto& c : cases)
    {
        Transform& transform = MakeTransform("object");
        transform.SetLocalPosition(Vector3f(1, 2, 3));
        transform.SetLocalScale(c.scale);
        SetObjectMatrixFromTransform(transform);
        const Matrix4x4f world(m_Device.GetWorldMatrix());
        ExpectNear(c.expectedXAxis, world.GetAxisX());
        ExpectNear(Vector3f(1, 2, 3), world.GetPosition());
        EXPECT_EQ(m_Device.normalizationMode, c.normalization) << c.scale.x << " " << c.scale.y;
        EXPECT_EQ(m_Device.backfaceMirrored, c.mirrored) << c.scale.x << " " << c.scale.y;
    }
}
