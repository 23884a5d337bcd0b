#include "Tests/ZEDI/Camera/CameraDeviceTestSupport.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/CameraNode.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/ICamera.h"
#include "ZEDI/Host/CameraInfo.h"
#include "ZEDI/Host/CameraModule.h"
#include "ZEDI/Profiles/DeviceProfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

ActiveDeviceProfile* ProfileOf(std::initializer_list<DeviceProfileCamera> cameras)
{
    auto* profile = new ActiveDeviceProfile();
    for (const DeviceProfileCamera& camera : cameras) {
        profile->appendCamera(camera);
    }
    profile->AddRef();
    return profile;
}

// ---- Registry -----------------------------------------------------------------

class CameraRegistryTest : public KitCameraTest {
protected:
    void TearDown() override
    {
        GetTrackingCore()->shutDown();
        GetCameraDeviceRegistry()->releaseCameras();
        KitCameraTest::TearDown();
    }
};

TEST_F(CameraRegistryTest, DefaultCameraIsTheBackCameraElseTheFirst)
{
    struct Case {
        std::vector<uint32_t> directions;
        const char* defaultName;
    };
    const Case cases[] = {
        {{kKitCameraDirectionFront, kKitCameraDirectionBack}, "camera_1"},
        {{kKitCameraDirectionFront, kKitCameraDirectionFront}, "camera_0"},
        {{kKitCameraDirectionBack, kKitCameraDirectionBack}, "camera_1"},
    };
    CameraDeviceRegistry* registry = GetCameraDeviceRegistry();
    for (const Case& c : cases) {
        auto* profile = new ActiveDeviceProfile();
        for (size_t i = 0; i < c.directions.size(); ++i) {
            profile->appendCamera(DeviceProfileCamera(int32_t(i), c.directions[i], {}));
        }
        profile->AddRef();
        ASSERT_TRUE(registry->initCameras(profile));
        EXPECT_EQ(registry->getCameraCount(), c.directions.size());
        ASSERT_NE(registry->getCamera(-1), nullptr);
        EXPECT_STREQ(registry->getCamera(-1)->getName().CStr(), c.defaultName);
        EXPECT_EQ(registry->getCamera(int32_t(c.directions.size())), nullptr);
        registry->releaseCameras();
        EXPECT_EQ(registry->getCamera(-1), nullptr);
        KitReleaseObject(profile);
    }
}

TEST_F(CameraRegistryTest, WithoutProfileTheCaptureListIsUsed)
{
    CameraDeviceRegistry* registry = GetCameraDeviceRegistry();
    ASSERT_TRUE(registry->initCameras(nullptr));
    ASSERT_EQ(registry->getCameraCount(), 2u);
    CameraDeviceImpl* back = registry->getCamera(-1);
    EXPECT_EQ(back, registry->getCamera(0));
    EXPECT_STREQ(registry->getCamera(1)->getName().CStr(), "camera_1");
    EXPECT_EQ(registry->getDescription(back)->direction, kKitCameraDirectionBack);
    EXPECT_TRUE(registry->isCamera(back));

    const KitCameraDescription* none = registry->getDescription(nullptr);
    EXPECT_EQ(none->index, 0);
    EXPECT_EQ(none->direction, 0u);
    EXPECT_FALSE(registry->isCamera(nullptr));
}

TEST_F(CameraRegistryTest, ProfileWithoutCamerasRegistersNone)
{
    // A document with no camera entry lists none of the capture layer's
    // cameras; the library still starts, with no default camera.
    auto* document = new DeviceProfile();
    auto* empty = new ActiveDeviceProfile(document, "Default", 0);
    empty->AddRef();
    EXPECT_TRUE(GetCameraDeviceRegistry()->initCameras(empty));
    EXPECT_EQ(GetCameraDeviceRegistry()->getCamera(CameraDeviceRegistry::kDefaultCameraKey), nullptr);
    EXPECT_EQ(GetCameraDeviceRegistry()->getCameraCount(), 0u);
    KitReleaseObject(empty);
}

TEST_F(CameraRegistryTest, NewProfileMustDescribeTheSameCameras)
{
    ActiveDeviceProfile* builtIn = CreateBuiltInDeviceProfile();
    builtIn->AddRef();
    CameraDeviceRegistry* registry = GetCameraDeviceRegistry();
    ASSERT_TRUE(registry->initCameras(builtIn));

    ActiveDeviceProfile* other = ProfileOf({DeviceProfileCamera(0, kKitCameraDirectionBack, {})});
    EXPECT_FALSE(registry->setDeviceProfile(other));
    ActiveDeviceProfile* same = ProfileOf({DeviceProfileCamera(0, kKitCameraDirectionBack, {}),
                                     DeviceProfileCamera(1, kKitCameraDirectionFront, {})});
    EXPECT_TRUE(registry->setDeviceProfile(same));
    registry->releaseCameras();
    KitReleaseObject(same);
    KitReleaseObject(other);
    KitReleaseObject(builtIn);
}

TEST(CameraDeviceTypeTest, KindTests)
{
    const KitCameraDescription description = {0, kKitCameraDirectionBack, kKitCameraType, nullptr, 0};
    CameraDeviceImpl camera(description, "camera_0", nullptr);
    EXPECT_STREQ(camera.GetTypeName(), "CameraDeviceImpl");
    EXPECT_TRUE(camera.IsKindOf(CameraDevice::GetClassType()));
    EXPECT_TRUE(camera.IsKindOf(BaseType::GetClassType()));
    EXPECT_EQ(camera.getCameraDevice(), &camera);
    // Before any mode: the built-in 320 x 240 model.
    EXPECT_EQ(camera.getCalibration()->imageWidth, 320.0f);
    EXPECT_EQ(camera.getCalibration()->fx, 300.0f);
    EXPECT_EQ(camera.getCalibration()->kind, 2);
}

// ---- Camera device ------------------------------------------------------------

TEST_F(CameraDeviceTest, OperationsBeforeInitFail)
{
    EXPECT_FALSE(camera->stop());
    EXPECT_FALSE(camera->start());
    EXPECT_EQ(camera->getNumVideoModes(), 0);
    EXPECT_FALSE(camera->setFrameFormat(kKitCameraPixelGrey8, true));
    EXPECT_FALSE(camera->deinit());
    const KitVideoModeInfo none = camera->getVideoMode(0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.firstModeValue, -1);
    EXPECT_EQ(none.secondModeValue, -1);
}

TEST_F(CameraDeviceTest, InitOpensOnceAndDeinitAllowsAnother)
{
    ASSERT_TRUE(camera->init());
    EXPECT_FALSE(camera->init()) << "a second init without deinit";
    EXPECT_TRUE(camera->deinit());
    EXPECT_TRUE(camera->init());
}

TEST_F(CameraDeviceTest, ProfileModeGivesCalibrationAndModeValues)
{
    ASSERT_TRUE(camera->init());
    const KitCameraModel* model = camera->getCalibration();
    EXPECT_EQ(model->imageWidth, 640.0f);
    EXPECT_EQ(model->imageHeight, 480.0f);
    EXPECT_EQ(model->fx, 540.0f);
    EXPECT_EQ(model->cx, 319.5f);
    EXPECT_EQ(model->valid, 1);

    EXPECT_EQ(camera->getNumVideoModes(), 2);
    const KitVideoModeInfo second = camera->getVideoMode(1);
    EXPECT_EQ(second.width, 480);
    EXPECT_EQ(second.height, 360);
    EXPECT_EQ(second.frameRate, 30);
    EXPECT_EQ(second.firstModeValue, 30);
    EXPECT_EQ(second.secondModeValue, 60);
    const KitVideoModeInfo outside = camera->getVideoMode(5);
    EXPECT_EQ(outside.width, 0);
    EXPECT_EQ(outside.firstModeValue, 0);
}

TEST_F(CameraDeviceTest, SelectingAModeRepublishesOneCalibration)
{
    ASSERT_TRUE(camera->init());
    ASSERT_TRUE(camera->selectVideoMode(0));
    ASSERT_TRUE(camera->selectVideoMode(0));
    GraphCore* graph = core->getGraphCore();
    AttributeList* list = graph->GetAttributeStore()->Query(AttributeFilter::Source("camera_0"));
    int pinned = 0;
    BaseAttribute* item = nullptr;
    while (list->Next(&item)) {
        pinned += item->GetPinCount() > 0 ? 1 : 0;
        KitReleaseObject(item);
    }
    KitReleaseObject(list);
    EXPECT_EQ(pinned, 4) << "the earlier calibration is withdrawn";
    EXPECT_EQ(counters.modeChanges, 0) << "no tracker is bound";
}

TEST_F(CameraDeviceTest, ProfileModesAreSelectedByIndex)
{
    ASSERT_TRUE(camera->init());
    EXPECT_FALSE(camera->selectVideoMode(2)) << "beyond the profile's list";
    EXPECT_EQ(camera->getCalibration()->imageWidth, 640.0f) << "the model stays";
    ASSERT_TRUE(camera->selectVideoMode(1));
    EXPECT_EQ(camera->getCalibration()->imageWidth, 480.0f);
    EXPECT_EQ(camera->getCalibration()->fx, 405.0f);
    KitCameraMode mode = {};
    ASSERT_EQ(KitCameraGetMode(QueryInterfaceAs<ICamera>(Context()->getCameraNode())->getCameraHandle(), &mode), 0);
    EXPECT_EQ(mode.width, 480);
    EXPECT_EQ(mode.height, 360);
    ASSERT_TRUE(camera->selectVideoMode(-1)) << "the profile's current mode";
    EXPECT_EQ(camera->getCalibration()->imageWidth, 480.0f);
}

TEST_F(CameraDeviceTest, StartTwiceAndStop)
{
    ASSERT_TRUE(camera->init());
    EXPECT_TRUE(camera->stop()) << "not started";
    ASSERT_TRUE(camera->start());
    EXPECT_TRUE(camera->isStarted());
    EXPECT_TRUE(camera->start());
    EXPECT_TRUE(camera->stop());
    EXPECT_FALSE(camera->isStarted());
}

TEST_F(CameraDeviceTest, FrameFormatRequests)
{
    ASSERT_TRUE(camera->init());
    auto* node = static_cast<CameraNode*>(Context()->getCameraNode()->GetNode());
    EXPECT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, false));
    EXPECT_EQ(node->GetCameraOutputCount(), 0u);
    EXPECT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, true));
    EXPECT_EQ(node->GetCameraOutputCount(), 1u);
    ASSERT_TRUE(camera->selectVideoMode(0));
    EXPECT_EQ(node->GetCameraOutputCount(), 0u) << "a new mode lets the outputs go";
}

// Formats the capture layer converts every frame into.
std::vector<uint32_t> ConvertedFormats(KitCameraHandle handle)
{
    std::vector<uint32_t> formats;
    for (const auto& output : KitCameraFromHandle(handle)->outputInfoArray)
        formats.push_back(output->imgFormat);
    return formats;
}

TEST_F(CameraDeviceTest, ASwitchedOffFormatIsNoLongerConverted)
{
    ASSERT_TRUE(camera->init());
    auto* node = static_cast<CameraNode*>(Context()->getCameraNode()->GetNode());
    const KitCameraHandle handle = QueryInterfaceAs<ICamera>(Context()->getCameraNode())->getCameraHandle();
    const std::vector<uint32_t> before = ConvertedFormats(handle);
    ASSERT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, true));
    ASSERT_TRUE(camera->setFrameFormat(kKitCameraPixelRgb565, true));
    EXPECT_EQ(before.size() + 2, ConvertedFormats(handle).size());

    EXPECT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, false));
    EXPECT_EQ(node->GetCameraOutputCount(), 1u);
    std::vector<uint32_t> expected = before;
    expected.push_back(kKitCameraPixelRgb565);
    EXPECT_EQ(expected, ConvertedFormats(handle));

    EXPECT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, false)) << "already off";
    EXPECT_EQ(node->GetCameraOutputCount(), 1u);
    EXPECT_TRUE(camera->setFrameFormat(kKitCameraPixelRgb565, false));
    EXPECT_EQ(node->GetCameraOutputCount(), 0u);
    EXPECT_EQ(before, ConvertedFormats(handle));

    // Switched on and off again and again, the node holds one entry at most.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, true));
        ASSERT_TRUE(camera->setFrameFormat(kKitCameraPixelGrey8, false));
    }
    EXPECT_EQ(node->GetCameraOutputCount(), 0u);
}

class CameraDeviceWithoutProfileTest : public CameraDeviceTest {
protected:
    ActiveDeviceProfile* MakeProfile() override { return nullptr; }
};

TEST_F(CameraDeviceWithoutProfileTest, DefaultCalibrationAndNoCapabilities)
{
    ASSERT_TRUE(camera->init());
    EXPECT_EQ(camera->getCalibration()->imageWidth, 320.0f);
    EXPECT_EQ(camera->getCalibration()->fx, 300.0f);
    EXPECT_EQ(camera->getNumVideoModes(), 1);
    ASSERT_TRUE(camera->start());
    EXPECT_FALSE(camera->isTorchSupported());
    EXPECT_FALSE(camera->isFocusSupported());
    EXPECT_FALSE(camera->setFlashTorchMode(true));
    for (int32_t mode = 0; mode <= 4; ++mode) {
        EXPECT_FALSE(camera->setFocusMode(mode)) << mode;
    }
}

class CameraDeviceMissingEntryTest : public CameraDeviceTest {
protected:
    // The profile knows a camera the capture layer has, under another index.
    ActiveDeviceProfile* MakeProfile() override
    {
        auto* created = new ActiveDeviceProfile();
        created->appendCamera(DeviceProfileCamera(7, kKitCameraDirectionBack, {}));
        return created;
    }
};

TEST_F(CameraDeviceMissingEntryTest, ModeValuesAreMinusOne)
{
    // Open by the description of a camera the profile has no entry for.
    const KitVideoModeInfo info = camera->getVideoMode(0);
    EXPECT_EQ(info.firstModeValue, -1);
    EXPECT_FALSE(camera->init()) << "the profile's list has no modes for this camera";
}

// Focus and torch with a back camera whose controls the capture layer offers.
class CameraDeviceCapabilityTest : public CameraDeviceTest {
protected:
    void SetUp() override
    {
        using Capture::Control;
        using Capture::ModeBit;
        backControls.supported[int(Control::kTorch)] = ModeBit(Capture::kTorchOff) | ModeBit(Capture::kTorchOn);
        backControls.supported[int(Control::kFocus)] =
            ModeBit(Capture::kFocusLocked) | ModeBit(Capture::kFocusContinuousAutoFocus);
        CameraDeviceTest::SetUp();
    }
};

TEST_F(CameraDeviceCapabilityTest, FocusWithoutAutofocusTrigger)
{
    ASSERT_TRUE(camera->init());
    ASSERT_TRUE(camera->start());
    EXPECT_TRUE(camera->isTorchSupported());
    EXPECT_TRUE(camera->isFocusSupported());
    EXPECT_FALSE(camera->isAutofocusSupported());
    EXPECT_FALSE(camera->setFocusMode(kKitFocusModeTriggerAuto));
    EXPECT_TRUE(camera->setFocusMode(kKitFocusModeContinuousAuto));
    EXPECT_FALSE(camera->setFocusMode(9));
    EXPECT_TRUE(camera->setFlashTorchMode(true));
    EXPECT_TRUE(camera->setFlashTorchMode(false));
}

}  // namespace
