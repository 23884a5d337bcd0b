#pragma once

// A curve value as four float lanes, one per component and the unused ones
// zero, so that segment arithmetic runs once for all components. Each lane
// rounds as the component-wise code does: the same operations in the same
// order, one per lane.

#include "Runtime/Animation/CurveValue.h"

using CurveLanes = float __attribute__((vector_size(16)));
using CurveLaneMask = int __attribute__((vector_size(16)));

template<class T>
CurveLanes ToCurveLanes(const T& value)
{
    if constexpr (std::is_same_v<T, float>)
        return CurveLanes{value, 0.0f, 0.0f, 0.0f};
    else if constexpr (std::is_same_v<T, Vector3f>)
        return CurveLanes{value.x, value.y, value.z, 0.0f};
    else
        return CurveLanes{value.x, value.y, value.z, value.w};
}

template<class T>
T FromCurveLanes(CurveLanes lanes)
{
    if constexpr (std::is_same_v<T, float>)
        return lanes[0];
    else if constexpr (std::is_same_v<T, Vector3f>)
        return Vector3f(lanes[0], lanes[1], lanes[2]);
    else
        return Quaternionf(lanes[0], lanes[1], lanes[2], lanes[3]);
}

// Lanes where either slope is +infinity; unused lanes are never set.
inline CurveLaneMask SteppedCurveLanes(CurveLanes outSlope, CurveLanes inSlope)
{
    return (outSlope == kInfinity) | (inSlope == kInfinity);
}

inline bool AnyCurveLane(CurveLaneMask mask)
{
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
}

// One cubic segment in lanes, the working form of a curve's segment cache:
// value(t) = ((c0 u + c1) u + c2) u + c3 with u = t - startTime.
struct CurveSegmentLanes
{
    int index = 0;
    float startTime = 0.0f;
    float endTime = 0.0f;
    CurveLanes coeff[4] = {};

    CurveLanes Evaluate(float time) const
    {
        const float u = time - startTime;
        return ((coeff[0] * u + coeff[1]) * u + coeff[2]) * u + coeff[3];
    }
};
