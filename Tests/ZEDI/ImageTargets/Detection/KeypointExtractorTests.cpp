#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "ZEDI/ImageTargets/Detection/KeypointExtractor.h"
#include "ZEDI/Kernels/KitBitMask.h"

#include <chrono>
#include <map>
#include <thread>

namespace {

// An owned image over a copy of the pixels.
struct OwnedImage
{
    OwnedImage(const std::vector<uint8_t>& pixels, int width, int height)
    {
        image.Resize(width, height, 16);
        std::memcpy(image.data, pixels.data(), pixels.size());
    }
    ~OwnedImage() { image.Release(); }
    KitImage8 image;
};

std::vector<uint8_t> Window(int (*value)(int x, int y))
{
    std::vector<uint8_t> window(kWindowSize * kWindowSize);
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) {
            window[size_t(y * kWindowSize + x)] = uint8_t(value(x, y));
        }
    }
    return window;
}

// The picture turned a quarter counter-clockwise on screen: (x, y) goes to (y, width - 1 - x).
std::vector<uint8_t> QuarterTurn(const std::vector<uint8_t>& pixels, int size)
{
    std::vector<uint8_t> turned(pixels.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            turned[size_t((size - 1 - x) * size + y)] = pixels[size_t(y * size + x)];
        }
    }
    return turned;
}

float Similarity(const int8_t* a, float normA, const int8_t* b, float normB)
{
    int32_t dot = 0;
    for (uint32_t i = 0; i < kFeatureDescriptorLength; ++i) {
        dot += a[i] * b[i];
    }
    return float(dot) * normA * normB;
}

} // namespace

TEST(KeypointExtractor, OrientationFollowsTheBrighterSide)
{
    int32_t orientation = -1;
    ASSERT_TRUE(KeypointOrientation(Window([](int x, int) { return x > 12 ? 200 : 20; }).data(), &orientation));
    EXPECT_EQ(orientation, 0);
    ASSERT_TRUE(KeypointOrientation(Window([](int, int y) { return y < 12 ? 200 : 20; }).data(), &orientation));
    EXPECT_EQ(orientation, 256);
    ASSERT_TRUE(KeypointOrientation(Window([](int x, int) { return x < 12 ? 200 : 20; }).data(), &orientation));
    EXPECT_EQ(orientation, 512);
    orientation = 7;
    EXPECT_FALSE(KeypointOrientation(Window([](int x, int) { return 100 + (x > 12); }).data(), &orientation));
    EXPECT_EQ(orientation, 7);
}

TEST(KeypointExtractor, OrientationPicksTheNearestTableOfTheOppositeTurn)
{
    const std::pair<int32_t, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 255}, {512, 128}, {1023, 0}, {256, 192}};
    for (const auto& [orientation, index] : cases) {
        EXPECT_EQ(OrientationTableIndex(orientation), index) << orientation;
    }
}

TEST(KeypointExtractor, TablesSampleLikeTheDirectRotation)
{
    const std::vector<uint8_t> window = BlobPicture(kWindowSize, kWindowSize, 11);
    for (int k : {0, 37, 64, 200}) {
        uint8_t direct[kPatchSize * kPatchSize];
        uint8_t tabled[kPatchSize * kPatchSize];
        SampleRotatedPatch(window.data(), direct, 4 * k);
        SampleThroughTable(window.data(), RotatedPatchTable(0, k), tabled);
        for (int i = 0; i < kPatchSize * kPatchSize; ++i) {
            EXPECT_NEAR(direct[i], tabled[i], 2) << k << " " << i;
        }
    }
    // Unrotated, the patch is the window's middle 17 x 17.
    uint8_t patch[kPatchSize * kPatchSize];
    SampleRotatedPatch(window.data(), patch, 0);
    EXPECT_EQ(patch[0], window[4 * kWindowSize + 4]);
    EXPECT_EQ(patch[kPatchSize * kPatchSize - 1], window[20 * kWindowSize + 20]);
    // The smaller set reaches less far from the centre.
    EXPECT_GT(RotatedPatchTable(1, 0)[0].index, RotatedPatchTable(0, 0)[0].index);
}

TEST(KeypointExtractor, KeepsTheStrongestCornersWithTies)
{
    KeypointExtractor extractor;
    for (int i = 0; i < 500; ++i) {
        extractor.corners.push_back({i, i});
        extractor.scores.push_back(i % 250);
    }
    const int32_t threshold = extractor.KeepStrongest(300);
    // Two corners per score: scores 100 to 249 make exactly 300.
    EXPECT_EQ(threshold, 100);
    EXPECT_EQ(extractor.corners.size(), 300u);
    for (size_t i = 0; i < extractor.scores.size(); ++i) {
        EXPECT_GE(extractor.scores[i], 100);
        EXPECT_EQ(extractor.corners[i].x % 250, extractor.scores[i]);
    }
    EXPECT_EQ(extractor.KeepStrongest(1000), 0);
    EXPECT_EQ(extractor.corners.size(), 300u);
}

TEST(KeypointExtractor, ThresholdFallsOnAFlatImage)
{
    const std::vector<uint8_t> flat(64 * 48, 90);
    OwnedImage image(flat, 64, 48);
    struct Case
    {
        uint32_t wanted;
        std::vector<int32_t> thresholds;
    };
    const Case cases[] = {{0, {33, 27, 25, 25}}, {100, {26, 25, 25}}};
    for (const Case& c : cases) {
        KeypointExtractor extractor;
        for (int32_t expected : c.thresholds) {
            KitArray<FrameFeature> features;
            LevelExtractionStats stats;
            extractor.ExtractLevel(image.image, nullptr, c.wanted, 0, &features, &stats);
            EXPECT_EQ(features.Count(), 0u);
            EXPECT_EQ(extractor.thresholds[0], expected) << c.wanted;
            EXPECT_EQ(stats.nextThreshold, uint32_t(expected));
        }
    }
}

TEST(KeypointExtractor, LevelFeaturesAreInFinestLevelPixels)
{
    const std::vector<uint8_t> pixels = BlobPicture(160, 120, 4);
    OwnedImage image(pixels, 160, 120);
    KeypointExtractor extractor;
    KitArray<FrameFeature> features;
    LevelExtractionStats stats;
    extractor.ExtractLevel(image.image, nullptr, 0, 2, &features, &stats);
    ASSERT_GT(features.Count(), 20u);
    EXPECT_EQ(stats.featuresAdded, features.Count());
    EXPECT_GE(stats.cornersKept, features.Count());
    EXPECT_EQ(stats.width, 160);
    for (const FrameFeature& feature : features) {
        EXPECT_EQ(int(feature.u) % 4, 0);
        EXPECT_EQ(int(feature.v) % 4, 0);
        EXPECT_GE(feature.u, 13 * 4);
        EXPECT_LT(feature.u, (160 - 13) * 4);
        EXPECT_GE(feature.orientation, 0);
        EXPECT_LT(feature.orientation, 1024);
        EXPECT_NEAR(feature.inverseNorm * feature.inverseNorm *
                        Similarity(feature.descriptor, 1, feature.descriptor, 1),
                    1.0f, 1e-4f);
    }
    const uint32_t all = features.Count();
    KitArray<FrameFeature> fewer;
    KeypointExtractor thinning;
    thinning.ExtractLevel(image.image, nullptr, all / 3, 2, &fewer, &stats);
    EXPECT_LT(fewer.Count(), features.Count());
    EXPECT_GT(thinning.thresholds[2], 25);
}

TEST(KeypointExtractor, PyramidLevelsFollowTheMaskAndTheirSizes)
{
    const std::vector<uint8_t> pixels = BlobPicture(128, 96, 8);
    OwnedImage level0(pixels, 128, 96);
    OwnedImage level1(BlobPicture(64, 48, 9), 64, 48);
    OwnedImage level2(BlobPicture(32, 24, 10), 32, 24);
    OwnedImage wrong(BlobPicture(65, 48, 9), 65, 48);
    struct Case
    {
        uint32_t levelMask;
        const KitImage8* one;
        bool levels[3];
    };
    const Case cases[] = {{1, &level1.image, {true, false, false}},
                          {3, &level1.image, {true, true, false}},
                          {7, &level1.image, {true, true, true}},
                          {7, &wrong.image, {true, false, true}},
                          {6, nullptr, {false, false, true}}};
    for (const Case& c : cases) {
        KeypointExtractor extractor;
        extractor.levelMask = c.levelMask;
        KitArray<FrameFeature> features;
        extractor.ExtractPyramidKeypoints(level0.image, c.one, &level2.image, nullptr, &features);
        for (int level = 0; level < 3; ++level) {
            EXPECT_EQ(extractor.stats[level].width != 0, c.levels[level]) << c.levelMask << " level " << level;
        }
    }
}

TEST(KeypointExtractor, WantedCountsGrowWithTheAreaAndShrinkUnderTheMask)
{
    KitImage8 vga;
    vga.width = 640;
    vga.height = 480;
    KitImage8 half;
    half.width = 320;
    half.height = 240;
    const KitImage8* levels[3] = {&vga, &half, nullptr};
    uint32_t wanted[3];
    WantedCornersPerLevel(levels, wanted);
    EXPECT_EQ(wanted[0], 744u);
    EXPECT_EQ(wanted[1], 347u);
    EXPECT_EQ(wanted[2], 0u);
    ZEDI::Kit::KitBitMask mask;
    mask.Resize(16, 8);
    mask.Clear();
    mask.SetRect(4, 4, 8, 8);
    EXPECT_EQ(ScaleByUncovered(744, &mask), uint32_t(744 * (1.0 - double(mask.CountSetBits()) / 128.0)));
    EXPECT_LT(ScaleByUncovered(744, &mask), 744u);
    EXPECT_EQ(ScaleByUncovered(744, nullptr), 744u);
}

TEST(KeypointExtractor, ReferenceFeaturesAreCentredInLongerSideUnits)
{
    const std::vector<uint8_t> pixels = BlobPicture(200, 100, 21);
    OwnedImage image(pixels, 200, 100);
    KeypointExtractor extractor;
    std::vector<ReferenceFeature> features;
    extractor.BuildReferenceFeatures(image.image, &features, 5, nullptr);
    ASSERT_GT(features.size(), 20u);
    for (const ReferenceFeature& feature : features) {
        const float x = feature.x * 200 + 100;
        const float y = 50 - feature.y * 200;
        EXPECT_FLOAT_EQ(x, std::round(x));
        EXPECT_FLOAT_EQ(y, std::round(y));
        EXPECT_GE(x, 13);
        EXPECT_LT(y, 100 - 13);
        EXPECT_EQ(feature.z, 0.0f);
        EXPECT_EQ(feature.tag, 5);
    }
    // A mask bright only on the left half keeps the features there.
    std::vector<uint8_t> left(100 * 50, 0);
    for (int y = 0; y < 50; ++y) {
        std::fill(left.begin() + y * 100, left.begin() + y * 100 + 50, uint8_t(255));
    }
    OwnedImage mask(left, 100, 50);
    std::vector<ReferenceFeature> masked;
    extractor.BuildReferenceFeatures(image.image, &masked, 5, &mask.image);
    EXPECT_GT(masked.size(), 0u);
    EXPECT_LT(masked.size(), features.size());
    for (const ReferenceFeature& feature : masked) {
        EXPECT_LE(feature.x, 0.0f);
    }
}

TEST(KeypointExtractor, DescriptionsSurviveAQuarterTurn)
{
    const int size = 96;
    const std::vector<uint8_t> pixels = BlobPicture(size, size, 2);
    OwnedImage upright(pixels, size, size);
    OwnedImage turned(QuarterTurn(pixels, size), size, size);
    KeypointExtractor extractor;
    std::vector<ReferenceFeature> a;
    std::vector<ReferenceFeature> b;
    extractor.BuildReferenceFeatures(upright.image, &a, 0, nullptr);
    extractor.BuildReferenceFeatures(turned.image, &b, 0, nullptr);
    std::map<std::pair<int, int>, const ReferenceFeature*> byPixel;
    for (const ReferenceFeature& feature : b) {
        byPixel[{int(std::lround(feature.x * size + size / 2)), int(std::lround(size / 2 - feature.y * size))}] =
            &feature;
    }
    int matched = 0;
    int similar = 0;
    for (const ReferenceFeature& feature : a) {
        const int x = int(std::lround(feature.x * size + size / 2));
        const int y = int(std::lround(size / 2 - feature.y * size));
        const auto other = byPixel.find({y, size - 1 - x});
        if (other == byPixel.end()) {
            continue;
        }
        ++matched;
        const int turn = (other->second->orientation - feature.orientation + 1024) % 1024;
        similar += std::abs(turn - 256) <= 8 &&
                   Similarity(feature.descriptor, feature.inverseNorm, other->second->descriptor,
                              other->second->inverseNorm) > 0.9f;
    }
    ASSERT_GT(matched, 15);
    EXPECT_GT(similar, matched * 3 / 4) << similar << " of " << matched;
}

namespace {

// A three-level pyramid of a blob picture.
struct BlobPyramid
{
    BlobPyramid() : level0(BlobPicture(256, 192, 30), 256, 192), level1(Half(level0.image), 128, 96),
                    level2(Half(level1.image), 64, 48) {}

    static std::vector<uint8_t> Half(const KitImage8& image)
    {
        std::vector<uint8_t> half(size_t(image.width / 2) * size_t(image.height / 2));
        for (int y = 0; y < image.height / 2; ++y) {
            for (int x = 0; x < image.width / 2; ++x) {
                const uint8_t* p = image.data + size_t(2 * y) * size_t(image.width) + size_t(2 * x);
                half[size_t(y * (image.width / 2) + x)] = uint8_t((p[0] + p[1] + p[image.width] + p[image.width + 1]) / 4);
            }
        }
        return half;
    }

    bool Extract(KeypointExtractor* extractor, uint32_t wanted, KitArray<FrameFeature>* features,
                 BudgetedExtraction* extraction, TimeBudget* budget) const
    {
        return extractor->ExtractPyramidKeypointsWithinBudget(level0.image, &level1.image, &level2.image, nullptr, wanted,
                                                     features, extraction, budget);
    }

    OwnedImage level0;
    OwnedImage level1;
    OwnedImage level2;
};

} // namespace

TEST(BudgetedExtraction, FinishesInOneCallWithoutALimit)
{
    const BlobPyramid pyramid;
    KeypointExtractor extractor;
    KitArray<FrameFeature> features;
    BudgetedExtraction extraction;
    TimeBudget budget;
    budget.Restart(TimeBudget::kUnlimitedSeconds);
    ASSERT_TRUE(pyramid.Extract(&extractor, 200, &features, &extraction, &budget));
    EXPECT_EQ(extraction.state, 4u);
    uint32_t added = 0;
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(extraction.jobs[level].step, 3u);
        added += extractor.stats[level].featuresAdded;
    }
    EXPECT_EQ(added, features.Count());
    // Level 1 wants a quarter of level 0's corners, level 2 a sixteenth.
    EXPECT_GE(extractor.stats[0].cornersKept, 200u);
    EXPECT_LT(extractor.stats[0].cornersKept, extractor.stats[0].cornersFound);
    EXPECT_GE(extractor.stats[1].cornersKept, 50u);
    EXPECT_LT(extractor.stats[1].cornersKept, extractor.stats[1].cornersFound);
    EXPECT_GE(extractor.stats[2].cornersKept, 12u);
    EXPECT_TRUE(pyramid.Extract(&extractor, 200, &features, &extraction, &budget));
}

TEST(BudgetedExtraction, SpentBudgetRunsOneStepOnlyWithGrace)
{
    const BlobPyramid pyramid;
    KeypointExtractor extractor;
    KitArray<FrameFeature> features;
    BudgetedExtraction extraction;
    TimeBudget budget;
    budget.Restart(0.0f);
    budget.grace = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(pyramid.Extract(&extractor, 200, &features, &extraction, &budget));
    EXPECT_EQ(extraction.jobs[0].step, 0u);
    EXPECT_EQ(extractor.stats[0].cornersFound, 0u);
    budget.grace = 1;
    EXPECT_FALSE(pyramid.Extract(&extractor, 200, &features, &extraction, &budget));
    EXPECT_EQ(extraction.jobs[0].step, 1u);
    EXPECT_GT(extractor.stats[0].cornersFound, 0u);
    EXPECT_EQ(extraction.state, 1u);
}

TEST(BudgetedExtraction, SpreadOverFramesGivesTheSameFeatures)
{
    const BlobPyramid pyramid;
    KeypointExtractor whole;
    KitArray<FrameFeature> expected;
    BudgetedExtraction once;
    TimeBudget unlimited;
    unlimited.Restart(TimeBudget::kUnlimitedSeconds);
    ASSERT_TRUE(pyramid.Extract(&whole, 300, &expected, &once, &unlimited));

    KeypointExtractor spread;
    KitArray<FrameFeature> features;
    BudgetedExtraction extraction;
    TimeBudget budget;
    int frames = 0;
    do {
        // Every frame has no time at all: only the grace step runs.
        budget.Restart(0.0f);
        ++frames;
    } while (!pyramid.Extract(&spread, 300, &features, &extraction, &budget) && frames < 1000);
    EXPECT_GT(frames, 6);
    ASSERT_EQ(features.Count(), expected.Count());
    for (uint32_t i = 0; i < features.Count(); ++i) {
        EXPECT_EQ(features[i].u, expected[i].u);
        EXPECT_EQ(features[i].v, expected[i].v);
        EXPECT_EQ(features[i].orientation, expected[i].orientation);
    }
}
