// Frame markers over the whole range of views through zedi-track, beside
// ArUco on twin pictures: what must hold whatever the view.

#include "Tests/Tools/MarkerToolRun.h"
#include "Tests/Tools/ZediTrack/MarkerEvaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

class ZediTrackMarkerEvaluationTest : public MarkerToolTest {};

std::string TableText(const MarkerEvaluation& evaluation, void (*print)(const MarkerEvaluation&, FILE*))
{
    char* text = nullptr;
    size_t length = 0;
    FILE* stream = open_memstream(&text, &length);
    print(evaluation, stream);
    std::fclose(stream);
    std::string table(text, length);
    std::free(text);
    return table;
}

TEST_F(ZediTrackMarkerEvaluationTest, MarkersAreReadRightPlacedAsWellAsByArUcoAndFoundAsOftenInEveryBucket)
{
    // The progress it tells counts every view once alone and once in its
    // sequence, from none before the first to all of them.
    std::mutex told;
    std::vector<size_t> done;
    std::vector<size_t> totals;
    const MarkerEvaluation evaluation = EvaluateMarkers(ZEDI_TRACK_PATH, folder, 48, 5, [&](size_t now, size_t total) {
        const std::lock_guard lock(told);
        done.push_back(now);
        totals.push_back(total);
    });
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.front(), 0u);
    EXPECT_EQ(*std::max_element(done.begin(), done.end()), 96u);
    EXPECT_EQ(std::count(totals.begin(), totals.end(), 96u), std::ptrdiff_t(totals.size()));
    const std::string table = TableText(evaluation, PrintEvaluation);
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

// A 12 pixel view carries its code while noise leaves its picture nearer
// the marker shown than every identifier a bit away: a clear picture does, a
// picture of a neighbour of the marker or one drowned in noise does not.
TEST(MarkerCodeCarried, HoldsForTheMarkerShownUntilNoiseOrANeighbourExplainsThePictureBetter)
{
    const PinholeCamera camera;
    const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Plain, 12, 0, 1, 3).front();
    RenderedMarker neighbour = view.marker;
    neighbour.id ^= 1 << 4;
    // Ink and paper ten grey levels apart under the noise of a dim sensor.
    EvaluationView noisy = view;
    noisy.ink = 120;
    noisy.paper = 130;
    noisy.noise = 8;
    // Each picture is judged against the view it was drawn from, its own
    // ink and paper levels without the noise.
    struct Case {
        const char* name;
        const EvaluationView& drawnFrom;
        std::vector<uint8_t> picture;
        bool carried;
    };
    const Case cases[] = {
        {"the marker shown", view, RenderEvaluationView(camera, view, &view.marker), true},
        {"a neighbour shown", view, RenderEvaluationView(camera, view, &neighbour), false},
        {"faint under noise", noisy, RenderEvaluationView(camera, noisy, &view.marker), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodeCarried(camera, c.drawnFrom, c.picture), c.carried) << c.name;
    }
}

// Small markers, side by side and tilt by tilt, 100 views a bucket over
// the held-out seeds (see kHeldOutSeeds for what they still judge), every
// identifier configured: never another identifier than the one shown,
// placed closer than ArUco places its own, and from 16 pixels up found as
// often and placed closer than ArUco's sub-pixel refinement places its
// corners. At 12 pixels the code cells are half a pixel deep and the finds
// are measured, not promised.
TEST_F(ZediTrackMarkerEvaluationTest, SmallMarkersAreNeverMisreadAndFoundAsOftenAsByArUcoInEveryBucket)
{
    const std::vector<uint32_t> seeds(kHeldOutSeeds.begin(), kHeldOutSeeds.begin() + 5);
    const MarkerEvaluation evaluation = EvaluateBuckets(ZEDI_TRACK_PATH, folder, 20, seeds);
    const std::string table = TableText(evaluation, PrintBucketEvaluation);
    for (const float side : kBucketSides) {
        for (const float tilt : kBucketTilts) {
            const BucketTally tally = TallySideAndTilt(evaluation, side, tilt);
            const std::string bucket = "side " + std::to_string(int32_t(side)) + " tilt " +
                                       std::to_string(int32_t(tilt)) + "\n" + table;
            ASSERT_EQ(tally.views, 100) << bucket;
            EXPECT_EQ(tally.oursWrongIds, 0) << bucket;
            ASSERT_GT(tally.both, 0) << bucket;
            EXPECT_LE(tally.oursCorner, tally.arucoCorner) << bucket;
            if (side >= 16) {
                EXPECT_GE(tally.ours, tally.aruco) << bucket;
                ASSERT_GT(tally.bothRefined, 0) << bucket;
                EXPECT_LE(tally.oursCornerVsRefined, tally.arucoRefinedCorner) << bucket;
            }
        }
    }
    std::printf("%s", table.c_str());
}

// Every family of harsher pictures on held-out seeds, 10 views a bucket from
// 16 pixels up: never another identifier than the one shown.
TEST_F(ZediTrackMarkerEvaluationTest, HarsherPicturesOfEveryFamilyAreNeverMisread)
{
    const std::vector<uint32_t> seeds(kHeldOutSeeds.begin() + 5, kHeldOutSeeds.begin() + 7);
    const std::vector<PictureFamily> families(std::begin(kPictureFamilies), std::end(kPictureFamilies));
    const MarkerEvaluation evaluation = EvaluateFamilies(ZEDI_TRACK_PATH, folder, families, 5, seeds, 16);
    const std::string table = TableText(evaluation, PrintFamilyEvaluation);
    for (const PictureFamily family : families) {
        for (const float side : kBucketSides) {
            for (const float tilt : kBucketTilts) {
                const BucketTally tally = TallyFamilyBucket(evaluation, family, side, tilt);
                if (side < 16) {
                    EXPECT_EQ(tally.views, 0);
                    continue;
                }
                const std::string bucket = std::string(PictureFamilyName(family)) + " side " +
                                           std::to_string(int32_t(side)) + " tilt " + std::to_string(int32_t(tilt)) +
                                           "\n" + table;
                ASSERT_EQ(tally.views, 10) << bucket;
                EXPECT_EQ(tally.oursWrongIds, 0) << bucket;
            }
        }
    }
    std::printf("%s", table.c_str());
}

}  // namespace
