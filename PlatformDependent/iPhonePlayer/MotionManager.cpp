#include "PlatformDependent/iPhonePlayer/MotionManager.h"

namespace
{
ScriptedMotionHardware s_Hardware;
}

void SetScriptedMotionHardware(const ScriptedMotionHardware& hardware)
{
    s_Hardware = hardware;
}

const ScriptedMotionHardware& GetScriptedMotionHardware()
{
    return s_Hardware;
}

bool MotionManager::IsClassAvailable()
{
    return s_Hardware.hasMotionClass;
}

std::unique_ptr<MotionManager> MotionManager::Create()
{
    if (!IsClassAvailable())
        return nullptr;
    return std::unique_ptr<MotionManager>(new MotionManager());
}

bool MotionManager::IsGyroAvailable() const
{
    return s_Hardware.hasGyroscope;
}

const MotionVector* MotionManager::GetGyroRotationRate() const
{
    return m_GyroUpdates && s_Hardware.hasGyroscope && s_Hardware.hasGyroData ? &s_Hardware.gyroRotationRate : nullptr;
}

const DeviceMotionReading* MotionManager::GetDeviceMotion() const
{
    return m_DeviceMotionUpdates && s_Hardware.hasGyroscope && s_Hardware.hasDeviceMotion ? &s_Hardware.deviceMotion
                                                                                             : nullptr;
}
