// The image tracker over stand-ins of its two nodes: where it puts them in
// the camera's graph, how it drives them, the data sets it activates in
// both, the button changes it brackets and the results it makes of what the
// tracker node publishes.

#include "Tests/ZEDI/ImageTargets/FakeNFT4Nodes.h"
#include "Tests/ZEDI/Camera/RecordingCamera.h"
#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetResult.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4Tracker.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <gtest/gtest.h>

#include <memory>

using ZEDI::Kit::INode;
using ZEDI::Kit::NFT4DataSet;
using ZEDI::Kit::NFT4TrackerBridge;
using ZEDI::Kit::NFT4TrackerImpl;

namespace {

// A camera source feeding a "Reporter" node, the factories of both
// stand-ins, and the data set of cover and back.
class NFT4TrackerTest : public ArchiveDirectory {
protected:
    void SetUp() override
    {
        ArchiveDirectory::SetUp();
        path_ = BuildCoverAndBack();

        graph_ = ZEDI::Kit::CreateGraphCore();
        graph_->AddRef();
        camera_ = Made("SourceNode");
        camera_->SetLabel(KitString("camera-front"));
        reporter_ = Made("Reporter");
        ASSERT_TRUE(camera_->GetOutput(0)->Connect(reporter_->GetInput(0)));

        ZEDI::Kit::NFT4TrackerFactory factory([this](uint32_t index) -> ZEDI::Kit::NodeFactory* {
            return new FakeNFT4NodeFactory(index == 0 ? "DetectorNFT4" : "TrackerNFT4", &log_);
        });
        EXPECT_STREQ(factory.getTypeName(), "NFT4Tracker");
        ZEDI::Kit::Tracker* tracker = nullptr;
        ZEDI::Kit::TrackerImpl* implementation = nullptr;
        ASSERT_TRUE(factory.create(&tracker, &implementation));
        bridge_.reset(static_cast<NFT4TrackerBridge*>(tracker));
        implementation_.reset(static_cast<NFT4TrackerImpl*>(implementation));
    }

    void TearDown() override
    {
        bridge_.reset();
        implementation_.reset();
        KitReleaseObject(reporter_);
        KitReleaseObject(camera_);
        graph_->Clear();
        KitReleaseObject(graph_);
        ArchiveDirectory::TearDown();
    }

    INode* Made(const char* type)
    {
        INode* node = graph_->CreateNode(type);
        EXPECT_NE(node, nullptr) << type;
        node->AddRef();
        return node;
    }

    void RegisterNodeFactories()
    {
        ASSERT_EQ(implementation_->getNodeFactoryCount(), 2u);
        for (uint32_t i = 0; i < implementation_->getNodeFactoryCount(); ++i) {
            ASSERT_TRUE(graph_->RegisterNodeFactory(implementation_->getNodeFactory(i)));
        }
    }

    // Bound to the camera and set up, with the log emptied.
    void Bind()
    {
        RegisterNodeFactories();
        ASSERT_TRUE(implementation_->attachToGraph(graph_, camera_));
        ASSERT_TRUE(implementation_->init());
        log_.clear();
    }

    FakeNFT4Node& Detector() const { return static_cast<FakeNFT4Node&>(*implementation_->GetDetectorNode()->GetNode()); }
    FakeNFT4Node& Tracker() const { return static_cast<FakeNFT4Node&>(*implementation_->GetTrackerNode()->GetNode()); }

    NFT4DataSet* LoadedDataSet()
    {
        NFT4DataSet* dataSet = bridge_->CreateDataSet();
        EXPECT_NE(dataSet, nullptr);
        if (dataSet != nullptr) {
            EXPECT_TRUE(dataSet->Load(path_.c_str(), 2));
        }
        return dataSet;
    }

    NodeCallLog TakeLog() { return std::exchange(log_, {}); }

    ZEDI::Kit::ImageTargetImpl& Cover(NFT4DataSet* dataSet) const
    {
        return static_cast<ZEDI::Kit::ImageTargetImpl&>(*dataSet->GetTrackable(0));
    }

    std::string path_;
    NodeCallLog log_;
    ZEDI::Kit::GraphCore* graph_ = nullptr;
    INode* camera_ = nullptr;
    INode* reporter_ = nullptr;
    std::unique_ptr<NFT4TrackerBridge> bridge_;
    std::unique_ptr<NFT4TrackerImpl> implementation_;
};

INode* NextOf(const INode* node)
{
    ZEDI::Kit::InputPort* next = node->GetOutput(0)->GetConnection();
    return next != nullptr ? next->GetNodeInterface() : nullptr;
}

const NodeCallLog kPause = {"DetectorNFT4:LockGate", "TrackerNFT4:LockGate", "DetectorNFT4:WaitIdle",
                            "TrackerNFT4:WaitIdle"};
const NodeCallLog kResume = {"DetectorNFT4:UnlockGate", "TrackerNFT4:UnlockGate"};

NodeCallLog Bracketed(const NodeCallLog& calls)
{
    NodeCallLog all = kPause;
    all.insert(all.end(), calls.begin(), calls.end());
    all.insert(all.end(), kResume.begin(), kResume.end());
    return all;
}

}  // namespace

TEST_F(NFT4TrackerTest, TheTrackerNodeRunsBehindTheCameraAndTheDetectorBehindIt)
{
    EXPECT_TRUE(bridge_->IsKindOf(ZEDI::Kit::NFT4Tracker::GetClassType()));
    EXPECT_TRUE(bridge_->IsKindOf(ZEDI::Kit::Tracker::GetClassType()));
    EXPECT_STREQ(bridge_->GetTypeName(), "NFT4TrackerBridge");
    EXPECT_TRUE(implementation_->IsKindOf(ZEDI::Kit::TrackerImpl::GetClassType()));
    EXPECT_EQ(implementation_->getNodeFactory(2), nullptr);

    // Without the nodes' factories there is nothing to attach.
    EXPECT_FALSE(implementation_->attachToGraph(graph_, camera_));
    EXPECT_FALSE(implementation_->init());
    EXPECT_EQ(NextOf(camera_), reporter_);

    RegisterNodeFactories();
    ASSERT_TRUE(implementation_->attachToGraph(graph_, camera_));
    INode* tracker = implementation_->GetTrackerNode();
    INode* detector = implementation_->GetDetectorNode();
    EXPECT_STREQ(tracker->GetName().CStr(), "TrackerNFT4");
    EXPECT_STREQ(detector->GetName().CStr(), "DetectorNFT4");
    EXPECT_EQ(NextOf(camera_), tracker);
    EXPECT_EQ(NextOf(tracker), detector);
    EXPECT_EQ(NextOf(detector), reporter_);

    // Both nodes learn the camera's name and are set up, stopped.
    ASSERT_TRUE(implementation_->init());
    EXPECT_EQ(Detector().cameraName, "camera-front");
    EXPECT_EQ(Tracker().cameraName, "camera-front");
    EXPECT_EQ(TakeLog(), (NodeCallLog{"DetectorNFT4:Init", "TrackerNFT4:Init", "DetectorNFT4:Halt", "TrackerNFT4:Halt",
                                      "DetectorNFT4:WaitIdle", "TrackerNFT4:WaitIdle"}));
    Tracker().refuseInit = true;
    EXPECT_FALSE(implementation_->init());

    implementation_->detachFromGraph(graph_, camera_);
    EXPECT_EQ(NextOf(camera_), reporter_);
    EXPECT_EQ(implementation_->GetTrackerNode(), nullptr);
    EXPECT_FALSE(bridge_->Start());
    EXPECT_EQ(bridge_->CreateDataSet(), nullptr);
}

TEST_F(NFT4TrackerTest, TheNodesGoBehindTheCamerasMotionModel)
{
    INode* model = Made("MotionModelConstantVelocity");
    ASSERT_TRUE(camera_->GetOutput(0)->Connect(model->GetInput(0)));
    ASSERT_TRUE(model->GetOutput(0)->Connect(reporter_->GetInput(0)));
    RegisterNodeFactories();
    ASSERT_TRUE(implementation_->attachToGraph(graph_, camera_));
    EXPECT_EQ(NextOf(camera_), model);
    EXPECT_EQ(NextOf(model), implementation_->GetTrackerNode());
    EXPECT_EQ(NextOf(implementation_->GetDetectorNode()), reporter_);
    implementation_->detachFromGraph(graph_, camera_);
    EXPECT_EQ(NextOf(model), reporter_);
    KitReleaseObject(model);
}

TEST_F(NFT4TrackerTest, StartResetsBothNodesAndLetsThemRunStopHaltsThem)
{
    Bind();
    EXPECT_TRUE(bridge_->Start());
    EXPECT_EQ(TakeLog(),
              (NodeCallLog{"DetectorNFT4:Reset", "TrackerNFT4:Reset", "DetectorNFT4:Run", "TrackerNFT4:Run"}));
    EXPECT_EQ(Detector().GetState(), ZEDI::Kit::BaseNode::kStateActive);
    EXPECT_TRUE(bridge_->Stop());
    EXPECT_EQ(TakeLog(), (NodeCallLog{"DetectorNFT4:Halt", "TrackerNFT4:Halt", "DetectorNFT4:WaitIdle",
                                      "TrackerNFT4:WaitIdle"}));
    EXPECT_EQ(Tracker().GetState(), ZEDI::Kit::BaseNode::kStatePassThrough);
}

TEST_F(NFT4TrackerTest, OneDataSetAtATimeIsActiveInBothNodes)
{
    Bind();
    NFT4DataSet* first = LoadedDataSet();
    NFT4DataSet* second = LoadedDataSet();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TakeLog(), (NodeCallLog{"DetectorNFT4:CreateDataSet", "TrackerNFT4:CreateDataSet",
                                      "DetectorNFT4:CreateDataSet", "TrackerNFT4:CreateDataSet"}));

    EXPECT_TRUE(bridge_->ActivateDataSet(first));
    EXPECT_EQ(TakeLog(), Bracketed({"DetectorNFT4:Activate", "TrackerNFT4:Activate"}));
    EXPECT_EQ(bridge_->GetActiveDataSet(), first);
    EXPECT_EQ(first->GetActiveTracker(), implementation_.get());
    EXPECT_EQ(Detector().active, first->DetectorHalf());
    EXPECT_EQ(Tracker().active, first->TrackerHalf());

    // A second data set is refused without pausing the nodes; the active one
    // changes nothing and cannot be destroyed.
    EXPECT_FALSE(bridge_->ActivateDataSet(second));
    EXPECT_FALSE(bridge_->ActivateDataSet(nullptr));
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(first->CreateMultiTarget("box"), nullptr);
    EXPECT_FALSE(bridge_->DestroyDataSet(first));
    EXPECT_FALSE(bridge_->DestroyDataSet(nullptr));

    {
        CapturedLog messages;
        EXPECT_FALSE(bridge_->DeactivateDataSet(second));
        EXPECT_NE(messages.Take().find("Failed to deactivate data set because this data set is not active."),
                  std::string::npos);
    }
    EXPECT_TRUE(TakeLog().empty());

    EXPECT_TRUE(bridge_->DeactivateDataSet(first));
    EXPECT_EQ(TakeLog(), Bracketed({"DetectorNFT4:Deactivate", "TrackerNFT4:Deactivate"}));
    EXPECT_EQ(bridge_->GetActiveDataSet(), nullptr);
    EXPECT_EQ(first->GetActiveTracker(), nullptr);
    EXPECT_EQ(Tracker().active, nullptr);
    EXPECT_NE(first->CreateMultiTarget("box"), nullptr);

    EXPECT_TRUE(bridge_->ActivateDataSet(second));
    EXPECT_TRUE(bridge_->DestroyDataSet(first));
    EXPECT_TRUE(bridge_->DeactivateDataSet(second));
    EXPECT_TRUE(bridge_->DestroyDataSet(second));
}

TEST_F(NFT4TrackerTest, ARefusedHalfLeavesNeitherNodeWithTheDataSet)
{
    Bind();
    NFT4DataSet* dataSet = LoadedDataSet();
    TakeLog();
    Tracker().refuseActivation = true;
    EXPECT_FALSE(bridge_->ActivateDataSet(dataSet));
    EXPECT_EQ(TakeLog(), Bracketed({"DetectorNFT4:Activate", "TrackerNFT4:Activate", "DetectorNFT4:Deactivate"}));
    EXPECT_EQ(Detector().active, nullptr);
    EXPECT_EQ(bridge_->GetActiveDataSet(), nullptr);
    // Its activation was given back: it changes, and activates later.
    EXPECT_NE(dataSet->CreateMultiTarget("box"), nullptr);
    Tracker().refuseActivation = false;
    EXPECT_TRUE(bridge_->ActivateDataSet(dataSet));

    // A refused deactivation keeps the data set active in both nodes.
    Tracker().refuseDeactivation = true;
    TakeLog();
    EXPECT_FALSE(bridge_->DeactivateDataSet(dataSet));
    EXPECT_EQ(TakeLog(), Bracketed({"DetectorNFT4:Deactivate", "TrackerNFT4:Deactivate", "DetectorNFT4:Activate"}));
    EXPECT_EQ(bridge_->GetActiveDataSet(), dataSet);
    EXPECT_EQ(Detector().active, dataSet->DetectorHalf());
    Tracker().refuseDeactivation = false;
    EXPECT_TRUE(bridge_->DeactivateDataSet(dataSet));

    // A data set under change is not activated.
    NFT4DataSet* changing = LoadedDataSet();
    TakeLog();
    EXPECT_FALSE(changing->Modify([&] { return bridge_->ActivateDataSet(changing); }, true));
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(bridge_->DestroyDataSet(changing));
    EXPECT_TRUE(bridge_->DestroyDataSet(dataSet));
}

TEST_F(NFT4TrackerTest, IdsContinueAcrossDataSetsAndStartAgainAfterDeinit)
{
    Bind();
    NFT4DataSet* first = LoadedDataSet();
    NFT4DataSet* second = LoadedDataSet();
    // cover, its button play and back in each.
    EXPECT_EQ(first->GetTrackable(0)->GetId(), 0);
    EXPECT_EQ(Cover(first).GetVirtualButton(0)->GetId(), 1);
    EXPECT_EQ(first->GetTrackable(1)->GetId(), 2);
    EXPECT_EQ(second->GetTrackable(0)->GetId(), 3);
    EXPECT_TRUE(bridge_->DestroyDataSet(first));
    EXPECT_TRUE(bridge_->DestroyDataSet(second));

    TakeLog();
    implementation_->deinit();
    EXPECT_EQ(TakeLog(), (NodeCallLog{"DetectorNFT4:Deinit", "TrackerNFT4:Deinit"}));
    NFT4DataSet* again = LoadedDataSet();
    EXPECT_EQ(again->GetTrackable(0)->GetId(), 0);
    EXPECT_TRUE(bridge_->DestroyDataSet(again));
}

// A result carries the second pose the tracker node published of a target
// (its smoothed pose), not the tracked one.
TEST_F(NFT4TrackerTest, ResultsAreTheDetectedPosesTheTrackerNodePublishedInTheFrame)
{
    Bind();
    NFT4DataSet* dataSet = LoadedDataSet();
    Tracker().tracked = {{"cover", 9.0f, 0.25f}, {"nobody", 1.0f, 1.0f}};
    Tracker().pressed = {"play"};
    Tracker().frameTime = 3.0;
    Tracker().Process();
    ZEDI::Kit::ResultList results;
    implementation_->collectResults(graph_->GetAttributeStore(), &results, 3.0);
    EXPECT_EQ(results.Count(), 0u) << "no data set active";

    ASSERT_TRUE(bridge_->ActivateDataSet(dataSet));
    implementation_->collectResults(graph_->GetAttributeStore(), &results, 2.0);
    EXPECT_EQ(results.Count(), 0u) << "another frame";
    implementation_->collectResults(graph_->GetAttributeStore(), &results, 3.0);
    ASSERT_EQ(results.Count(), 1u);
    ASSERT_TRUE(results[0]->IsKindOf(ZEDI::Kit::ImageTargetResult::GetClassType()));
    const auto& cover = static_cast<const ZEDI::Kit::ImageTargetResult&>(*results[0]);
    EXPECT_EQ(cover.GetTrackableId(), 0);
    float pose[12];
    cover.GetPose(pose);
    EXPECT_EQ(pose[3], 0.25f);
    EXPECT_EQ(pose[5], -1.0f);
    EXPECT_EQ(pose[11], 0.5f);
    ASSERT_EQ(cover.GetNumVirtualButtonResults(), 1);
    EXPECT_TRUE(cover.GetVirtualButtonResult(0)->pressed);

    EXPECT_TRUE(implementation_->releaseResult(results[0]));
    EXPECT_EQ(implementation_->Results().PooledImageTargetResults(), 1u);
    implementation_->deinit();
    EXPECT_EQ(implementation_->Results().PooledImageTargetResults(), 0u);
    EXPECT_TRUE(bridge_->DeactivateDataSet(dataSet));
    EXPECT_TRUE(bridge_->DestroyDataSet(dataSet));
}

TEST_F(NFT4TrackerTest, ButtonChangesOfAnActiveDataSetTakeItsTrackerHalfOutOfThePausedTrackerNode)
{
    Bind();
    NFT4DataSet* dataSet = LoadedDataSet();
    ZEDI::Kit::VirtualButtonImpl* play = Cover(dataSet).GetVirtualButton(0);
    TakeLog();
    EXPECT_TRUE(play->SetSensitivity(1));
    EXPECT_TRUE(TakeLog().empty()) << "no tracker has the data set";

    ASSERT_TRUE(bridge_->ActivateDataSet(dataSet));
    TakeLog();
    const NodeCallLog bracket = {"TrackerNFT4:LockGate", "TrackerNFT4:WaitIdle", "TrackerNFT4:Deactivate",
                                 "TrackerNFT4:Activate", "TrackerNFT4:UnlockGate"};
    EXPECT_TRUE(play->SetEnabled(false));
    EXPECT_EQ(TakeLog(), bracket);
    EXPECT_FALSE(play->IsEnabled());
    EXPECT_TRUE(play->SetArea(ZEDI::Kit::Rectangle(-0.03f, 0.03f, 0.02f, -0.02f)));
    EXPECT_EQ(TakeLog(), bracket);
    EXPECT_EQ(play->GetArea().GetLeft(), -0.03f);
    EXPECT_EQ(Tracker().active, dataSet->TrackerHalf());

    // A bad argument leaves the tracker running.
    EXPECT_FALSE(play->SetSensitivity(3));
    EXPECT_FALSE(play->SetArea(ZEDI::Kit::Area()));
    EXPECT_TRUE(TakeLog().empty());

    // When the half cannot be taken out nothing changes.
    Tracker().refuseDeactivation = true;
    EXPECT_FALSE(play->SetEnabled(true));
    EXPECT_EQ(TakeLog(), (NodeCallLog{"TrackerNFT4:LockGate", "TrackerNFT4:WaitIdle", "TrackerNFT4:Deactivate",
                                      "TrackerNFT4:UnlockGate"}));
    EXPECT_FALSE(play->IsEnabled());
    Tracker().refuseDeactivation = false;
    EXPECT_TRUE(bridge_->DeactivateDataSet(dataSet));
    EXPECT_TRUE(bridge_->DestroyDataSet(dataSet));
}

TEST_F(NFT4TrackerTest, SettingsReachTheNodesThatTakeThem)
{
    EXPECT_FALSE(bridge_->SetMaxSimultaneousTargets(2));
    EXPECT_FALSE(bridge_->SetTimeBudget(20));
    Bind();
    EXPECT_TRUE(bridge_->SetMaxSimultaneousTargets(3));
    EXPECT_EQ(Detector().maxTargets, 3);
    EXPECT_EQ(Tracker().maxTargets, 3);
    EXPECT_TRUE(bridge_->SetBudgetMode(true));
    EXPECT_TRUE(Detector().budgeted);
    EXPECT_TRUE(bridge_->SetTimeBudget(20));
    EXPECT_EQ(Detector().budget, 20);

    // The tracker node hears of a count only when the detector took it.
    Detector().refuseSettings = true;
    EXPECT_FALSE(bridge_->SetMaxSimultaneousTargets(5));
    EXPECT_EQ(Tracker().maxTargets, 3);
    EXPECT_FALSE(bridge_->SetBudgetMode(false));
    Detector().refuseSettings = false;
    Tracker().refuseSettings = true;
    EXPECT_FALSE(bridge_->SetMaxSimultaneousTargets(5));
    EXPECT_EQ(Detector().maxTargets, 5);
}

TEST_F(NFT4TrackerTest, AVideoModeResetsBothNodesCamerasAndAsksForTheImagesTheyWant)
{
    RegisterNodeFactories();
    auto* recording = new RecordingCamera();
    INode* source = recording->GetNodeInterface();
    source->AddRef();
    source->SetLabel(KitString("camera-back"));
    ASSERT_TRUE(implementation_->attachToGraph(graph_, source));
    ASSERT_TRUE(implementation_->init());
    TakeLog();

    const ZEDI::Kit::DeviceProfileCalibration calibration = {{160, 120}, {400, 400}, {}, 320, 240};
    const ZEDI::Kit::DeviceProfileMode halfMode({320, 240, 30}, 0, 0, "half", calibration, 0);
    implementation_->onVideoModeChanged(&halfMode);
    // The calibration is dropped while neither node is in a frame step.
    EXPECT_EQ(TakeLog(), Bracketed({"DetectorNFT4:SetCalibration", "TrackerNFT4:SetCalibration"}));
    for (const FakeNFT4Node* node : {&Detector(), &Tracker()}) {
        EXPECT_EQ(node->processingSize[0], 320);
        EXPECT_EQ(node->processingSize[1], 240);
    }
    // Each node's wanted image, not the half-size one it only lists.
    ASSERT_EQ(recording->requests.size(), 2u);
    for (const OutputRequest& request : recording->requests) {
        EXPECT_EQ(request.width, 320);
        EXPECT_EQ(request.height, 240);
        EXPECT_EQ(request.format, 0x10001101u);
    }

    // Without a mode the nodes keep their sizes; a node that refuses the
    // reset asks for nothing.
    Detector().refuseCalibration = true;
    implementation_->onVideoModeChanged(nullptr);
    EXPECT_EQ(TakeLog(), Bracketed({"DetectorNFT4:SetCalibration", "TrackerNFT4:SetCalibration"}));
    ASSERT_EQ(recording->requests.size(), 3u);
    EXPECT_EQ(recording->requests[2].width, 320);

    implementation_->deinit();
    implementation_->detachFromGraph(graph_, source);
    KitReleaseObject(source);
}
