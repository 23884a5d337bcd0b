#include "Runtime/Graphics/ParticleSystem/MinMaxCurve.h"

#include <cmath>

namespace
{
constexpr float kPolynomialTimeTolerance = 0.0001f;

float FirstKeyValue(const AnimationCurve<float>& curve)
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

void SetFlatCurve(AnimationCurve<float>& curve, float value)
{
    const Keyframe<float> keys[2] = {Keyframe<float>(0.0f, value), Keyframe<float>(1.0f, value)};
    curve.AssignKeys(keys, keys + 2);
}

PolynomialCurve::Segment SegmentOf(const AnimationCurve<float>& curve, int left)
{
    const CurveCache<float> cache = curve.SegmentCache(left, left + 1, 0.0f);
    return {cache.coeff[0], cache.coeff[1], cache.coeff[2], cache.coeff[3]};
}
}

bool IsPolynomialCurve(const AnimationCurve<float>& curve)
{
    const int count = curve.GetKeyCount();
    if (count > 3)
        return false;
    if (count <= 1)
        return true;
    return std::fabs(curve.GetKey(0).time) < kPolynomialTimeTolerance &&
           std::fabs(curve.GetKey(count - 1).time - 1.0f) < kPolynomialTimeTolerance;
}

bool BuildPolynomialCurve(PolynomialCurve& out, const AnimationCurve<float>& curve, float factor)
{
    if (!IsPolynomialCurve(curve))
        return false;
    out = PolynomialCurve();
    const int count = curve.GetKeyCount();
    if (count == 0)
        return true;
    if (count == 1)
    {
        out.segments[0].c3 = out.segments[1].c3 = factor * curve.GetKey(0).value;
        return true;
    }
    out.segments[0] = SegmentOf(curve, 0);
    if (count == 3)
    {
        out.segments[1] = SegmentOf(curve, 1);
        out.split = curve.GetKey(1).time;
    }
    else
        out.segments[1] = out.segments[0];
    for (PolynomialCurve::Segment& segment : out.segments)
    {
        segment.c0 *= factor;
        segment.c1 *= factor;
        segment.c2 *= factor;
        segment.c3 *= factor;
    }
    return true;
}

MinMaxCurve::MinMaxCurve()
{
    SetFlatCurve(maxCurve, 1.0f);
    SetFlatCurve(minCurve, 0.0f);
    BuildPolynomialCurve(maxPolynomial, maxCurve, 1.0f);
    BuildPolynomialCurve(minPolynomial, maxCurve, 1.0f);
}

float MinMaxCurve::EvaluateRandomScalars(float r) const
{
    return r * (scalar * FirstKeyValue(maxCurve)) + (1.0f - r) * (scalar * FirstKeyValue(minCurve));
}

float MinMaxCurve::EvaluateCurves(float t, float r) const
{
    const float upper = maxCurve.EvaluateUncached(t) * scalar;
    if (minMaxState != kMinMaxRandomBetweenCurves)
        return upper;
    return r * upper + (1.0f - r) * (minCurve.EvaluateUncached(t) * scalar);
}

bool MinMaxCurve::GetTimePolynomial(PolynomialCurve& out) const
{
    if (minMaxState != kMinMaxCurve || !polynomialOk)
        return false;
    out = maxPolynomial;
    return true;
}

void MinMaxCurve::BuildPolynomials()
{
    const bool usesMinCurve = minMaxState == kMinMaxRandomBetweenCurves || minMaxState == kMinMaxRandomBetweenScalars;
    polynomialOk = BuildPolynomialCurve(maxPolynomial, maxCurve, scalar) &&
                   BuildPolynomialCurve(minPolynomial, usesMinCurve ? minCurve : maxCurve, scalar);
}

void MinMaxCurve::SetScalar(float value)
{
    scalar = value;
    BuildPolynomials();
}
