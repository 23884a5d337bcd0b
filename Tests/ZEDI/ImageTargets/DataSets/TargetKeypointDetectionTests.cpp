// The detecting path of target preparation: Harris corners of one pyramid
// level thinned over a grid, the keypoint file read first or written after,
// the keep-mask and the overlay of what was found.

#include "Tests/ZEDI/ImageTargets/CameraFrameRenderer.h"
#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "ZEDI/Base/KitFileStream.h"
#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const float kSize[2] = {0.32f, 0.24f};

class TargetKeypointDetectionTest : public DataSetDirectory {
protected:
    void SetUp() override
    {
        DataSetDirectory::SetUp();
        pixels_ = BlobPicture(kWidth, kHeight, 5);
        texture_.data = pixels_.data();
        texture_.width = kWidth;
        texture_.height = kHeight;
    }

    static std::vector<std::pair<int, int>> Sorted(const std::vector<KeypointPosition>& positions)
    {
        std::vector<std::pair<int, int>> sorted;
        for (const KeypointPosition& position : positions) {
            sorted.emplace_back(position.x, position.y);
        }
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    static std::vector<std::pair<int, int>> Sorted(const TrackerImageTarget& target)
    {
        std::vector<std::pair<int, int>> sorted;
        for (const KeypointRecord& record : target.localKeypoints) {
            sorted.emplace_back(int(record.pixelX), int(record.pixelY));
        }
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    std::vector<uint8_t> pixels_;
    KitImage8 texture_;
};

TEST(KeypointDetectionSettings, SetKeepsTheLimitAndLevelWhenNegative)
{
    KeypointDetectionSettings settings;
    EXPECT_EQ(settings.keypointBudget, 1000);
    EXPECT_EQ(settings.candidateLimit, 5000);
    EXPECT_EQ(settings.level, 0);
    EXPECT_EQ(settings.overlay, nullptr);
    settings.Set(200, 300, 2);
    EXPECT_EQ(settings.keypointBudget, 200);
    EXPECT_EQ(settings.candidateLimit, 300);
    EXPECT_EQ(settings.level, 2);
    settings.Set(-1, -1, -1);
    EXPECT_EQ(settings.keypointBudget, -1);
    EXPECT_EQ(settings.candidateLimit, 300);
    EXPECT_EQ(settings.level, 2);
    settings.auxiliary.Resize(200, 10, 16);
    settings.Release();
    EXPECT_EQ(settings.auxiliary.data, nullptr);
    EXPECT_EQ(settings.auxiliary.width, 0);
}

TEST_F(TargetKeypointDetectionTest, DetectedKeypointsBecomeTheTargetsRecordsWithinTheBudget)
{
    KeypointDetectionSettings settings;
    TrackerImageTarget target("t", kSize);
    ASSERT_TRUE(PrepareWithDetection(&settings, &target, kSize, texture_, 0, PlainPath(directory_ + "t.kpts")));
    ASSERT_EQ(target.pyramid.size(), 4u);
    const std::vector<KeypointPosition> all = DetectLevelKeypoints(settings, texture_);
    ASSERT_GT(all.size(), 100u);
    ASSERT_LT(all.size(), 1000u) << "every candidate kept";
    EXPECT_EQ(Sorted(target), Sorted(all)) << "under the budget every corner is kept";
    EXPECT_FALSE(std::filesystem::exists(directory_ + "t.kpts")) << "not asked to write";

    // A budget of 50 keeps one keypoint in each of 50 cells of the 20 x 15 grid.
    settings.Set(50, -1, -1);
    const std::vector<KeypointPosition> few = DetectLevelKeypoints(settings, texture_);
    ASSERT_EQ(few.size(), 50u);
    int maxX = 0;
    int maxY = 0;
    for (const KeypointPosition& position : all) {
        maxX = std::max(maxX, int(position.x));
        maxY = std::max(maxY, int(position.y));
    }
    std::set<std::pair<int, int>> cells;
    for (const KeypointPosition& position : few) {
        cells.emplace(int(19.0f / float(maxX) * position.x), int(14.0f / float(maxY) * position.y));
    }
    EXPECT_EQ(cells.size(), 50u);

    // A higher corner limit keeps fewer candidates.
    settings.Set(1000, 50000, -1);
    EXPECT_LT(DetectLevelKeypoints(settings, texture_).size(), all.size());
}

TEST_F(TargetKeypointDetectionTest, ALevelBeyondThePyramidDetectsOnTheLastInLevelZeroPixels)
{
    KeypointDetectionSettings settings;
    settings.Set(1000, 500, 7);
    TrackerImageTarget target("t", kSize);
    ASSERT_TRUE(PrepareWithDetection(&settings, &target, kSize, texture_, 0, PlainPath(directory_ + "t.kpts")));
    EXPECT_EQ(settings.level, 3);
    std::vector<KeypointPosition> onLevel = DetectLevelKeypoints(settings, target.pyramid[3]);
    ASSERT_FALSE(onLevel.empty());
    for (KeypointPosition& position : onLevel) {
        position.x = uint16_t(position.x * 8);
        position.y = uint16_t(position.y * 8);
    }
    EXPECT_EQ(Sorted(target), Sorted(onLevel));
}

TEST_F(TargetKeypointDetectionTest, TheKeypointFileIsWrittenAfterAndReadFirstWhenAsked)
{
    KeypointDetectionSettings settings;
    TrackerImageTarget written("t", kSize);
    ASSERT_TRUE(PrepareWithDetection(&settings, &written, kSize, texture_, kWriteDetectedKeypoints,
                                     PlainPath(directory_ + "t.kpts")));
    KitStream* stream = GetKitStorageManager()->Open(PlainPath(directory_ + "t.kpts"), 0);
    ASSERT_NE(stream, nullptr);
    std::vector<KeypointPosition> stored;
    EXPECT_TRUE(ReadKeypointFile(stream, &stored));
    KitRelease(stream);
    EXPECT_EQ(Sorted(stored), Sorted(written));

    Write("one.kpts", EncodeKeypointFile({{8, 16}}));
    TrackerImageTarget read("t", kSize);
    ASSERT_TRUE(PrepareWithDetection(&settings, &read, kSize, texture_, kReadKeypointFileFirst,
                                     PlainPath(directory_ + "one.kpts")));
    ASSERT_EQ(read.localKeypoints.size(), 1u);
    EXPECT_EQ(read.localKeypoints[0].pixelX, 8.0f);

    Write("bad.kpts", {'Z', 'A'});
    TrackerImageTarget detected("t", kSize);
    ASSERT_TRUE(PrepareWithDetection(&settings, &detected, kSize, texture_, kReadKeypointFileFirst,
                                     PlainPath(directory_ + "bad.kpts")));
    EXPECT_EQ(Sorted(detected), Sorted(written)) << "an unreadable file means detecting";
}

TEST_F(TargetKeypointDetectionTest, TheMaskKeepsKeypointsAndTheOverlayMarksThem)
{
    KeypointDetectionSettings settings;
    settings.auxiliary.Resize(kWidth, kHeight, 16);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        settings.auxiliary.data[i] = (i % kWidth) >= kWidth / 2 ? 255 : 0;
    }
    KitImage16 overlay;
    settings.overlay = &overlay;
    TrackerImageTarget target("t", kSize);
    ASSERT_TRUE(PrepareWithDetection(&settings, &target, kSize, texture_, 0, PlainPath(directory_ + "t.kpts")));
    ASSERT_FALSE(target.localKeypoints.empty());
    for (const KeypointRecord& record : target.localKeypoints) {
        EXPECT_GE(record.pixelX, float(kWidth / 2)) << "left half masked out";
    }

    ASSERT_EQ(overlay.width, kWidth);
    ASSERT_EQ(overlay.height, kHeight);
    const auto at = [&](int x, int y) { return uint16_t(overlay.data[y * kWidth + x]); };
    const int x = int(target.localKeypoints[0].pixelX);
    const int y = int(target.localKeypoints[0].pixelY);
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        EXPECT_EQ(at(x + dx, y + dy), 0xF800u);
    }
    const uint32_t grey = pixels_[0];
    EXPECT_EQ(at(0, 0), ((grey >> 3) << 11) | ((grey >> 2) << 5) | (grey >> 3)) << "no keypoint in the border";
    overlay.Release();
    settings.Release();
}

TEST_F(TargetKeypointDetectionTest, RefusesTexturesWhoseSidesAreNotMultiplesOfEight)
{
    KeypointDetectionSettings settings;
    for (const auto& [width, height] : {std::pair{636, 480}, {64, 20}, {0, 32}}) {
        KitImage8 texture;
        texture.Resize(std::max(width, 1), height, 16);
        texture.width = width;
        TrackerImageTarget target("t", kSize);
        EXPECT_FALSE(PrepareWithDetection(&settings, &target, kSize, texture, 0, PlainPath(directory_ + "t.kpts")))
            << width << " x " << height;
        EXPECT_TRUE(target.localKeypoints.empty());
        texture.width = std::max(width, 1);
        texture.Release();
    }
}

}  // namespace
