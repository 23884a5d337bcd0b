#pragma once

// A camera module over two image-sequence cameras (back, then front) of
// four flat grey 640 x 480 frames, written at test time.

#include "Platform/Capture/CaptureDeviceList.h"
#include "Platform/Capture/CaptureImageSequenceSource.h"
#include "Tests/Platform/Capture/TestImageSequence.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <string>
#include <utility>
#include <vector>

class KitCameraTest : public ::testing::Test
{
protected:
    static constexpr int kFrames = 4;

    void SetUp() override
    {
        const std::string folder = MakeSequenceFolder("camera", kFrames, 640, 480);
        AddCamera(folder, Capture::DevicePosition::kBack, backControls, loop, backFrameRates);
        AddCamera(folder, Capture::DevicePosition::kFront, Capture::ControlModes(), loop, {});
        Capture::SetMachineIdentifier(machine);
        ASSERT_EQ(KitCameraModuleCreate(), 0);
        KitTakeError();
    }

    void TearDown() override
    {
        KitCameraModuleDestroy();
        Capture::RemoveAllVideoDevices();
        Capture::SetMachineIdentifier("");
    }

    static void AddCamera(const std::string& folder, Capture::DevicePosition position, Capture::ControlModes controls,
                          bool loop, std::vector<float> frameRates)
    {
        Capture::ImageSequenceOptions options;
        options.folder = folder;
        options.loop = loop;
        options.controls = controls;
        options.frameRates = std::move(frameRates);
        Capture::AddVideoDevice(
            std::make_shared<Capture::Device>(Capture::ImageSequenceSource::Create(options), position));
    }

    KitCameraHandle OpenBack(const KitCameraMode* mode = nullptr)
    {
        const KitCameraSelector selector = {0, kKitCameraDirectionBack};
        return KitCameraOpen(&selector, mode);
    }

    std::string machine = "iPhone3,1";
    Capture::ControlModes backControls;
    // None: the back camera runs at any rate asked for.
    std::vector<float> backFrameRates;
    // Played over and over, for runs longer than the sequence.
    bool loop = false;
};
