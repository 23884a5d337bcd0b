#pragma once

// A device without GL as the current device while alive; a test fixture
// declares it before anything that needs a device from the start.

#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

struct InstalledProgramDevice
{
    InstalledProgramDevice() { SetGfxDevice(&device); }
    ~InstalledProgramDevice() { SetGfxDevice(nullptr); }
    InstalledProgramDevice(const InstalledProgramDevice&) = delete;
    InstalledProgramDevice& operator=(const InstalledProgramDevice&) = delete;

    ProgramDevice device;
};
