#include "Classes/FramePacing.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
struct PacingCase
{
    int rate;
    double frameSeconds;
    double expectedSleep;
};

class FramePacingSleep : public ::testing::TestWithParam<PacingCase>
{
};

TEST_P(FramePacingSleep, SleepsTheRestOfTheIntervalAndNeverMakesUpOverruns)
{
    const PacingCase& c = GetParam();
    const double start = 1000.0;
    EXPECT_NEAR(FramePacingSleepSeconds(c.rate, start, start + c.frameSeconds), c.expectedSleep, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePacingSleep,
                         ::testing::Values(
                             // A quick frame sleeps the rest of the interval.
                             PacingCase{30, 0.010, 1.0 / 30 - 0.010}, PacingCase{60, 0.0, 1.0 / 60},
                             // Exactly on time and up to 1 ms late: the next frame starts at once.
                             PacingCase{30, 1.0 / 30, 0.0}, PacingCase{30, 1.0 / 30 + 0.0005, 0.0},
                             // More than 1 ms late: still 1 ms for the main thread.
                             PacingCase{30, 1.0 / 30 + 0.005, 0.001}, PacingCase{60, 0.5, 0.001}));

TEST(FramePacer, RequestsFramesUntilTheMainThreadRunsNoMore)
{
    std::atomic<int> frames{0};
    FramePacer pacer;
    pacer.Start([&] { return ++frames < 5; }, [] { return 1000; });
    pacer.Join();
    EXPECT_EQ(frames.load(), 5) << "the refused request ends the thread";
    EXPECT_FALSE(pacer.IsStarted());
}

TEST(FramePacer, StopRequestEndsTheThreadAfterTheFrameUnderWay)
{
    std::atomic<int> frames{0};
    FramePacer pacer;
    pacer.Start(
        [&] {
            if (++frames == 3)
                pacer.RequestStop();
            return true;
        },
        [] { return 1000; });
    pacer.Join();
    EXPECT_EQ(frames.load(), 3);
}
}
