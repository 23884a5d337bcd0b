#pragma once

// A device without GL as the current device while alive; a test fixture
// declares it before anything that needs a device from the start.

#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

template<class Device>
struct InstalledDevice
{
    InstalledDevice() { SetGfxDevice(&device); }
    ~InstalledDevice() { SetGfxDevice(nullptr); }
    InstalledDevice(const InstalledDevice&) = delete;
    InstalledDevice& operator=(const InstalledDevice&) = delete;

    Device device;
};

using InstalledProgramDevice = InstalledDevice<ProgramDevice>;
