using System;

namespace ZorvoTests
{
    // Assertions of the math table tests; a failure throws with the case text.
    public static class MathCheck
    {
        public static void True(bool condition, string what)
        {
            if (!condition)
                throw new Exception("expected true: " + what);
        }

        public static void False(bool condition, string what)
        {
            if (condition)
                throw new Exception("expected false: " + what);
        }

        public static void Exact(float expected, float actual, string what)
        {
            if (!expected.Equals(actual))
                throw new Exception(what + ": expected " + expected.ToString("R") + ", got " + actual.ToString("R"));
        }

        public static void Near(float expected, float actual, float tolerance, string what)
        {
            if (!(Math.Abs(expected - actual) <= tolerance))
                throw new Exception(what + ": expected " + expected.ToString("R") + " +- " + tolerance + ", got " + actual.ToString("R"));
        }

        public static void Near(ZorvoEngine.Vector3 expected, ZorvoEngine.Vector3 actual, float tolerance, string what)
        {
            Near(expected.x, actual.x, tolerance, what + ".x");
            Near(expected.y, actual.y, tolerance, what + ".y");
            Near(expected.z, actual.z, tolerance, what + ".z");
        }

        public static void Near(ZorvoEngine.Vector4 expected, ZorvoEngine.Vector4 actual, float tolerance, string what)
        {
            Near(expected.x, actual.x, tolerance, what + ".x");
            Near(expected.y, actual.y, tolerance, what + ".y");
            Near(expected.z, actual.z, tolerance, what + ".z");
            Near(expected.w, actual.w, tolerance, what + ".w");
        }

        public static void Near(ZorvoEngine.Quaternion expected, ZorvoEngine.Quaternion actual, float tolerance, string what)
        {
            Near(expected.x, actual.x, tolerance, what + ".x");
            Near(expected.y, actual.y, tolerance, what + ".y");
            Near(expected.z, actual.z, tolerance, what + ".z");
            Near(expected.w, actual.w, tolerance, what + ".w");
        }

        public static void Equal(object expected, object actual, string what)
        {
            if (!Equals(expected, actual))
                throw new Exception(what + ": expected <" + expected + ">, got <" + actual + ">");
        }

        public static void Throws<T>(Action action, string what) where T : Exception
        {
            try
            {
                action();
            }
            catch (T)
            {
                return;
            }
            throw new Exception("expected " + typeof(T).Name + ": " + what);
        }
    }
}
