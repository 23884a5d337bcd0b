// The natural-feature detector node in a processing graph fed synthetic
// camera frames: what it publishes, what it leaves out, the budget it takes
// from the tracker node, and its interface objects.

#include "Tests/ZEDI/ImageTargets/DetectorNFT4Fixture.h"
#include "Tests/Platform/Capture/FrameClockOn.h"
#include "Tests/ZEDI/Graph/NodeConfiguration.h"

#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/Detection/DetectorNFT4Interfaces.h"

#include <cmath>

using ZEDI::Kit::DetectorNFT4;
using ZEDI::Kit::IDataSet;
using ZEDI::Kit::IDetectorNFT4;
using ZEDI::Kit::ITracker;
using ZEDI::Kit::IVisionTracker;
using ZEDI::Kit::NFT4NodeSetup;
using ZEDI::Kit::NFT4NodeVision;
using ZEDI::Kit::QueryInterfaceAs;

namespace {

class DetectorNFT4Test : public DetectorNFT4Fixture {
protected:
    NFT4NodeSetup* NodeSetup() const { return static_cast<NFT4NodeSetup*>(QueryInterfaceAs<ITracker>(detectorNode_)); }
    NFT4NodeVision* Vision() const
    {
        return static_cast<NFT4NodeVision*>(QueryInterfaceAs<IVisionTracker>(detectorNode_));
    }
    IDetectorNFT4* Settings() const { return QueryInterfaceAs<IDetectorNFT4>(detectorNode_); }

    // A loaded data set of the node's kind, held by the caller.
    IDataSet* LoadedDataSet() const
    {
        IDataSet* dataSet = NodeSetup()->CreateDataSet();
        EXPECT_NE(dataSet, nullptr);
        EXPECT_TRUE(dataSet->Load(
            KitNamedValue(KitString((directory_ + "posters.xml").c_str()), kKitStoragePlainPath)));
        return dataSet;
    }

    const DetectionCore& Core() const { return *detector_->GetEngine().GetCore(); }
};

TEST_F(DetectorNFT4Test, FindsTheTargetWarpedIntoTheFrameAndPublishesItsPose)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    RunFrame(FrameShowing(poster_, pose_), 3.5);

    const std::vector<PublishedDetection> found = Detections();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "poster");
    EXPECT_EQ(found[0].source, "DetectorNFT4");
    EXPECT_EQ(found[0].flags, 0u);
    EXPECT_EQ(found[0].time, 3.5);
    EXPECT_LT(RotationDifferenceDegrees(found[0].pose, pose_.rotation.data()), 2.0f);
    const float distance = std::hypot(pose_.translation[0], pose_.translation[1], pose_.translation[2]);
    const float error = std::hypot(found[0].pose[9] - pose_.translation[0], found[0].pose[10] - pose_.translation[1],
                                   found[0].pose[11] - pose_.translation[2]);
    EXPECT_LT(error, 0.02f * distance);
    EXPECT_EQ(detector_->GetLastFrameTime(), 3.5);
    EXPECT_GT(detector_->GetLastResultTime(), 0.0);
    EXPECT_GT(detector_->GetEngine().GetDetectionSeconds(), 0.0f);

    // The same frame is not looked at twice.
    RunFrame(FrameShowing(poster_, pose_), 3.5);
    EXPECT_EQ(Detections().size(), 1u);
}

TEST_F(DetectorNFT4Test, FindsTheOtherTargetAndNothingWhereNoTargetIsShown)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    RunFrame(background_, 1.0);
    EXPECT_TRUE(Detections().empty());
    EXPECT_EQ(detector_->GetLastFrameTime(), 1.0) << "the frame was searched";
    EXPECT_TRUE(tracker_->detectionTimes.empty()) << "nothing for the tracker to take over";

    RunFrame(FrameShowing(other_, FacingPose(-15.0f, -20.0f, {-0.01f, 0.01f, 0.4f})), 2.0);
    const std::vector<PublishedDetection> found = Detections();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "other");
    EXPECT_EQ(found[0].time, 2.0);
    EXPECT_EQ(tracker_->detectionTimes, std::vector<double>{2.0}) << "the tracker takes it over in the same frame";
}

TEST_F(DetectorNFT4Test, WithAsManyTargetsTrackedAsMayBeNoFrameIsFetched)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    tracker_->trackedNames = {"other"};
    RunFrame(FrameShowing(poster_, pose_), 1.0);
    EXPECT_TRUE(Detections().empty());
    EXPECT_EQ(detector_->GetLastFrameTime(), 0.0) << "one of one target tracked";
    EXPECT_TRUE(tracker_->maskRequests.empty());
}

TEST_F(DetectorNFT4Test, ATrackedTargetIsNotDetectedAgainAndTheTrackerIsAskedForItsMask)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(Settings()->SetMaxSimultaneousTargets(2));
    tracker_->trackedNames = {"poster"};
    RunFrame(FrameShowing(poster_, pose_), 1.0);
    EXPECT_EQ(detector_->GetLastFrameTime(), 1.0) << "one of two targets tracked: the frame is searched";
    EXPECT_TRUE(Detections().empty());
    EXPECT_EQ(tracker_->maskRequests, std::vector<bool>{true});

    tracker_->trackedNames.clear();
    RunFrame(FrameShowing(poster_, pose_), 2.0);
    ASSERT_EQ(Detections().size(), 1u) << "once no longer tracked it is found";
}

TEST_F(DetectorNFT4Test, WhatTheTrackersCoverageMaskCoversIsNotSearched)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(Settings()->SetMaxSimultaneousTargets(2));
    ZEDI::Kit::KitBitMask coverage;
    coverage.Resize(camera_.width, camera_.height);
    coverage.Clear();
    coverage.SetRect(camera_.width / 2, camera_.height / 2, camera_.width + 2, camera_.height + 2);
    tracker_->coverage = &coverage;
    tracker_->trackedNames = {"other"};
    RunFrame(FrameShowing(poster_, pose_), 1.0);
    EXPECT_EQ(detector_->GetLastFrameTime(), 1.0);
    EXPECT_TRUE(Detections().empty()) << "the whole frame is covered";

    coverage.Clear();
    RunFrame(FrameShowing(poster_, pose_), 2.0);
    EXPECT_EQ(Detections().size(), 1u);

    // With one target at a time no mask is asked for, so none is used.
    ASSERT_TRUE(Settings()->SetMaxSimultaneousTargets(1));
    coverage.SetRect(camera_.width / 2, camera_.height / 2, camera_.width + 2, camera_.height + 2);
    tracker_->trackedNames.clear();
    RunFrame(FrameShowing(poster_, pose_), 3.0);
    EXPECT_EQ(Detections().size(), 2u);
    tracker_->coverage = nullptr;
}

TEST_F(DetectorNFT4Test, ADisabledTargetIsNeverPublished)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    Described("poster")->enabled = false;
    RunFrame(FrameShowing(poster_, pose_), 1.0);
    EXPECT_EQ(detector_->GetLastFrameTime(), 1.0);
    EXPECT_TRUE(Detections().empty());
    EXPECT_EQ(tracker_->maskRequests, std::vector<bool>{false}) << "one target at a time: no mask";
}

TEST_F(DetectorNFT4Test, InBudgetModeATrackerFrameOfThirtyMillisecondsLeavesNothingToDetectWith)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(Settings()->SetBudgetMode(true));
    tracker_->lastSeconds = 0.030f;
    RunFrame(FrameShowing(poster_, pose_), 1.0);
    EXPECT_TRUE(Detections().empty());
    EXPECT_TRUE(detector_->GetEngine().DetectedThisFrame());
    EXPECT_EQ(detector_->GetEngine().GetDetectionCount(), 0);
    EXPECT_EQ(Core().extractionSeconds, 0.0f) << "nothing ran";
    EXPECT_EQ(detector_->GetLastFrameTime(), 1.0);
}

// On the player's frame clock each frame waits for its picture's tracking,
// so a detection is never cut short by the time it takes: the same frames
// find the same targets at any load.
TEST_F(DetectorNFT4Test, OnThePlayersFrameClockABudgetedDetectionEndsInItsOwnFrame)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(Settings()->SetBudgetMode(true));
    tracker_->lastSeconds = 0.030f;
    const FrameClockOn on;
    RunFrame(FrameShowing(poster_, pose_), 1.0);
    EXPECT_EQ(Detections().size(), 1u) << "the tracker's 30 ms left no budget, but the frame clock needs none";
    EXPECT_EQ(detector_->GetEngine().GetDetectionCount(), 1);
}

TEST_F(DetectorNFT4Test, WithoutATrackerOnItsCameraTheDetectorHasTheWholeBudget)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(Settings()->SetBudgetMode(true));
    tracker_->lastSeconds = 0.030f;
    tracker_->cameraName = KitString("camera-front");
    RunFrame(FrameShowing(poster_, pose_), 1.0);
    EXPECT_GT(Core().extractionSeconds, 0.0f) << "the budget was not the tracker's remainder";
    EXPECT_TRUE(tracker_->maskRequests.empty());
}

TEST_F(DetectorNFT4Test, WithoutDataSetOrCalibrationNothingIsSearched)
{
    RunFrame(FrameShowing(poster_, pose_), 1.0);
    EXPECT_EQ(detector_->GetLastFrameTime(), 0.0) << "no data set";

    ASSERT_TRUE(ConfigureWithDataSet());
    graph_->GetAttributeStore()->Clear();
    RunFrame(FrameShowing(poster_, pose_), 2.0);
    EXPECT_FALSE(detector_->IsCalibrated());
    EXPECT_EQ(detector_->GetLastFrameTime(), 0.0) << "no calibration";

    PublishCalibration();
    RunFrame(FrameShowing(poster_, pose_), 3.0);
    EXPECT_TRUE(detector_->IsCalibrated());
    EXPECT_EQ(Detections().size(), 1u);
}

TEST_F(DetectorNFT4Test, ConfigureBuildsTheCoreOnceAndActivatesOnlyALoadedDataSet)
{
    EXPECT_TRUE(detector_->Configure(nullptr)) << "nothing to load";
    EXPECT_TRUE(detector_->GetEngine().HasCore());
    EXPECT_FALSE(ConfigureWithDataSet()) << "the core exists already";
    EXPECT_FALSE(NodeSetup()->HasActiveDataSet());

    ASSERT_TRUE(NodeSetup()->Deinit());
    TiXmlElement element = NodeConfiguration("DetectorNFT4", directory_ + "absent.xml");
    CapturedLog log;
    EXPECT_FALSE(detector_->Configure(&element));
    EXPECT_FALSE(NodeSetup()->HasActiveDataSet());
}

TEST_F(DetectorNFT4Test, TheFactoryMakesTheNodeWithItsThreeInterfaces)
{
    EXPECT_STREQ(detector_->GetTypeName(), "DetectorNFT4");
    EXPECT_STREQ(detector_->GetName().CStr(), "DetectorNFT4");
    EXPECT_TRUE(detector_->IsKindOf(ZEDI::Kit::BaseNode::GetClassType()));
    EXPECT_STREQ(detector_->GetInterfaceName(1), "ITracker");
    EXPECT_STREQ(detector_->GetInterfaceName(2), "IVisionTracker");
    EXPECT_STREQ(detector_->GetInterfaceName(3), "IDetectorNFT4");
    EXPECT_EQ(QueryInterfaceAs<ITracker>(Settings()), NodeSetup()) << "one interface finds the others";
    const uint32_t before = detector_->GetRefCount();
    Settings()->AddRef();
    EXPECT_EQ(detector_->GetRefCount(), before + 1);
    Settings()->Release();
    EXPECT_STREQ(Vision()->GetCameraName().CStr(), "camera-back");
    Vision()->SetCameraName("camera-front");
    EXPECT_STREQ(detector_->GetCameraName().CStr(), "camera-front");
}

TEST_F(DetectorNFT4Test, ActivationIsRefusedWhileActiveOrModifyingAndDeactivationOfAnother)
{
    ASSERT_TRUE(NodeSetup()->Init());
    IDataSet* first = LoadedDataSet();
    IDataSet* second = LoadedDataSet();
    ASSERT_TRUE(NodeSetup()->ActivateDataSet(first));
    EXPECT_TRUE(NodeSetup()->HasActiveDataSet());
    EXPECT_EQ(NodeSetup()->GetActiveDataSet(false), first);
    EXPECT_EQ(NodeSetup()->GetActiveDataSet(true), nullptr);
    EXPECT_NE(detector_->GetEngine().GetTargetList(), nullptr);

    EXPECT_FALSE(NodeSetup()->ActivateDataSet(second)) << "another is active";
    EXPECT_EQ(NodeSetup()->GetActiveDataSet(false), first);
    EXPECT_EQ(QueryInterfaceAs<IDetectorNFT4_DataSet>(second)->DataSet()->Guard().LockCount(), 0);
    EXPECT_FALSE(NodeSetup()->DeactivateDataSet(second));
    EXPECT_FALSE(QueryInterfaceAs<IDetectorNFT4_DataSet>(first)->DataSet()->BeginModify()) << "locked";

    ASSERT_TRUE(NodeSetup()->DeactivateDataSet(first));
    EXPECT_FALSE(NodeSetup()->HasActiveDataSet());
    EXPECT_EQ(detector_->GetEngine().GetTargetList(), nullptr);
    DetectorNFT4_DataSet* modified = QueryInterfaceAs<IDetectorNFT4_DataSet>(second)->DataSet();
    ASSERT_TRUE(modified->BeginModify());
    CapturedLog log;
    EXPECT_FALSE(NodeSetup()->ActivateDataSet(second)) << "being modified";
    EXPECT_FALSE(NodeSetup()->HasActiveDataSet());
    modified->EndModify();
    EXPECT_TRUE(NodeSetup()->ActivateDataSet(second));
    KitReleaseObject(first);
    KitReleaseObject(second);
}

TEST_F(DetectorNFT4Test, SettingsGoToTheEngineAndTheBudgetIsInMilliseconds)
{
    EXPECT_EQ(detector_->GetTimeBudget(), 0.025f);
    EXPECT_EQ(detector_->GetEngine().maxSimultaneousTargets, 1);
    EXPECT_FALSE(detector_->GetEngine().budgetMode);
    EXPECT_TRUE(Settings()->SetTimeBudget(40));
    EXPECT_EQ(detector_->GetTimeBudget(), 0.040f);
    EXPECT_TRUE(Settings()->SetTimeBudget(25));
    EXPECT_EQ(detector_->GetTimeBudget(), 0.025f);
    EXPECT_TRUE(Settings()->SetMaxSimultaneousTargets(3));
    EXPECT_EQ(detector_->GetEngine().maxSimultaneousTargets, 3);
    EXPECT_TRUE(Settings()->SetBudgetMode(true));
    EXPECT_TRUE(detector_->GetEngine().budgetMode);
}

TEST_F(DetectorNFT4Test, ACalibrationNeedsTheCoreAndAProcessingSizeOfOneOrHalfTheCameraSize)
{
    KitCameraModel model = KitPinholeCameraModel(640, 480, 800, 800, 320, 240);
    EXPECT_FALSE(Vision()->SetCalibration(&model)) << "no core yet";
    EXPECT_FALSE(detector_->IsCalibrated());
    ASSERT_TRUE(NodeSetup()->Init());
    ASSERT_TRUE(Vision()->SetCalibration(&model));
    EXPECT_TRUE(detector_->GetEngine().IsCalibrated());

    struct Case {
        int32_t width, height;
        bool accepted;
        float fx, fy, cx, cy;
    };
    const Case cases[] = {
        {320, 240, true, 400, 400, 160, 120},   {640, 480, true, 800, 800, 320, 240},
        {320, 480, true, 400, 800, 160, 240},   {426, 320, false, 400, 800, 160, 240},
        {640, 240, true, 800, 400, 320, 120},   {480, 360, false, 800, 400, 320, 120},
    };
    for (const Case& c : cases) {
        const int32_t size[2] = {c.width, c.height};
        EXPECT_EQ(Vision()->SetProcessingSize(size), c.accepted) << c.width << " x " << c.height;
        const KitCameraModel& effective = detector_->GetEffectiveCalibration();
        EXPECT_EQ(effective.fx, c.fx) << c.width << " x " << c.height;
        EXPECT_EQ(effective.fy, c.fy) << c.width << " x " << c.height;
        EXPECT_EQ(effective.cx, c.cx) << c.width << " x " << c.height;
        EXPECT_EQ(effective.cy, c.cy) << c.width << " x " << c.height;
        EXPECT_EQ(detector_->GetEngine().GetCalibration().fy, c.fy) << "the engine has the effective model";
    }

    // A new calibration drops the processing size.
    ASSERT_TRUE(Vision()->SetCalibration(&model));
    EXPECT_EQ(detector_->GetEffectiveCalibration().imageHeight, 480.0f);
}

TEST_F(DetectorNFT4Test, ImageFormatsAskTheCameraForTheFirstLevelOnly)
{
    ZEDI::Kit::ImageRequestList requests;
    requests.Append({1, 1, 0, 1});
    EXPECT_FALSE(Vision()->GetImageFormats(&requests)) << "no calibration";
    EXPECT_EQ(requests.Count(), 0u);
    ASSERT_TRUE(NodeSetup()->Init());

    struct Case {
        float width, height;
        uint32_t levels;
    };
    for (const Case& c : {Case{640, 480, 2}, Case{641, 480, 3}, Case{480, 640, 2}, Case{1280, 720, 3}}) {
        KitCameraModel model;
        model.imageWidth = c.width;
        model.imageHeight = c.height;
        model.fx = model.fy = 500;
        ASSERT_TRUE(Vision()->SetCalibration(&model));
        ASSERT_TRUE(Vision()->GetImageFormats(&requests));
        ASSERT_EQ(requests.Count(), c.levels) << c.width;
        for (uint32_t i = 0; i < c.levels; ++i) {
            EXPECT_EQ(requests[i].width, int32_t(c.width) >> i);
            EXPECT_EQ(requests[i].height, int32_t(c.height) >> i);
            EXPECT_EQ(requests[i].format, 0x10001101u);
            EXPECT_EQ(requests[i].flag, i == 0 ? 1 : 0);
        }
    }
}

}  // namespace
