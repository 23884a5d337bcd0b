// An image target added at run time to the tracker's half of a data set from
// a grey picture: what it is made of, when adding is refused, and a tracker
// following it.

#include "Tests/ZEDI/ImageTargets/TrackerNFT4Fixture.h"

#include "ZEDI/Features/KitRotation.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTargetHandles.h"
#include "ZEDI/ImageTargets/Tracking/TrackerNFT4Interfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ZEDI::Kit::IDataSet;
using ZEDI::Kit::QueryInterfaceAs;

class TrackerNFT4AddedTargetTest : public TrackerNFT4Fixture {
protected:
    void SetUp() override
    {
        TrackerNFT4Fixture::SetUp();
        ASSERT_TRUE(NodeSetup()->Init());
        dataSet_ = NodeSetup()->CreateDataSet();
        ASSERT_NE(dataSet_, nullptr);
        half_ = QueryInterfaceAs<ITrackerNFT4_DataSet>(dataSet_)->DataSet();
        texture_.data = picture_.data();
        texture_.width = kPictureWidth;
        texture_.height = kPictureHeight;
    }

    void TearDown() override
    {
        NodeSetup()->DeactivateDataSet(dataSet_);
        KitReleaseObject(dataSet_);
        TrackerNFT4Fixture::TearDown();
    }

    ZEDI::Kit::NFT4NodeSetup* NodeSetup() const
    {
        return static_cast<ZEDI::Kit::NFT4NodeSetup*>(QueryInterfaceAs<ZEDI::Kit::ITracker>(facade_));
    }

    const float size_[2] = {kTargetWidth, kTargetWidth * float(kPictureHeight) / float(kPictureWidth)};
    IDataSet* dataSet_ = nullptr;
    TrackerNFT4_DataSet* half_ = nullptr;
    KitImage8 texture_;
};

TEST_F(TrackerNFT4AddedTargetTest, TheTargetGetsTheTexturesPyramidDetectedKeypointsAndHandles)
{
    ASSERT_EQ(half_->Targets(), nullptr);
    ASSERT_TRUE(half_->AddTarget("cover", size_, texture_));
    ASSERT_NE(half_->Targets(), nullptr) << "the target set is made for the first target";
    ASSERT_EQ(half_->ImageTargetCount(), 1);
    const TrackerImageTarget& target = *half_->Targets()->imageTargets[0];
    EXPECT_STREQ(target.name.CStr(), "cover");
    EXPECT_EQ(target.size[0], size_[0]);
    EXPECT_EQ(target.size[1], size_[1]);
    EXPECT_EQ(target.targetSet, half_->Targets());
    EXPECT_EQ(target.pyramid[0].width, kPictureWidth);
    EXPECT_EQ(target.pyramid[3].width, kPictureWidth / 8);
    EXPECT_EQ(std::memcmp(target.pyramid[0].data, picture_.data(), picture_.size()), 0);
    ASSERT_GT(target.placedKeypoints.size(), 50u);
    for (const KeypointRecord& record : target.placedKeypoints) {
        ASSERT_LE(std::fabs(record.position[0]), size_[0] * 0.5f);
        ASSERT_LE(std::fabs(record.position[1]), size_[1] * 0.5f);
    }
    ASSERT_NE(half_->ImageTargetHandles(0), nullptr);
    const TrackerImageTargetHandles* handles = half_->ImageTargetHandles(0);

    ASSERT_TRUE(half_->AddTarget("back", size_, texture_));
    EXPECT_EQ(half_->ImageTargetCount(), 2);
    EXPECT_EQ(half_->ImageTargetHandles(0), handles) << "the first target keeps its handles";
    EXPECT_NE(half_->ImageTargetHandles(1), nullptr);
    EXPECT_FALSE(half_->Guard().IsModifying());
}

TEST_F(TrackerNFT4AddedTargetTest, AddingIsRefusedForUnusablePicturesAndWhileTheDataSetIsInUse)
{
    EXPECT_FALSE(half_->AddTarget(nullptr, size_, texture_));
    KitImage8 uneven = texture_;
    uneven.width = kPictureWidth - 4;
    EXPECT_FALSE(half_->AddTarget("uneven", size_, uneven));
    EXPECT_EQ(half_->ImageTargetCount(), 0);
    EXPECT_FALSE(half_->Guard().IsModifying()) << "a failed build ends the change";

    ASSERT_TRUE(half_->AddTarget("cover", size_, texture_));
    ASSERT_TRUE(NodeSetup()->ActivateDataSet(dataSet_));
    EXPECT_FALSE(half_->AddTarget("back", size_, texture_)) << "locked by the tracker";
    EXPECT_EQ(half_->ImageTargetCount(), 1);
    ASSERT_TRUE(NodeSetup()->DeactivateDataSet(dataSet_));
    ASSERT_TRUE(half_->BeginModify());
    EXPECT_FALSE(half_->AddTarget("back", size_, texture_)) << "another change runs";
    half_->EndModify();
    EXPECT_EQ(half_->ImageTargetCount(), 1);
    EXPECT_TRUE(half_->AddTarget("back", size_, texture_));
}

TEST_F(TrackerNFT4AddedTargetTest, ATrackerFollowsTheAddedTarget)
{
    ASSERT_TRUE(half_->AddTarget("cover", size_, texture_));
    ASSERT_TRUE(NodeSetup()->ActivateDataSet(dataSet_));
    ASSERT_TRUE(node_->SetCalibration(&camera_));
    PublishView(ViewPose(0.0f, 0.0f, 0.0f, 0.0f, 0.5f), 1.0);
    node_->Process();
    PublishPose("cover", 0, "DetectorNFT4", ViewPose(0.01f, 0.0f, 0.004f, 0.0f, 0.49f), 1.0);
    for (int frame = 1; frame < 10; ++frame) {
        const KitPose34f truth = ViewPose(0.02f * float(frame), 0.0f, 0.002f * float(frame), 0.0f, 0.5f);
        PublishView(truth, 1.0 + frame);
        node_->Process();
        const std::optional<KitPose34f> tracked = Published("cover", 1, 1.0 + frame);
        ASSERT_TRUE(tracked.has_value()) << "frame " << frame;
        EXPECT_LT(RotationAngleBetween(*tracked, truth), 0.5f * 3.14159265f / 180.0f) << "frame " << frame;
        EXPECT_NEAR(tracked->t[0], truth.t[0], 0.002f) << "frame " << frame;
        EXPECT_NEAR(tracked->t[2], truth.t[2], 0.0025f) << "frame " << frame;
    }
}

}  // namespace
