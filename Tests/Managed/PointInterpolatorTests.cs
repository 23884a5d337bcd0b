using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class PointInterpolatorTests
    {
        static void Weights(float[] expected, float[] actual, float tolerance, string what)
        {
            MathCheck.True(actual != null, what + ": weights returned");
            MathCheck.Equal(expected.Length, actual.Length, what + ": weight count");
            for (int i = 0; i < expected.Length; i++)
                MathCheck.Near(expected[i], actual[i], tolerance, what + ": weight " + i);
        }

        static float[] V(params float[] components) { return components; }

        // Records which Interpolate the one-argument form forwards to.
        class FlagRecorder : PointInterpolator
        {
            public FlagRecorder() : base(new float[][] { V(0f, 0f), V(1f, 0f) }) { }
            public override float[] Interpolate(float[] point, bool normalize) { return V(normalize ? 1f : 0f); }
        }

        public static void TrivialCasesAreAnsweredByTheBase()
        {
            PointInterpolator single = new PointInterpolator(new float[][] { V(3f, 4f) });
            Weights(V(1f), single.BasicChecks(V(-7f, 9f)), 0f, "one sample");
            PointInterpolator triangle = new PointInterpolator(new float[][] { V(0f, 0f), V(1f, 0f), V(0f, 1f) });
            Weights(V(0f, 1f, 0f), triangle.BasicChecks(V(1f, 0f)), 0f, "on a sample");
            MathCheck.True(triangle.BasicChecks(V(0.5f, 0.5f)) == null, "between the samples");
            MathCheck.Throws<NotImplementedException>(() => triangle.Interpolate(V(0.5f, 0.5f)), "the base cannot interpolate");
            Weights(V(1f), new FlagRecorder().Interpolate(V(0.5f, 0f)), 0f, "one-argument form normalises");
        }

        public static void ArraysAsVectors()
        {
            float[][] scalars = {
                // value, expected
                new float[] { PointInterpolator.SqrMagnitude(V(3f, 4f)), 25f },
                new float[] { PointInterpolator.Magnitude(V(3f, 4f)), 5f },
                new float[] { PointInterpolator.SqrDistance(V(1f, 1f), V(4f, 5f)), 25f },
                new float[] { PointInterpolator.Distance(V(1f, 1f), V(4f, 5f)), 5f },
                new float[] { PointInterpolator.Dot(V(1f, 2f, 3f), V(4f, 5f, 6f)), 32f },
                new float[] { PointInterpolator.Angle(V(1f, 0f), V(-2f, 0f)), (float)Math.PI },
                new float[] { PointInterpolator.Angle(V(1f, 0f), V(3f, 3f)), (float)Math.PI / 4f },
                new float[] { PointInterpolator.Angle(V(1f, 2f), V(0f, 0f)), 0f },
                new float[] { PointInterpolator.Angle(V(0f, 0f), V(0f, 0f)), 0f },
                new float[] { PointInterpolator.FullAngle(V(1f, 0f), V(0f, 1f)), (float)Math.PI / 2f },
                new float[] { PointInterpolator.FullAngle(V(1f, 0f), V(0f, -1f)), 3f * (float)Math.PI / 2f },
            };
            for (int i = 0; i < scalars.Length; i++)
                MathCheck.Near(scalars[i][1], scalars[i][0], 1e-6f, "scalar case " + i);

            Weights(V(2f, 3f), PointInterpolator.Subtract(V(3f, 4f), V(1f, 1f)), 0f, "Subtract");
            Weights(V(4f, 5f), PointInterpolator.Add(V(3f, 4f), V(1f, 1f)), 0f, "Add");
            Weights(V(-1.5f, 3f, 0f), PointInterpolator.Multiply(V(1f, -2f, 0f), -1.5f), 0f, "Multiply");
            Weights(V(0.6f, 0.8f), PointInterpolator.Normalized(V(3f, 4f)), 1e-6f, "Normalized");
            Weights(V(0f, 0f), PointInterpolator.Normalized(V(0f, 0f)), 0f, "a zero array stays zero");
            MathCheck.True(PointInterpolator.Equal(V(1f, 2f), V(1f, 2f)), "equal");
            MathCheck.False(PointInterpolator.Equal(V(1f, 0f), V(1f, 1e-20f)), "equality is exact");
            MathCheck.Throws<IndexOutOfRangeException>(() => PointInterpolator.Dot(V(1f, 2f), V(1f)), "short second array");
            MathCheck.Throws<IndexOutOfRangeException>(() => PointInterpolator.FullAngle(V(1f), V(1f)), "FullAngle needs two components");
        }

        public static void PolarBlendBySpeedAndByAngle()
        {
            float h = (float)Math.Sqrt(0.5);
            PolarBlendInterpolator line = new PolarBlendInterpolator(new float[][] { V(1f, 0f, 0f), V(2f, 0f, 0f) });
            Weights(V(0.5f, 0.5f), line.Interpolate(V(1.5f, 0f, 0f)), 1e-6f, "halfway in speed");
            Weights(V(0f, 1f), line.Interpolate(V(3f, 0f, 0f)), 1e-6f, "beyond the faster sample");
            Weights(V(0.75f, 0.25f), line.Interpolate(V(1.25f, 0f), false), 1e-6f, "two components, a quarter of the way");
            Weights(V(1f, 0f), line.Interpolate(V(1f, 0f, 0f)), 0f, "on a sample");
            MathCheck.True(line.Interpolate(V(1f, 0f, 0f, 0f)) == null, "four components");

            PolarBlendInterpolator corner = new PolarBlendInterpolator(new float[][] { V(1f, 0f, 0f), V(0f, 0f, 1f) });
            Weights(V(0.5f, 0.5f), corner.Interpolate(V(h, 0f, h)), 1e-4f, "halfway in angle");
            Weights(V(1f, 1f), corner.Interpolate(V(-1f, 0f, -1f), false), 1e-6f, "behind both samples, each keeps its full weight");

            // With a standing sample the speed axis and the angle axis mix; worked out by hand.
            PolarBlendInterpolator withRest = new PolarBlendInterpolator(new float[][] { V(0f, 0f, 0f), V(1f, 0f, 0f), V(0f, 0f, 1f) });
            Weights(V(0.3873687f, 0.5f, 0.5f), withRest.Interpolate(V(0.5f, 0f, 0.5f), false), 1e-4f, "raw weights");
            Weights(V(0.2792111f, 0.3603945f, 0.3603945f), withRest.Interpolate(V(0.5f, 0f, 0.5f)), 1e-4f, "normalised weights");

            PolarBlendInterpolator opposite = new PolarBlendInterpolator(new float[][] { V(1f, 0f, 0f), V(0f, 0f, 1f), V(-1f, 0f, 0f) });
            Weights(V(0.5f, 0.5f, 0f), opposite.Interpolate(V(h, 0f, h), false), 1e-4f, "nearly opposite pair uses the unsigned angle");
        }

        public static void CoincidingSamplesGiveFiniteWeights()
        {
            PolarBlendInterpolator twice = new PolarBlendInterpolator(new float[][] { V(1f, 0f, 0f), V(1f, 0f, 0f), V(2f, 0f, 0f) });
            Weights(V(1f / 3f, 1f / 3f, 1f / 3f), twice.Interpolate(V(1.5f, 0f, 0f)), 1e-6f, "a repeated sample");
            PolarBlendInterpolator restTwice = new PolarBlendInterpolator(new float[][] { V(0f, 0f), V(0f, 0f), V(1f, 0f) });
            Weights(V(0.5f, 0.5f, 0.5f), restTwice.Interpolate(V(0.5f, 0f), false), 1e-6f, "two standing samples");
        }
    }
}
