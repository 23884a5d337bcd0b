#pragma once

// Scalar helpers shared by the math types: the math epsilon, clamping,
// interpolation and the few bit tricks callers across the engine use.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The one tolerance used by LookRotationToMatrix, FromToRotation,
// quaternion NormalizeWithFallback and the scripting identity test.
inline constexpr float kEpsilon = 0.00001f;
inline constexpr float kPI = 3.14159265358979323846f;
inline constexpr float kTwoPI = 6.2831855f;

inline float Abs(float v) { return std::fabs(v); }

inline float FloatMin(float a, float b) { return a < b ? a : b; }
inline float FloatMax(float a, float b) { return a > b ? a : b; }

inline float Clamp(float v, float lo, float hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

// 0 for 0, so normalising a zero vector with it yields zero instead of NaN.
inline float InvSqrt(float v) { return v == 0.0f ? 0.0f : 1.0f / std::sqrt(v); }

inline float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
// Forwards over [0, length], then back, and so on.
inline float PingPong(float t, float length) { return length - std::fabs(Repeat(t, length + length) - length); }

inline float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    const float h = -2.0f * t * t * t + 3.0f * t * t;
    return to * h + from * (1.0f - h);
}

inline bool CompareApproximately(float a, float b, float epsilon = kEpsilon)
{
    return std::fabs(a - b) < epsilon;
}

// Index of the most significant set bit; -1 for 0.
inline int IndexOfHighestSetBit(uint32_t v)
{
    return v == 0 ? -1 : 31 - __builtin_clz(v);
}
