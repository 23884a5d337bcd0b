using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class QuaternionTests
    {
        public static void RotationOfPointsAndEulerAngles()
        {
            Vector3 p = new Vector3(1f, 2f, 3f);
            MathCheck.True((Quaternion.identity * p).Equals(p), "identity keeps the point");
            MathCheck.Near(Vector3.right, Quaternion.Euler(0f, 90f, 0f) * Vector3.forward, 1e-6f, "yaw 90");
            MathCheck.Near(new Vector3(270f, 0f, 0f), Quaternion.Euler(-90f, 0f, 0f).eulerAngles, 2e-2f, "angles come back in [0, 360)");
            Vector3 euler = new Vector3(10f, 20f, 30f);
            MathCheck.Near(euler, Quaternion.Euler(euler).eulerAngles, 1e-3f, "Euler round trip");
            // z first, then x, then y.
            Quaternion composed = Quaternion.AngleAxis(20f, Vector3.up) * Quaternion.AngleAxis(10f, Vector3.right) * Quaternion.AngleAxis(30f, Vector3.forward);
            MathCheck.Near(composed, Quaternion.Euler(euler), 1e-6f, "Euler order");
        }

        public static void EqualityByDotProduct()
        {
            Quaternion q = Quaternion.Euler(10f, 20f, 30f);
            Quaternion negated = new Quaternion(-q.x, -q.y, -q.z, -q.w);
            MathCheck.Near(0f, Quaternion.Angle(q, negated), 1e-3f, "q and -q are 0 degrees apart");
            MathCheck.False(q == negated, "q == -q");
            MathCheck.True(q != negated, "q != -q");
            MathCheck.True(q == new Quaternion(q.x * 2f, q.y * 2f, q.z * 2f, q.w * 2f), "2q == q");
            Quaternion nan = new Quaternion(float.NaN, 0f, 0f, 1f);
            MathCheck.False(nan == q || nan != q, "NaN compares neither way");
            MathCheck.True(nan.Equals(new Quaternion(float.NaN, 0f, 0f, 1f)), "NaN Equals");
            MathCheck.Throws<IndexOutOfRangeException>(() => { float f = q[4]; }, "Quaternion[4]");
        }

        public static void NativeConstructions()
        {
            MathCheck.True(Quaternion.AngleAxis(90f, Vector3.zero).Equals(Quaternion.identity), "zero axis");
            MathCheck.Near(Quaternion.AngleAxis(90f, Vector3.up), Quaternion.AngleAxis(90f, new Vector3(0f, 2f, 0f)), 1e-7f, "axis length ignored");
            MathCheck.Near(Quaternion.AngleAxis(90f, Vector3.up), Quaternion.AxisAngle(Vector3.up, 1.5707964f), 1e-7f, "radian form");
            MathCheck.Near(Vector3.up, Quaternion.FromToRotation(Vector3.right, Vector3.up) * Vector3.right, 1e-6f, "from-to");
            MathCheck.True(Quaternion.FromToRotation(Vector3.zero, Vector3.up).Equals(Quaternion.identity), "from-to of zero");
            MathCheck.Near(Vector3.right, Quaternion.LookRotation(Vector3.right) * Vector3.forward, 1e-6f, "look right");
            MathCheck.Near(Vector3.up, Quaternion.LookRotation(Vector3.up) * Vector3.forward, 1e-6f, "look along up falls back");
            MathCheck.True(Quaternion.LookRotation(Vector3.zero).Equals(Quaternion.identity), "look at nothing");
            Quaternion doubled = new Quaternion(0f, 0f, 0f, 2f);
            Quaternion inverse = Quaternion.Inverse(doubled);
            MathCheck.Exact(4f, (inverse * doubled).w, "Inverse is the conjugate");
            MathCheck.True(float.IsNegativeInfinity(1f / inverse.x), "a zero component turns into -0");
            float angle;
            Vector3 axis;
            Quaternion.AngleAxis(60f, new Vector3(0f, 0f, 3f)).ToAngleAxis(out angle, out axis);
            MathCheck.Near(60f, angle, 1e-4f, "ToAngleAxis angle");
            MathCheck.Near(Vector3.forward, axis, 1e-5f, "ToAngleAxis axis");
        }

        public static void InterpolationClampsOrExtrapolates()
        {
            Quaternion a = Quaternion.identity, b = Quaternion.AngleAxis(90f, Vector3.up);
            MathCheck.Near(Quaternion.Slerp(a, b, 1f), Quaternion.Slerp(a, b, 2f), 1e-7f, "Slerp clamps");
            MathCheck.Near(180f, Quaternion.Angle(a, Quaternion.UnclampedSlerp(a, b, 2f)), 1e-2f, "UnclampedSlerp goes past");
            MathCheck.Near(Quaternion.AngleAxis(45f, Vector3.up), Quaternion.Slerp(a, b, 0.5f), 1e-6f, "Slerp halfway");
            MathCheck.Near(Quaternion.Lerp(a, b, 1f), Quaternion.Lerp(a, b, -3f + 4f), 1e-7f, "Lerp at 1");
            MathCheck.Near(a, Quaternion.Lerp(a, b, -1f), 1e-7f, "Lerp clamps below");
            MathCheck.Near(b, Quaternion.RotateTowards(b, b, 0f), 1e-6f, "RotateTowards(q, q, 0)");
            MathCheck.Near(b, Quaternion.RotateTowards(a, b, 1000f), 1e-6f, "RotateTowards caps at the target");
            MathCheck.Near(Quaternion.AngleAxis(45f, Vector3.up), Quaternion.RotateTowards(a, b, 45f), 1e-5f, "RotateTowards halfway");
        }
    }
}
