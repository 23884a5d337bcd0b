#include "ZEDI/Features/KitProjection.h"

#include "Tests/ZEDI/Features/OffCentreCalibration.h"

#include <gtest/gtest.h>

namespace {

TEST(KitProjectionFromCalibration, RowsForEachRotation)
{
    const KitCameraModel model = OffCentreCalibration();
    const float p = 1000.5f / 999.5f;
    const float q = -1000.0f / 999.5f;
    const struct {
        int32_t rotation;
        float rows01[8];
    } cases[] = {
        {0, {1.875f, 0, -0.0625f, 0, 0, -2.25f, -22.0f / 480.0f, 0}},
        {90, {0, -2.25f, -20.0f / 480.0f, 0, -1.875f, 0, 38.0f / 640.0f, 0}},
        {180, {-1.875f, 0, 0.0625f, 0, 0, 2.25f, 18.0f / 480.0f, 0}},
        {270, {0, 2.25f, 20.0f / 480.0f, 0, 1.875f, 0, -42.0f / 640.0f, 0}},
        {45, {1.875f, 0, -0.0625f, 0, 0, -2.25f, -22.0f / 480.0f, 0}},
    };
    for (const auto& c : cases) {
        float out[16];
        for (float& value : out) {
            value = 99.0f;
        }
        KitProjectionFromCalibration(out, &model, 0.5f, 1000.0f, c.rotation);
        for (int i = 0; i < 8; ++i) {
            EXPECT_FLOAT_EQ(out[i], c.rows01[i]) << "rotation " << c.rotation << " element " << i;
        }
        const float rows23[8] = {0, 0, p, q, 0, 0, 1, 0};
        for (int i = 0; i < 8; ++i) {
            EXPECT_FLOAT_EQ(out[8 + i], rows23[i]) << "rotation " << c.rotation << " element " << 8 + i;
        }
    }
}

}  // namespace
