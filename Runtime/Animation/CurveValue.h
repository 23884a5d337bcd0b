#pragma once

// What curves need of their value types, per component: float, Vector3f and
// Quaternionf, plus the Hermite helpers written once for all three.

#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

template<class T> inline constexpr int kCurveValueComponents = sizeof(T) / sizeof(float);

inline float& CurveValueComponent(float& value, int) { return value; }
inline float CurveValueComponent(const float& value, int) { return value; }
template<class T>
float& CurveValueComponent(T& value, int component)
{
    return value[component];
}
template<class T>
float CurveValueComponent(const T& value, int component)
{
    return value[component];
}

template<class T>
constexpr T CurveValueZero()
{
    if constexpr (std::is_same_v<T, float>)
        return 0.0f;
    else if constexpr (std::is_same_v<T, Vector3f>)
        return Vector3f::zero;
    else
        return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
}

// A slope component of +infinity marks a stepped segment.
inline bool IsStepSlope(float slope) { return slope == kInfinity; }

// a / b, or zero when |b| is at most 0.00001.
template<class T>
T SafeDivide(const T& a, float b)
{
    return std::fabs(b) > 0.00001f ? a / b : CurveValueZero<T>();
}

template<class T>
T HermiteInterpolate(float s, const T& p0, const T& m0, const T& m1, const T& p1)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    return p0 * (2.0f * s3 - 3.0f * s2 + 1.0f) + m0 * (s3 - 2.0f * s2 + s) + m1 * (s3 - s2) +
           p1 * (3.0f * s2 - 2.0f * s3);
}

template<class T>
T HermiteDerivative(float s, const T& p0, const T& m0, const T& m1, const T& p1)
{
    const float s2 = s * s;
    return p0 * (6.0f * s2 - 6.0f * s) + m0 * (3.0f * s2 - 4.0f * s + 1.0f) + m1 * (3.0f * s2 - 2.0f * s) +
           p1 * (6.0f * s - 6.0f * s2);
}
