#include "ZEDI/Kernels/MaskScaleRelation.h"

#include <gtest/gtest.h>

namespace {

struct RelationCase
{
    int32_t maskWidth, maskHeight, imageWidth, imageHeight, expected;
};

TEST(MaskScaleRelation, GivesTheStepForEveryPowerOfTwoAndNoneOtherwise)
{
    const RelationCase cases[] = {
        {640, 480, 640, 480, 0},
        {1280, 960, 640, 480, -1},
        {320, 240, 640, 480, 1},
        {2560, 1920, 640, 480, -2},
        {160, 120, 640, 480, 2},
        {5120, 3840, 640, 480, -3},
        {80, 60, 640, 480, 3},
        {25, 20, 24, 20, kMaskScaleNone},     // width off by one
        {1280, 480, 640, 480, kMaskScaleNone}, // only one direction doubled
        {40, 30, 640, 480, kMaskScaleNone},    // sixteen times is out of range
        {0, 0, 0, 0, 0},
    };
    for (const RelationCase& c : cases)
        EXPECT_EQ(c.expected, MaskScaleRelation(c.maskWidth, c.maskHeight, c.imageWidth, c.imageHeight))
            << c.maskWidth << "x" << c.maskHeight << " over " << c.imageWidth << "x" << c.imageHeight;
}

} // namespace
