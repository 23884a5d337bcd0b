#include "Platform/Capture/CaptureDevice.h"

#include <bit>

namespace Capture
{
namespace
{
// A device comes up in the most automatic mode it has.
int DefaultMode(uint32_t supported)
{
    return supported == 0 ? 0 : std::bit_width(supported) - 1;
}
} // namespace

Device::Device(std::unique_ptr<FrameSource> source, DevicePosition position)
    : m_Source(std::move(source)), m_Position(position), m_Modes(m_Source->GetControlModes())
{
    for (int control = 0; control < kControlCount; ++control)
        m_CurrentModes[control] = control == int(Control::kTorch) ? kTorchOff : DefaultMode(m_Modes.supported[control]);
}

bool Device::HasTorch() const
{
    return (m_Modes.supported[int(Control::kTorch)] & ~ModeBit(kTorchOff)) != 0;
}

bool Device::IsModeSupported(Control control, int mode) const
{
    return mode >= 0 && mode < 32 && (m_Modes.supported[int(control)] & ModeBit(mode)) != 0;
}

bool Device::LockForConfiguration()
{
    bool expected = false;
    return m_ConfigurationLocked.compare_exchange_strong(expected, true);
}

void Device::UnlockForConfiguration()
{
    m_ConfigurationLocked.store(false);
}

bool Device::SetMode(Control control, int mode)
{
    if (!m_ConfigurationLocked.load() || !IsModeSupported(control, mode))
        return false;
    std::lock_guard<std::mutex> lock(m_ModesMutex);
    if (!m_Source->ApplyControl(control, mode))
        return false;
    m_CurrentModes[int(control)] = mode;
    return true;
}

int Device::GetMode(Control control) const
{
    std::lock_guard<std::mutex> lock(m_ModesMutex);
    return m_CurrentModes[int(control)];
}
} // namespace Capture
