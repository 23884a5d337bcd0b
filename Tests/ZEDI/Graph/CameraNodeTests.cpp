#include "Tests/ZEDI/Host/KitCameraTestFixture.h"
#include "Tests/ZEDI/Graph/StoreAgeing.h"
#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Host/CameraInfo.h"
#include "ZEDI/Host/CameraModule.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/CameraNode.h"
#include "ZEDI/Graph/CameraCalibration.h"
#include "ZEDI/Graph/CameraImagePyramid.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/NodeConnections.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

class CameraNodeTest : public KitCameraTest {
protected:
    void SetUp() override
    {
        KitCameraTest::SetUp();
        core = CreateGraphCore();
        core->AddRef();
        facade = core->CreateNode("Camera");
        ASSERT_NE(facade, nullptr);
        facade->AddRef();
        node = static_cast<CameraNode*>(facade->GetNode());
    }
    void TearDown() override
    {
        KitReleaseSlot(facade);
        core->Clear();
        KitReleaseSlot(core);
        KitCameraTest::TearDown();
    }

    bool OpenBackCamera()
    {
        KitCameraDescription description = {0, kKitCameraDirectionBack, kKitCameraType, nullptr, 0};
        return node->GetSequenceInterface()->openCamera(&description);
    }

    GraphCore* core = nullptr;
    INode* facade = nullptr;
    CameraNode* node = nullptr;
};

TEST_F(CameraNodeTest, OperationsNeedAnOpenCamera)
{
    EXPECT_FALSE(node->GetSequenceInterface()->closeCamera());
    EXPECT_FALSE(node->GetSequenceInterface()->addOutputOfSize(320, 240, kKitCameraPixelGrey8));
    EXPECT_FALSE(node->GetCameraInterface()->startCapture());
    EXPECT_EQ(node->GetCameraInterface()->getVideoModeCount(), 0);
    EXPECT_FALSE(node->GetCameraInterface()->selectVideoMode(3));
}

TEST_F(CameraNodeTest, ConfigureWithoutConfigOpensNothing)
{
    TiXmlDocument missing;
    missing.Parse("<Node><OutputFormat size=\"320 240\" format=\"grayscale\"/></Node>");
    EXPECT_FALSE(node->Configure(missing.RootElement()));
    EXPECT_EQ(node->GetCameraInterface()->getCameraHandle(), 0u);
}

TEST_F(CameraNodeTest, OpenedCameraClosesOnce)
{
    ASSERT_TRUE(OpenBackCamera());
    EXPECT_NE(node->GetCameraInterface()->getCameraHandle(), 0u);
    EXPECT_TRUE(node->GetSequenceInterface()->closeCamera());
    EXPECT_FALSE(node->GetSequenceInterface()->closeCamera());
}

// Run as a device family with several sizes and as one that lists 640 x 480 only.
class CameraNodeModeTest : public CameraNodeTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        machine = GetParam();
        CameraNodeTest::SetUp();
    }
    void TearDown() override
    {
        node->GetSequenceInterface()->releaseOutputs();
        node->GetSequenceInterface()->closeCamera();
        CameraNodeTest::TearDown();
    }
};

bool ConfigureHalfSizeGrey(CameraNode* node)
{
    TiXmlDocument document;
    document.Parse("<Node><Config file=\"seq\"/><OutputFormat size=\"320 240\" format=\"grayscale\"/></Node>");
    return node->Configure(document.RootElement());
}

// A freshly opened camera reports a mode of the device's size list, so an
// output sized against it can be made.
TEST_P(CameraNodeModeTest, ConfiguredCameraGetsItsOutput)
{
    ASSERT_TRUE(ConfigureHalfSizeGrey(node));
    EXPECT_EQ(node->GetCameraOutputCount(), 1u) << "error " << KitTakeError();
    KitCameraMode mode = {};
    ASSERT_EQ(KitCameraGetMode(node->GetCameraInterface()->getCameraHandle(), &mode), 0);
    EXPECT_EQ(mode.width, 640);
    EXPECT_EQ(mode.height, 480);
}

TEST_P(CameraNodeModeTest, DefaultModeSelectsAfterConfigure)
{
    ASSERT_TRUE(ConfigureHalfSizeGrey(node));
    EXPECT_TRUE(node->GetCameraInterface()->selectVideoMode(-1)) << "error " << KitTakeError();
    EXPECT_EQ(node->GetCameraInterface()->getSelectedVideoMode(), -1);
    EXPECT_TRUE(node->GetCameraInterface()->selectVideoMode(2));
    EXPECT_EQ(node->GetCameraInterface()->getSelectedVideoMode(), 2);
}

INSTANTIATE_TEST_SUITE_P(DeviceFamilies, CameraNodeModeTest, ::testing::Values("iPhone3,1", ""));

// The node's port count is its single output port, whatever capture outputs it holds.
TEST_P(CameraNodeModeTest, CaptureOutputsAreNotPorts)
{
    ASSERT_TRUE(ConfigureHalfSizeGrey(node));
    ASSERT_TRUE(node->GetSequenceInterface()->addOutputOfSize(640, 480, kKitCameraPixelGrey8));
    EXPECT_EQ(node->GetCameraOutputCount(), 2u);
    EXPECT_EQ(facade->GetOutputCount(), 1u);
    EXPECT_NE(facade->GetOutput(0), nullptr);
    node->GetSequenceInterface()->releaseOutputs();
    EXPECT_EQ(facade->GetOutputCount(), 1u);
}

// Between the camera node and the reporter, as a tracker sits: each frame it
// builds the grey pyramid and reads the calibration.
class PyramidProbe : public BaseNode {
public:
    PyramidProbe() : BaseNode(1, 1, "PyramidProbe") { pyramid.Configure(KitString("Camera"), 320, 240, 0, 4); }
    bool Configure(const TiXmlElement*) override { return true; }
    void Process() override
    {
        if (pyramid.Update(GetGraph(), lastTime) == 1) {
            lastTime = pyramid.GetFrameTime();
            ++pyramids;
        }
        KitCameraModel model;
        calibrations += ReadCameraCalibration(GetGraph(), "Camera", &model) ? 1 : 0;
        ++frames;
    }

    CameraImagePyramid pyramid;
    double lastTime = 0.0;
    std::atomic<int> frames{0};
    int pyramids = 0;
    int calibrations = 0;
};

class BlobOnlyFactory : public AttributeFactory {
public:
    BaseAttribute* Create(AttributePool* pool, bool pooled) override { return new AttributeBLOB(pool, pooled); }
    KitTypeId GetType() const override { return AttributeBLOB::GetClassType(); }
};

// Real frames from a looping capture through camera node, probe and reporter.
class CameraFrameFlowTest : public CameraNodeTest {
protected:
    void SetUp() override
    {
        loop = true;
        CameraNodeTest::SetUp();
        probe = new PyramidProbe();
        probe->AddRef();
        probe->SetGraph(core);
        reporter = core->CreateNode("Reporter");
        ASSERT_NE(reporter, nullptr);
        reporter->AddRef();
        ASSERT_TRUE(ConnectFirstPorts(facade, probe->GetNodeInterface()));
        ASSERT_TRUE(ConnectFirstPorts(probe->GetNodeInterface(), reporter));
        ASSERT_TRUE(core->AddSourceNode(node->GetSourceInterface()));
        ASSERT_TRUE(OpenBackCamera());
        handle = node->GetCameraInterface()->getCameraHandle();
        const KitCameraMode mode = {640, 480, kKitCameraPixelNv12, 1000.0f, 0, nullptr, 0};
        ASSERT_EQ(KitCameraSetMode(handle, &mode, nullptr), 0);
        ASSERT_TRUE(node->GetSequenceInterface()->addOutputOfSize(320, 240, kKitCameraPixelGrey8));
        ASSERT_EQ(KitCameraRegisterCallback(handle, &CountFrame, this), 0);
        PublishCalibration();
    }
    void TearDown() override
    {
        core->RemoveSourceNode(node->GetSourceInterface());
        node->GetSequenceInterface()->releaseOutputs();
        node->GetSequenceInterface()->closeCamera();
        KitReleaseSlot(reporter);
        KitReleaseSlot(probe);
        CameraNodeTest::TearDown();
    }

    // Published pinned, as the camera device does.
    void PublishCalibration()
    {
        const char* names[] = {"camera-size", "camera-principal-point", "camera-focal-length"};
        const float values[][2] = {{320.0f, 240.0f}, {160.0f, 120.0f}, {300.0f, 300.0f}};
        for (int i = 0; i < 3; ++i) {
            auto* attribute = core->GetAttributePool()->Acquire<AttributeVec2F>();
            attribute->SetValue(values[i]);
            attribute->SetName(names[i]);
            attribute->SetSource("Camera");
            attribute->Pin();
            core->GetAttributeStore()->Push(attribute);
        }
    }

    static void CountFrame(KitCameraFrame* frame, void* self)
    {
        ++static_cast<CameraFrameFlowTest*>(self)->delivered;
        KitCameraReleaseFrame(frame);
    }

    // Captures until count frames have been delivered; the deadline only
    // keeps a broken capture from hanging the run.
    void Capture(int count)
    {
        ASSERT_TRUE(node->GetCameraInterface()->startCapture());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (delivered.load() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(node->GetCameraInterface()->stopCapture());
        ASSERT_GE(delivered.load(), count);
    }

    // Frames the graph still holds, counted over the camera's frame slots.
    int HeldFrames() const
    {
        CameraInfo* camera = KitCameraFromHandle(handle);
        KitMutexLock(camera->frameInfoArrayMutex);
        int held = 0;
        for (const std::unique_ptr<CameraFrameInfo>& slot : camera->frameInfoArray) {
            held += slot->refCount;
        }
        KitMutexUnlock(camera->frameInfoArrayMutex);
        return held;
    }

    size_t FrameSlots() const { return KitCameraFromHandle(handle)->frameInfoArray.size(); }

    PyramidProbe* probe = nullptr;
    INode* reporter = nullptr;
    KitCameraHandle handle = 0;
    std::atomic<int> delivered{0};
};

TEST_F(CameraFrameFlowTest, FramesListsAndAttributesComeBackOverAThousandFrames)
{
    AttributePool* pool = core->GetAttributePool();
    AttributeStore* store = core->GetAttributeStore();
    const uint32_t storedAtStart = store->GetCount();
    Capture(1000);
    EXPECT_EQ(probe->pyramids, probe->frames.load());
    EXPECT_EQ(probe->calibrations, probe->frames.load());
    EXPECT_EQ(store->GetListsInUseCount(), 0u) << "every query list went back to the store";
    EXPECT_LT(FrameSlots(), 8u) << "frames came back and their slots were reused";

    probe->pyramid.Release();
    ReleaseAllOnceExpired(store);
    EXPECT_EQ(store->GetCount(), storedAtStart) << "only the pinned calibration stays";
    EXPECT_EQ(pool->InUseCount(AttributeBLOB::GetClassType()), 0u);
    EXPECT_EQ(pool->InUseCount(AttributeImage::GetClassType()), 0u);
    EXPECT_EQ(pool->InUseCount(AttributeVec2F::GetClassType()), 3u);
    EXPECT_EQ(core->GetImagePool()->InUseCount(), 0u);
    EXPECT_EQ(node->GetOutstandingCount(), 0u);
    EXPECT_EQ(HeldFrames(), 0);
}

TEST_F(CameraFrameFlowTest, PicturesGoBackToTheImagePoolWhenNoImageAttributeCanBeHad)
{
    core->GetAttributePool()->Clear();
    ASSERT_TRUE(core->GetAttributePool()->RegisterFactory(new BlobOnlyFactory()));
    Capture(20);
    EXPECT_EQ(core->GetImagePool()->InUseCount(), 0u);
    EXPECT_GT(core->GetImagePool()->FreeCount(), 0u);
}

// State 1 passes the run queue on without processing, state 2 does neither:
// the frame the node did not take goes back at once.
class CameraIdleStateTest : public CameraFrameFlowTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(CameraIdleStateTest, FramesComeBackWhenTheNodeDoesNotProcess)
{
    facade->SetState(GetParam());
    Capture(50);
    EXPECT_EQ(HeldFrames(), 0);
    EXPECT_LT(FrameSlots(), 8u);
}

INSTANTIATE_TEST_SUITE_P(States, CameraIdleStateTest, ::testing::Values(1, 2));

}  // namespace
