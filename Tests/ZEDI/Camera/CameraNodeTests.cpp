#include "Tests/ZEDI/Camera/KitCameraTestFixture.h"
#include "ZEDI/Graph/Camera.h"
#include "ZEDI/Graph/CaptureNodeTypes.h"
#include "ZEDI/Graph/GraphCore.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace ZEDI;

namespace {

class CameraNodeTest : public KitCameraTest {
protected:
    void SetUp() override
    {
        KitCameraTest::SetUp();
        core = CreateGraphCore();
        core->AddRef();
        ASSERT_EQ(RegisterCaptureNodeTypes(core), 2);
        facade = core->CreateNode("Camera");
        ASSERT_NE(facade, nullptr);
        facade->AddRef();
        node = static_cast<Camera*>(facade->GetNode());
    }
    void TearDown() override
    {
        facade->Release();
        core->Clear();
        core->Release();
        KitCameraTest::TearDown();
    }

    bool OpenBackCamera()
    {
        KitCameraDescription description = {0, kKitCameraDirectionBack, kKitCameraType, nullptr, 0};
        return node->GetSequenceInterface()->openCamera(&description);
    }

    GraphCore* core = nullptr;
    INode* facade = nullptr;
    Camera* node = nullptr;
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

bool ConfigureHalfSizeGrey(Camera* node)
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

}  // namespace
