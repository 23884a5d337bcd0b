// An image target added at run time to the detector's half of a data set
// from a grey picture: its description, features and entry, and the
// pictures and states that add nothing.

#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "Tests/ZEDI/Base/CapturedLog.h"
#include "ZEDI/Features/TargetDescription.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/Detection/ReferenceFeatureExtractor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 192;

KitImage8 ViewOf(std::vector<uint8_t>& pixels, int width, int height)
{
    KitImage8 image;
    image.data = pixels.data();
    image.width = width;
    image.height = height;
    return image;
}

class DetectorNFT4AddedTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        half_ = new DetectorNFT4_DataSet;
        half_->AddRef();
        port_ = ZEDI::Kit::QueryInterfaceAs<IDetectorNFT4_DataSet>(half_);
        ASSERT_NE(port_, nullptr);
    }
    void TearDown() override { KitReleaseObject(half_); }

    uint16_t Add(const char* name, std::vector<uint8_t>& pixels, int width, int32_t levels, int32_t setting = 0)
    {
        ReferenceFeatureExtractor extractor;
        return port_->AddImageTarget(name, size_, ViewOf(pixels, width, kHeight), KitImage8(), levels, setting,
                                     extractor);
    }
    size_t TargetCount() const { return half_->Targets() == nullptr ? 0 : half_->Targets()->descriptions.size(); }

    const float size_[2] = {0.2f, 0.15f};
    std::vector<uint8_t> picture_ = BlobPicture(kWidth, kHeight, 41);
    DetectorNFT4_DataSet* half_ = nullptr;
    IDetectorNFT4_DataSet* port_ = nullptr;
};

TEST_F(DetectorNFT4AddedTargetTest, TheTargetGetsItsDescriptionFeaturesAndEntry)
{
    ASSERT_EQ(half_->Targets(), nullptr);
    ASSERT_EQ(Add("cover", picture_, kWidth, 3), 0) << "the target set is made for the first target";
    ASSERT_NE(half_->Targets(), nullptr);
    const TargetDescription& cover = *half_->Targets()->descriptions[0];
    EXPECT_STREQ(cover.name.CStr(), "cover");
    EXPECT_EQ(cover.size[0], size_[0]);
    EXPECT_EQ(cover.size[1], size_[1]);
    EXPECT_EQ(cover.GetKind(), kImageTargetKind);
    ASSERT_GT(cover.featureCount, 50);
    const FeatureSet& features = half_->Targets()->featureSet;
    ASSERT_EQ(features.features.size(), size_t(cover.featureCount));
    for (const FeatureRecord& feature : features.features) {
        ASSERT_EQ(feature.targetIndex, 0);
        ASSERT_LE(std::fabs(feature.x), 0.5f);
        ASSERT_LE(std::fabs(feature.y), 0.5f);
        ASSERT_GT(feature.inverseNorm, 0.0f);
    }
    ASSERT_EQ(half_->Entries().size(), 1u);
    EXPECT_EQ(cover.trackable, half_->Entries()[0].get());

    std::vector<uint8_t> back = BlobPicture(kWidth, kHeight, 7);
    ASSERT_EQ(Add("back", back, kWidth, 3), 1);
    ASSERT_EQ(half_->Entries().size(), 2u);
    EXPECT_EQ(cover.trackable, half_->Entries()[0].get()) << "the first target keeps its entry";
    EXPECT_EQ(half_->Targets()->descriptions[1]->trackable, half_->Entries()[1].get());
    EXPECT_GT(half_->Targets()->featureSet.features.back().targetIndex, 0);
}

TEST_F(DetectorNFT4AddedTargetTest, MoreScalesGiveMoreFeaturesAndAHigherThresholdFewer)
{
    ASSERT_EQ(Add("one", picture_, kWidth, 1), 0);
    ASSERT_EQ(Add("three", picture_, kWidth, 3), 1);
    ASSERT_EQ(Add("strict", picture_, kWidth, 3, 60), 2);
    const auto& targets = half_->Targets()->descriptions;
    EXPECT_GT(targets[1]->featureCount, targets[0]->featureCount);
    EXPECT_LT(targets[2]->featureCount, targets[1]->featureCount);
}

struct RefusedPictureCase {
    const char* label;
    const char* name;
    int width;
    bool flat;
    int32_t levels;
};

// A picture no features can be had from adds nothing.
TEST_F(DetectorNFT4AddedTargetTest, PicturesWithoutFeaturesAddNothing)
{
    ASSERT_EQ(Add("cover", picture_, kWidth, 3), 0);
    const RefusedPictureCase cases[] = {
        {"no name", nullptr, kWidth, false, 3},
        {"width not a multiple of 8", "narrow", kWidth - 4, false, 3},
        {"flat grey", "flat", kWidth, true, 3},
        {"no scales", "none", kWidth, false, 0},
    };
    for (const RefusedPictureCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<uint8_t> pixels = c.flat ? std::vector<uint8_t>(size_t(kWidth) * kHeight, 128)
                                             : BlobPicture(c.width, kHeight, 3);
        EXPECT_EQ(Add(c.name, pixels, c.width, c.levels), kNoTargetIndex);
        EXPECT_EQ(TargetCount(), 1u);
        EXPECT_EQ(half_->Entries().size(), 1u);
        EXPECT_FALSE(half_->Guard().IsModifying());
    }
}

TEST_F(DetectorNFT4AddedTargetTest, NothingIsAddedWhileADetectorHoldsTheDataSet)
{
    ASSERT_TRUE(half_->Lock());
    {
        CapturedLog log;
        EXPECT_EQ(Add("cover", picture_, kWidth, 3), kNoTargetIndex);
        EXPECT_NE(log.Take().find("DetectorNFT4_DataSet::beginModify(): Dataset is locked, cannot start modifying"),
                  std::string::npos);
    }
    EXPECT_EQ(half_->Targets(), nullptr);
    half_->Unlock();
    EXPECT_EQ(Add("cover", picture_, kWidth, 3), 0);
}

}  // namespace

namespace {

// The data set's interfaces enumerate the targets it has, and its changes
// wait for a data set that no tracker holds.
TEST_F(DetectorNFT4AddedTargetTest, TheInterfacesListTheTargetsAndChangeOnlyAFreeDataSet)
{
    auto* targets = ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::IImageTargetDataSet>(half_);
    auto* loading = ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::IDataSet>(half_);
    ASSERT_NE(targets, nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetDataSet(), half_);
    EXPECT_EQ(targets->GetNumTargets(), 0) << "before any target";
    EXPECT_EQ(targets->GetTarget(0), nullptr);
    EXPECT_TRUE(loading->Modify()) << "nothing to give handles to";

    ASSERT_EQ(Add("cover", picture_, kWidth, 3), 0);
    EXPECT_EQ(targets->GetNumTargets(), 1);
    EXPECT_EQ(targets->GetTarget(0), half_->Entries()[0].get());
    EXPECT_EQ(targets->GetTarget(-1), nullptr);
    EXPECT_EQ(targets->GetTarget(1), nullptr);
    const DetectorTargetEntry& entry = *half_->Entries()[0];
    EXPECT_EQ(entry.ReservedValue(), 0);
    EXPECT_EQ(entry.ReservedText().Length(), 0u);

    ASSERT_TRUE(half_->Lock());
    {
        CapturedLog log;
        EXPECT_FALSE(loading->Modify());
        EXPECT_FALSE(loading->Load(KitNamedValue()));
        const std::string text = log.Take();
        EXPECT_NE(text.find("Dataset is locked, cannot start modifying"), std::string::npos) << text;
    }
    half_->Unlock();
    EXPECT_TRUE(loading->Modify());
    EXPECT_EQ(half_->Entries().size(), 1u) << "a target keeps the one handle it has";
}

}  // namespace
