#pragma once

// The process's video capture devices, in the order a device would list
// them. The host's main camera (an image sequence, or the first video4linux
// device) presents itself as the back camera, a second one as the front camera.

#include "Platform/Capture/CaptureDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace Capture
{
std::vector<std::shared_ptr<Device>> VideoDevices();

void AddVideoDevice(std::shared_ptr<Device> device);
// Lists the folder's pictures as a camera; false when it has none.
bool AddImageSequenceDevice(const std::string& folder, DevicePosition position, bool loop);
// Adds the video4linux device at the path when it streams YUYV frames, taking
// back, then front, then no position after the devices already listed.
bool AddVideo4LinuxDevice(const std::string& path);
// Adds every /dev/videoN as AddVideo4LinuxDevice does. Answers how many were added.
int AddVideo4LinuxDevices();
void RemoveAllVideoDevices();

// The device model identifier the library's tables are keyed by: the
// system's machine name unless the shell presents the host as a given model.
std::string MachineIdentifier();
// An empty identifier goes back to the system's machine name.
void SetMachineIdentifier(const std::string& identifier);
// The shell was asked for a camera it could not open (a missing path, a
// folder without pictures): the host then has no working camera to offer,
// unlike a host that was asked for none and simply has none.
void SetRequestedCameraMissing(bool missing);
bool RequestedCameraMissing();
} // namespace Capture
