#include "ZEDI/Features/TargetFeatureExtraction.h"

#include "ZEDI/Features/ImageRescaler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Records what each level looked like and gives two features per level,
// with a target index the extraction must overwrite.
class RecordingExtractor : public TargetFeatureExtractor
{
public:
    std::vector<int32_t> settings;
    std::vector<std::pair<int32_t, int32_t>> sizes;
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<const KitImage8*> masks;

    void Configure(int32_t setting) override { settings.push_back(setting); }
    void Extract(const KitImage8& level, const KitImage8* mask, KitArray<FeatureRecord>* out) override
    {
        sizes.emplace_back(level.width, level.height);
        pixels.emplace_back(level.data, level.data + size_t(level.width) * size_t(level.height));
        masks.push_back(mask);
        for (int k = 0; k < 2; ++k)
        {
            FeatureRecord feature{};
            feature.x = float(sizes.size());
            feature.targetIndex = 7;
            out->Append(feature);
        }
    }
};

struct Source
{
    std::vector<uint8_t> pixels;
    KitImage8 image;
    Source(int32_t width, int32_t height) : pixels(size_t(width) * size_t(height))
    {
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t((i * 37u + i / size_t(width) * 11u) & 0xff);
        image.data = pixels.data();
        image.width = width;
        image.height = height;
    }
};

TEST(TargetFeatureExtraction, DescribesEachScaleResampledFromTheSource)
{
    Source source(640, 480);
    RecordingExtractor extractor;
    KitArray<FeatureRecord> features;
    ASSERT_TRUE(ExtractTargetFeatures(source.image, KitImage8{}, 4, 3, extractor, &features));
    const std::vector<std::pair<int32_t, int32_t>> expected = {{640, 480}, {453, 339}, {320, 240}, {226, 170}};
    EXPECT_EQ(extractor.sizes, expected) << "the third factor is 0.70710677^2 = 0.49999997";
    EXPECT_EQ(extractor.settings, std::vector<int32_t>{3});
    EXPECT_EQ(extractor.pixels[0], source.pixels) << "level 0 is the source itself";
    for (size_t level = 1; level < 4; ++level)
    {
        KitImage8 resampled;
        resampled.Resize(expected[level].first, expected[level].second, 16);
        ImageRescaler rescaler;
        rescaler.Prepare(640, 480, expected[level].first, expected[level].second, kRescaleLanczos3);
        ASSERT_TRUE(rescaler.Apply(source.image, &resampled));
        EXPECT_EQ(0, std::memcmp(extractor.pixels[level].data(), resampled.data, extractor.pixels[level].size()))
            << "level " << level << " comes straight from the source with Lanczos-3";
        resampled.Release();
    }
    for (const KitImage8* mask : extractor.masks)
        EXPECT_EQ(mask, nullptr) << "an empty mask is not passed on";
    ASSERT_EQ(features.Count(), 8u);
    for (uint32_t i = 0; i < features.Count(); ++i)
    {
        EXPECT_EQ(features[i].targetIndex, 0u);
        EXPECT_EQ(features[i].x, float(i / 2 + 1)) << "level order";
    }
}

TEST(TargetFeatureExtraction, RefusesSidesThatAreNotMultiplesOfEight)
{
    for (const auto& [width, height] : std::vector<std::pair<int32_t, int32_t>>{{644, 480}, {640, 484}})
    {
        Source source(width, height);
        RecordingExtractor extractor;
        KitArray<FeatureRecord> features;
        features.Append(FeatureRecord{});
        EXPECT_FALSE(ExtractTargetFeatures(source.image, KitImage8{}, 3, 0, extractor, &features));
        EXPECT_TRUE(extractor.sizes.empty());
        EXPECT_EQ(features.Count(), 1u);
    }
}

TEST(TargetFeatureExtraction, NoLevelsGivesNothingAndAMaskWithASizeIsPassedOn)
{
    Source source(64, 32);
    RecordingExtractor extractor;
    KitArray<FeatureRecord> features;
    EXPECT_TRUE(ExtractTargetFeatures(source.image, KitImage8{}, 0, 0, extractor, &features));
    EXPECT_EQ(features.Count(), 0u);
    EXPECT_TRUE(extractor.sizes.empty());

    Source mask(64, 32);
    EXPECT_TRUE(ExtractTargetFeatures(source.image, mask.image, 2, 0, extractor, &features));
    ASSERT_EQ(extractor.masks.size(), 2u);
    EXPECT_EQ(extractor.masks[0], &mask.image);
    EXPECT_EQ(extractor.masks[1], &mask.image);
}

TEST(TargetFeatureExtraction, StopsAtTheFirstEmptyLevel)
{
    Source source(8, 8);
    RecordingExtractor extractor;
    KitArray<FeatureRecord> features;
    EXPECT_TRUE(ExtractTargetFeatures(source.image, KitImage8{}, 12, 0, extractor, &features));
    ASSERT_FALSE(extractor.sizes.empty());
    for (const auto& [width, height] : extractor.sizes)
    {
        EXPECT_GE(width, 1);
        EXPECT_GE(height, 1);
    }
    EXPECT_LT(extractor.sizes.size(), 12u);
}

} // namespace
