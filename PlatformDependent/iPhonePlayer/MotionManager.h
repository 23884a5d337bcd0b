#pragma once

// The device's motion service as the input layer sees it: a manager that may
// be missing altogether or lack a gyroscope, with gyroscope and device-motion
// updates that can be started and stopped. On this host its hardware and its
// readings come from a script; without one it behaves as a device with no
// motion class.

#include <memory>

struct MotionVector
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct DeviceMotionReading
{
    // Attitude quaternion x, y, z, w.
    double attitude[4] = {0.0, 0.0, 0.0, 1.0};
    MotionVector rotationRate;
    MotionVector gravity;
    MotionVector userAcceleration;
};

// What the scripted device has and delivers.
struct ScriptedMotionHardware
{
    bool hasMotionClass = false;
    bool hasGyroscope = false;
    bool hasGyroData = false;
    MotionVector gyroRotationRate;
    bool hasDeviceMotion = false;
    DeviceMotionReading deviceMotion;
};

void SetScriptedMotionHardware(const ScriptedMotionHardware& hardware);
const ScriptedMotionHardware& GetScriptedMotionHardware();

class MotionManager
{
public:
    // Whether the platform has the motion class "CMMotionManager".
    static bool IsClassAvailable();
    // Null when the class is missing.
    static std::unique_ptr<MotionManager> Create();

    bool IsGyroAvailable() const;
    void StartGyroUpdates() { m_GyroUpdates = true; }
    void StopGyroUpdates() { m_GyroUpdates = false; }
    void StartDeviceMotionUpdates() { m_DeviceMotionUpdates = true; }
    void StopDeviceMotionUpdates() { m_DeviceMotionUpdates = false; }
    void StopAccelerometerUpdates() { m_AccelerometerUpdates = false; }
    void SetGyroUpdateInterval(double seconds) { m_GyroUpdateInterval = seconds; }
    void SetDeviceMotionUpdateInterval(double seconds) { m_DeviceMotionUpdateInterval = seconds; }

    bool AreGyroUpdatesRunning() const { return m_GyroUpdates; }
    bool AreDeviceMotionUpdatesRunning() const { return m_DeviceMotionUpdates; }
    bool AreAccelerometerUpdatesRunning() const { return m_AccelerometerUpdates; }
    double GetGyroUpdateInterval() const { return m_GyroUpdateInterval; }
    double GetDeviceMotionUpdateInterval() const { return m_DeviceMotionUpdateInterval; }

    // The latest readings; null until updates deliver one.
    const MotionVector* GetGyroRotationRate() const;
    const DeviceMotionReading* GetDeviceMotion() const;

private:
    MotionManager() = default;

    bool m_GyroUpdates = false;
    bool m_DeviceMotionUpdates = false;
    // The platform's manager starts with its own accelerometer updates on.
    bool m_AccelerometerUpdates = true;
    double m_GyroUpdateInterval = 0.0;
    double m_DeviceMotionUpdateInterval = 0.0;
};
