#include "Runtime/Animation/AnimationCurve.h"

#include <limits>

int WrapModeToCurveInfinity(int wrapMode)
{
    switch (wrapMode)
    {
    case 2:
        return kCurveInfinityRepeat;
    case 4:
        return kCurveInfinityPingPong;
    default:
        return kCurveInfinityClamp;
    }
}

int CurveInfinityToWrapMode(int code)
{
    switch (code)
    {
    case kCurveInfinityRepeat:
        return 2;
    case kCurveInfinityPingPong:
        return 4;
    default:
        return 8;
    }
}

int TimeToFrame(float time, float sampleRate)
{
    const float x = sampleRate * time + 0.5f;
    // Stored keys can hold any float; frames beyond int, and no number, still convert.
    constexpr float kFrameLimit = 2147483520.0f;
    if (!(x > -kFrameLimit && x < kFrameLimit))
        return x >= kFrameLimit ? std::numeric_limits<int>::max() : x <= -kFrameLimit ? std::numeric_limits<int>::min() : 0;
    return static_cast<int>(x >= 0.0f ? x : x - 0.99999994f);
}
