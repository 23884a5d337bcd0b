using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class VectorTests
    {
        public static void NormalizationCutsOffAtTheEpsilon()
        {
            float[][] cases = {
                // x, expected x of normalized
                new float[] { 0f, 0f }, new float[] { 0.00001f, 0f }, new float[] { 0.0001f, 1f },
                new float[] { float.NaN, 0f }, new float[] { -3f, -1f },
            };
            foreach (float[] c in cases)
            {
                MathCheck.Exact(c[1], new Vector3(c[0], 0f, 0f).normalized.x, "Vector3(" + c[0] + ").normalized");
                MathCheck.Exact(c[1], new Vector2(c[0], 0f).normalized.x, "Vector2(" + c[0] + ").normalized");
                MathCheck.Exact(c[1], Vector4.Normalize(new Vector4(c[0], 0f, 0f, 0f)).x, "Vector4(" + c[0] + ").Normalize");
            }
            Vector3 inPlace = new Vector3(0f, 5f, 0f);
            inPlace.Normalize();
            MathCheck.True(inPlace.Equals(Vector3.up), "Normalize works in place");
        }

        public static void OperatorsCompareWithToleranceAndEqualsExactly()
        {
            Vector3 a = new Vector3(1f, 0f, 0f);
            MathCheck.True(a == new Vector3(1.000001f, 0f, 0f), "1e-6 apart are ==");
            MathCheck.False(a.Equals(new Vector3(1.000001f, 0f, 0f)), "1e-6 apart are not Equals");
            MathCheck.True(a != new Vector3(1.0001f, 0f, 0f), "1e-4 apart are !=");
            Vector3 nan = new Vector3(float.NaN, 1f, 2f);
            MathCheck.False(nan == a, "NaN ==");
            MathCheck.False(nan != a, "NaN !=");
            MathCheck.True(nan.Equals(new Vector3(float.NaN, 1f, 2f)), "NaN Equals itself");
            MathCheck.True(new Vector3(0f, 0f, 0f).Equals(new Vector3(-0f, 0f, 0f)), "+0 Equals -0");
            MathCheck.False(a.Equals(new Vector2(1f, 0f)), "Equals of another type");
            MathCheck.True(new Vector2(1f, 2f) == new Vector2(1.000001f, 2f), "Vector2 ==");
            Vector4 nan4 = new Vector4(float.NaN, 0f, 0f, 0f);
            MathCheck.False(nan4 == Vector4.zero || nan4 != Vector4.zero, "Vector4 NaN compares neither way");
            MathCheck.True(new Vector4(0.000001f, 0f, 0f, 0f) == Vector4.zero, "Vector4 1e-6");
            MathCheck.False(new Vector4(0.0001f, 0f, 0f, 0f) == Vector4.zero, "Vector4 1e-4");
        }

        public static void HashesMixTheBitPatterns()
        {
            // 1f is 0x3F800000, 2f is 0x40000000.
            MathCheck.True(new Vector2(1f, 2f).GetHashCode() == (0x3F800000 ^ (0x40000000 << 2)), "Vector2 hash");
            MathCheck.True(new Vector3(0f, 0f, -2f).GetHashCode() == (unchecked((int)0xC0000000) >> 2), "Vector3 hash shifts z arithmetically");
            MathCheck.True(new Vector4(0f, 0f, 0f, 1f).GetHashCode() == (0x3F800000 >> 1), "Vector4 hash");
        }

        public static void IndexersRejectOutOfRange()
        {
            Vector3 v = new Vector3(1f, 2f, 3f);
            MathCheck.Exact(3f, v[2], "Vector3[2]");
            v[1] = 7f;
            MathCheck.Exact(7f, v.y, "Vector3[1] set");
            MathCheck.Throws<IndexOutOfRangeException>(() => { float f = v[3]; }, "Vector3[3]");
            MathCheck.Throws<IndexOutOfRangeException>(() => { v[-1] = 0f; }, "Vector3[-1] set");
            Vector2 w = new Vector2(1f, 2f);
            MathCheck.Throws<IndexOutOfRangeException>(() => { float f = w[2]; }, "Vector2[2]");
            MathCheck.Throws<IndexOutOfRangeException>(() => { float f = w[-1]; }, "Vector2[-1]");
            Vector4 q = new Vector4(1f, 2f, 3f);
            MathCheck.Exact(0f, q.w, "Vector4(x, y, z) has w 0");
            MathCheck.Throws<IndexOutOfRangeException>(() => { float f = q[4]; }, "Vector4[4]");
        }

        public static void MoveTowardsClampAndLerp()
        {
            Vector3 p = new Vector3(1f, 2f, 3f);
            MathCheck.True(Vector3.MoveTowards(p, p, 0f).Equals(p), "MoveTowards(p, p, 0)");
            MathCheck.True(Vector3.MoveTowards(Vector3.zero, new Vector3(10f, 0f, 0f), 20f).Equals(new Vector3(10f, 0f, 0f)), "overshooting delta lands on target");
            MathCheck.Exact(-1f, Vector3.MoveTowards(Vector3.zero, new Vector3(10f, 0f, 0f), -1f).x, "negative delta moves away");
            MathCheck.Exact(-1f, Vector4.MoveTowards(Vector4.zero, new Vector4(10f, 0f, 0f, 0f), -1f).x, "Vector4 negative delta");
            MathCheck.True(Vector3.ClampMagnitude(new Vector3(3f, 4f, 0f), 5f).Equals(new Vector3(3f, 4f, 0f)), "ClampMagnitude at the limit");
            MathCheck.True(Vector3.ClampMagnitude(new Vector3(0f, 10f, 0f), 2f).Equals(new Vector3(0f, 2f, 0f)), "ClampMagnitude shortens");
            Vector3 a = new Vector3(1f, 1f, 1f), b = new Vector3(3f, 5f, 7f);
            MathCheck.True(Vector3.Lerp(a, b, 2f).Equals(b), "Lerp clamps above");
            MathCheck.True(Vector3.Lerp(a, b, -1f).Equals(a), "Lerp clamps below");
            MathCheck.True(Vector4.Lerp(Vector4.zero, Vector4.one, 2f).Equals(Vector4.one), "Vector4 Lerp clamps");
        }

        public static void ProjectionsAnglesAndReflections()
        {
            Vector3 v = new Vector3(1f, 2f, 3f);
            MathCheck.True(Vector3.Project(v, Vector3.zero).Equals(Vector3.zero), "Project onto zero");
            MathCheck.True(Vector3.Project(v, new Vector3(0f, 2f, 0f)).Equals(new Vector3(0f, 2f, 0f)), "Project onto y");
            MathCheck.True(Vector3.Exclude(Vector3.up, v).Equals(new Vector3(1f, 0f, 3f)), "Exclude y");
            MathCheck.Near(90f, Vector3.Angle(Vector3.zero, v), 1e-4f, "angle to zero");
            MathCheck.Near(90f, Vector3.Angle(Vector3.right, Vector3.up), 1e-4f, "right angle");
            MathCheck.Near(180f, Vector2.Angle(Vector2.right, -Vector2.right), 1e-4f, "Vector2 opposite");
            MathCheck.True(Vector3.Reflect(new Vector3(1f, -1f, 0f), Vector3.up).Equals(new Vector3(1f, 1f, 0f)), "Reflect");
            MathCheck.True(Vector3.Reflect(new Vector3(1f, -1f, 0f), new Vector3(0f, 2f, 0f)).Equals(new Vector3(1f, 7f, 0f)), "Reflect with unnormalised normal");
            MathCheck.True(Vector3.Cross(Vector3.right, Vector3.up).Equals(Vector3.forward), "right-handed cross");
            Vector4 projected = Vector4.Project(Vector4.one, Vector4.zero);
            MathCheck.True(float.IsNaN(projected.x) && float.IsNaN(projected.w), "Vector4 Project onto zero is NaN");
        }

        public static void SmoothDampSettlesOnTheTarget()
        {
            Vector3 velocity = Vector3.zero;
            Vector3 target = new Vector3(1f, 2f, 3f);
            MathCheck.True(Vector3.SmoothDamp(target, target, ref velocity, 0.3f, float.PositiveInfinity, 0.02f).Equals(target), "at rest on target");
            MathCheck.True(velocity.Equals(Vector3.zero), "velocity stays zero");
            Vector3 v0 = Vector3.zero, v1 = Vector3.zero;
            Vector3 zeroTime = Vector3.SmoothDamp(Vector3.zero, target, ref v0, 0f, float.PositiveInfinity, 0.02f);
            Vector3 minTime = Vector3.SmoothDamp(Vector3.zero, target, ref v1, 0.0001f, float.PositiveInfinity, 0.02f);
            MathCheck.True(zeroTime.Equals(minTime) && v0.Equals(v1), "smoothTime 0 acts as 0.0001");
            Vector3 velocity2 = Vector3.zero;
            Vector3 step = Vector3.SmoothDamp(Vector3.zero, new Vector3(10f, 0f, 0f), ref velocity2, 1f, 1f, 0.1f);
            MathCheck.True(step.x > 0f && step.x < 1f, "maxSpeed limits the step, got " + step.x);
        }

        public static void ConversionsAndNativeCalls()
        {
            Vector2 fromThree = new Vector3(1f, 2f, 3f);
            MathCheck.True(fromThree.Equals(new Vector2(1f, 2f)), "Vector3 to Vector2");
            Vector3 fromTwo = new Vector2(1f, 2f);
            MathCheck.True(fromTwo.Equals(new Vector3(1f, 2f, 0f)), "Vector2 to Vector3");
            MathCheck.Near(new Vector3(0f, 2f, 0f), Vector3.Slerp(Vector3.right, new Vector3(0f, 2f, 0f), 5f), 1e-5f, "Slerp clamps t");
            Vector3 half = Vector3.Slerp(Vector3.right, Vector3.up, 0.5f);
            MathCheck.Near(new Vector3(0.70710677f, 0.70710677f, 0f), half, 1e-5f, "Slerp follows the arc");
            Vector3 turned = Vector3.RotateTowards(Vector3.right, Vector3.up, 0.7853982f, 0f);
            MathCheck.Near(new Vector3(0.70710677f, 0.70710677f, 0f), turned, 1e-5f, "RotateTowards by 45 degrees");
            Vector3 normal = new Vector3(0f, 3f, 0f), tangent = new Vector3(1f, 1f, 0f), binormal = new Vector3(5f, 5f, 5f);
            Vector3.OrthoNormalize(ref normal, ref tangent, ref binormal);
            MathCheck.Near(Vector3.up, normal, 1e-6f, "normal normalised");
            MathCheck.Near(Vector3.right, tangent, 1e-6f, "tangent made perpendicular");
            MathCheck.Near(Vector3.forward, binormal, 1e-6f, "binormal made perpendicular");
            Vector3 zeroNormal = Vector3.zero, anyTangent = Vector3.up;
            Vector3.OrthoNormalize(ref zeroNormal, ref anyTangent);
            MathCheck.True(zeroNormal.Equals(Vector3.right), "a zero normal becomes (1, 0, 0)");
        }
    }
}
