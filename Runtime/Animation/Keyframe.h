#pragma once

// One key of a curve: a time, the value there and the slopes arriving at and
// leaving the key. Stored as its bytes, so key arrays move as one block.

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
