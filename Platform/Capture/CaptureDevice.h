#pragma once

// A video capture device: a frame source with a name, a position on the
// device and its adjustable controls. Controls change only between
// LockForConfiguration and UnlockForConfiguration, and only to supported modes.

#include "Platform/Capture/CaptureFrameSource.h"
#include "Platform/Capture/CaptureTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace Capture
{
class Device
{
public:
    Device(std::unique_ptr<FrameSource> source, DevicePosition position);

    std::string GetName() const { return m_Source->GetName(); }
    DevicePosition GetPosition() const { return m_Position; }
    FrameSource& GetSource() { return *m_Source; }
    const FrameSource& GetSource() const { return *m_Source; }

    bool HasTorch() const;
    bool IsModeSupported(Control control, int mode) const;

    // False when another holder has the configuration lock.
    bool LockForConfiguration();
    void UnlockForConfiguration();

    // False when the lock is not held by a caller, the mode is not supported
    // or the source cannot apply it; the current mode is then unchanged.
    bool SetMode(Control control, int mode);
    int GetMode(Control control) const;

private:
    std::unique_ptr<FrameSource> m_Source;
    DevicePosition m_Position;
    ControlModes m_Modes;
    std::atomic<bool> m_ConfigurationLocked{false};
    mutable std::mutex m_ModesMutex;
    int m_CurrentModes[kControlCount] = {};
};
} // namespace Capture
