using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class MathfTests
    {
        public static void NaNRulesOfMinMaxSignAndClamp()
        {
            MathCheck.Exact(1f, Mathf.Sign(0f), "Sign(0)");
            MathCheck.Exact(1f, Mathf.Sign(-0f), "Sign(-0)");
            MathCheck.Exact(-1f, Mathf.Sign(float.NaN), "Sign(NaN)");
            MathCheck.Exact(1f, Mathf.Min(float.NaN, 1f), "Min(NaN, 1)");
            MathCheck.Exact(float.NaN, Mathf.Min(1f, float.NaN), "Min(1, NaN)");
            MathCheck.Exact(1f, Mathf.Max(float.NaN, 1f), "Max(NaN, 1)");
            MathCheck.Exact(float.NaN, Mathf.Max(1f, float.NaN), "Max(1, NaN)");
            MathCheck.Exact(float.NaN, Mathf.Clamp(float.NaN, 0f, 1f), "Clamp(NaN)");
            MathCheck.Exact(float.NaN, Mathf.Clamp01(float.NaN), "Clamp01(NaN)");
            MathCheck.Exact(0f, Mathf.Min(new float[0]), "empty Min");
            MathCheck.True(Mathf.Max(new int[0]) == 0, "empty Max");
            MathCheck.Exact(float.NaN, Mathf.Min(float.NaN, -5f, 2f), "NaN first element stays");
            MathCheck.Exact(-5f, Mathf.Min(3f, -5f, 2f), "array Min");
            MathCheck.True(Mathf.Max(3, 9, 2) == 9, "array Max");
            MathCheck.Throws<OverflowException>(() => Mathf.Abs(int.MinValue), "Abs(int.MinValue)");
        }

        public static void InterpolationAndAngles()
        {
            float[][] cases = {
                // value, expected
                new float[] { Mathf.Lerp(0f, 10f, 1.5f), 10f }, new float[] { Mathf.Lerp(0f, 10f, -1f), 0f },
                new float[] { Mathf.InverseLerp(5f, 5f, 7f), 0f }, new float[] { Mathf.InverseLerp(10f, 0f, 2f), 0.8f },
                new float[] { Mathf.DeltaAngle(0f, 180f), 180f }, new float[] { Mathf.DeltaAngle(0f, 181f), -179f },
                new float[] { Mathf.LerpAngle(350f, 10f, 0.5f), 360f }, new float[] { Mathf.Repeat(-1f, 3f), 2f },
                new float[] { Mathf.PingPong(4f, 3f), 2f }, new float[] { Mathf.MoveTowards(0f, 10f, 20f), 10f },
                new float[] { Mathf.MoveTowards(0f, 10f, -1f), -1f }, new float[] { Mathf.Round(2.5f), 2f },
                new float[] { Mathf.Round(3.5f), 4f }, new float[] { Mathf.SmoothStep(0f, 10f, 0.5f), 5f },
                new float[] { Mathf.Gamma(-0.25f, 1f, 2f), -0.0625f }, new float[] { Mathf.Gamma(3f, 1f, 2f), 3f },
            };
            for (int i = 0; i < cases.Length; i++)
                MathCheck.Near(cases[i][1], cases[i][0], 1e-5f, "case " + i);
            MathCheck.Exact(float.NaN, Mathf.Repeat(1f, 0f), "Repeat by 0");
            MathCheck.True(Mathf.RoundToInt(2.5f) == 2 && Mathf.CeilToInt(1.1f) == 2 && Mathf.FloorToInt(-1.1f) == -2, "ToInt roundings");
        }

        public static void ApproximatelyScalesWithTheValues()
        {
            MathCheck.True(Mathf.Approximately(0f, 0f), "0 and 0");
            MathCheck.False(Mathf.Approximately(1f, 1.0000011f), "1 and 1.0000011");
            MathCheck.True(Mathf.Approximately(1000000f, 1000000.5f), "a million and a half");
        }

        public static void SmoothDampStopsAtTheTarget()
        {
            float velocity = 0f;
            MathCheck.Exact(5f, Mathf.SmoothDamp(5f, 5f, ref velocity, 0.3f, float.PositiveInfinity, 0.02f), "at rest");
            MathCheck.Exact(0f, velocity, "velocity at rest");
            velocity = -1f;
            MathCheck.Exact(5f, Mathf.SmoothDamp(5f, 5f, ref velocity, 0.3f, float.PositiveInfinity, 0.02f), "negative velocity");
            MathCheck.Exact(0f, velocity, "negative velocity cleared");
            velocity = 1f;
            float past = Mathf.SmoothDamp(5f, 5f, ref velocity, 0.3f, float.PositiveInfinity, 0.02f);
            MathCheck.True(past > 5f && velocity > 0f && velocity < 1f, "positive velocity overshoots, got " + past + " " + velocity);
            float v0 = 0f, v1 = 0f;
            MathCheck.Exact(Mathf.SmoothDamp(0f, 1f, ref v1, 0.0001f, float.PositiveInfinity, 0.02f),
                            Mathf.SmoothDamp(0f, 1f, ref v0, 0f, float.PositiveInfinity, 0.02f), "smoothTime 0");
            float angleVelocity = 0f;
            MathCheck.True(Mathf.SmoothDampAngle(350f, 10f, ref angleVelocity, 0.3f, float.PositiveInfinity, 0.02f) > 350f, "SmoothDampAngle takes the short way");
        }

        public static void LineIntersections()
        {
            Vector2 result = new Vector2(-7f, -7f);
            MathCheck.False(Mathf.LineIntersection(Vector2.zero, Vector2.right, Vector2.up, Vector2.up + Vector2.right, ref result), "parallel");
            MathCheck.True(result.Equals(new Vector2(-7f, -7f)), "parallel leaves the result");
            MathCheck.True(Mathf.LineIntersection(Vector2.zero, Vector2.right, new Vector2(3f, -1f), new Vector2(3f, 1f), ref result), "crossing lines");
            MathCheck.True(result.Equals(new Vector2(3f, 0f)), "crossing point");
            MathCheck.False(Mathf.LineSegmentIntersection(Vector2.zero, Vector2.right, new Vector2(3f, -1f), new Vector2(3f, 1f), ref result), "segments apart");
            MathCheck.True(Mathf.LineSegmentIntersection(Vector2.zero, new Vector2(4f, 0f), new Vector2(3f, -1f), new Vector2(3f, 1f), ref result), "segments cross");
        }

        public static void NativePowersCurvesAndNoise()
        {
            int[][] powers = {
                // value, next, closest, is
                new int[] { 0, 0, 0, 1 }, new int[] { 1, 1, 1, 1 }, new int[] { 3, 4, 4, 0 }, new int[] { 5, 8, 4, 0 },
                new int[] { 6, 8, 8, 0 }, new int[] { 64, 64, 64, 1 }, new int[] { int.MinValue, int.MinValue, int.MinValue, 1 },
                new int[] { -5, 0, 0, 0 },
            };
            foreach (int[] c in powers)
            {
                MathCheck.True(Mathf.NextPowerOfTwo(c[0]) == c[1], "NextPowerOfTwo(" + c[0] + ") = " + Mathf.NextPowerOfTwo(c[0]));
                MathCheck.True(Mathf.ClosestPowerOfTwo(c[0]) == c[2], "ClosestPowerOfTwo(" + c[0] + ") = " + Mathf.ClosestPowerOfTwo(c[0]));
                MathCheck.True(Mathf.IsPowerOfTwo(c[0]) == (c[3] == 1), "IsPowerOfTwo(" + c[0] + ")");
            }
            MathCheck.Exact(1f, Mathf.GammaToLinearSpace(1f), "GammaToLinear(1)");
            MathCheck.Exact(0f, Mathf.LinearToGammaSpace(0f), "LinearToGamma(0)");
            MathCheck.Exact(0f, Mathf.LinearToGammaSpace(-1f), "LinearToGamma(-1)");
            MathCheck.Near(0.01f / 12.92f, Mathf.GammaToLinearSpace(0.01f), 1e-9f, "linear segment");
            MathCheck.Near(0.69f / 1.483f, Mathf.PerlinNoise(3f, 7f), 1e-6f, "noise is zero on lattice points");
            MathCheck.Exact(Mathf.PerlinNoise(1.3f, 2.7f), Mathf.PerlinNoise(-1.3f, -2.7f), "mirrored about both axes");
            float min = 1f, max = 0f;
            for (int i = 0; i < 400; i++)
            {
                float n = Mathf.PerlinNoise(i * 0.173f, i * 0.291f);
                min = Mathf.Min(min, n);
                max = Mathf.Max(max, n);
            }
            MathCheck.True(min >= -0.1f && max <= 1.1f && max - min > 0.3f, "noise varies within its range: " + min + " .. " + max);
        }
    }
}
