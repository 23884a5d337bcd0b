#pragma once

// One key of a curve: a time, the value there and the slopes arriving at and
// leaving the key. Stored as its bytes, so key arrays move as one block.

#include <cmath>

#include "Runtime/Animation/CurveValue.h"
#include "Runtime/Serialize/SerializeTraits.h"

template<class T>
struct Keyframe
{
    float time = 0.0f;
    T value = CurveValueZero<T>();
    T inSlope = CurveValueZero<T>();
    T outSlope = CurveValueZero<T>();

    Keyframe() = default;
    Keyframe(float inTime, const T& inValue) : time(inTime), value(inValue) {}
    Keyframe(float inTime, const T& inValue, const T& inIn, const T& inOut)
        : time(inTime), value(inValue), inSlope(inIn), outSlope(inOut)
    {
    }

    static const char* GetTypeString() { return "Keyframe"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

static_assert(sizeof(Keyframe<float>) == 16 && sizeof(Keyframe<Vector3f>) == 40 &&
              sizeof(Keyframe<Quaternionf>) == 52);

template<class T> inline constexpr bool kIsPlainMemoryRecord<Keyframe<T>> = true;

// A finite time and value, and slopes that are numbers (infinite slopes mark steps).
template<class T>
bool KeyHoldsNumbers(const Keyframe<T>& key)
{
    if (!std::isfinite(key.time))
        return false;
    for (int c = 0; c < kCurveValueComponents<T>; ++c)
        if (!std::isfinite(CurveValueComponent(key.value, c)) || std::isnan(CurveValueComponent(key.inSlope, c)) ||
            std::isnan(CurveValueComponent(key.outSlope, c)))
            return false;
    return true;
}

// The index of the first key that fails KeyHoldsNumbers, or -1.
template<class Keys>
int FirstKeyWithoutNumbers(const Keys& keys)
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (!KeyHoldsNumbers(keys[i]))
            return static_cast<int>(i);
    return -1;
}
