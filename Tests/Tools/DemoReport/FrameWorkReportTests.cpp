#include "Tools/DemoReport/FrameWorkReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

// The whole frame's times, logged out of order: the 95th percentile is the
// time at the nearest rank, ceil(0.95 n), of the sorted times.
TEST(FrameWorkReport, TheNinetyFifthPercentileIsTheTimeAtTheNearestRank)
{
    struct Case {
        std::vector<int> renderMilliseconds;
        double p95;
    };
    const Case cases[] = {
        {{7}, 7.0},
        {{20, 3, 1, 19, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 19.0},
        {{21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 20.0},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 50, 60}, 50.0},
    };
    for (const Case& c : cases) {
        std::string text;
        int frame = 0;
        for (int render : c.renderMilliseconds) {
            text += "frame work " + std::to_string(++frame) + " present 0.50 capture 0.25 update 0.50 render " +
                    std::to_string(render) + "\n";
        }
        std::istringstream log(text);
        const FrameWorkSummary summary = ReadFrameWork(log);
        EXPECT_DOUBLE_EQ(summary.render.p95Milliseconds, c.p95) << text;
        EXPECT_DOUBLE_EQ(summary.total.p95Milliseconds, c.p95 + 1.0) << text;
        EXPECT_DOUBLE_EQ(summary.capture.p95Milliseconds, 0.25) << text;
    }
}

TEST(FrameWorkReport, ALogWithoutFrameWorkWritesNothing)
{
    std::istringstream log("track frame 3 camera 1 orientation 1 ms 33.30 seven status 3\n");
    std::ostringstream written;
    WriteFrameWorkSummary(ReadFrameWork(log), written);
    EXPECT_TRUE(written.str().empty());
}

TEST(FrameWorkReport, TrackerWorkIsAMeanPerCameraFrameOverEveryLinesSteps)
{
    std::istringstream log("frame work 1 present 1.00 capture 0.50 update 2.00 render 3.00\n"
                           "tracker work 1 markers 2 6.00 4.00 image-targets 1 5.00 5.00\n"
                           "tracker work 2 markers 1 3.00 3.00 image-targets 0 0.00 0.00\n"
                           "tracker work 3 markers many 1.00 1.00 image-targets 1 9.00 9.00\n"
                           "tracker work 4 markers 1 9.00 9.00 images 1 9.00 9.00\n");
    const TrackerWorkSummary summary = ReadTrackerWork(log);
    EXPECT_EQ(summary.markers.steps, 3);
    EXPECT_DOUBLE_EQ(summary.markers.totalMilliseconds, 9.0);
    EXPECT_DOUBLE_EQ(summary.markers.worstMilliseconds, 4.0);
    EXPECT_EQ(summary.imageTargets.steps, 1);

    std::ostringstream written;
    WriteTrackerWorkSummary(summary, written);
    EXPECT_EQ(written.str(), "tracker work in ms, mean / worst per camera frame, off the main thread: markers "
                             "3.00 / 4.00 over 3 frames, image targets 5.00 / 5.00 over 1 frames\n");
}

TEST(FrameWorkReport, OnlyTheTrackersThatRanAreReported)
{
    TrackerWorkSummary summary;
    std::ostringstream nothing;
    WriteTrackerWorkSummary(summary, nothing);
    EXPECT_TRUE(nothing.str().empty());

    summary.imageTargets = TrackerSteps{2, 3.0, 2.0};
    std::ostringstream written;
    WriteTrackerWorkSummary(summary, written);
    EXPECT_EQ(written.str(), "tracker work in ms, mean / worst per camera frame, off the main thread: image "
                             "targets 1.50 / 2.00 over 2 frames\n");
}

}  // namespace
