using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class LocomotionUtilTests
    {
        public static void ModuloKeepsTheSignOfThePeriod()
        {
            float[][] floats = {
                // x, period, expected
                new float[] { -0.25f, 1f, 0.75f }, new float[] { 1f, 1f, 0f }, new float[] { 2.5f, 1f, 0.5f },
                new float[] { -1f, 3f, 2f }, new float[] { 0.4f, 1f, 0.4f }, new float[] { -1e-9f, 1f, 0f },
            };
            foreach (float[] c in floats)
                MathCheck.Exact(c[2], LocomotionUtil.Mod(c[0], c[1]), "Mod(" + c[0] + ", " + c[1] + ")");
            MathCheck.Near(0.75f, LocomotionUtil.Mod(-3.25f), 1e-6f, "Mod(-3.25)");
            MathCheck.Equal(1, LocomotionUtil.Mod(-3, 4), "Mod(-3, 4)");
            MathCheck.Equal(0, LocomotionUtil.Mod(-4, 4), "Mod(-4, 4)");
            MathCheck.Equal(3, LocomotionUtil.Mod(7, 4), "Mod(7, 4)");
            MathCheck.Equal(0, LocomotionUtil.Mod(7), "Mod(7)");
        }

        public static void CyclicDifferenceCountsForwardAroundTheCycle()
        {
            MathCheck.Near(0.2f, LocomotionUtil.CyclicDiff(0.1f, 0.9f), 1e-6f, "0.1 after 0.9");
            MathCheck.Near(0.8f, LocomotionUtil.CyclicDiff(0.9f, 0.1f), 1e-6f, "0.9 after 0.1");
            MathCheck.Exact(0f, LocomotionUtil.CyclicDiff(0.5f, 0.5f), "equal");
            MathCheck.Near(0f, LocomotionUtil.CyclicDiff(1.5f, 0.5f, 1f), 1e-6f, "wrapped inputs");
            MathCheck.Near(1f, LocomotionUtil.CyclicDiff(1.5f, 0.5f, 1f, true), 1e-6f, "skipWrap leaves them");
            MathCheck.Near(1.5f, LocomotionUtil.CyclicDiff(0.5f, 2f, 3f), 1e-6f, "period 3");
            MathCheck.Equal(2, LocomotionUtil.CyclicDiff(1, 3, 4), "int 1 after 3");
            MathCheck.Equal(0, LocomotionUtil.CyclicDiff(5, 1, 4), "int 5 and 1 coincide");
            MathCheck.Equal(0, LocomotionUtil.CyclicDiff(5, 2), "int period 1");
        }

        public static void CyclicOrderAndInterpolation()
        {
            MathCheck.True(LocomotionUtil.IsCyclicallyBefore(0.1f, 0.8f, 0.9f), "0.1 before 0.8 from 0.9");
            MathCheck.False(LocomotionUtil.IsCyclicallyBefore(0.8f, 0.1f, 0.9f), "0.8 before 0.1 from 0.9");
            MathCheck.False(LocomotionUtil.IsCyclicallyBefore(0.3f, 1.3f, 0f), "tie");
            MathCheck.True(LocomotionUtil.IsCyclicallyBefore(1, 2, 3, 4), "int 1 before 2 from 3");
            MathCheck.False(LocomotionUtil.IsCyclicallyBefore(1, 3, 3, 4), "int start comes first");

            float[][] lerps = {
                // a, b, t, period, expected
                new float[] { 0.9f, 0.1f, 0.5f, 1f, 0f }, new float[] { 0.2f, 0.4f, 0.5f, 1f, 0.3f },
                new float[] { 0.1f, 0.9f, 0.25f, 1f, 0.05f }, new float[] { 0.2f, 0.4f, 2f, 1f, 0.6f },
                new float[] { 0.5f, 3.5f, 0.5f, 4f, 0f },
            };
            foreach (float[] c in lerps)
                MathCheck.Near(c[4], LocomotionUtil.CyclicLerp(c[0], c[1], c[2], c[3]), 1e-6f,
                               "CyclicLerp(" + c[0] + ", " + c[1] + ", " + c[2] + ")");
        }

        public static void SaneNumbers()
        {
            MathCheck.False(LocomotionUtil.IsSaneNumber(1e13f), "1e13");
            MathCheck.False(LocomotionUtil.IsSaneNumber(-1e13f), "-1e13");
            MathCheck.True(LocomotionUtil.IsSaneNumber(-5f), "-5");
            MathCheck.True(LocomotionUtil.IsSaneNumber(1e12f), "1e12");
            MathCheck.False(LocomotionUtil.IsSaneNumber(float.NaN), "NaN");
            MathCheck.False(LocomotionUtil.IsSaneNumber(float.PositiveInfinity), "+inf");
            MathCheck.False(LocomotionUtil.IsSaneNumber(float.NegativeInfinity), "-inf");
        }

        public static void PlanesHeightsAndLengths()
        {
            Vector3 up = new Vector3(0f, 1f, 0f);
            MathCheck.Near(new Vector3(1f, 0f, 3f), LocomotionUtil.ProjectOntoPlane(new Vector3(1f, 2f, 3f), new Vector3(0f, 2f, 0f)), 1e-6f, "projection on a long normal");
            MathCheck.Near(new Vector3(1f, 2f, 3f), LocomotionUtil.ProjectOntoPlane(new Vector3(1f, 2f, 3f), Vector3.zero), 0f, "zero normal keeps v");
            MathCheck.Near(new Vector3(1f, 5f, 3f), LocomotionUtil.SetHeight(new Vector3(1f, 2f, 3f), new Vector3(7f, 5f, 9f), up), 1e-6f, "SetHeight");
            MathCheck.Near(new Vector3(1f, 1f, 0f), LocomotionUtil.GetHighest(new Vector3(1f, 1f, 0f), new Vector3(0f, 1f, 0f), up), 0f, "highest tie");
            MathCheck.Near(new Vector3(1f, 1f, 0f), LocomotionUtil.GetLowest(new Vector3(1f, 1f, 0f), new Vector3(0f, 1f, 0f), up), 0f, "lowest tie");
            MathCheck.Near(new Vector3(0f, 3f, 0f), LocomotionUtil.GetHighest(new Vector3(0f, 1f, 0f), new Vector3(0f, 3f, 0f), up), 0f, "highest");
            MathCheck.Near(new Vector3(0f, 1f, 0f), LocomotionUtil.GetLowest(new Vector3(0f, 3f, 0f), new Vector3(0f, 1f, 0f), up), 0f, "lowest");
            MathCheck.Near(new Vector3(1.5f, 2f, 0f), LocomotionUtil.ClampLength(new Vector3(3f, 4f, 0f), 2.5f), 1e-6f, "clamped");
            MathCheck.Near(new Vector3(3f, 4f, 0f), LocomotionUtil.ClampLength(new Vector3(3f, 4f, 0f), 5f), 0f, "short enough");
            MathCheck.Near(new Vector3(1.5f, 2f, 0f), LocomotionUtil.ConstantLerp(Vector3.zero, new Vector3(3f, 4f, 0f), 2.5f), 1e-6f, "bounded step");
            MathCheck.Near(new Vector3(4f, 4f, 1f), LocomotionUtil.ConstantLerp(new Vector3(1f, 0f, 1f), new Vector3(4f, 4f, 1f), 10f), 1e-6f, "reaches the target");
        }

        // A quarter turn about up: right goes to -z, forward to +x.
        static Matrix4x4 QuarterTurnAt(Vector3 position)
        {
            return LocomotionUtil.CreateMatrix(new Vector3(0f, 0f, -1f), new Vector3(0f, 1f, 0f), new Vector3(1f, 0f, 0f), position);
        }

        public static void MatricesFromAxesAndRotations()
        {
            float h = (float)Math.Sqrt(0.5);
            Matrix4x4 turn = QuarterTurnAt(new Vector3(10f, 20f, 30f));
            MathCheck.Near(new Vector4(0f, 0f, -1f, 0f), turn.GetColumn(0), 1e-6f, "right column");
            MathCheck.Near(new Vector4(10f, 20f, 30f, 1f), turn.GetColumn(3), 1e-6f, "translation column");
            MathCheck.Near(new Vector3(0f, 0f, -1f), LocomotionUtil.TransformVector(turn, new Vector3(1f, 0f, 0f)), 1e-6f, "direction ignores translation");
            MathCheck.Near(new Quaternion(0f, h, 0f, h), LocomotionUtil.QuaternionFromMatrix(turn), 1e-6f, "quarter turn");
            MathCheck.Near(Quaternion.identity, LocomotionUtil.QuaternionFromMatrix(Matrix4x4.identity), 0f, "identity");
            Matrix4x4 halfTurnAboutX = LocomotionUtil.CreateMatrix(new Vector3(1f, 0f, 0f), new Vector3(0f, -1f, 0f), new Vector3(0f, 0f, -1f), Vector3.zero);
            MathCheck.Near(new Quaternion(1f, 0f, 0f, 0f), LocomotionUtil.QuaternionFromMatrix(halfTurnAboutX), 1e-6f, "half turn: zero sign counts positive");

            Matrix4x4 fromRotation = LocomotionUtil.MatrixFromQuaternionPosition(new Quaternion(0f, h, 0f, h), new Vector3(1f, 2f, 3f));
            for (int r = 0; r < 4; r++)
                for (int c = 0; c < 4; c++)
                    MathCheck.Near(QuarterTurnAt(new Vector3(1f, 2f, 3f))[r, c], fromRotation[r, c], 1e-6f, "from quaternion m" + r + c);

            Matrix4x4 moved = LocomotionUtil.CreateMatrix(new Vector3(1f, 2f, 3f));
            LocomotionUtil.TranslateMatrix(ref moved, new Vector3(1f, 1f, 1f));
            MathCheck.Near(new Vector4(2f, 3f, 4f, 1f), moved.GetColumn(3), 1e-6f, "translated");
            MathCheck.Near(new Vector4(1f, 0f, 0f, 0f), moved.GetColumn(0), 1e-6f, "translation leaves the axes");
        }

        public static void MatrixSlerpBlendsRotationAndTranslation()
        {
            Matrix4x4 start = LocomotionUtil.CreateMatrix(Vector3.zero);
            Matrix4x4 end = QuarterTurnAt(new Vector3(2f, 0f, 4f));
            Matrix4x4 half = LocomotionUtil.MatrixSlerp(start, end, 0.5f);
            float c = (float)Math.Cos(Math.PI / 4), s = (float)Math.Sin(Math.PI / 4);
            MathCheck.Near(new Vector4(c, 0f, -s, 0f), half.GetColumn(0), 1e-6f, "right at 45 degrees");
            MathCheck.Near(new Vector4(s, 0f, c, 0f), half.GetColumn(2), 1e-6f, "forward at 45 degrees");
            MathCheck.Near(new Vector4(1f, 0f, 2f, 1f), half.GetColumn(3), 1e-6f, "halfway position");
            Matrix4x4 past = LocomotionUtil.MatrixSlerp(start, end, 2f);
            MathCheck.Near(new Vector4(2f, 0f, 4f, 1f), past.GetColumn(3), 1e-6f, "t clamped to 1");
            MathCheck.Near(new Vector4(1f, 0f, 0f, 0f), past.GetColumn(2), 1e-6f, "rotation clamped to the end");
        }

        public static void ConstantSlerpTurnsAtMostTheAllowedAngle()
        {
            Vector3 x = new Vector3(1f, 0f, 0f), y = new Vector3(0f, 1f, 0f);
            MathCheck.Near(new Vector3(0.8660254f, 0.5f, 0f), LocomotionUtil.ConstantSlerp(x, y, 30f), 1e-5f, "30 degrees");
            MathCheck.Near(y, LocomotionUtil.ConstantSlerp(x, y, 120f), 1e-5f, "reaches");
            MathCheck.Near(x, LocomotionUtil.ConstantSlerp(x, x, 0f), 0f, "nothing to turn, no turn allowed");
            MathCheck.Near(x, LocomotionUtil.ConstantSlerp(x, x, 5f), 0f, "nothing to turn");

            Quaternion quarter = Quaternion.AngleAxis(90f, y);
            MathCheck.Near(Quaternion.AngleAxis(30f, y), LocomotionUtil.ConstantSlerp(Quaternion.identity, quarter, 30f), 1e-5f, "rotation 30 degrees");
            MathCheck.Near(quarter, LocomotionUtil.ConstantSlerp(Quaternion.identity, quarter, 100f), 1e-5f, "rotation reaches");
            MathCheck.Near(quarter, LocomotionUtil.ConstantSlerp(quarter, quarter, 0f), 1e-6f, "equal rotations, no turn allowed");
        }

        public static void BezierPoints()
        {
            Vector3 p0 = Vector3.zero, p1 = new Vector3(0f, 1f, 0f), p2 = new Vector3(1f, 1f, 0f), p3 = new Vector3(1f, 0f, 0f);
            // Against the Bernstein form: (1-t)^3 p0 + 3t(1-t)^2 p1 + 3t^2(1-t) p2 + t^3 p3.
            MathCheck.Near(new Vector3(0.5f, 0.75f, 0f), LocomotionUtil.Bezier(p0, p1, p2, p3, 0.5f), 1e-6f, "t 0.5");
            MathCheck.Near(new Vector3(0.15625f, 0.5625f, 0f), LocomotionUtil.Bezier(p0, p1, p2, p3, 0.25f), 1e-6f, "t 0.25");
            MathCheck.Near(p3, LocomotionUtil.Bezier(p0, p1, p2, p3, 1.5f), 0f, "t clamped high");
            MathCheck.Near(p0, LocomotionUtil.Bezier(p0, p1, p2, p3, -1f), 0f, "t clamped low");
        }

        public static void LineSphereIntersections()
        {
            float[] hits = LocomotionUtil.IntersectLineSphere(Vector3.zero, new Vector3(1f, 0f, 0f), new Vector3(5f, 0f, 0f), 1f);
            MathCheck.True(hits != null && hits.Length == 2, "two hits");
            MathCheck.Near(4f, hits[0], 1e-5f, "near hit");
            MathCheck.Near(6f, hits[1], 1e-5f, "far hit");
            MathCheck.True(LocomotionUtil.IntersectLineSphere(Vector3.zero, new Vector3(1f, 0f, 0f), new Vector3(5f, 2f, 0f), 0.5f) == null, "miss");
            float[] backward = LocomotionUtil.IntersectLineSphere(Vector3.zero, new Vector3(-2f, 0f, 0f), new Vector3(5f, 0f, 0f), 1f);
            MathCheck.Near(-3f, backward[0], 1e-5f, "backward near");
            MathCheck.Near(-2f, backward[1], 1e-5f, "backward far");
            MathCheck.True(LocomotionUtil.IntersectLineSphere(new Vector3(5f, 0f, 0f), Vector3.zero, new Vector3(5f, 0f, 0f), 1f) == null,
                           "a line without direction crosses nothing");
            // The form without an array, as the per-frame callers use it.
            float near, far;
            MathCheck.True(LocomotionUtil.IntersectLineSphere(Vector3.zero, new Vector3(-2f, 0f, 0f), new Vector3(5f, 0f, 0f), 1f,
                                                              out near, out far), "backward crossings");
            MathCheck.Near(-3f, near, 1e-5f, "backward near without an array");
            MathCheck.Near(-2f, far, 1e-5f, "backward far without an array");
            MathCheck.True(!LocomotionUtil.IntersectLineSphere(Vector3.zero, new Vector3(1f, 0f, 0f), new Vector3(5f, 2f, 0f), 0.5f,
                                                               out near, out far), "a miss without an array");
        }
    }
}
