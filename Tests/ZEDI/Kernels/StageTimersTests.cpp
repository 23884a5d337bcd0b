#include "ZEDI/Kernels/StageTimers.h"

#include <gtest/gtest.h>

namespace ZEDI::Kit
{
namespace
{

TEST(StageTimers, IndexAboveTwoIsRefused)
{
    StageTimersCreate();
    EXPECT_EQ(0, StageTimerStart(3));
    EXPECT_EQ(0, StageTimerStop(3));
    EXPECT_EQ(-1.0f, StageTimerLastDuration(3));
}

TEST(StageTimers, StopWithoutStartFailsAndForgetsTheDuration)
{
    StageTimersCreate();
    ASSERT_EQ(1, StageTimerStart(kStageTimerBackgroundDrawing));
    ASSERT_EQ(1, StageTimerStop(kStageTimerBackgroundDrawing));
    EXPECT_GE(StageTimerLastDuration(kStageTimerBackgroundDrawing), 0.0f);
    EXPECT_EQ(0, StageTimerStop(kStageTimerBackgroundDrawing)); // no longer running
    EXPECT_EQ(-1.0f, StageTimerLastDuration(kStageTimerBackgroundDrawing));
    EXPECT_EQ(-1.0f, StageTimerLastDuration(kStageTimerCameraInterval));
}

} // namespace
} // namespace ZEDI::Kit
