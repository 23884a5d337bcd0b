// The image tracker over its real nodes behind a camera source: a target
// shown to the camera is detected in one frame, tracked from the next, and
// each frame's result carries the pose the frame was rendered at.

#include "Tests/ZEDI/ImageTargets/TrackerNFT4Fixture.h"

#include "ZEDI/ImageTargets/ImageTracker/ImageTargetResult.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4NodeFactories.h"
#include "ZEDI/ImageTargets/Detection/NFT4NodeInterfaces.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4TrackerImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/Trackable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ZEDI::Kit::NFT4TrackerImpl;

// A slow turn about y while drifting sideways.
KitPose34f MovingPose(int frame)
{
    return ViewPose(0.01f * float(frame), 0.0f, -0.01f + 0.002f * float(frame), 0.004f, 0.5f);
}

class NFT4TrackerPipelineTest : public TrackerNFT4Fixture {};

TEST_F(NFT4TrackerPipelineTest, ATargetShownToTheCameraIsDetectedThenTrackedAtItsPose)
{
    NFT4TrackerImpl tracker(ZEDI::Kit::NFT4NodeFactory);
    for (uint32_t i = 0; i < tracker.getNodeFactoryCount(); ++i) {
        ZEDI::Kit::NodeFactory* factory = tracker.getNodeFactory(i);
        if (!graph_->RegisterNodeFactory(factory)) {
            delete factory;
        }
    }
    ZEDI::Kit::INode* camera = graph_->CreateNode("SourceNode");
    ASSERT_NE(camera, nullptr);
    camera->AddRef();
    camera->SetLabel(KitString("camera-back"));
    ASSERT_TRUE(tracker.attachToGraph(graph_, camera));
    ASSERT_TRUE(tracker.init());
    for (ZEDI::Kit::INode* node : {tracker.GetDetectorNode(), tracker.GetTrackerNode()}) {
        ASSERT_TRUE(ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::NFT4NodeVision>(node)->SetCalibration(&camera_));
    }
    ZEDI::Kit::NFT4DataSet* dataSet = tracker.CreateDataSet();
    ASSERT_NE(dataSet, nullptr);
    ASSERT_TRUE(dataSet->Load((directory_ + "set.xml").c_str(), 2));
    ASSERT_TRUE(tracker.ActivateDataSet(dataSet));
    ASSERT_TRUE(tracker.Start());

    int firstResult = 0;
    float worstTranslation = 0.0f;
    float worstRotation = 0.0f;
    ZEDI::Kit::ResultList results;
    for (int frame = 1; frame <= 8; ++frame) {
        const double time = double(frame);
        PublishView(MovingPose(frame), time);
        // Each frame the tracker node runs before the detector node.
        tracker.GetTrackerNode()->GetNode()->Process();
        tracker.GetDetectorNode()->GetNode()->Process();
        tracker.collectResults(graph_->GetAttributeStore(), &results, time);
        if (results.Count() == 0) {
            EXPECT_EQ(firstResult, 0) << "lost in frame " << frame;
            continue;
        }
        ASSERT_EQ(results.Count(), 1u);
        const auto& cover = static_cast<const ZEDI::Kit::ImageTargetResult&>(*results[0]);
        EXPECT_EQ(cover.GetTrackableId(), dataSet->GetTrackable(0)->GetId());
        float pose[12];
        cover.GetPose(pose);
        const KitPose34f truth = MovingPose(frame);
        KitPose34f measured;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                measured.r[3 * row + column] = pose[4 * row + column];
            }
            measured.t[row] = pose[4 * row + 3];
        }
        worstRotation = std::max(worstRotation, RotationAngleBetween(measured, truth) * 180.0f / 3.14159265f);
        worstTranslation = std::max(worstTranslation, std::hypot(measured.t[0] - truth.t[0], measured.t[1] - truth.t[1],
                                                                 measured.t[2] - truth.t[2]) / truth.t[2]);
        firstResult = firstResult == 0 ? frame : firstResult;
        EXPECT_TRUE(tracker.releaseResult(results[0]));
        results.Clear();
    }
    // Run one by one outside a run of the camera's source, the detector finds
    // no tracker node to hand its detection to in the same frame.
    EXPECT_EQ(firstResult, 2) << "detected in the first frame, tracked from the second";
    EXPECT_LT(worstRotation, 1.0f);
    EXPECT_LT(worstTranslation, 0.01f);

    EXPECT_TRUE(tracker.Stop());
    EXPECT_TRUE(tracker.DeactivateDataSet(dataSet));
    EXPECT_TRUE(tracker.DestroyDataSet(dataSet));
    tracker.deinit();
    tracker.detachFromGraph(graph_, camera);
    KitReleaseObject(camera);
}

}  // namespace
