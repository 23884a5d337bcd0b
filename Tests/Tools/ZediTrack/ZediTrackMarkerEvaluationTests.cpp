// Frame markers over the whole range of views through zedi-track, beside
// ArUco on twin pictures: what must hold whatever the view.

#include "Tests/Tools/MarkerToolRun.h"
#include "Tests/Tools/ZediTrack/MarkerEvaluation.h"

#include <gtest/gtest.h>

namespace {

class ZediTrackMarkerEvaluationTest : public MarkerToolTest {};

TEST_F(ZediTrackMarkerEvaluationTest, MarkersAreReadRightPlacedAsWellAsByArUcoAndFoundAsOftenInEveryBucket)
{
    const MarkerEvaluation evaluation = EvaluateMarkers(ZEDI_TRACK_PATH, folder, 48, 5);
    std::string table;
    {
        char* text = nullptr;
        size_t length = 0;
        FILE* stream = open_memstream(&text, &length);
        PrintEvaluation(evaluation, stream);
        std::fclose(stream);
        table.assign(text, length);
        std::free(text);
    }
    EXPECT_EQ(evaluation.oursWrongIds, 0) << table;
    EXPECT_EQ(evaluation.oursInEmpty, 0) << table;
    const BucketTally all = TallyBucket(evaluation, {"all", 0, 1000}, true);
    ASSERT_GT(all.both, 0) << table;
    EXPECT_LE(all.oursCorner, all.arucoCorner) << table;
    // Following from frame to frame finds at least what each picture alone gives.
    EXPECT_GE(all.oursInSequence, all.ours) << table;
    // Markers of every side and tilt are found as often as ArUco finds its
    // own, in single pictures and in the sequence.
    const auto expectAsOften = [&](const EvaluationBucket& bucket, bool bySide) {
        const BucketTally tally = TallyBucket(evaluation, bucket, bySide);
        EXPECT_GE(tally.ours, tally.aruco) << bucket.name << "\n" << table;
        EXPECT_GE(tally.oursInSequence, tally.aruco) << bucket.name << "\n" << table;
    };
    for (const EvaluationBucket& bucket : kSideBuckets) {
        expectAsOften(bucket, true);
    }
    for (const EvaluationBucket& bucket : kTiltBuckets) {
        expectAsOften(bucket, false);
    }
    std::printf("%s", table.c_str());
}

}  // namespace
