#include "ZEDI/Markers/MarkerTrackerImpl.h"

#include "Tests/ZEDI/Camera/RecordingCamera.h"
#include "Tests/ZEDI/Markers/MarkerTrackingFixture.h"
#include "ZEDI/Markers/MarkerEntry.h"
#include "ZEDI/Markers/MarkerHandle.h"
#include "ZEDI/Markers/MarkerTrackerNode.h"
#include "ZEDI/Markers/PgmFile.h"
#include "ZEDI/Markers/TargetManager.h"

#include "ZEDI/Graph/IImageSequence.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

constexpr float kSize[2] = {50.0f, 50.0f};

// A public tracker whose node is made by the graph and fed by a source node
// standing in for the camera.
class MarkerTrackerImplTest : public MarkerTrackingFixture {
protected:
    MarkerTrackerImplTest()
    {
        MarkerTrackerFactory factory;
        EXPECT_STREQ(factory.getTypeName(), "MarkerTracker");
        Tracker* tracker = nullptr;
        TrackerImpl* created = nullptr;
        EXPECT_TRUE(factory.create(&tracker, &created));
        bridge.reset(static_cast<MarkerTrackerBridge*>(tracker));
        implementation.reset(static_cast<MarkerTrackerImpl*>(created));
        camera = graph->CreateNode("SourceNode");
        camera->AddRef();
        camera->SetLabel(KitString("camera-back"));
    }
    ~MarkerTrackerImplTest() override
    {
        bridge.reset();
        implementation.reset();
        KitReleaseObject(camera);
    }

    void Bind()
    {
        ASSERT_TRUE(implementation->attachToGraph(graph, camera));
        ASSERT_TRUE(implementation->init());
        node = static_cast<MarkerTrackerNode*>(implementation->GetNode()->GetNode());
    }

    // A pose item as the node publishes it.
    void PublishPose(const char* name, uint32_t flags, double time, float tx, const char* source = "MarkerTracker")
    {
        auto* item = graph->GetAttributePool()->Acquire<AttributePose>();
        ASSERT_NE(item, nullptr);
        item->AddRef();
        const float pose[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, tx, 2, 3};
        item->SetName(name);
        item->SetSource(source);
        item->SetDataTime(time);
        item->SetFlags(flags);
        item->SetPose(pose);
        graph->GetAttributeStore()->Push(item);
        KitReleaseObject(item);
    }

    void Collect(double time, ResultList& results)
    {
        implementation->collectResults(graph->GetAttributeStore(), &results, time);
    }

    void GiveBack(ResultList& results)
    {
        for (Result* result : results) {
            EXPECT_TRUE(implementation->releaseResult(result));
        }
        results.Clear();
    }

    std::unique_ptr<MarkerTrackerBridge> bridge;
    std::unique_ptr<MarkerTrackerImpl> implementation;
    INode* camera;
};

TEST_F(MarkerTrackerImplTest, VideoModeAppliesTheCamerasCalibrationAndAsksForTheNodesImages)
{
    auto* recording = new RecordingCamera();
    INode* source = recording->GetNodeInterface();
    source->AddRef();
    source->SetLabel(KitString("camera-back"));
    ASSERT_TRUE(implementation->attachToGraph(graph, source));
    ASSERT_TRUE(implementation->init());

    implementation->onVideoModeChanged(nullptr);
    EXPECT_TRUE(recording->requests.empty()) << "no calibration published yet";

    PublishCalibration("camera-back");
    const DeviceProfileCalibration calibration = {{160, 120}, {400, 400}, {}, 320, 240};
    const DeviceProfileMode halfMode({320, 240, 30}, 0, 0, "half", calibration, 0);
    implementation->onVideoModeChanged(&halfMode);
    ASSERT_EQ(recording->requests.size(), 1u);
    EXPECT_EQ(recording->requests[0].width, 320);
    EXPECT_EQ(recording->requests[0].height, 240);
    EXPECT_EQ(recording->requests[0].format, 0x10001101u);

    implementation->onVideoModeChanged(nullptr);
    ASSERT_EQ(recording->requests.size(), 2u);
    EXPECT_EQ(recording->requests[1].width, 640) << "without a mode, the calibration's own size";

    implementation->deinit();
    implementation->detachFromGraph(graph, source);
    KitReleaseObject(source);
}

TEST_F(MarkerTrackerImplTest, PublicTrackerAndNodeShareANameButNotAType)
{
    Bind();
    EXPECT_STREQ(MarkerTracker::GetClassType(), "MarkerTracker");
    EXPECT_STREQ(node->GetTypeName(), "MarkerTracker");
    EXPECT_NE(MarkerTracker::GetClassType(), MarkerTrackerNode::GetClassType());
    EXPECT_TRUE(bridge->IsKindOf(MarkerTracker::GetClassType()));
    EXPECT_TRUE(bridge->IsKindOf(Tracker::GetClassType()));
    EXPECT_FALSE(bridge->IsKindOf(MarkerTrackerNode::GetClassType()));
    EXPECT_FALSE(node->IsKindOf(MarkerTracker::GetClassType()));
    EXPECT_TRUE(implementation->IsKindOf(TrackerImpl::GetClassType()));
}

TEST_F(MarkerTrackerImplTest, UnboundTrackerRefusesEverything)
{
    EXPECT_FALSE(bridge->Start());
    EXPECT_FALSE(bridge->Stop());
    EXPECT_FALSE(implementation->init());
    EXPECT_EQ(bridge->CreateFrameMarker("m", 1, kSize), nullptr);
    EXPECT_FALSE(bridge->DestroyMarker(nullptr));
    EXPECT_EQ(bridge->GetNumMarkers(), 0u);
    EXPECT_EQ(implementation->getNodeFactoryCount(), 1u);
    std::unique_ptr<NodeFactory> factory(implementation->getNodeFactory(0));
    ASSERT_NE(factory, nullptr);
    EXPECT_STREQ(factory->GetName(), "MarkerTracker");
    EXPECT_EQ(implementation->getNodeFactory(1), nullptr);
}

TEST_F(MarkerTrackerImplTest, BindingPutsTheNodeBehindTheCameraAndInitLeavesItSuspended)
{
    INode* reporter = graph->CreateNode("Reporter");
    ASSERT_NE(reporter, nullptr);
    reporter->AddRef();
    ASSERT_TRUE(camera->GetOutput(0)->Connect(reporter->GetInput(0)));
    Bind();
    EXPECT_EQ(camera->GetOutput(0)->GetConnection(), implementation->GetNode()->GetInput(0));
    EXPECT_EQ(implementation->GetNode()->GetOutput(0)->GetConnection(), reporter->GetInput(0))
        << "what the camera fed now follows the node";
    EXPECT_STREQ(node->GetCameraName().CStr(), "camera-back");
    EXPECT_NE(node->GetTargetManager(), nullptr) << "init made the stages";
    EXPECT_EQ(implementation->GetNode()->GetState(), BaseNode::kStatePassThrough);
    EXPECT_TRUE(bridge->Start());
    EXPECT_EQ(implementation->GetNode()->GetState(), BaseNode::kStateActive);

    implementation->detachFromGraph(graph, camera);
    EXPECT_EQ(implementation->GetNode(), nullptr);
    EXPECT_EQ(camera->GetOutput(0)->GetConnection(), reporter->GetInput(0)) << "unbinding closes the gap";
    EXPECT_FALSE(bridge->Start());
    KitReleaseObject(reporter);
}

TEST_F(MarkerTrackerImplTest, MarkersAreMadeAndDestroyedThroughTheNode)
{
    Bind();
    MarkerEntry* marker = bridge->CreateFrameMarker("m7", 7, kSize);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetMarkerId(), 7);
    EXPECT_STREQ(marker->GetName().CStr(), "m7");
    EXPECT_EQ(marker->GetKind(), 0);
    EXPECT_EQ(marker->GetSize().width, 50.0f);
    EXPECT_EQ(bridge->CreateFrameMarker("big", 600, kSize), nullptr) << "the node refuses undecodable ids";
    EXPECT_EQ(bridge->GetNumMarkers(), 1u);
    EXPECT_EQ(bridge->GetMarker(0), marker);
    EXPECT_EQ(bridge->GetMarker(1), nullptr);
    EXPECT_EQ(bridge->FindMarker(7), marker);
    EXPECT_EQ(bridge->FindMarker(8), nullptr);
    EXPECT_EQ(node->GetTargetManager()->GetTargets()->Count(), 1u);

    MarkerEntry foreign(7, marker->GetHandle());
    EXPECT_FALSE(bridge->DestroyMarker(&foreign)) << "not one of this tracker's markers";
    EXPECT_TRUE(bridge->DestroyMarker(marker));
    EXPECT_EQ(bridge->GetNumMarkers(), 0u);
    EXPECT_EQ(node->GetTargetManager()->GetTargets()->Count(), 0u);
}

TEST_F(MarkerTrackerImplTest, ResultsComeFromFlaggedItemsOfTheFrameInIdentifierOrder)
{
    Bind();
    bridge->CreateFrameMarker("nine", 9, kSize);
    bridge->CreateFrameMarker("two", 2, kSize);
    PublishPose("nine", 0, 5.0, 100);
    PublishPose("nine", 4, 5.0, 1);
    PublishPose("nine", 4, 5.0, 999);
    PublishPose("two", 4, 5.0, 20);
    PublishPose("two", 4, 5.5, 21);
    PublishPose("stranger", 4, 5.0, 30);
    PublishPose("two", 4, 5.0, 40, "Elsewhere");

    ResultList results;
    Collect(5.0, results);
    ASSERT_EQ(results.Count(), 2u);
    auto* first = static_cast<MarkerResult*>(results[0]);
    auto* second = static_cast<MarkerResult*>(results[1]);
    EXPECT_TRUE(first->IsKindOf(MarkerResult::GetClassType()));
    EXPECT_EQ(first->GetMarkerId(), 2);
    EXPECT_EQ(second->GetMarkerId(), 9);
    Matrix34F pose;
    EXPECT_EQ(first->GetPose(&pose), &pose);
    EXPECT_EQ(pose.m[0][3], 20.0f);
    EXPECT_EQ(pose.m[1][3], 2.0f);
    EXPECT_EQ(pose.m[1][1], 1.0f);
    second->GetPose(&pose);
    EXPECT_EQ(pose.m[0][3], 1.0f) << "the first flagged item of an identifier wins";
    GiveBack(results);
    Collect(6.0, results);
    EXPECT_EQ(results.Count(), 0u);
}

// Markers of every kind from a configuration file join the tracker's own;
// each gets its own results, even where identifiers are shared or absent.
TEST_F(MarkerTrackerImplTest, ConfiguredMarkersOfEveryKindHaveEntriesAndResultsOfTheirOwn)
{
    Bind();
    EXPECT_FALSE(bridge->ReadConfiguration(nullptr));
    EXPECT_FALSE(bridge->ReadConfiguration(TempPath("absent.xml").c_str()));
    MarkerEntry* frame = bridge->CreateFrameMarker("frame", 9, kSize);
    ASSERT_NE(frame, nullptr);
    const std::string pattern = TempPath("pattern.pgm");
    const std::vector<uint8_t> pixels(16 * 16, 200);
    ASSERT_TRUE(WritePgm(pattern.c_str(), pixels.data(), 16, 16));
    const std::string file = TempPath("markers.xml");
    std::ofstream(file) << "<ZEDIConfig><Tracking>"
                           "<Marker name='simple' type='id-simple' id='9' size='50 50'/>"
                           "<Marker name='left' type='template' file='"
                        << pattern << "' size='50 50'/><Marker name='right' type='template' file='" << pattern
                        << "' size='50 50'/></Tracking></ZEDIConfig>";
    ASSERT_TRUE(bridge->ReadConfiguration(file.c_str()));
    ASSERT_EQ(bridge->GetNumMarkers(), 4u);
    EXPECT_EQ(bridge->GetMarker(0), frame) << "the tracker's own marker is kept";
    struct Expected {
        const char* name;
        int32_t id;
        int32_t kind;
        float tx;
    };
    const Expected expected[] = {{"frame", 9, MarkerHandle::kFrameMarkerType, 1.0f},
                                 {"simple", 9, MarkerHandle::kOtherMarkerType, 2.0f},
                                 {"left", -1, MarkerHandle::kOtherMarkerType, 3.0f},
                                 {"right", -1, MarkerHandle::kOtherMarkerType, 4.0f}};
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(bridge->GetMarker(i)->GetName().CStr(), expected[i].name);
        EXPECT_EQ(bridge->GetMarker(i)->GetMarkerId(), expected[i].id);
        EXPECT_EQ(bridge->GetMarker(i)->GetKind(), expected[i].kind);
        PublishPose(expected[i].name, MarkerTrackerNode::kPublishedPoseFlag, 5.0, expected[i].tx);
    }

    ResultList results;
    Collect(5.0, results);
    ASSERT_EQ(results.Count(), 4u);
    // By identifier, then in the markers' order.
    const uint32_t order[] = {2, 3, 0, 1};
    for (uint32_t k = 0; k < 4; ++k) {
        const Expected& marker = expected[order[k]];
        SCOPED_TRACE(marker.name);
        auto* result = static_cast<MarkerResult*>(results[k]);
        EXPECT_EQ(result->GetEntry(), bridge->GetMarker(order[k]));
        EXPECT_EQ(result->GetMarkerId(), marker.id);
        Matrix34F pose;
        EXPECT_EQ(result->GetPose(&pose)->m[0][3], marker.tx);
    }
    GiveBack(results);
}

TEST_F(MarkerTrackerImplTest, ResultRecordsAreReused)
{
    Bind();
    bridge->CreateFrameMarker("m", 1, kSize);
    PublishPose("m", 4, 1.0, 1);
    ResultList results;
    Collect(1.0, results);
    ASSERT_EQ(results.Count(), 1u);
    Result* record = results[0];
    GiveBack(results);
    EXPECT_EQ(implementation->GetPooledResultCount(), 1u);
    Collect(1.0, results);
    ASSERT_EQ(results.Count(), 1u);
    EXPECT_EQ(results[0], record);
    EXPECT_EQ(implementation->GetPooledResultCount(), 0u);

    class OtherResult final : public Result {};
    OtherResult foreign;
    EXPECT_FALSE(implementation->releaseResult(&foreign));
    EXPECT_FALSE(implementation->releaseResult(nullptr));
    EXPECT_EQ(implementation->GetPooledResultCount(), 0u);
    GiveBack(results);
}

}  // namespace
