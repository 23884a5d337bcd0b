#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"

namespace {

KitImage8 Texture(int width, int height, uint8_t value)
{
    KitImage8 image;
    image.Resize(width, height, 16);
    std::memset(image.data, value, size_t(width) * size_t(height));
    return image;
}

std::vector<KeypointRecord> RecordsOn(const float picture[2], const float size[2],
                                      const std::vector<KeypointPosition>& points)
{
    std::vector<KeypointRecord> records;
    EXPECT_TRUE(MakeKeypointRecords(picture, points, size, &records));
    return records;
}

} // namespace

TEST(TargetPyramid, HalvesTheTextureThreeTimes)
{
    struct Case
    {
        int width, height;
        int levels[4][2];
    };
    const Case cases[] = {{640, 480, {{640, 480}, {320, 240}, {160, 120}, {80, 60}}},
                          {200, 152, {{200, 152}, {100, 76}, {50, 38}, {25, 19}}}};
    for (const Case& c : cases) {
        const float size[2] = {1, 1};
        TrackerImageTarget target("t", size);
        KitImage8 texture = Texture(c.width, c.height, 0);
        for (int i = 0; i < c.width * c.height; ++i) {
            texture.data[i] = uint8_t((i % c.width) * 2 + (i / c.width) % 2);
        }
        BuildTargetPyramid(&target, texture);
        ASSERT_EQ(target.pyramid.size(), 4u);
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(target.pyramid[size_t(level)].width, c.levels[level][0]);
            EXPECT_EQ(target.pyramid[size_t(level)].height, c.levels[level][1]);
            EXPECT_FLOAT_EQ(target.levelScales[size_t(level)], 1.0f / float(1 << level));
        }
        // The truncating mean of the 2 x 2 block at (2, 0): (4 + 5 + 6 + 7) / 4.
        EXPECT_EQ(target.pyramid[1].data[1], (4 + 5 + 6 + 7) >> 2);
        texture.Release();
    }
}

TEST(TargetPyramid, RecordsAreCentredOnThePictureWithYUp)
{
    const float picture[2] = {101, 51};
    const float size[2] = {202, 102};
    const std::vector<KeypointRecord> records = RecordsOn(picture, size, {{50, 25}, {0, 0}});
    EXPECT_FLOAT_EQ(records[0].position[0], 0.0f);
    EXPECT_FLOAT_EQ(records[0].position[1], 0.0f);
    EXPECT_FLOAT_EQ(records[0].xStep[0], 2.0f);
    EXPECT_FLOAT_EQ(records[0].yStep[1], 2.0f);
    EXPECT_FLOAT_EQ(records[0].normal[2], 1.0f);
    EXPECT_FLOAT_EQ(records[1].position[0], -100.0f);
    EXPECT_FLOAT_EQ(records[1].position[1], 50.0f);
    EXPECT_FLOAT_EQ(records[1].pixelX, 0.0f);
    std::vector<KeypointRecord> none;
    const float flat[2] = {0, 3};
    EXPECT_FALSE(MakeKeypointRecords(picture, {{1, 1}}, flat, &none));
    EXPECT_TRUE(none.empty());
}

class TargetPreparationTest : public DataSetDirectory {};

TEST_F(TargetPreparationTest, KeypointFileGivesRecordsOnTheUnpaddedPicture)
{
    Write("t.kpts", EncodeKeypointFile({{31, 15}}));
    const float size[2] = {6.4f, 3.2f};
    TrackerImageTarget target("t", size);
    KitImage8 texture = Texture(64, 32, 5);
    const float unpadded[2] = {63, 31};
    ASSERT_TRUE(PrepareFromKeypointFile(&target, size, unpadded, texture, PlainPath(directory_ + "t.kpts")));
    ASSERT_EQ(target.localKeypoints.size(), 1u);
    EXPECT_NEAR(target.localKeypoints[0].position[0], 0.0f, 1e-6f);
    EXPECT_NEAR(target.placedKeypoints[0].position[1], 0.0f, 1e-6f);
    const float noPicture[2] = {-1, -1};
    TrackerImageTarget padded("p", size);
    ASSERT_TRUE(PrepareFromKeypointFile(&padded, size, noPicture, texture, PlainPath(directory_ + "t.kpts")));
    EXPECT_NEAR(padded.localKeypoints[0].position[0], 0.1f * (31 - 31.5f), 1e-6f);
    texture.Release();
}

TEST_F(TargetPreparationTest, RefusesTexturesAndKeypointFilesItCannotUse)
{
    Write("t.kpts", EncodeKeypointFile({{3, 4}}));
    Write("bad.kpts", {'Z', 'A'});
    const float size[2] = {1, 1};
    const float unpadded[2] = {-1, -1};
    struct Case
    {
        int width, height;
        const char* keypoints;
        bool prepared;
    };
    const Case cases[] = {{636, 480, "t.kpts", false}, {64, 20, "t.kpts", false}, {64, 32, "missing.kpts", false},
                          {64, 32, "bad.kpts", false}, {64, 32, "t.kpts", true}};
    for (const Case& c : cases) {
        TrackerImageTarget target("t", size);
        KitImage8 texture = Texture(c.width, c.height, 1);
        EXPECT_EQ(PrepareFromKeypointFile(&target, size, unpadded, texture, PlainPath(directory_ + c.keypoints)),
                  c.prepared)
            << c.width << "x" << c.height << " " << c.keypoints;
        EXPECT_EQ(target.localKeypoints.size(), c.prepared ? 1u : 0u);
        texture.Release();
    }
}

TEST(TrackerImageTarget, StartsStandAloneEnabledAndUnplaced)
{
    const float size[2] = {3, 2};
    TrackerImageTarget target("cover", size);
    EXPECT_EQ(target.unpaddedWidth, -1);
    EXPECT_EQ(target.unpaddedHeight, -1);
    EXPECT_TRUE(target.enabled);
    EXPECT_FALSE(target.found);
    EXPECT_EQ(target.targetId.Length(), 0u);
    EXPECT_EQ(target.partRotation[0], 1.0f);
    EXPECT_EQ(target.partRotation[1], 0.0f);
    ASSERT_EQ(target.trackingState->parts.size(), 1u);
    EXPECT_EQ(target.trackingState->parts[0].part, &target);
    EXPECT_EQ(target.trackingState->rotationFilters[0].x, kUnsetFilter);
    EXPECT_EQ(target.CurrentPose()->r[4], 1.0f);
}

TEST(TrackerImageTarget, ResizingScalesTheRecordsAndWarnsOnAspectChanges)
{
    struct Case
    {
        float from[2];
        float to[2];
        bool resized;
        bool warned;
    };
    const Case cases[] = {
        {{2, 1}, {4, 2}, true, false},
        {{2, 1}, {2, 2}, true, true},
        {{100, 100}, {101, 100}, true, false},
        {{0, 5}, {1, 1}, false, false},
    };
    for (const Case& c : cases) {
        TrackerImageTarget target("t", c.from);
        const float picture[2] = {11, 11};
        if (c.from[0] * c.from[1] != 0.0f) {
            target.SetKeypointRecords(RecordsOn(picture, c.from, {{0, 0}}));
        }
        const KeypointRecord before = target.localKeypoints.empty() ? KeypointRecord{} : target.localKeypoints[0];
        CapturedLog log;
        EXPECT_EQ(target.SetSize(c.to), c.resized);
        const std::string messages = log.Take();
        EXPECT_EQ(messages.find("The new size [") != std::string::npos, c.warned) << messages;
        if (!c.resized) {
            EXPECT_EQ(target.size[0], c.from[0]);
            continue;
        }
        const float sx = c.to[0] / c.from[0];
        const float sy = c.to[1] / c.from[1];
        EXPECT_FLOAT_EQ(target.localKeypoints[0].position[0], before.position[0] * sx);
        EXPECT_FLOAT_EQ(target.localKeypoints[0].position[1], before.position[1] * sy);
        EXPECT_FLOAT_EQ(target.localKeypoints[0].xStep[0], before.xStep[0] * sx);
        EXPECT_FLOAT_EQ(target.localKeypoints[0].yStep[1], before.yStep[1] * sy);
        EXPECT_FLOAT_EQ(target.placedKeypoints[0].position[0], target.localKeypoints[0].position[0]);
    }
    const float from[2] = {2, 1};
    const float to[2] = {2, 2};
    TrackerImageTarget target("t", from);
    CapturedLog log;
    target.SetSize(to);
    EXPECT_NE(log.Take().find("The new size [2.000000 2.000000] changes the target's aspect ratio (old was "
                              "[2.000000 1.000000])"),
              std::string::npos);
}

TEST(TrackerImageTarget, PartPoseIsKeptAcrossResizes)
{
    const float size[2] = {2, 2};
    TrackerImageTarget target("t", size);
    const float picture[2] = {3, 3};
    target.SetKeypointRecords(RecordsOn(picture, size, {{2, 1}}));
    // A quarter turn about z, then a shift along x.
    const float pose[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 5, 0, 0};
    target.SetPartPose(pose);
    const float local = target.localKeypoints[0].position[0];
    EXPECT_FLOAT_EQ(target.placedKeypoints[0].position[0], 5.0f);
    EXPECT_FLOAT_EQ(target.placedKeypoints[0].position[1], local);
    EXPECT_FLOAT_EQ(target.placedKeypoints[0].xStep[1], target.localKeypoints[0].xStep[0]);
    const float doubled[2] = {4, 4};
    ASSERT_TRUE(target.SetSize(doubled));
    EXPECT_FLOAT_EQ(target.placedKeypoints[0].position[1], 2 * local);
    EXPECT_FLOAT_EQ(target.placedKeypoints[0].position[0], 5.0f);
    EXPECT_FLOAT_EQ(target.placedKeypoints[0].pixelX, 2.0f);
}
