#include "ZEDI/Markers/MarkerTrackerNode.h"

#include "Tests/ZEDI/Markers/MarkerTrackingFixture.h"
#include "Tests/ZEDI/Graph/NodeConfiguration.h"
#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerHandle.h"
#include "ZEDI/Markers/MarkerTrackerInterfaces.h"
#include "ZEDI/Markers/PgmFile.h"
#include "ZEDI/Markers/Target.h"
#include "ZEDI/Markers/TargetManager.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

constexpr float kSize[2] = {50.0f, 50.0f};

class MarkerTrackerNodeTest : public MarkerTrackingFixture {
protected:
    std::string WriteConfig(const std::string& name, const std::string& markers)
    {
        const std::string path = TempPath(name);
        std::ofstream(path) << "<?xml version=\"1.0\"?><ZEDIConfig><Tracking>" << markers
                            << "</Tracking></ZEDIConfig>";
        return path;
    }

    bool Configure(const std::string& file)
    {
        TiXmlElement element = NodeConfiguration("MarkerTracker", file);
        return node->Configure(&element);
    }

    Target* TargetAt(uint32_t index) { return (*node->GetTargetManager()->GetTargets())[index]; }
    uint32_t TargetCount() { return node->GetTargetManager()->GetTargets()->Count(); }
    uint32_t DetectorCount() { return node->GetPipeline()->GetMarkerDetectorCount(); }
};

TEST_F(MarkerTrackerNodeTest, InterfacesAreRegisteredInOrderAndShareTheNodesCount)
{
    INode* facade = node->GetNodeInterface();
    auto* markers = QueryInterfaceAs<IMarkerTracker>(facade);
    ASSERT_NE(markers, nullptr);
    ASSERT_NE(QueryInterfaceAs<ITracker>(facade), nullptr);
    ASSERT_NE(QueryInterfaceAs<IVisionTracker>(facade), nullptr);
    EXPECT_EQ(QueryInterfaceAs<ITracker>(markers), QueryInterfaceAs<ITracker>(facade))
        << "one interface finds the node's others";
    EXPECT_STREQ(node->GetInterfaceName(1), "ITracker");
    EXPECT_STREQ(node->GetInterfaceName(2), "IVisionTracker");
    EXPECT_STREQ(node->GetInterfaceName(3), "IMarkerTracker");
    EXPECT_TRUE(markers->IsKindOf(Interface::GetClassType()));
    EXPECT_FALSE(markers->IsKindOf(ITracker::GetClassType()));

    const uint32_t before = node->GetRefCount();
    markers->AddRef();
    EXPECT_EQ(node->GetRefCount(), before + 1);
    markers->Release();
    EXPECT_EQ(node->GetRefCount(), before);
}

TEST_F(MarkerTrackerNodeTest, NodeIsItsOwnTypeUnderTheSharedName)
{
    EXPECT_STREQ(node->GetTypeName(), "MarkerTracker");
    EXPECT_TRUE(node->IsKindOf(BaseNode::GetClassType()));
}

TEST_F(MarkerTrackerNodeTest, StagesAreMadeOnceWhateverCallsForThem)
{
    ASSERT_TRUE(node->CreateStages());
    TargetManager* manager = node->GetTargetManager();
    const uint32_t stages = node->GetPipeline()->GetOwnedFeatureCount();
    EXPECT_EQ(stages, 6u);
    EXPECT_TRUE(node->CreateStages());
    const std::string file = WriteConfig("once.xml", "<Marker name='a' type='id-frame' id='1' size='10 10'/>");
    EXPECT_TRUE(Configure(file));
    EXPECT_EQ(node->GetTargetManager(), manager) << "the file's targets go to the one manager";
    EXPECT_EQ(node->GetPipeline()->GetOwnedFeatureCount(), stages + 1) << "only the detector is new";
}

TEST_F(MarkerTrackerNodeTest, ConfigurationFileMakesTargetsWithTheFileFilterSettings)
{
    const std::string file = WriteConfig(
        "config.xml",
        "<Marker name='m0' type='id-frame' id='5' size='50 50'/>"
        "<Marker name='s1' type='id-simple' id='7' size='50 25'/>"
        "<Marker name='s2' type='id-simple' id='8' size='30 30'/>"
        "<Marker name='bad' type='id-frame' id='512' size='50 50'/>"
        "<Marker name='t3' type='template' file='" + TempPath("missing.pgm") + "' size='80 80'/>");
    ASSERT_TRUE(Configure(file));
    ASSERT_EQ(TargetCount(), 3u);
    EXPECT_STREQ(TargetAt(0)->GetName().CStr(), "m0");
    EXPECT_FLOAT_EQ(TargetAt(0)->GetOrientationSmoothing(), 0.6f);
    EXPECT_EQ(TargetAt(0)->GetKeepAliveTime(), 200);
    EXPECT_NE(node->GetTargetManager()->FindSimpleIdMarker(8), nullptr);
    EXPECT_EQ(node->GetTargetManager()->FindFrameIdMarker(512 & 511), nullptr);
    EXPECT_EQ(DetectorCount(), 2u) << "one frame-marker and one simple-ID detector; no template detector";
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_NE(TargetAt(i)->GetHandle(), nullptr);
        EXPECT_EQ(node->GetMarker(int32_t(i)), TargetAt(i)->GetHandle());
    }
    EXPECT_EQ(node->GetMarker(-1), nullptr);
    EXPECT_EQ(node->GetMarker(3), nullptr);
}

TEST_F(MarkerTrackerNodeTest, TemplateMarkerComesFromItsPatternFile)
{
    const std::string pattern = TempPath("pattern.pgm");
    std::vector<uint8_t> pixels(16 * 16, 200);
    ASSERT_TRUE(WritePgm(pattern.c_str(), pixels.data(), 16, 16));
    ASSERT_TRUE(Configure(WriteConfig("template.xml", "<Marker name='t' type='template' file='" + pattern +
                                                          "' size='80 80'/>")));
    ASSERT_EQ(TargetCount(), 1u);
    EXPECT_EQ(node->GetTargetManager()->GetNumTemplateMarkers(), 1);
    EXPECT_EQ(DetectorCount(), 1u);
}

TEST_F(MarkerTrackerNodeTest, DocumentWithoutTheExpectedRootAddsNothing)
{
    ASSERT_TRUE(node->CreateStages());
    const std::string path = TempPath("wrong.xml");
    std::ofstream(path) << "<Other><Tracking><Marker name='a' type='id-frame' id='1' size='1 1'/></Tracking></Other>";
    EXPECT_FALSE(node->ReadMarkerConfig(path.c_str()));
    EXPECT_FALSE(node->ReadMarkerConfig(TempPath("absent.xml").c_str()));
    EXPECT_EQ(TargetCount(), 0u);
    EXPECT_EQ(DetectorCount(), 0u);

    TiXmlElement noConfig("MarkerTracker");
    EXPECT_FALSE(node->Configure(&noConfig));
    EXPECT_FALSE(node->Configure(nullptr));
}

TEST_F(MarkerTrackerNodeTest, ReadingAConfigurationAgainKeepsTheHandlesGivenOut)
{
    ASSERT_TRUE(node->CreateStages());
    MarkerHandle* created = node->CreateFrameMarker("made", 20, kSize);
    ASSERT_TRUE(Configure(WriteConfig("first.xml", "<Marker name='f' type='id-frame' id='1' size='10 10'/>")));
    MarkerHandle* fromFile = node->GetMarker(1);
    ASSERT_NE(fromFile, nullptr);

    ASSERT_TRUE(Configure(WriteConfig("second.xml", "<Marker name='g' type='id-frame' id='2' size='10 10'/>")));
    ASSERT_EQ(TargetCount(), 3u);
    EXPECT_EQ(node->GetMarker(0), created) << "a handle held outside stays the target's";
    EXPECT_EQ(node->GetMarker(1), fromFile);
    EXPECT_NE(node->GetMarker(2), nullptr);
    EXPECT_STREQ(created->GetName().CStr(), "made");

    EXPECT_TRUE(node->DestroyMarker(created)) << "the first handle still destroys its marker";
    EXPECT_TRUE(node->DestroyMarker(fromFile));
    EXPECT_EQ(TargetCount(), 1u);
    EXPECT_EQ(node->GetTargetManager()->FindFrameIdMarker(20), nullptr);
}

TEST_F(MarkerTrackerNodeTest, FrameMarkersAreMadeOnlyForDecodableIdentifiers)
{
    ASSERT_TRUE(node->CreateStages());
    EXPECT_EQ(node->CreateFrameMarker("big", 512, kSize), nullptr);
    EXPECT_EQ(node->CreateFrameMarker("negative", -1, kSize), nullptr);
    EXPECT_EQ(DetectorCount(), 0u);
    MarkerHandle* handle = node->CreateFrameMarker("top", 511, kSize);
    ASSERT_NE(handle, nullptr);
    int32_t value[2];
    ASSERT_TRUE(handle->GetMarkerValue(value));
    EXPECT_EQ(value[0], 511);
    EXPECT_FLOAT_EQ(handle->GetTarget()->GetOrientationSmoothing(), 0.3f) << "the target's own defaults";
    node->CreateFrameMarker("again", 3, kSize);
    EXPECT_EQ(DetectorCount(), 1u) << "one frame-marker detector for all";
}

TEST_F(MarkerTrackerNodeTest, DestroyMarkerRefusesHandlesItDidNotGiveOut)
{
    ASSERT_TRUE(node->CreateStages());
    MarkerHandle* handle = node->CreateFrameMarker("m", 4, kSize);
    MarkerHandle stranger(handle->GetTarget());
    EXPECT_FALSE(node->DestroyMarker(&stranger)) << "not the target's own handle";
    EXPECT_FALSE(node->DestroyMarker(nullptr));
    EXPECT_EQ(TargetCount(), 1u);
    EXPECT_TRUE(node->DestroyMarker(handle));
    EXPECT_EQ(TargetCount(), 0u);
    EXPECT_EQ(DetectorCount(), 1u) << "detectors stay";
}

// ---- Calibration ---------------------------------------------------------------

TEST_F(MarkerTrackerNodeTest, CalibrationBuildsTheCameraStageAndTheRequest)
{
    ImageRequestList requests;
    EXPECT_FALSE(node->GetRequiredImageFormats(&requests));
    EXPECT_EQ(requests.Count(), 0u);
    ASSERT_TRUE(node->SetCalibration(&calibration));
    ASSERT_TRUE(node->GetRequiredImageFormats(&requests));
    ASSERT_EQ(requests.Count(), 1u);
    EXPECT_EQ(requests[0].width, 640);
    EXPECT_EQ(requests[0].height, 480);
    EXPECT_EQ(requests[0].format, 0x10001101u);
    EXPECT_EQ(requests[0].flag, 1);
    ASSERT_TRUE(node->GetRequiredImageFormats(&requests));
    EXPECT_EQ(requests.Count(), 1u) << "always exactly one request";

    ASSERT_TRUE(node->SetCalibration(&calibration));
    Feature* camera = node->GetPipeline()->FindFeature(CameraMatlab::GetClassType());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(static_cast<Feature*>(node->GetPipeline()->GetCamera()), camera);
    EXPECT_EQ(node->GetPipeline()->GetOwnedFeatureCount(), 1u) << "the old camera stage is gone";
}

TEST_F(MarkerTrackerNodeTest, RequestedImageSizeScalesEachAxisByItsOwnRatio)
{
    ASSERT_TRUE(node->SetCalibration(&calibration));
    struct Case {
        int32_t width, height;
        bool accepted;
        float fx, fy, cx, cy;
    };
    const Case cases[] = {
        {320, 240, true, 400, 400, 160, 120},
        {640, 240, true, 800, 400, 320, 120},
        {400, 300, false, 0, 0, 0, 0},
        {640, 480, true, 800, 800, 320, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const int32_t size[2] = {c.width, c.height};
        const int32_t before[2] = {node->GetImageSize()[0], node->GetImageSize()[1]};
        EXPECT_EQ(node->SetImageSize(size), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(node->GetImageSize()[0], before[0]);
            EXPECT_EQ(node->GetImageSize()[1], before[1]);
            continue;
        }
        const KitCameraModel& working = node->GetWorkingCalibration();
        EXPECT_FLOAT_EQ(working.fx, c.fx);
        EXPECT_FLOAT_EQ(working.fy, c.fy);
        EXPECT_FLOAT_EQ(working.cx, c.cx);
        EXPECT_FLOAT_EQ(working.cy, c.cy);
        EXPECT_EQ(node->GetImageSize()[0], c.width);
        EXPECT_EQ(node->GetImageSize()[1], c.height);
    }
}

TEST_F(MarkerTrackerNodeTest, CalibrationIsReadFromTheCameraWhenNoneIsGiven)
{
    EXPECT_FALSE(node->SetCalibration(nullptr)) << "the camera has published nothing yet";
    PublishCalibration("camera-back");
    ASSERT_TRUE(node->SetCalibration(nullptr));
    EXPECT_EQ(node->GetImageSize()[0], 640);
    EXPECT_FLOAT_EQ(node->GetWorkingCalibration().fx, 800.0f);
}

}  // namespace
