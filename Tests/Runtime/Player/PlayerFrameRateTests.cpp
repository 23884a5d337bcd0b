#include "Runtime/Player/Player.h"

#include <gtest/gtest.h>

namespace
{
struct RenderThreadCase
{
    int target;
    int expected;
};

class RenderThreadFrameRate : public ::testing::TestWithParam<RenderThreadCase>
{
};

TEST_P(RenderThreadFrameRate, IsThirtyWhenUnsetAndAtMostSixty)
{
    EXPECT_EQ(RenderThreadFrameRateFor(GetParam().target), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Targets, RenderThreadFrameRate,
                         ::testing::Values(RenderThreadCase{-1, 30}, RenderThreadCase{0, 30}, RenderThreadCase{-50, 30},
                                           RenderThreadCase{1, 1}, RenderThreadCase{59, 59}, RenderThreadCase{60, 60},
                                           RenderThreadCase{120, 60}));

struct LoopRateCase
{
    int target;
    int vSyncCount;
    int refreshRate;
    int expected;
};

class PlayerLoopFrameRate : public ::testing::TestWithParam<LoopRateCase>
{
};

TEST_P(PlayerLoopFrameRate, FollowsTheTargetOrTheVerticalSync)
{
    const LoopRateCase& c = GetParam();
    EXPECT_EQ(TargetFrameRateFor(c.target, c.vSyncCount, c.refreshRate), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, PlayerLoopFrameRate,
                         ::testing::Values(
                             // Unset: no wait.
                             LoopRateCase{-1, 0, 60, 1000}, LoopRateCase{0, 0, 60, 1000},
                             // The target unchanged, beyond the pacing thread's cap too.
                             LoopRateCase{120, 0, 60, 120}, LoopRateCase{25, 0, 60, 25},
                             LoopRateCase{5000, 0, 60, 1000},
                             // vSyncCount divides the refresh rate; a screen reporting none counts as 60 Hz.
                             LoopRateCase{-1, 2, 60, 30}, LoopRateCase{120, 1, 60, 60}, LoopRateCase{-1, 2, 0, 30},
                             LoopRateCase{-1, 3, 100, 33},
                             // A quotient of 0 waits for nothing.
                             LoopRateCase{-1, 200, 60, 1000}));

TEST(PlayerTargetFrameRate, StartsUnsetAndKeepsWhatScriptsStore)
{
    ResetPlayerStateForTests();
    EXPECT_EQ(GetTargetFrameRateSetting(), -1);
    EXPECT_EQ(GetRenderThreadFrameRate(), 30);
    EXPECT_EQ(GetTargetFrameRate(), 1000);
    SetTargetFrameRateSetting(120);
    EXPECT_EQ(GetTargetFrameRateSetting(), 120);
    EXPECT_EQ(GetRenderThreadFrameRate(), 60);
    EXPECT_EQ(GetTargetFrameRate(), 120);
    ResetPlayerStateForTests();
}
}
