#include "ZEDI/Kernels/CornerScoring.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

// A corner list filled by the detector on blocky noise.
struct ScoringFixture
{
    static constexpr int kWidth = 40, kHeight = 24, kThreshold = 12;
    std::vector<uint8_t> image;
    CornerList corners;

    ScoringFixture() : image(size_t(kWidth) * kHeight)
    {
        const std::vector<uint8_t> noise = Testing::RandomBytes(image.size(), 31);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                image[y * kWidth + x] = uint8_t(((x / 3 + y / 2 * 7) % 5) * 40 + noise[y * kWidth + x] % 60);
        FastDetectToList(image.data() + 1, kWidth - 1, kHeight, kThreshold, 3, &corners, kWidth);
    }
};

TEST(CornerScoring, ScoresMatchTheDetectorsScoreAndReachTheThreshold)
{
    ScoringFixture f;
    ASSERT_GT(f.corners.count, 8u);
    ScoreList scores;
    ScoreCornerList(f.image.data() + 1, f.kWidth - 1, f.kHeight, f.kThreshold, &f.corners, &scores, f.kWidth);
    ASSERT_EQ(f.corners.count, scores.count);
    const FastCircleOffsets circle = MakeFastCircleOffsets(f.kWidth);
    for (uint32_t i = 0; i < scores.count; ++i)
    {
        const CornerPoint c = f.corners.storage[i];
        EXPECT_EQ(FastCornerScore(f.image.data() + 1 + c.y * f.kWidth + c.x, circle, f.kThreshold), scores.storage[i]);
        EXPECT_GE(scores.storage[i], f.kThreshold);
    }
    // A packed copy of the same pixels with stride 0 gives the same scores.
    std::vector<uint8_t> packed;
    for (int y = 0; y < f.kHeight; ++y)
        packed.insert(packed.end(), f.image.begin() + y * f.kWidth + 1, f.image.begin() + (y + 1) * f.kWidth);
    ScoreList packedScores;
    ScoreCornerList(packed.data(), f.kWidth - 1, f.kHeight, f.kThreshold, &f.corners, &packedScores, 0);
    EXPECT_TRUE(std::equal(scores.storage, scores.storage + scores.count, packedScores.storage));
}

TEST(CornerScoring, ShorterListsKeepTheirStorage)
{
    ScoringFixture f;
    ASSERT_GE(f.corners.count, 8u);
    const uint32_t all = f.corners.count;
    ScoreList scores;
    f.corners.count = 8;
    ScoreCornerList(f.image.data() + 1, f.kWidth - 1, f.kHeight, f.kThreshold, &f.corners, &scores, f.kWidth);
    EXPECT_EQ(8u, scores.capacity);
    const int32_t* storage = scores.storage;
    f.corners.count = 5;
    ScoreCornerList(f.image.data() + 1, f.kWidth - 1, f.kHeight, f.kThreshold, &f.corners, &scores, f.kWidth);
    EXPECT_EQ(5u, scores.count);
    EXPECT_EQ(8u, scores.capacity);
    EXPECT_EQ(storage, scores.storage);
    f.corners.count = 0;
    ScoreCornerList(f.image.data() + 1, f.kWidth - 1, f.kHeight, f.kThreshold, &f.corners, &scores, f.kWidth);
    EXPECT_EQ(0u, scores.count);
    EXPECT_EQ(8u, scores.capacity);
    f.corners.count = all;
}

} // namespace
} // namespace ZEDI::Kit
