#include "Tools/DemoReport/FrameWorkReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(FrameWorkReport, MeansAndWorstsArePerPhaseAndTheWholeIsTheirSum)
{
    std::istringstream log("track frame 3 camera 1 orientation 1 ms 33.30 seven status 3\n"
                           "frame work 1 present 1.00 capture 0.50 update 2.00 render 3.00\n"
                           "frame work 2 present 3.00 capture 1.50 update 4.00 render 1.00\n"
                           "frame work 3 present nowhere\n"
                           "frame worker 4 present 9 capture 9 update 9 render 9\n");
    const FrameWorkSummary summary = ReadFrameWork(log);
    ASSERT_EQ(summary.frames, 2);
    EXPECT_DOUBLE_EQ(summary.present.meanMilliseconds, 2.0);
    EXPECT_DOUBLE_EQ(summary.present.worstMilliseconds, 3.0);
    EXPECT_DOUBLE_EQ(summary.capture.meanMilliseconds, 1.0);
    EXPECT_DOUBLE_EQ(summary.update.worstMilliseconds, 4.0);
    EXPECT_DOUBLE_EQ(summary.render.meanMilliseconds, 2.0);
    EXPECT_DOUBLE_EQ(summary.total.meanMilliseconds, 7.0);
    EXPECT_DOUBLE_EQ(summary.total.worstMilliseconds, 8.0);

    std::ostringstream written;
    WriteFrameWorkSummary(summary, written);
    EXPECT_EQ(written.str(), "frame work in ms, mean / worst over 2 player frames: whole 7.00 / 8.00; update and "
                             "scripts 3.00 / 4.00, rendering 2.00 / 3.00, presenting 2.00 / 3.00 (capture waits "
                             "1.00 / 1.50)\n");
}

TEST(FrameWorkReport, ALogWithoutFrameWorkWritesNothing)
{
    std::istringstream log("track frame 3 camera 1 orientation 1 ms 33.30 seven status 3\n");
    std::ostringstream written;
    WriteFrameWorkSummary(ReadFrameWork(log), written);
    EXPECT_TRUE(written.str().empty());
}

}  // namespace
