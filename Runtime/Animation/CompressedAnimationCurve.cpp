#include "Runtime/Animation/CompressedAnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Animation/AnimationClipRecords.h"

namespace
{
constexpr int kSlopeBits = 6;
constexpr int kComponents = 4;

// Hundredths of a second, truncated; times that are no number or too large stay in range.
uint32_t ToHundredths(float seconds)
{
    const float hundredths = seconds * 100.0f;
    if (!(hundredths > 0.0f))
        return 0;
    return hundredths >= 4294967040.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(hundredths);
}

Quaternionf RotationAt(const std::vector<float>& values, size_t first)
{
    return Quaternionf(values[first], values[first + 1], values[first + 2], values[first + 3]);
}
} // namespace

void CompressedAnimationCurve::CompressQuatCurve(const QuaternionCurve& curve)
{
    const auto& keys = curve.curve.GetKeys();
    const size_t n = keys.size();

    float base = 0.0f;
    for (const auto& key : keys)
        base = std::min(base, key.time);
    std::vector<uint32_t> steps(n);
    uint32_t previous = 0;
    for (size_t k = 0; k < n; ++k)
    {
        const uint32_t hundredths = ToHundredths(keys[k].time - base);
        steps[k] = hundredths - previous;
        previous = hundredths;
    }
    m_Times = PackedBitVectorInts();
    m_Times.PackInts(steps.data(), static_cast<int>(n));

    std::vector<Quaternionf> values(n);
    bool slopesDiffer = false;
    std::vector<float> slopes(2 * kComponents * n);
    for (size_t k = 0; k < n; ++k)
    {
        values[k] = keys[k].value;
        for (int c = 0; c < kComponents; ++c)
        {
            slopes[kComponents * k + c] = keys[k].inSlope[c];
            slopes[kComponents * (n + k) + c] = keys[k].outSlope[c];
        }
        slopesDiffer = slopesDiffer || keys[k].inSlope != keys[k].outSlope;
    }
    m_Values = PackedBitVectorQuats();
    m_Values.PackQuaternions(values.data(), static_cast<int>(n));
    m_Slopes = PackedBitVectorFloats();
    const int slopeCount = static_cast<int>((slopesDiffer ? 2 : 1) * kComponents * n);
    m_Slopes.PackFloats(slopes.data(), 1, sizeof(float), slopeCount, kSlopeBits, false);

    m_PreInfinity = curve.curve.GetPreInfinityCode();
    m_PostInfinity = curve.curve.GetPostInfinityCode();
    m_Path = curve.path;
}

bool CompressedAnimationCurve::DecompressQuatCurve(QuaternionCurve& curve) const
{
    const uint64_t n = m_Times.m_NumItems;
    const uint64_t slopeCount = m_Slopes.m_NumItems;
    // The rotations hold 4 stored bytes each, so n is bounded by the data read.
    if (!m_Times.IsConsistent() || !m_Values.IsConsistent() || !m_Slopes.IsConsistent() || m_Values.m_NumItems != n ||
        (slopeCount != kComponents * n && slopeCount != 2 * kComponents * n))
        return false;

    std::vector<uint32_t> steps(n);
    m_Times.UnpackInts(steps.data());
    std::vector<Quaternionf> values(n);
    m_Values.UnpackQuaternions(values.data());
    std::vector<float> slopes(slopeCount);
    m_Slopes.UnpackFloats(slopes.data(), 1, sizeof(float), 0, -1);

    const size_t outSlopeStart = slopeCount == 2 * kComponents * n ? kComponents * n : 0;
    dynamic_array<Keyframe<Quaternionf>> keys(kMemAnimationTemp);
    keys.resize_initialized(n);
    uint32_t hundredths = 0;
    for (size_t k = 0; k < n; ++k)
    {
        hundredths += steps[k];
        Keyframe<Quaternionf>& key = keys[k];
        key.time = static_cast<float>(hundredths * 0.01);
        key.value = values[k];
        key.inSlope = RotationAt(slopes, kComponents * k);
        key.outSlope = RotationAt(slopes, outSlopeStart + kComponents * k);
    }
    curve.curve.AssignKeys(keys.begin(), keys.end());
    curve.curve.SetInfinityCodes(m_PreInfinity, m_PostInfinity);
    curve.path = m_Path;
    return true;
}
