#include "Platform/Capture/CaptureDeviceList.h"

#include "Platform/Capture/CaptureImageSequenceSource.h"
#include "Platform/Capture/CaptureVideo4LinuxSource.h"

#include <sys/utsname.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace Capture
{
namespace
{
constexpr int kVideo4LinuxNodes = 64;

struct DeviceRegistry
{
    std::mutex mutex;
    std::vector<std::shared_ptr<Device>> devices;
    std::string machineIdentifier;
    bool requestedCameraMissing = false;
};

DeviceRegistry& Registry()
{
    static DeviceRegistry registry;
    return registry;
}

bool HasPosition(const std::vector<std::shared_ptr<Device>>& devices, DevicePosition position)
{
    return std::any_of(devices.begin(), devices.end(),
                       [position](const std::shared_ptr<Device>& device) { return device->GetPosition() == position; });
}
} // namespace

std::vector<std::shared_ptr<Device>> VideoDevices()
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    return Registry().devices;
}

void AddVideoDevice(std::shared_ptr<Device> device)
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    Registry().devices.push_back(std::move(device));
}

bool AddImageSequenceDevice(const std::string& folder, DevicePosition position, bool loop)
{
    ImageSequenceOptions options;
    options.folder = folder;
    options.loop = loop;
    std::unique_ptr<ImageSequenceSource> source = ImageSequenceSource::Create(options);
    if (source == nullptr)
        return false;
    AddVideoDevice(std::make_shared<Device>(std::move(source), position));
    return true;
}

bool AddVideo4LinuxDevice(const std::string& path)
{
    std::unique_ptr<Video4LinuxSource> source = Video4LinuxSource::Open(path);
    if (source == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(Registry().mutex);
    std::vector<std::shared_ptr<Device>>& devices = Registry().devices;
    const DevicePosition position = !HasPosition(devices, DevicePosition::kBack)    ? DevicePosition::kBack
                                    : !HasPosition(devices, DevicePosition::kFront) ? DevicePosition::kFront
                                                                                    : DevicePosition::kUnspecified;
    devices.push_back(std::make_shared<Device>(std::move(source), position));
    return true;
}

int AddVideo4LinuxDevices()
{
    int added = 0;
    for (int node = 0; node < kVideo4LinuxNodes; ++node)
    {
        const std::string path = "/dev/video" + std::to_string(node);
        std::error_code error;
        if (std::filesystem::exists(path, error) && AddVideo4LinuxDevice(path))
            ++added;
    }
    return added;
}

void RemoveAllVideoDevices()
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    Registry().devices.clear();
}

std::string MachineIdentifier()
{
    {
        std::lock_guard<std::mutex> lock(Registry().mutex);
        if (!Registry().machineIdentifier.empty())
            return Registry().machineIdentifier;
    }
    utsname names;
    return uname(&names) == 0 ? std::string(names.machine) : std::string();
}

void SetMachineIdentifier(const std::string& identifier)
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    Registry().machineIdentifier = identifier;
}

void SetRequestedCameraMissing(bool missing)
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    Registry().requestedCameraMissing = missing;
}

bool RequestedCameraMissing()
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    return Registry().requestedCameraMissing;
}
} // namespace Capture
