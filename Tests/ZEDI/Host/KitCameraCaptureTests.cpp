#include "ZEDI/Host/KitCamera.h"

#include "Tests/ZEDI/Host/KitCameraTestFixture.h"

#include <cmath>

namespace
{
struct FindCase
{
    int32_t index;
    uint32_t direction;
    bool found;
    int32_t position;
};

TEST_F(KitCameraTest, OpensTheCameraTheSelectorNames)
{
    const FindCase cases[] = {
        {1, kKitCameraDirectionBack, false, 0},   // position 1 faces front
        {-1, kKitCameraDirectionFront, true, 1},
        {0, kKitCameraDirectionDefault, true, 0},
        {1, kKitCameraDirectionDefault, true, 1},
        {0, 0x10002013, false, 0},
    };
    for (const FindCase& c : cases)
    {
        const KitCameraSelector selector = {c.index, c.direction};
        const KitCameraHandle handle = KitCameraOpen(&selector, nullptr);
        if (!c.found)
        {
            EXPECT_EQ(handle, 0u) << c.index;
            EXPECT_NE(KitTakeError(), 0);
            continue;
        }
        ASSERT_EQ(handle, kKitCameraHandleBase + uint32_t(c.position));
        EXPECT_EQ(KitCameraOpen(&selector, nullptr), 0u) << "opened twice";
        KitCameraDescription description = {};
        ASSERT_EQ(KitCameraGetDescription(handle, &description), 0);
        EXPECT_EQ(description.index, c.position);
        EXPECT_EQ(description.direction, c.position == 0 ? kKitCameraDirectionBack : kKitCameraDirectionFront);
        EXPECT_EQ(description.type, kKitCameraType);
        EXPECT_EQ(KitCameraClose(handle), 0);
    }
    EXPECT_EQ(KitCameraOpen(nullptr, nullptr), 0u);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitCameraGetCount(), 2u);
}

TEST_F(KitCameraTest, BadHandlesAreRefused)
{
    KitCameraDescription description;
    for (KitCameraHandle handle : {KitCameraHandle(0), KitCameraHandle(kKitCameraHandleBase + 2), KitCameraHandle(5)})
    {
        EXPECT_EQ(KitCameraStart(handle), -1);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
        EXPECT_EQ(KitCameraGetDescription(handle, &description), -1);
        EXPECT_EQ(KitCameraClose(handle), -1);
    }
}

TEST_F(KitCameraTest, SizeWithoutPresetPicksTheFirstPresetOfThatSize)
{
    KitCameraMode apply = {1280, 720, kKitCameraPixelNv12, 30.0f, 0, nullptr, 0};
    const KitCameraHandle handle = OpenBack(&apply);
    ASSERT_NE(handle, 0u);
    char preset[64] = {};
    KitCameraMode read = {0, 0, 0, 0.0f, 7, preset, sizeof(preset)};
    ASSERT_EQ(KitCameraGetMode(handle, &read), 0);
    EXPECT_STREQ(preset, "AVCaptureSessionPresetHigh");
    EXPECT_EQ(read.width, 1280);
    EXPECT_EQ(read.height, 720);
    EXPECT_EQ(read.pixelFormat, uint32_t(kKitCameraPixelNv12));
    EXPECT_EQ(read.frameRate, 30.0f);
    EXPECT_EQ(read.reserved, 0u);

    KitCameraMode sizeOnly = {0, 0, 0, 0.0f, 0, nullptr, 0};
    ASSERT_EQ(KitCameraGetMode(handle, &sizeOnly), 0);
    EXPECT_EQ(sizeOnly.presetNameCapacity, std::strlen("AVCaptureSessionPresetHigh") + 1);
    char tiny[4];
    KitCameraMode small = {0, 0, 0, 0.0f, 0, tiny, sizeof(tiny)};
    EXPECT_EQ(KitCameraGetMode(handle, &small), -1);
    EXPECT_EQ(small.width, 0);
}

TEST_F(KitCameraTest, FrameRatesReadBackTruncated)
{
    KitCameraMode apply = {640, 480, kKitCameraPixelNv12, 29.97f, 0, nullptr, 0};
    const KitCameraHandle handle = OpenBack(&apply);
    ASSERT_NE(handle, 0u);
    KitCameraMode read = {};
    ASSERT_EQ(KitCameraGetMode(handle, &read), 0);
    EXPECT_EQ(read.frameRate, 29.0f);
    EXPECT_EQ(read.width, 640);
}

TEST_F(KitCameraTest, PresetsOutsideTheDeviceListDoNotRead)
{
    char photo[] = "AVCaptureSessionPresetPhoto";
    KitCameraMode apply = {0, 0, kKitCameraPixelNv12, 0.0f, 0, photo, 0};
    const KitCameraHandle handle = OpenBack(&apply);
    ASSERT_NE(handle, 0u);
    KitCameraMode read = {};
    EXPECT_EQ(KitCameraGetMode(handle, &read), -1);
    EXPECT_EQ(read.width, 0);
    EXPECT_EQ(read.height, 0);

    char unknown[] = "AVCaptureSessionPresetNone";
    KitCameraMode refused = {0, 0, kKitCameraPixelNv12, 0.0f, 0, unknown, 0};
    EXPECT_EQ(KitCameraSetMode(handle, &refused, nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    KitCameraMode planar = {640, 480, kKitCameraPixelYuv420Planar, 0.0f, 0, nullptr, 0};
    EXPECT_EQ(KitCameraSetMode(handle, &planar, nullptr), -1);
}

class KitCameraDefaultMachineTest : public KitCameraTest
{
protected:
    KitCameraDefaultMachineTest() { machine = "x86_64"; }
};

TEST_F(KitCameraDefaultMachineTest, UnknownModelsListOnly640x480)
{
    KitCameraImageSizes sizes = {};
    ASSERT_EQ(KitQueryCameraImageSizes(&sizes), 1);
    ASSERT_EQ(sizes.count, 1u);
    EXPECT_EQ(sizes.sizes[0].width, 640);
    EXPECT_STREQ(sizes.presetNames[0], "AVCaptureSessionPreset640x480");

    KitCameraMode apply = {1280, 720, kKitCameraPixelNv12, 0.0f, 0, nullptr, 0};
    const KitCameraHandle handle = OpenBack(&apply);
    ASSERT_NE(handle, 0u);
    KitCameraMode read = {};
    ASSERT_EQ(KitCameraGetMode(handle, &read), 0) << "an unlisted size leaves the session at its listed preset";
    EXPECT_EQ(read.width, 640);
    EXPECT_EQ(read.height, 480);
}

TEST_F(KitCameraTest, CapabilitiesReportSizesFormatsAndMasks)
{
    const KitCameraHandle handle = OpenBack();
    ASSERT_NE(handle, 0u);
    KitCameraImageSize sizes[5] = {};
    uint32_t formats[16] = {};
    KitCameraCapabilities capabilities = {sizes, 0, nullptr, 9, formats, 0, 0, 0, 0};
    ASSERT_EQ(KitCameraGetCapabilities(handle, &capabilities), 0);
    EXPECT_EQ(capabilities.sizeCount, 5u);
    EXPECT_EQ(sizes[4].width, 1280);
    EXPECT_EQ(capabilities.frameRateCount, 0u) << "a folder of pictures runs at any rate";
    // Repeated table rows are recorded twice.
    ASSERT_EQ(capabilities.formatCount, 3u);
    EXPECT_EQ(formats[0], uint32_t(kKitCameraPixelBgra8888));
    EXPECT_EQ(formats[1], uint32_t(kKitCameraPixelBgra8888));
    EXPECT_EQ(formats[2], uint32_t(kKitCameraPixelNv12));
    // Queryable: focus, exposure, white balance; nothing settable but locked focus and exposure.
    EXPECT_EQ(capabilities.queryable, (1u << 1) | (1u << 5) | (1u << 10));
    EXPECT_EQ(capabilities.settable, (1u << 1) | (1u << 5));
    EXPECT_EQ(capabilities.values, (1u << 0) | (1u << 4) | (1u << 9) | (1u << 12) | (1u << 16));
}

class KitCameraAdjustableTest : public KitCameraTest
{
protected:
    KitCameraAdjustableTest()
    {
        using namespace Capture;
        backControls.supported[int(Control::kTorch)] = ModeBit(kTorchOff) | ModeBit(kTorchOn);
        backControls.supported[int(Control::kFocus)] = ModeBit(kFocusLocked) | ModeBit(kFocusContinuousAutoFocus);
        backControls.supported[int(Control::kWhiteBalance)] = ModeBit(kWhiteBalanceLocked) | ModeBit(kWhiteBalanceAuto);
    }
};

TEST_F(KitCameraAdjustableTest, ParametersMapToDeviceModes)
{
    const KitCameraHandle handle = OpenBack();
    ASSERT_NE(handle, 0u);
    KitCameraCapabilities capabilities = {};
    ASSERT_EQ(KitCameraGetCapabilities(handle, &capabilities), 0);
    EXPECT_NE(capabilities.settable & 1u, 0u) << "torch";
    EXPECT_NE(capabilities.settable & (1u << 10), 0u) << "white balance with auto";
    EXPECT_NE(capabilities.values & (1u << 1), 0u) << "torch on";
    EXPECT_EQ(capabilities.values & (1u << 2), 0u) << "torch auto";

    const uint32_t macro = kKitCameraFocusMacro;
    const uint32_t trigger = kKitCameraFocusTriggerAuto;
    const uint32_t continuous = kKitCameraFocusContinuousAuto;
    EXPECT_EQ(KitCameraSetParameter(handle, kKitCameraParameterFocus, &continuous), 0);
    EXPECT_EQ(KitCameraSetParameter(handle, kKitCameraParameterFocus, &trigger), -1);
    EXPECT_EQ(KitCameraSetParameter(handle, kKitCameraParameterFocus, &macro), 0);
    const uint32_t torchOn = kKitCameraTorchOn;
    EXPECT_EQ(KitCameraSetParameter(handle, kKitCameraParameterTorch, &torchOn), 0);
    EXPECT_EQ(KitCameraSetParameter(handle, 0x20000100, &torchOn), -1);
    EXPECT_EQ(KitCameraSetParameter(handle, kKitCameraParameterTorch, nullptr), -1);
}

TEST_F(KitCameraTest, WhiteBalanceLockedOnlyIsNotSettable)
{
    const KitCameraHandle handle = OpenBack();
    KitCameraCapabilities capabilities = {};
    ASSERT_EQ(KitCameraGetCapabilities(handle, &capabilities), 0);
    EXPECT_EQ(capabilities.settable & (1u << 10), 0u);
    EXPECT_NE(capabilities.values & (1u << 16), 0u);
}
} // namespace
