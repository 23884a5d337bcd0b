#include "Runtime/Animation/AnimationCurve.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
using FloatKey = Keyframe<float>;

AnimationCurve<float> MakeCurve(std::initializer_list<FloatKey> keys)
{
    AnimationCurve<float> curve;
    curve.AssignKeys(keys.begin(), keys.end());
    return curve;
}

// The cubic Hermite segment in closed form, in double precision.
double HermiteClosedForm(const FloatKey& a, const FloatKey& b, double time)
{
    const double dx = static_cast<double>(b.time) - a.time;
    const double s = (time - a.time) / dx;
    const double s2 = s * s;
    const double s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dx * a.outSlope + (s3 - s2) * dx * b.inSlope +
           (3 * s2 - 2 * s3) * b.value;
}

struct SegmentCase
{
    FloatKey a, b;
};

const SegmentCase kSegments[] = {
    {{0, 0, 0, 0}, {1, 1, 0, 0}},          // smooth step
    {{0, 0, 1, 1}, {1, 1, 1, 1}},          // straight line
    {{0.5f, 2, 0, -3}, {2.5f, -1, 4, 0}},  // offset, long, opposite slopes
    {{-1, 5, 0, 10}, {-0.75f, 4, -20, 0}}, // short segment, steep slopes
};

TEST(AnimationCurveTest, SegmentsFollowTheHermiteCubic)
{
    for (const SegmentCase& segment : kSegments)
    {
        AnimationCurve<float> curve = MakeCurve({segment.a, segment.b});
        const double dx = segment.b.time - segment.a.time;
        for (int i = 0; i <= 16; ++i)
        {
            const float time = segment.a.time + static_cast<float>(dx * i / 16.0);
            const double expected = HermiteClosedForm(segment.a, segment.b, time);
            const double tolerance = 1e-5 * (1 + std::fabs(expected));
            EXPECT_NEAR(curve.Evaluate(time), expected, tolerance) << "t=" << time;
            EXPECT_NEAR(curve.EvaluateClamped(time), expected, tolerance) << "t=" << time;
            EXPECT_NEAR(curve.EvaluateUncached(time), expected, tolerance) << "t=" << time;
        }
    }
}

TEST(AnimationCurveTest, InfinityCodesShapeTheOutside)
{
    struct Case
    {
        int wrapMode;
        float time;
        float sameAs;
    };
    const Case cases[] = {
        {8, 1.0f, 1.0f},   {8, 7.0f, 1.0f},   {8, -3.0f, 0.0f},  {2, 1.25f, 0.25f},  {2, 7.25f, 0.25f},
        {2, -0.75f, 0.25f}, {4, 1.25f, 0.75f}, {4, 2.25f, 0.25f}, {4, -0.25f, 0.25f}, {4, 3.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        AnimationCurve<float> curve = MakeCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
        const double expected = HermiteClosedForm(curve.GetKey(0), curve.GetKey(1), c.sameAs);
        curve.SetPreInfinity(c.wrapMode);
        curve.SetPostInfinity(c.wrapMode);
        EXPECT_NEAR(curve.Evaluate(c.time), expected, 1e-5) << "mode " << c.wrapMode << " t=" << c.time;
        EXPECT_NEAR(curve.EvaluateUncached(c.time), expected, 1e-5) << "mode " << c.wrapMode << " t=" << c.time;
        // A second read at the same time is answered from whatever the first cached.
        EXPECT_NEAR(curve.Evaluate(c.time), expected, 1e-5) << "mode " << c.wrapMode << " t=" << c.time;
    }
}

TEST(AnimationCurveTest, CachedEvaluationMatchesAFreshCurveInAnyOrder)
{
    std::vector<FloatKey> keys;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-2, 2);
    float time = 0;
    for (int i = 0; i < 40; ++i, time += 0.05f + 0.5f * std::fabs(value(random)))
        keys.push_back({time, value(random), value(random), value(random)});
    AnimationCurve<float> curve;
    curve.AssignKeys(keys.data(), keys.data() + keys.size());
    curve.SetPostInfinity(2);

    std::uniform_real_distribution<float> anyTime(-1, 2 * time);
    std::vector<float> times;
    for (float t = -1; t < 2 * time; t += 0.013f)
        times.push_back(t);
    for (float t = 2 * time; t > -1; t -= 0.029f)
        times.push_back(t);
    for (int i = 0; i < 500; ++i)
        times.push_back(anyTime(random));

    for (float t : times)
    {
        AnimationCurve<float> fresh;
        fresh.AssignKeys(keys.data(), keys.data() + keys.size());
        fresh.SetPostInfinity(2);
        // Repeat shifts the cache into the repetition, which may round the last bit.
        ASSERT_NEAR(curve.Evaluate(t), fresh.Evaluate(t), 1e-4f) << "t=" << t;
        ASSERT_EQ(curve.EvaluateClamped(t), fresh.EvaluateClamped(t)) << "t=" << t;
    }
}

TEST(AnimationCurveTest, ClampedEvaluationHoldsTheEnds)
{
    AnimationCurve<Vector3f> curve;
    const Keyframe<Vector3f> keys[] = {{1, Vector3f(1, 2, 3)}, {2, Vector3f(4, 5, 6)}};
    curve.AssignKeys(keys, keys + 2);
    EXPECT_EQ(curve.EvaluateClamped(2.0f), Vector3f(4, 5, 6));
    EXPECT_EQ(curve.EvaluateClamped(2.5f), Vector3f(4, 5, 6));
    EXPECT_EQ(curve.EvaluateClamped(0.0f), Vector3f(1, 2, 3));
    EXPECT_EQ(curve.EvaluateClamped(-2000.0f), Vector3f(1, 2, 3));
    EXPECT_EQ(curve.EvaluateClamped(1.0f), Vector3f(1, 2, 3));

    AnimationCurve<float> empty;
    EXPECT_EQ(empty.Evaluate(3), 0.0f);
    EXPECT_EQ(empty.EvaluateClamped(3), 0.0f);
    AnimationCurve<float> single = MakeCurve({{1, 7, 0, 0}});
    EXPECT_EQ(single.Evaluate(-5), 7.0f);
    EXPECT_EQ(single.EvaluateClamped(5), 7.0f);
}

TEST(AnimationCurveTest, InfiniteSlopesHoldTheSegment)
{
    AnimationCurve<float> curve = MakeCurve({{0, 1, 0, kInfinity}, {1, 3, 0, 0}, {2, 5, 0, 0}});
    curve.SetPostInfinity(4);
    EXPECT_EQ(curve.Evaluate(0.6f), 1.0f);
    EXPECT_EQ(curve.EvaluateClamped(0.6f), 1.0f);
    // Ping-pong past the end folds back onto the held segment.
    EXPECT_EQ(curve.EvaluateUncached(3.4f), 1.0f);
    const FloatKey inside = AnimationCurve<float>::InterpolateKey(curve.GetKey(0), curve.GetKey(1), 0.5f);
    EXPECT_EQ(inside.value, 1.0f);
    EXPECT_EQ(inside.inSlope, kInfinity);
    EXPECT_EQ(inside.outSlope, kInfinity);

    AnimationCurve<Vector3f> position;
    const Keyframe<Vector3f> positionKeys[] = {
        {0, Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, kInfinity, 0)}, {1, Vector3f(1, 1, 1)}};
    position.AssignKeys(positionKeys, positionKeys + 2);
    const Vector3f half = position.EvaluateClamped(0.5f);
    EXPECT_FLOAT_EQ(half.x, 0.5f);
    EXPECT_EQ(half.y, 0.0f);
    EXPECT_FLOAT_EQ(half.z, 0.5f);

    AnimationCurve<Quaternionf> rotation;
    const Keyframe<Quaternionf> rotationKeys[] = {
        {0, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, kInfinity, 0)},
        {1, Quaternionf(0, 1, 0, 0), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)}};
    rotation.AssignKeys(rotationKeys, rotationKeys + 2);
    EXPECT_EQ(rotation.EvaluateClamped(0.5f), Quaternionf(0, 0, 0, 1));
    const Keyframe<Quaternionf> split = AnimationCurve<Quaternionf>::InterpolateKey(rotationKeys[0], rotationKeys[1], 0.5f);
    EXPECT_EQ(split.value, Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(split.inSlope.z, kInfinity);
}

// The segment's cubic one component at a time, in the order the
// arithmetic is written, with nothing kept between calls.
template<class T>
T ComponentwiseSegment(const Keyframe<T>& left, const Keyframe<T>& right, float time)
{
    float dx = right.time - left.time;
    dx = dx < 0.0001f ? 0.0001f : dx;
    const float inverseSquare = 1.0f / (dx * dx);
    const float u = time - left.time;
    T result;
    for (int c = 0; c < kCurveValueComponents<T>; ++c)
    {
        const float dy = CurveValueComponent(right.value, c) - CurveValueComponent(left.value, c);
        const float m1 = CurveValueComponent(left.outSlope, c);
        const float d1 = m1 * dx;
        const float d2 = CurveValueComponent(right.inSlope, c) * dx;
        const float c0 = ((d1 + d2 - dy - dy) * inverseSquare) / dx;
        const float c1 = (dy + dy + dy - d1 - d1 - d2) * inverseSquare;
        CurveValueComponent(result, c) = ((c0 * u + c1) * u + m1) * u + CurveValueComponent(left.value, c);
    }
    return result;
}

// The cache works on all components at once; every component must still
// round exactly as the component-wise arithmetic does, on misses and hits.
template<class T>
void ExpectCachedEvaluationIsComponentwise()
{
    std::mt19937 random(23);
    std::uniform_real_distribution<float> value(-3, 3);
    auto anyValue = [&] {
        T v;
        for (int c = 0; c < kCurveValueComponents<T>; ++c)
            CurveValueComponent(v, c) = value(random);
        return v;
    };
    std::vector<Keyframe<T>> keys;
    float time = 0;
    for (int i = 0; i < 64; ++i, time += 0.01f + 0.1f * std::fabs(value(random)))
        keys.push_back({time, anyValue(), anyValue(), anyValue()});
    AnimationCurve<T> curve;
    curve.AssignKeys(keys.data(), keys.data() + keys.size());
    std::vector<float> times;
    for (float t = keys.front().time; t < keys.back().time; t += 0.0071f)
        times.push_back(t);
    std::uniform_real_distribution<float> anyTime(keys.front().time, keys.back().time);
    for (int i = 0; i < 200; ++i)
        times.push_back(anyTime(random));
    for (float t : times)
    {
        const int lhs = curve.FindSegmentIndex(t);
        if (lhs < 0)
            continue;
        ASSERT_EQ(curve.EvaluateClamped(t), ComponentwiseSegment(keys[lhs], keys[lhs + 1], t)) << "t=" << t;
    }
}

TEST(AnimationCurveTest, CachedEvaluationRoundsAsComponentwiseArithmetic)
{
    ExpectCachedEvaluationIsComponentwise<float>();
    ExpectCachedEvaluationIsComponentwise<Vector3f>();
    ExpectCachedEvaluationIsComponentwise<Quaternionf>();
}

// A step on the right key's incoming slope holds that component only.
TEST(AnimationCurveTest, InfiniteIncomingSlopeHoldsItsComponent)
{
    AnimationCurve<Vector3f> position;
    const Keyframe<Vector3f> keys[] = {{0, Vector3f(0, 0, 0)},
                                       {1, Vector3f(1, 1, 1), Vector3f(kInfinity, 0, 0), Vector3f(0, 0, 0)}};
    position.AssignKeys(keys, keys + 2);
    const Vector3f half = position.EvaluateClamped(0.5f);
    EXPECT_EQ(half.x, 0.0f);
    EXPECT_FLOAT_EQ(half.y, 0.5f);
    EXPECT_FLOAT_EQ(half.z, 0.5f);
}

TEST(AnimationCurveTest, NearlyCoincidentKeysUseTheShortestSegment)
{
    // The cubic is built over 0.0001 s even though the keys are 0.00002 s apart.
    AnimationCurve<float> curve = MakeCurve({{0, 0, 0, 0}, {0.00002f, 1, 0, 0}, {1, 1, 0, 0}});
    const float s = 0.00001f / 0.0001f;
    const float expected = 3 * s * s - 2 * s * s * s;
    EXPECT_NEAR(curve.EvaluateClamped(0.00001f), expected, 1e-4f);
}

TEST(AnimationCurveTest, AddingAndMovingKeysKeepsTimesApart)
{
    AnimationCurve<float> curve = MakeCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    EXPECT_EQ(curve.AddKey(FloatKey(1, 5)), -1);
    EXPECT_EQ(curve.AddKey(1, 5), -1);
    EXPECT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.AddKey(FloatKey(1.5f, 5)), 2);
    EXPECT_EQ(curve.AddKey(FloatKey(-1, 5)), 0);
    curve.RemoveKeys(0, 1);
    curve.RemoveKeys(2, 3);

    struct Case
    {
        float target;
        float landsAt;
    };
    const Case cases[] = {{0.000005f, 1.0f}, {-0.000003f, 1.0f}, {2.000001f, 1.0f},
                          {1.999995f, 1.0f}, {1.5f, 1.5f},        {3.0f, 3.0f}};
    for (const Case& c : cases)
    {
        AnimationCurve<float> moved = MakeCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
        // Key 1 moves; a target on another key keeps it at its old time.
        const int index = moved.MoveKey(1, FloatKey(c.target, 9));
        ASSERT_GE(index, 0) << c.target;
        EXPECT_EQ(moved.GetKey(index).time, c.landsAt) << c.target;
        EXPECT_EQ(moved.GetKey(index).value, 9.0f) << c.target;
        EXPECT_EQ(moved.GetKeyCount(), 3);
    }
}

TEST(AnimationCurveTest, AddKeySmoothsItselfAndItsNeighbours)
{
    AnimationCurve<float> curve;
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(2, 4), 1);
    EXPECT_EQ(curve.GetKey(0).outSlope, 2.0f);
    EXPECT_EQ(curve.GetKey(1).inSlope, 2.0f);
    EXPECT_EQ(curve.AddKey(1, 0), 1);
    // The middle key takes the mean of the secants 0 and 4.
    EXPECT_EQ(curve.GetKey(1).inSlope, 2.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.0f);
    EXPECT_EQ(curve.GetKey(2).inSlope, 4.0f);

    curve.SmoothTangents(1, 1.0f);
    EXPECT_EQ(curve.GetKey(1).outSlope, 0.0f);
    curve.SmoothTangents(1, -1.0f);
    EXPECT_EQ(curve.GetKey(1).outSlope, 4.0f);

    AnimationCurve<float> single = MakeCurve({{0, 3, 7, 7}});
    single.SmoothTangents(0, 0);
    EXPECT_EQ(single.GetKey(0).inSlope, 7.0f);
}

TEST(AnimationCurveTest, WrapModesRoundTripThroughCodes)
{
    const int pairs[][3] = {{0, 2, 8}, {1, 2, 8}, {2, 1, 2}, {4, 0, 4}, {8, 2, 8}, {3, 2, 8}};
    for (const auto& p : pairs)
    {
        AnimationCurve<float> curve;
        curve.SetPreInfinity(p[0]);
        curve.SetPostInfinity(p[0]);
        EXPECT_EQ(curve.GetPreInfinityCode(), p[1]) << p[0];
        EXPECT_EQ(curve.GetPreInfinity(), p[2]) << p[0];
        EXPECT_EQ(curve.GetPostInfinity(), p[2]) << p[0];
    }
    EXPECT_EQ(CurveInfinityToWrapMode(17), 8);
}

TEST(AnimationCurveTest, FramesRoundHalfUp)
{
    EXPECT_EQ(TimeToFrame(-0.5f, 30), -15);
    EXPECT_EQ(TimeToFrame(0.5f, 30), 15);
    EXPECT_EQ(TimeToFrame(0.49f / 30, 30), 0);
    EXPECT_EQ(TimeToFrame(-0.51f / 30, 30), -1);
    EXPECT_EQ(TimeToFrame(0, 30), 0);
    // Stored times beyond the frame range, or no number at all, still give a frame.
    EXPECT_EQ(TimeToFrame(1e30f, 30), std::numeric_limits<int>::max());
    EXPECT_EQ(TimeToFrame(-1e30f, 30), std::numeric_limits<int>::min());
    EXPECT_EQ(TimeToFrame(std::nanf(""), 30), 0);
}

TEST(AnimationCurveTest, SegmentSearches)
{
    AnimationCurve<float> curve = MakeCurve({{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0},
                                             {5, 0, 0, 0}, {6, 0, 0, 0}, {7, 0, 0, 0}});
    EXPECT_EQ(curve.FindSegmentIndex(0), -1);
    EXPECT_EQ(curve.FindSegmentIndex(7), -1);
    EXPECT_EQ(curve.FindSegmentIndex(0.5f), 0);
    EXPECT_EQ(curve.FindSegmentIndex(3), 2);
    EXPECT_EQ(curve.FindSegmentIndex(6.5f), 6);
    EXPECT_EQ(AnimationCurve<float>().FindSegmentIndex(1), -1);
    EXPECT_EQ(MakeCurve({{1, 0, 0, 0}}).FindSegmentIndex(1), -1);

    // The hinted search gives the plain search's answer whatever the path to it.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> anyTime(0.01f, 6.99f);
    CurveSegmentHint hint;
    for (int i = 0; i < 300; ++i)
    {
        const float t = i < 100 ? 0.01f + i * 0.0698f : anyTime(random);
        ASSERT_EQ(curve.FindSegmentIndexHinted(hint, t), curve.FindSegmentIndex(t)) << t;
    }
    EXPECT_EQ(curve.FindSegmentIndexHinted(hint, -5), 0);
    EXPECT_EQ(curve.FindSegmentIndexHinted(hint, 50), 6);

    // Frames at 10 per second: key i is frame 10 i.
    EXPECT_EQ(curve.FindFirstKeyAtOrAfterFrame(15, 10), 2);
    EXPECT_EQ(curve.FindFirstKeyAtOrAfterFrame(20, 10), 2);
    EXPECT_EQ(curve.FindFirstKeyAtOrAfterFrame(80, 10), -1);
    EXPECT_EQ(curve.FindLastKeyAtOrBeforeFrame(15, 10), 1);
    EXPECT_EQ(curve.FindLastKeyAtOrBeforeFrame(70, 10), 7);
    EXPECT_EQ(curve.FindLastKeyAtOrBeforeFrame(-1, 10), -1);
}

TEST(AnimationCurveTest, CroppingKeepsTheCurveShape)
{
    const float rate = 10;
    const FloatKey a{0, 0, 0, 2}, b{1, 1, -1, 0};
    AnimationCurve<float> curve = MakeCurve({a, b});
    ASSERT_TRUE(curve.CropToFrameRange(2, 8, rate));
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(curve.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(1).time, 0.6f);
    for (float t = 0; t <= 0.6f; t += 0.05f)
        EXPECT_NEAR(curve.EvaluateClamped(t), HermiteClosedForm(a, b, t + 0.2), 2e-3) << t;

    AnimationCurve<float> oneFrame = MakeCurve({a, b});
    EXPECT_FALSE(oneFrame.CropToFrameRange(12, 20, rate));
    EXPECT_EQ(oneFrame.GetKeyCount(), 0);
    AnimationCurve<float> single = MakeCurve({a});
    EXPECT_FALSE(single.CropToFrameRange(0, 5, rate));
    EXPECT_EQ(single.GetKeyCount(), 0);
}

TEST(AnimationCurveTest, LoopFrameClosesTheCurve)
{
    AnimationCurve<float> curve = MakeCurve({{0, 1, 0, 0}, {0.5f, 3, 0, 0}});
    curve.AddLoopFrame(11, 10);
    ASSERT_EQ(curve.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(curve.GetKey(2).time, 1.1f);
    EXPECT_EQ(curve.GetKey(2).value, 1.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, curve.GetKey(0).inSlope);

    AnimationCurve<Quaternionf> rotation;
    const Keyframe<Quaternionf> keys[] = {{0, Quaternionf(0, 0, 0, 1)}, {1, Quaternionf(0, 0.6f, 0, -0.8f)}};
    rotation.AssignKeys(keys, keys + 2);
    rotation.AddLoopFrame(20, 10);
    rotation.AlignLoopFrame();
    ASSERT_EQ(rotation.GetKeyCount(), 3);
    EXPECT_EQ(rotation.GetKey(2).value, Quaternionf(0, 0, 0, -1));
}

TEST(AnimationCurveTest, ContinuityTakesTheShorterArc)
{
    AnimationCurve<Quaternionf> rotation;
    const Keyframe<Quaternionf> keys[] = {
        {0, Quaternionf(0, 0, 0, 1)}, {1, Quaternionf(0, 0, 0, -1)}, {2, Quaternionf(0, 0.6f, 0, 0.8f)}};
    rotation.AssignKeys(keys, keys + 3);
    rotation.EnsureContinuity();
    EXPECT_EQ(rotation.GetKey(0).value, Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(rotation.GetKey(1).value, Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(rotation.GetKey(2).value, Quaternionf(0, 0.6f, 0, 0.8f));
    EXPECT_FLOAT_EQ(rotation.GetKey(1).inSlope.y, 0.3f);
}

TEST(AnimationCurveTest, ComponentCurvesMergeTheirKeyTimes)
{
    AnimationCurve<float> x = MakeCurve({{0, 1, 0, 0}, {2, 3, 0, 0}});
    AnimationCurve<float> y = MakeCurve({{1, 5, 1, 1}, {3, 7, 1, 1}});
    y.SetPostInfinity(2);
    AnimationCurve<Vector3f> position;
    position.SetComponentFromFloatCurve(y, 1);
    position.SetComponentFromFloatCurve(x, 0);
    ASSERT_EQ(position.GetKeyCount(), 4);
    EXPECT_EQ(position.GetPostInfinity(), 8); // component 0 brought its own codes
    for (int i = 0; i < 4; ++i)
    {
        const float t = position.GetKey(i).time;
        EXPECT_EQ(t, static_cast<float>(i));
        EXPECT_NEAR(position.GetKey(i).value.x, x.EvaluateClamped(t), 1e-5f) << t;
        EXPECT_NEAR(position.GetKey(i).value.y, y.EvaluateClamped(t), 1e-5f) << t;
        EXPECT_EQ(position.GetKey(i).value.z, 0.0f);
    }
    // Outside a component's keys its end value holds, with flat slopes.
    EXPECT_EQ(position.GetKey(0).outSlope.y, 0.0f);
    EXPECT_EQ(position.GetKey(3).inSlope.x, 0.0f);
}

TEST(AnimationCurveTest, ScaleTimeStretchesTimesAndFlattensSlopes)
{
    AnimationCurve<float> curve = MakeCurve({{0, 0, 2, 2}, {1, 1, 4, 4}});
    curve.ScaleTime(2);
    EXPECT_EQ(curve.GetKey(1).time, 2.0f);
    EXPECT_EQ(curve.GetKey(1).inSlope, 2.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, 1.0f);
    EXPECT_EQ(AnimationCurve<float>().GetRange(), std::make_pair(kInfinity, -kInfinity));
    EXPECT_EQ(curve.GetRange(), std::make_pair(0.0f, 2.0f));
}

TEST(AnimationCurveTest, StoredFormIsTheKeyBlockAndTheCodes)
{
    AnimationCurve<float> curve = MakeCurve({{0, 1, 2, 3}, {4, 5, 6, 7}});
    curve.SetPostInfinity(2);
    EXPECT_EQ(curve.Evaluate(10), curve.Evaluate(10));
    const std::vector<uint8_t> bytes = WriteToBytes(curve);
    ASSERT_EQ(bytes.size(), 4u + 2 * 16 + 8);
    const std::vector<uint8_t> head = {LE32(2), 0, 0, 0, 0, 0, 0, 0x80, 0x3F};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    const std::vector<uint8_t> tail = {LE32(2), LE32(1)};
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - 8));

    AnimationCurve<float> read = MakeCurve({{0, 9, 9, 9}});
    read.Evaluate(0.5f);
    EXPECT_EQ(ReadFromBytes(read, bytes), bytes.size());
    ASSERT_EQ(read.GetKeyCount(), 2);
    EXPECT_EQ(read.GetKey(1).outSlope, 7.0f);
    EXPECT_EQ(read.GetPostInfinity(), 2);
    // The cache of the old keys is gone.
    EXPECT_NEAR(read.Evaluate(0.5f), curve.Evaluate(0.5f), 1e-6f);

    AnimationCurve<Quaternionf> rotation;
    const TypeTree tree = BuildTypeTree(rotation);
    const TypeTree* keys = TypeTree::FindChild(tree, "m_Curve");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(tree.m_Version, 2);
    EXPECT_EQ(keys->m_MetaFlag & 1u, 1u);
}
} // namespace
