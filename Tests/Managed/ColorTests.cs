using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class ColorTests
    {
        public static void ConversionToBytesTruncatesAfterClamping()
        {
            object[][] cases = {
                new object[] { new Color(0.5f, 0.5f, 0.5f, 0.5f), new Color32(127, 127, 127, 127) },
                new object[] { new Color(1f, 0f, -3f, 1.2f), new Color32(255, 0, 0, 255) },
                new object[] { Color.white + Color.white, new Color32(255, 255, 255, 255) },
                new object[] { new Color(0.999f, 1f, 1f, 1f), new Color32(254, 255, 255, 255) },
            };
            foreach (object[] c in cases)
            {
                Color32 converted = (Color)c[0];
                MathCheck.True(converted.Equals(c[1]), c[0] + " gave " + converted);
            }
            Color back = new Color32(255, 0, 128, 255);
            MathCheck.Exact(128f / 255f, back.b, "byte to float");
        }

        public static void ByteLerpStaysBetweenTheEnds()
        {
            Color32 black = new Color32(0, 0, 0, 0), white = new Color32(255, 255, 255, 255);
            MathCheck.True(Color32.Lerp(black, white, 0.5f).Equals(new Color32(127, 127, 127, 127)), "halfway");
            MathCheck.True(Color32.Lerp(black, white, 2f).Equals(white), "t clamps");
            MathCheck.True(Color32.Lerp(new Color32(200, 0, 0, 0), new Color32(100, 0, 0, 0), 0.5f).r == 150, "downwards");
        }

        public static void ArithmeticEqualityAndCurves()
        {
            MathCheck.True((Color.white + Color.white).Equals(new Color(2f, 2f, 2f, 2f)), "no clamping");
            MathCheck.Near(1f, Color.white.grayscale, 1e-6f, "grayscale of white");
            MathCheck.Exact(Color.white.grayscale, new Color(1f, 1f, 1f, 0f).grayscale, "alpha ignored by grayscale");
            Color c = new Color(0.2f, 0.4f, 0.6f, 0.8f);
            MathCheck.True(c == new Color(0.200001f, 0.4f, 0.6f, 0.8f), "1e-6 is equal");
            MathCheck.True(c != new Color(0.201f, 0.4f, 0.6f, 0.8f), "1e-3 is unequal");
            MathCheck.False(c.Equals(new Color(0.200001f, 0.4f, 0.6f, 0.8f)), "Equals is exact");
            Color nan = new Color(float.NaN, 0f, 0f, 0f);
            MathCheck.False(nan == c || nan != c, "NaN compares neither way");
            Color linear = new Color(0.5f, 0.5f, 0.5f, 0.5f).linear;
            MathCheck.Near(0.214f, linear.r, 1e-3f, "linear channel");
            MathCheck.Exact(0.5f, linear.a, "linear keeps alpha");
            MathCheck.Near(0.5f, new Color(0.5f, 0.5f, 0.5f, 0.5f).linear.gamma.r, 1e-4f, "gamma undoes linear");
            MathCheck.Exact(235f / 255f, Color.yellow.g, "yellow green");
            MathCheck.True(c.GetHashCode() == ((Vector4)c).GetHashCode(), "hash of the Vector4");
            MathCheck.Throws<IndexOutOfRangeException>(() => { float f = c[4]; }, "Color[4]");
            MathCheck.Throws<IndexOutOfRangeException>(() => { float f = c[-1]; }, "Color[-1]");
        }
    }
}
