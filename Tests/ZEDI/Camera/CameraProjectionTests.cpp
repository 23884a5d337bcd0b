#include "ZEDI/Camera/CameraDeviceRegistry.h"

#include "Tests/ZEDI/Camera/CameraDeviceTestSupport.h"
#include "Tests/ZEDI/Features/OffCentreCalibration.h"
#include "ZEDI/Host/KitRendering.h"
#include "ZEDI/Camera/KitVideoBackground.h"

#include <gtest/gtest.h>

namespace ZEDI::Kit {
namespace {

class CameraProjectionTest : public CameraDeviceTest {
protected:
    void TearDown() override
    {
        arRenderingSetRenderViewRotation(0);
        CameraDeviceTest::TearDown();
    }
};

TEST_F(CameraProjectionTest, ColumnsFollowTheRenderViewRotation)
{
    const KitCameraModel calibration = OffCentreCalibration();
    const float p = 1000.5f / 999.5f;
    const float q = -1000.0f / 999.5f;
    const struct {
        int32_t rotation;
        float columns[16];
    } cases[] = {
        {kKitVideoBgOrientationUpright,
         {1.875f, 0, 0, 0, 0, -2.25f, 0, 0, -0.0625f, -22.0f / 480.0f, p, 1, 0, 0, q, 0}},
        {kKitVideoBgOrientationClockwise,
         {0, -1.875f, 0, 0, -2.25f, 0, 0, 0, -20.0f / 480.0f, 38.0f / 640.0f, p, 1, 0, 0, q, 0}},
        {kKitVideoBgOrientationUpsideDown,
         {-1.875f, 0, 0, 0, 0, 2.25f, 0, 0, 0.0625f, 18.0f / 480.0f, p, 1, 0, 0, q, 0}},
        {kKitVideoBgOrientationCounterClockwise,
         {0, 1.875f, 0, 0, 2.25f, 0, 0, 0, 20.0f / 480.0f, -42.0f / 640.0f, p, 1, 0, 0, q, 0}},
    };
    for (const auto& c : cases) {
        arRenderingSetRenderViewRotation(c.rotation);
        float out[16] = {};
        GetCameraDeviceRegistry()->getProjectionMatrix(out, &calibration, 0.5f, 1000.0f);
        for (int i = 0; i < 16; ++i) {
            EXPECT_FLOAT_EQ(out[i], c.columns[i]) << std::hex << c.rotation << std::dec << " element " << i;
        }
    }
}

TEST_F(CameraProjectionTest, WithoutDefaultCameraTheOutputStays)
{
    const CameraDeviceRegistry empty;
    const KitCameraModel calibration = OffCentreCalibration();
    float out[16];
    for (float& value : out) {
        value = 7.0f;
    }
    empty.getProjectionMatrix(out, &calibration, 0.5f, 1000.0f);
    for (float value : out) {
        EXPECT_EQ(value, 7.0f);
    }
}

}  // namespace
}  // namespace ZEDI::Kit
