#include "Platform/UI/Accelerometer.h"


Accelerometer& Accelerometer::Shared()
{
    static Accelerometer accelerometer;
    return accelerometer;
}

void Accelerometer::SetUpdateInterval(double seconds)
{
    m_UpdateInterval = seconds >= 0.01 ? seconds : 0.01;
}

void Accelerometer::Deliver(const Acceleration& acceleration)
{
    if (m_Delegate)
        m_Delegate->accelerometerDidAccelerate(acceleration);
}
