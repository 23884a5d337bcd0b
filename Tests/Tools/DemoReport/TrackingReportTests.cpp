#include "Tools/DemoReport/TrackingReport.h"

#include "Tools/MarkerRender/Library/MarkerRenderer.h"
#include "ZEDI/Api/PluginPoseConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

constexpr int32_t kPortrait = 1;

TruthRow Truth(int32_t frame, const std::string& target, int32_t corners, const ZEDI::Kit::Matrix34F& pose)
{
    TruthRow row;
    row.frame = frame;
    row.target = target;
    row.cornersInside = corners;
    for (int32_t i = 0; i < 12; ++i) {
        row.pose[i] = pose.m[i / 4][i % 4];
    }
    return row;
}

// What the library reports for the pose, as the engine reads it.
ReportedTrackable Reported(const ZEDI::Kit::Matrix34F& pose, int32_t status = 3)
{
    float rows[12];
    for (int32_t i = 0; i < 12; ++i) {
        rows[i] = pose.m[i / 4][i % 4];
    }
    const ZEDI::PoseData engine = ZEDI::ToEnginePose(rows, kPortrait);
    ReportedTrackable reported;
    reported.orientation = kPortrait;
    reported.status = status;
    reported.hasPose = true;
    for (int32_t i = 0; i < 3; ++i) {
        reported.pose[i] = engine.position[i];
    }
    for (int32_t i = 0; i < 4; ++i) {
        reported.pose[3 + i] = engine.orientation[i];
    }
    return reported;
}

TEST(TrackingReportTest, PoseErrorsAreTheDistanceAndAngleBetweenTheReportedAndTruePoses)
{
    const ZEDI::Kit::Matrix34F truth = MarkerPose(-120, 30, 500, 20, 10, 5);
    const TruthRow row = Truth(0, "seven", 4, truth);
    const PoseError same = ComparePose(row, Reported(truth));
    EXPECT_NEAR(same.position, 0, 1e-3);
    EXPECT_NEAR(same.degrees, 0, 0.05);
    EXPECT_NEAR(same.distance, std::sqrt(120.0 * 120 + 30 * 30 + 500 * 500), 1e-2);

    // The same rotation's other quaternion is no error.
    ReportedTrackable negated = Reported(truth);
    for (int32_t i = 3; i < 7; ++i) {
        negated.pose[i] = -negated.pose[i];
    }
    EXPECT_NEAR(ComparePose(row, negated).degrees, 0, 0.05);

    // Moved 3 along x and 4 along z, tilted 2 degrees further.
    const PoseError off = ComparePose(row, Reported(MarkerPose(-117, 30, 504, 22, 10, 5)));
    EXPECT_NEAR(off.position, 5, 1e-2);
    EXPECT_NEAR(off.degrees, 2, 0.05);
}

TEST(TrackingReportTest, ThePlayerLogKeepsTheFirstPlayerFrameOfEachCameraFrame)
{
    std::istringstream log("track frame 1 camera -1 orientation 1 ms 0.00 seven status 0\n"
                           "Tracking 1 trackables.\n"
                           "track frame 2 camera 4 orientation 1 ms 33.10 seven status 3 pose 1 2 3 0 0 0 1\n"
                           "track frame 3 camera 4 orientation 1 ms 20.00 seven status 4 pose 9 9 9 0 0 0 1\n"
                           "track frame 4 camera 5 orientation 1 ms 31.00 seven status 2\n");
    ReportedFrames frames;
    std::string error;
    ASSERT_TRUE(ReadPlayerLog(log, frames, error)) << error;
    ASSERT_EQ(frames.size(), 2u);
    const ReportedTrackable& first = frames.at(4).at("seven");
    EXPECT_EQ(first.playerFrame, 2);
    EXPECT_EQ(first.status, 3);
    EXPECT_TRUE(first.hasPose);
    EXPECT_EQ(first.pose[2], 3.0f);
    EXPECT_DOUBLE_EQ(first.milliseconds, 33.1);
    EXPECT_FALSE(frames.at(5).at("seven").hasPose);

    for (const char* bad : {"track frame 2 camera 4 orientation 1 ms 33.10 seven status 3 pose 1 2 3\n",
                            "track frame 2 camera 4 ms 33.10 seven status 3\n", "track frame x\n"}) {
        std::istringstream broken(bad);
        ReportedFrames none;
        EXPECT_FALSE(ReadPlayerLog(broken, none, error)) << bad;
    }
}

TEST(TrackingReportTest, TheSummaryCountsDetectionsInAndOutOfViewAndTargetsNeverReported)
{
    const ZEDI::Kit::Matrix34F pose = MarkerPose(0, 0, 400, 0, 0);
    const std::vector<TruthRow> truth = {
        Truth(0, "seven", 4, pose), Truth(0, "stones", 4, pose), Truth(1, "seven", 4, pose),
        Truth(1, "stones", 4, pose), Truth(2, "seven", 0, pose), Truth(2, "stones", 4, pose),
        // Never seen by the player: not counted.
        Truth(3, "seven", 4, pose), Truth(3, "stones", 4, pose),
        // Half out: its error is logged, not summed.
        Truth(4, "seven", 2, pose),
    };
    ReportedFrames frames;
    frames[0]["seven"] = Reported(pose);
    frames[1]["seven"] = Reported(MarkerPose(4, 0, 400, 0, 0));
    frames[1]["seven"].milliseconds = 50;
    frames[2]["seven"] = Reported(pose);
    frames[4]["seven"] = Reported(MarkerPose(40, 0, 400, 0, 0));
    std::ostringstream log;
    const RunSummary summary = WriteTrackingLog(truth, frames, log);
    EXPECT_EQ(summary.cameraFrames, 5);
    EXPECT_EQ(summary.framesSeen, 4);
    EXPECT_NEAR(summary.meanMilliseconds, 50.0 / 4, 1e-9);
    EXPECT_EQ(summary.worstMilliseconds, 50);
    const TargetSummary& seven = summary.targets.at("seven");
    EXPECT_EQ(seven.framesInView, 2);
    EXPECT_EQ(seven.detectedInView, 2);
    EXPECT_EQ(seven.framesOutOfView, 1);
    EXPECT_EQ(seven.detectedOutOfView, 1);
    EXPECT_EQ(seven.posesCompared, 2);
    EXPECT_NEAR(seven.worstPositionPercent, 1.0, 1e-3);
    EXPECT_NEAR(seven.meanPositionPercent, 0.5, 1e-3);
    const TargetSummary& stones = summary.targets.at("stones");
    EXPECT_EQ(stones.framesInView, 3);
    EXPECT_EQ(stones.detectedInView, 0);
    EXPECT_NE(log.str().find("    1      0 stones in view not found"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("error 10.00% 0.00 deg"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("stones: detected in 0 of 3 frames in view (0.0%), in 0 of 0 frames out of view; no pose"),
              std::string::npos)
        << log.str();
    EXPECT_NE(log.str().find("seven: detected in 2 of 2 frames in view (100.0%), in 1 of 1 frames out of view"),
              std::string::npos)
        << log.str();
}

}  // namespace
