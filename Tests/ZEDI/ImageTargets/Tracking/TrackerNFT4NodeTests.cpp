// The tracker node's interfaces: set-up, data-set activation and its
// refusals, camera and processing size, image formats, and a frame without
// a data set.

#include "Tests/ZEDI/ImageTargets/TrackerNFT4Fixture.h"
#include "Tests/ZEDI/Graph/NodeConfiguration.h"

#include "ZEDI/ImageTargets/Tracking/TrackerNFT4Interfaces.h"

#include <gtest/gtest.h>

namespace {

using ZEDI::Kit::IDataSet;
using ZEDI::Kit::ImageRequest;
using ZEDI::Kit::ImageRequestList;
using ZEDI::Kit::ITrackerNFT4;
using ZEDI::Kit::NFT4NodeSetup;
using ZEDI::Kit::NFT4NodeVision;
using ZEDI::Kit::QueryInterfaceAs;

class TrackerNFT4NodeTest : public TrackerNFT4Fixture {
protected:
    NFT4NodeSetup* NodeSetup() const
    {
        return static_cast<NFT4NodeSetup*>(QueryInterfaceAs<ZEDI::Kit::ITracker>(facade_));
    }
    NFT4NodeVision* Vision() const
    {
        return static_cast<NFT4NodeVision*>(QueryInterfaceAs<ZEDI::Kit::IVisionTracker>(facade_));
    }
    // A loaded data set that is not active; the caller releases it.
    IDataSet* LoadedDataSet() const
    {
        IDataSet* dataSet = NodeSetup()->CreateDataSet();
        EXPECT_NE(dataSet, nullptr);
        EXPECT_TRUE(dataSet->Load(
            KitNamedValue(KitString((directory_ + "set.xml").c_str()), kKitStoragePlainPath)));
        return dataSet;
    }
};

TEST_F(TrackerNFT4NodeTest, InterfacesAreRegisteredUnderTheirNamesInOrder)
{
    EXPECT_STREQ(node_->GetTypeName(), "TrackerNFT4");
    EXPECT_TRUE(node_->IsKindOf(ZEDI::Kit::BaseNode::GetClassType()));
    EXPECT_STREQ(node_->GetInterfaceName(1), "ITracker");
    EXPECT_STREQ(node_->GetInterfaceName(2), "IVisionTracker");
    EXPECT_STREQ(node_->GetInterfaceName(3), "ITrackerNFT4");
    ASSERT_NE(QueryInterfaceAs<ITrackerNFT4>(facade_), nullptr);
    EXPECT_STREQ(Vision()->GetCameraName().CStr(), "camera-back");
    Vision()->SetCameraName("camera-front");
    EXPECT_STREQ(node_->GetCameraName().CStr(), "camera-front");
}

TEST_F(TrackerNFT4NodeTest, InitIsRefusedOnceTheEngineIsInitialised)
{
    EXPECT_FALSE(node_->Engine().IsInitialised());
    NodeSetup()->Reset();
    EXPECT_TRUE(ConfigureWithDataSet());
    EXPECT_FALSE(NodeSetup()->Init());
    EXPECT_FALSE(node_->Configure(nullptr)) << "Configure initialises first";
    EXPECT_TRUE(NodeSetup()->Deinit());
    EXPECT_TRUE(NodeSetup()->Deinit());
    EXPECT_FALSE(node_->Engine().IsInitialised());
    EXPECT_TRUE(NodeSetup()->Init());
}

TEST_F(TrackerNFT4NodeTest, ConfigurationWithoutAFileOnlyInitialises)
{
    TiXmlElement element("TrackerNFT4");
    EXPECT_TRUE(node_->Configure(&element));
    EXPECT_TRUE(node_->Engine().IsInitialised());
    EXPECT_FALSE(NodeSetup()->HasActiveDataSet());

    ASSERT_TRUE(NodeSetup()->Deinit());
    TiXmlElement withFile = NodeConfiguration("TrackerNFT4", directory_ + "absent.xml");
    EXPECT_FALSE(node_->Configure(&withFile));
    EXPECT_FALSE(NodeSetup()->HasActiveDataSet());
}

TEST_F(TrackerNFT4NodeTest, ActivationIsRefusedWhileAnotherIsActiveOrTheDataSetChanges)
{
    ASSERT_TRUE(NodeSetup()->Init());
    IDataSet* first = LoadedDataSet();
    IDataSet* second = LoadedDataSet();
    ASSERT_TRUE(NodeSetup()->ActivateDataSet(first));
    EXPECT_TRUE(NodeSetup()->HasActiveDataSet());
    EXPECT_EQ(NodeSetup()->GetActiveDataSet(false), first);
    EXPECT_EQ(NodeSetup()->GetActiveDataSet(true), nullptr);
    EXPECT_FALSE(NodeSetup()->ActivateDataSet(first));
    EXPECT_FALSE(NodeSetup()->ActivateDataSet(second));
    EXPECT_FALSE(QueryInterfaceAs<ITrackerNFT4_DataSet>(first)->DataSet()->BeginModify()) << "held locked";
    EXPECT_EQ(node_->Engine().TargetSet(), QueryInterfaceAs<ITrackerNFT4_DataSet>(first)->Targets());

    EXPECT_FALSE(NodeSetup()->DeactivateDataSet(second));
    EXPECT_TRUE(NodeSetup()->DeactivateDataSet(first));
    EXPECT_FALSE(NodeSetup()->DeactivateDataSet(first));
    EXPECT_EQ(node_->Engine().TargetSet(), nullptr);
    EXPECT_TRUE(QueryInterfaceAs<ITrackerNFT4_DataSet>(first)->DataSet()->BeginModify()) << "unlocked again";
    QueryInterfaceAs<ITrackerNFT4_DataSet>(first)->DataSet()->EndModify();

    ASSERT_TRUE(QueryInterfaceAs<ITrackerNFT4_DataSet>(second)->DataSet()->BeginModify());
    EXPECT_FALSE(NodeSetup()->ActivateDataSet(second));
    EXPECT_FALSE(NodeSetup()->HasActiveDataSet());
    QueryInterfaceAs<ITrackerNFT4_DataSet>(second)->DataSet()->EndModify();
    KitReleaseObject(first);
    KitReleaseObject(second);
}

TEST_F(TrackerNFT4NodeTest, TheActiveDataSetOutlivesTheCallersReference)
{
    ASSERT_TRUE(NodeSetup()->Init());
    IDataSet* dataSet = LoadedDataSet();
    ASSERT_TRUE(NodeSetup()->ActivateDataSet(dataSet));
    const uint32_t held = dataSet->GetRefCount();
    KitReleaseObject(dataSet);
    EXPECT_EQ(NodeSetup()->GetActiveDataSet(false)->GetRefCount(), held - 1);
    EXPECT_NE(node_->Engine().TargetSet(), nullptr);
}

TEST_F(TrackerNFT4NodeTest, ACalibrationNeedsTheEngine)
{
    EXPECT_FALSE(Vision()->SetCalibration(&camera_));
    EXPECT_FALSE(node_->Engine().IsCalibrated());
    ASSERT_TRUE(NodeSetup()->Init());
    EXPECT_TRUE(Vision()->SetCalibration(&camera_));
    const ZEDI::Kit::KitBitMask& mask = node_->Engine().CoverageMask();
    EXPECT_EQ(mask.Width(), 320);
    EXPECT_EQ(mask.Height(), 240);
    EXPECT_EQ(mask.Stride(), 40);
    EXPECT_EQ(node_->GetCoverageMask(), &mask);
    EXPECT_FALSE(Vision()->SetCalibration(nullptr)) << "no camera publishes a calibration";
    EXPECT_EQ(node_->EffectiveCalibration().imageWidth, 640.0f);
}

TEST_F(TrackerNFT4NodeTest, ARefusedProcessingSizeKeepsThePreviousOne)
{
    ASSERT_TRUE(NodeSetup()->Init());
    ASSERT_TRUE(Vision()->SetCalibration(&camera_));
    const int32_t half[2] = {320, 240};
    ASSERT_TRUE(Vision()->SetProcessingSize(half));
    EXPECT_EQ(node_->EffectiveCalibration().imageWidth, 320.0f);
    EXPECT_EQ(node_->EffectiveCalibration().fx, 400.0f);
    const int32_t odd[2] = {426, 320};
    EXPECT_FALSE(Vision()->SetProcessingSize(odd));
    EXPECT_EQ(node_->EffectiveCalibration().imageWidth, 320.0f);
    EXPECT_EQ(node_->EffectiveCalibration().imageHeight, 240.0f);
    EXPECT_EQ(node_->Engine().Manager()->Engine().Camera().imageWidth, 320.0f);
}

TEST_F(TrackerNFT4NodeTest, ImageFormatsHalveFromTheProcessingSize)
{
    ImageRequestList requests;
    EXPECT_FALSE(Vision()->GetImageFormats(&requests)) << "no calibration yet";
    ASSERT_TRUE(NodeSetup()->Init());
    const struct {
        float width, height;
        std::vector<int32_t> widths;
    } cases[] = {{640, 480, {640, 320, 160}}, {1280, 720, {1280, 640, 320, 160}}};
    for (const auto& c : cases) {
        KitCameraModel camera = camera_;
        camera.imageWidth = c.width;
        camera.imageHeight = c.height;
        ASSERT_TRUE(Vision()->SetCalibration(&camera));
        ASSERT_TRUE(Vision()->GetImageFormats(&requests));
        ASSERT_EQ(requests.Count(), c.widths.size());
        for (uint32_t i = 0; i < requests.Count(); ++i) {
            const ImageRequest& request = requests[i];
            EXPECT_EQ(request.width, c.widths[i]);
            EXPECT_EQ(request.height, int32_t(c.height) >> i);
            EXPECT_EQ(request.format, 0x10001101u);
            EXPECT_EQ(request.flag, i == 0 ? 1 : 0);
        }
    }
}

TEST_F(TrackerNFT4NodeTest, TheBudgetIsDividedOnlyOnProcessorsThatAllowIt)
{
    auto* settings = QueryInterfaceAs<ITrackerNFT4>(facade_);
    settings->SetParameters(1, 100, 250, 0, 0);
    EXPECT_EQ(node_->Engine().Manager(), nullptr) << "nothing to set before Init";
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(Vision()->SetCalibration(&camera_));
    settings->SetParameters(1, 120, 300, 0, 0);
    EXPECT_TRUE(settings->SetMaxSimultaneousTargets(3));
    EXPECT_EQ(node_->Engine().maxSimultaneousTargets, 3u);
    const KitPose34f pose = ViewPose(0.0f, 0.0f, 0.0f, 0.0f, 0.5f);
    PublishView(pose, 1.0);
    node_->Process();
    PublishPose("cover", 0, "DetectorNFT4", pose, 1.0);
    for (const double time : {2.0, 3.0}) {
        PublishView(pose, time);
        node_->Process();
        ASSERT_TRUE(Published("cover", 1, time).has_value());
    }
    ASSERT_FALSE(node_->Engine().IsKestrel());
    const NFT4TrackingManager& manager = *node_->Engine().Manager();
    EXPECT_FALSE(manager.shareBudget);
    EXPECT_EQ(manager.minFeatures, 120u);
    EXPECT_EQ(manager.featureBudget, 300u);
    EXPECT_EQ(node_->Engine().Manager()->Engine().finalCount, 120u) << "one target would get 300 when divided";
}

TEST_F(TrackerNFT4NodeTest, WithoutADataSetAFrameStopsEarly)
{
    ASSERT_TRUE(NodeSetup()->Init());
    ASSERT_TRUE(Vision()->SetCalibration(&camera_));
    PublishView(ViewPose(0.0f, 0.0f, 0.0f, 0.0f, 0.5f), 1.0);
    node_->Process();
    EXPECT_EQ(node_->GetLastProcessSeconds(), 0.0f);
    EXPECT_EQ(node_->GetLastFrameTime(), 0.0);
}

TEST_F(TrackerNFT4NodeTest, TheCoverageMaskMarksTheTrackedTargetWhenTheDetectorAsks)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(Vision()->SetCalibration(&camera_));
    node_->RequestCoverageMask(true);
    const KitPose34f pose = ViewPose(0.0f, 0.0f, 0.0f, 0.0f, 0.5f);
    PublishView(pose, 1.0);
    node_->Process();
    PublishPose("cover", 0, "DetectorNFT4", pose, 1.0);
    PublishView(pose, 2.0);
    node_->Process();
    ASSERT_TRUE(Published("cover", 1, 2.0).has_value());
    const ZEDI::Kit::KitBitMask* mask = node_->GetCoverageMask();
    ASSERT_NE(mask, nullptr);
    // The target covers 320 x 240 camera pixels around the centre: 160 x 120 mask bits.
    const int32_t set = mask->CountSetBits();
    EXPECT_GT(set, 160 * 120 / 2);
    EXPECT_LT(set, 240 * 180);
    const uint8_t* bits = mask->Bits();
    EXPECT_EQ(bits[0], 0) << "the corner shows no target";
    // Every point the walk found at level 0 is marked, at half its position.
    const std::vector<TrackCorrespondence>& found = CoverTarget()->trackingState->correspondences[0];
    ASSERT_GE(found.size(), 25u);
    for (size_t i = 0; i < 25; ++i) {
        const int32_t x = int32_t(found[i].u) / 2;
        const int32_t y = int32_t(found[i].v) / 2;
        EXPECT_NE(bits[y * mask->Stride() + x / 8] & (0x80 >> (x % 8)), 0) << x << " " << y;
    }
}

} // namespace
