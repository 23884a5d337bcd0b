#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Graphics/ParticleSystem/MinMaxGradient.h"

namespace
{
AnimationCurve<float> CurveOf(std::initializer_list<Keyframe<float>> keys)
{
    AnimationCurve<float> curve;
    curve.AssignKeys(keys.begin(), keys.end());
    return curve;
}

MinMaxCurve CurveState(const AnimationCurve<float>& curve, float scalar)
{
    MinMaxCurve value;
    value.minMaxState = kMinMaxCurve;
    value.maxCurve = curve;
    value.scalar = scalar;
    value.BuildPolynomials();
    return value;
}
}

TEST(ParticleCurves, PolynomialFormIsTakenOnlyForShortCurvesSpanningZeroToOne)
{
    struct Case
    {
        const char* name;
        AnimationCurve<float> curve;
        bool polynomial;
    };
    const std::vector<Case> cases = {
        {"no keys", CurveOf({}), true},
        {"one key", CurveOf({{0.3f, 2.0f}}), true},
        {"ends within tolerance", CurveOf({{0.00005f, 0.0f}, {0.99995f, 1.0f}}), true},
        {"ends at 0 and 0.9", CurveOf({{0.0f, 0.0f}, {0.9f, 1.0f}}), false},
        {"starts late", CurveOf({{0.1f, 0.0f}, {1.0f, 1.0f}}), false},
        {"three keys", CurveOf({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}), true},
        {"four keys", CurveOf({{0.0f, 0.0f}, {0.3f, 1.0f}, {0.6f, 0.0f}, {1.0f, 1.0f}}), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.polynomial, IsPolynomialCurve(c.curve)) << c.name;
        EXPECT_EQ(c.polynomial, CurveState(c.curve, 1.0f).polynomialOk) << c.name;
    }
}

TEST(ParticleCurves, PolynomialFormMatchesTheKeysInsideTheUnitRange)
{
    const AnimationCurve<float> curves[] = {
        CurveOf({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, -1.0f, 0.0f}}),
        CurveOf({{0.0f, 1.0f, 0.0f, -3.0f}, {0.4f, -0.5f, 0.5f, 0.5f}, {1.0f, 2.0f, 4.0f, 0.0f}}),
    };
    for (const AnimationCurve<float>& curve : curves)
    {
        const MinMaxCurve value = CurveState(curve, 2.5f);
        ASSERT_TRUE(value.polynomialOk);
        for (float t = 0.0f; t <= 1.0f; t += 0.05f)
        {
            EXPECT_NEAR(value.EvaluatePolynomial(t, 0.3f), value.EvaluateCurves(t, 0.3f), 1e-4f) << "t = " << t;
            EXPECT_NEAR(2.5f * curve.EvaluateUncached(t), value.Evaluate(t, 0.7f), 1e-4f) << "t = " << t;
        }
    }
}

TEST(ParticleCurves, ThreeKeyCurveSwitchesSegmentAfterTheMiddleKey)
{
    // Flat at 1 up to the middle key, then rising with slope 4.
    const AnimationCurve<float> curve = CurveOf({{0.0f, 1.0f}, {0.5f, 1.0f, 0.0f, 4.0f}, {1.0f, 3.0f, 4.0f, 0.0f}});
    PolynomialCurve polynomial;
    ASSERT_TRUE(BuildPolynomialCurve(polynomial, curve, 1.0f));
    EXPECT_FLOAT_EQ(0.5f, polynomial.split);
    EXPECT_FLOAT_EQ(1.0f, polynomial.Evaluate(0.5f));
    EXPECT_NEAR(1.0f + 4.0f * 0.0001f, polynomial.Evaluate(0.5001f), 1e-5f);
}

TEST(ParticleCurves, OneKeyCurveIsItsValueTimesTheScalarEverywhere)
{
    const MinMaxCurve value = CurveState(CurveOf({{0.4f, 3.0f}}), 2.0f);
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 7.0f})
        EXPECT_FLOAT_EQ(6.0f, value.Evaluate(t, 0.2f)) << "t = " << t;
}

TEST(ParticleCurves, RandomStatesBlendByTheParticleRandomValue)
{
    MinMaxCurve scalars;
    scalars.minMaxState = kMinMaxRandomBetweenScalars;
    scalars.scalar = 2.0f;
    // Only the first key of each curve counts.
    scalars.maxCurve = CurveOf({{0.0f, 2.0f}, {1.0f, 100.0f}});
    scalars.minCurve = CurveOf({{0.0f, -1.0f}, {1.0f, 50.0f}});
    scalars.BuildPolynomials();
    EXPECT_FLOAT_EQ(0.25f * 4.0f + 0.75f * -2.0f, scalars.Evaluate(0.9f, 0.25f));

    MinMaxCurve curves = scalars;
    curves.minMaxState = kMinMaxRandomBetweenCurves;
    curves.BuildPolynomials();
    const float upper = 2.0f * (2.0f + 98.0f * 0.5f);
    const float lower = 2.0f * (-1.0f + 51.0f * 0.5f);
    // Linear keys with zero slopes are a smoothstep, which is exact at t = 0.5.
    EXPECT_NEAR(0.25f * upper + 0.75f * lower, curves.Evaluate(0.5f, 0.25f), 1e-3f);
    // The curve state ignores the lower curve whatever r is.
    MinMaxCurve single = curves;
    single.minMaxState = kMinMaxCurve;
    single.BuildPolynomials();
    EXPECT_NEAR(upper, single.Evaluate(0.5f, 0.0f), 1e-3f);
}

TEST(ParticleCurves, ChangingTheScalarReachesBothEvaluationPaths)
{
    MinMaxCurve value = CurveState(CurveOf({{0.0f, 1.0f}, {1.0f, 2.0f}}), 1.0f);
    const float before = value.EvaluatePolynomial(0.5f, 1.0f);
    value.SetScalar(3.0f);
    EXPECT_FLOAT_EQ(3.0f * before, value.EvaluatePolynomial(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(3.0f * before, value.EvaluateCurves(0.5f, 1.0f));
}

TEST(ParticleGradients, EachStateEvaluatesAsItsKind)
{
    MinMaxGradient gradient;
    gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    gradient.maxColor = ColorRGBA32(255, 51, 0, 255);
    EXPECT_EQ(ColorRGBAf(1.0f, 0.2f, 0.0f, 1.0f), gradient.Evaluate(0.3f, 0.0f));

    // The 8-bit blend reaches the lower colour and comes within one step of the upper one.
    gradient.minMaxState = kMinMaxGradientRandomBetweenColors;
    EXPECT_EQ(ColorRGBAf(gradient.minColor), gradient.Evaluate(0.3f, 0.0f));
    const ColorRGBAf upper = gradient.Evaluate(0.3f, 1.0f);
    EXPECT_NEAR(1.0f, upper.r, 1.01f / 255.0f);
    EXPECT_NEAR(0.2f, upper.g, 1.01f / 255.0f);
    EXPECT_NEAR(0.5f, gradient.Evaluate(0.3f, 0.5f).r, 1.01f / 255.0f);

    // Two-key gradients from black to white and from white to black.
    GradientNEW rising;
    rising.SetNumColorKeys(2);
    rising.SetNumAlphaKeys(2);
    rising.GetKey(0) = ColorRGBA32(0, 0, 0, 255);
    rising.GetKey(1) = ColorRGBA32(255, 255, 255, 255);
    rising.GetColorTime(0) = 0;
    rising.GetColorTime(1) = 65535;
    rising.GetAlphaTime(0) = 0;
    rising.GetAlphaTime(1) = 65535;
    GradientNEW falling = rising;
    falling.GetKey(0) = ColorRGBA32(255, 255, 255, 255);
    falling.GetKey(1) = ColorRGBA32(0, 0, 0, 255);
    gradient.maxGradient = rising;
    gradient.minGradient = falling;

    gradient.minMaxState = kMinMaxGradientGradient;
    EXPECT_NEAR(0.25f, gradient.Evaluate(0.25f, 0.9f).r, 1.0f / 255.0f);
    gradient.minMaxState = kMinMaxGradientRandomBetweenGradients;
    // At t = 0.25: rising 0.25, falling 0.75; r = 1 is the upper gradient.
    EXPECT_NEAR(0.25f, gradient.Evaluate(0.25f, 1.0f).r, 1.0f / 255.0f);
    EXPECT_NEAR(0.75f, gradient.Evaluate(0.25f, 0.0f).r, 1.0f / 255.0f);
    EXPECT_NEAR(0.5f, gradient.Evaluate(0.25f, 0.5f).r, 1.0f / 255.0f);
}
