#pragma once

// What the device is. (The backup attribute of files is the bundle cache's
// SetFileNoBackupFlag.)

#include <string>

// The device generation of a machine identifier ("iPhone4,1", "iPad2,5", ...);
// 0 for one not recognised, as every desktop machine is.
int DeviceGenerationForMachine(const std::string& machine);
// The generation of this machine (uname's machine name), computed once.
int GetDeviceGeneration();

// The operating system's name (uname's), and the system version of the
// device profile, the one the engine's version gates read.
const std::string& GetSystemName();
const std::string& GetSystemVersion();
