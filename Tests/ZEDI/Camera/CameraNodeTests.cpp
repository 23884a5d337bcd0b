#include "Tests/ZEDI/Camera/KitCameraTestFixture.h"
#include "ZEDI/Graph/Camera.h"
#include "ZEDI/Graph/CaptureNodeTypes.h"
#include "ZEDI/Graph/GraphCore.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace zedi;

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

}  // namespace
