// The AR library starts only on a device with a camera: every test of a
// binary built with this file runs with one back camera over a short grey
// image sequence.

#include "Platform/Capture/CaptureDeviceList.h"
#include "Platform/Capture/CaptureImageSequenceSource.h"
#include "Tests/Platform/Capture/TestImageSequence.h"

#include <gtest/gtest.h>

namespace
{
class BackCameraEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Capture::ImageSequenceOptions options;
        options.folder = MakeSequenceFolder("api-camera", 4, 640, 480);
        options.loop = true;
        Capture::SetMachineIdentifier("iPhone3,1");
        Capture::AddVideoDevice(
            std::make_shared<Capture::Device>(Capture::ImageSequenceSource::Create(options), Capture::DevicePosition::kBack));
    }

    void TearDown() override { Capture::RemoveAllVideoDevices(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BackCameraEnvironment());
}
