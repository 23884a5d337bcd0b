#pragma once

// What the device is, and the backup attribute of its files.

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

// The extended attribute that keeps a file out of the user's backups. Linux
// accepts it only in the user namespace.
inline constexpr const char* kNoBackupAttribute = "user.com.apple.MobileBackup";
// Set to the one byte 1, or removed; a file system without extended
// attributes leaves the file as it is.
void SetNoBackupFlag(const std::string& path);
void ResetNoBackupFlag(const std::string& path);
