#pragma once

// The accelerometer: one delegate, an update interval, and the samples that
// scripted input feeds in. Samples reach the delegate only while one is set.

#include "Platform/UI/Touch.h"

class AccelerometerDelegate
{
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void accelerometerDidAccelerate(const Acceleration& acceleration) = 0;
};

class Accelerometer
{
public:
    static Accelerometer& Shared();

    void SetDelegate(AccelerometerDelegate* delegate) { m_Delegate = delegate; }
    AccelerometerDelegate* GetDelegate() const { return m_Delegate; }
    // Seconds between samples; values below 0.01 s are raised to it.
    void SetUpdateInterval(double seconds);
    double GetUpdateInterval() const { return m_UpdateInterval; }

    void Deliver(const Acceleration& acceleration);

private:
    AccelerometerDelegate* m_Delegate = nullptr;
    double m_UpdateInterval = 0.1;
};
