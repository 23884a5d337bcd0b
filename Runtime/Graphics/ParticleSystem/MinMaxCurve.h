#pragma once

// The animatable float of a particle module: a constant, a curve over
// normalised time, or a random value between two curves or two constants.
// Curves of up to three keys that span [0, 1] are also kept as two cubic
// segments with the scalar folded in, evaluated without a key search.

#include <cstdint>

#include "Runtime/Animation/AnimationCurve.h"

enum MinMaxState : int16_t
{
    kMinMaxScalar = 0,
    kMinMaxCurve = 1,
    kMinMaxRandomBetweenCurves = 2,
    kMinMaxRandomBetweenScalars = 3
};

struct PolynomialCurve
{
    struct Segment
    {
        float c0 = 0.0f, c1 = 0.0f, c2 = 0.0f, c3 = 0.0f;
        float Evaluate(float u) const { return ((c0 * u + c1) * u + c2) * u + c3; }
    };
    Segment segments[2];
    float split = 1.0f;

    // Segment 0 starts at time 0, so it is evaluated at t itself. The
    // coefficients are selected one by one so that loops over many t vectorise.
    float Evaluate(float t) const
    {
        const bool second = t > split;
        const Segment& a = segments[0];
        const Segment& b = segments[1];
        const float u = second ? t - split : t;
        const float c0 = second ? b.c0 : a.c0, c1 = second ? b.c1 : a.c1;
        const float c2 = second ? b.c2 : a.c2, c3 = second ? b.c3 : a.c3;
        return ((c0 * u + c1) * u + c2) * u + c3;
    }
};

bool IsPolynomialCurve(const AnimationCurve<float>& curve);
// False, leaving out unchanged, for curves IsPolynomialCurve refuses.
bool BuildPolynomialCurve(PolynomialCurve& out, const AnimationCurve<float>& curve, float factor);

class MinMaxCurve
{
public:
    MinMaxCurve();

    // Handles all four states; inline, as the modules call it per particle.
    float Evaluate(float t, float r) const
    {
        switch (minMaxState)
        {
        case kMinMaxScalar:
            return scalar;
        case kMinMaxRandomBetweenScalars:
            return EvaluateRandomScalars(r);
        default:
            return EvaluateCurveFast(t, r);
        }
    }
    // The random-between-constants state: the curves' first keys times the scalar.
    float EvaluateRandomScalars(float r) const;
    // Only meaningful when polynomialOk.
    float EvaluatePolynomial(float t, float r) const
    {
        return r * maxPolynomial.Evaluate(t) + (1.0f - r) * minPolynomial.Evaluate(t);
    }
    // The single curve state in its fast form as one polynomial of t; false
    // for the other states (a constant stays exact even for a NaN t).
    bool GetTimePolynomial(PolynomialCurve& out) const;
    // The key-based evaluation of the curve states.
    float EvaluateCurves(float t, float r) const;
    // The fast form when it is valid, else the keys; constants are not special-cased.
    float EvaluateCurveFast(float t, float r) const { return polynomialOk ? EvaluatePolynomial(t, r) : EvaluateCurves(t, r); }
    void BuildPolynomials();

    // A constant value, with the polynomial forms rebuilt.
    void SetScalar(float value);

    static const char* GetTypeString() { return "MinMaxCurve"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar, "scalar");
        transfer.Transfer(maxCurve, "maxCurve");
        transfer.Transfer(minCurve, "minCurve");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            BuildPolynomials();
    }

    PolynomialCurve maxPolynomial;
    PolynomialCurve minPolynomial;
    float scalar = 1.0f;
    int16_t minMaxState = kMinMaxScalar;
    bool polynomialOk = false;
    AnimationCurve<float> maxCurve;
    AnimationCurve<float> minCurve;
};
